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

} // namespace nconvert
