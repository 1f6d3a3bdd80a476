#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace nconvert {

// Alpha-blends an 8-bit sample onto the 8-bit sample `under`, rounded to nearest.
inline uint8_t flattenOn8(uint32_t c, uint32_t a, uint32_t under) {
    return uint8_t((c * a + under * (255u - a) + 127u) / 255u);
}

// Alpha-blends an 8-bit sample onto white, rounded to nearest.
inline uint8_t flattenOnWhite8(uint32_t c, uint32_t a) {
    return flattenOn8(c, a, 255u);
}

// Reduces a 16-bit sample to the nearest 8-bit value: (v*255 + 32767) / 65535.
inline uint8_t reduce16(uint32_t v) {
    return uint8_t((v * 255u + 32767u) / 65535u);
}

// Blends a 16-bit sample onto white and reduces it to 8 bits with one rounding step, so the
// result is the 8-bit value nearest to the exact blend (no double rounding).
inline uint8_t flattenOnWhite16(uint64_t c, uint64_t a) {
    const uint64_t full = 65535u;
    const uint64_t blended = c * a + full * (full - a); // scaled by 65535^2
    return uint8_t((blended * 255u + full * full / 2u) / (full * full));
}

// Copies `pixels` three-byte pixels from `in` to `out` with the first and third bytes swapped (RGB to
// BGR and back). Four pixels at a time as three 32-bit words: several times faster than byte by
// byte, and bitmaps pass here on every read and write. `in` and `out` do not overlap.
inline void swapRedBlue(const uint8_t* in, uint8_t* out, size_t pixels) {
    size_t i = 0;
    for (; i + 4 <= pixels; i += 4) {
        uint32_t a, b, c;
        std::memcpy(&a, in + 3 * i, 4);
        std::memcpy(&b, in + 3 * i + 4, 4);
        std::memcpy(&c, in + 3 * i + 8, 4);
        // Bytes of a: X0 Y0 Z0 X1; b: Y1 Z1 X2 Y2; c: Z2 X3 Y3 Z3 (lowest first).
        const uint32_t oa = (a >> 16 & 0xFF) | (a & 0xFF00) | (a & 0xFF) << 16 | (b >> 8 & 0xFF) << 24;
        const uint32_t ob = (b & 0xFF) | (a >> 24) << 8 | (c & 0xFF) << 16 | (b & 0xFF000000);
        const uint32_t oc = (b >> 16 & 0xFF) | (c >> 24) << 8 | (c & 0xFF0000) | (c >> 8 & 0xFF) << 24;
        std::memcpy(out + 3 * i, &oa, 4);
        std::memcpy(out + 3 * i + 4, &ob, 4);
        std::memcpy(out + 3 * i + 8, &oc, 4);
    }
    for (; i < pixels; ++i) {
        out[3 * i] = in[3 * i + 2];
        out[3 * i + 1] = in[3 * i + 1];
        out[3 * i + 2] = in[3 * i];
    }
}

} // namespace nconvert
