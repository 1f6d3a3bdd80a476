#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The pixel order of a bitmap's rows: B G R (A) in the file, R G B (A) everywhere else in the program
// and the converter. The one red/blue swap; no Qt.
class BmpPixels {
public:
    // Copies `pixels` three-byte pixels from `in` to `out` with the first and third bytes swapped (RGB
    // to BGR and back); `out` may be `in`. Four pixels at a time as three 32-bit words: several times
    // faster than byte by byte, and bitmaps pass here on every read and write.
    static void swapRedBlue(const uint8_t* in, uint8_t* out, size_t pixels) {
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
            const uint8_t first = in[3 * i];
            out[3 * i + 1] = in[3 * i + 1];
            out[3 * i] = in[3 * i + 2];
            out[3 * i + 2] = first;
        }
    }

    // The same for four-byte pixels (RGBA to BGRA and back), the fourth byte kept; `out` may be `in`.
    static void swapRedBlueAlpha(const uint8_t* in, uint8_t* out, size_t pixels) {
        for (size_t x = 0; x < pixels; ++x) {
            const uint8_t first = in[4 * x];
            out[4 * x] = in[4 * x + 2];
            out[4 * x + 1] = in[4 * x + 1];
            out[4 * x + 2] = first;
            out[4 * x + 3] = in[4 * x + 3];
        }
    }

    // One 24-bit file row of `stride` bytes from `width` R G B pixels: B G R, padding zeroed.
    static void encodeRow24(const uint8_t* rgb, uint8_t* out, size_t width, size_t stride) {
        swapRedBlue(rgb, out, width);
        std::memset(out + width * 3, 0, stride - width * 3);
    }
};
