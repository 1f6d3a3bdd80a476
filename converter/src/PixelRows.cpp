/*
 * Converts one decoded row from the reader's sample layout (3, 4 or 8 bytes a pixel) into the
 * 3-byte RGB or 4-byte RGBA row a writer takes; toRgb flattens alpha onto white, while toRgba
 * keeps it.
 */
#include "PixelRows.h"

#include "PixelMath.h"

#include <cstring>

namespace nconvert {

void PixelRows::toRgb(const uint8_t* src, Layout layout, uint32_t w, uint8_t* rgb) {
    if (layout == Layout::Rgb8) {
        // memmove, so the source and destination rows may overlap.
        std::memmove(rgb, src, size_t(w) * 3);
    } else if (layout == Layout::Rgba8) {
        for (uint32_t x = 0; x < w; ++x, src += 4, rgb += 3) {
            const uint32_t a = src[3];
            // Opaque pixels are copied as they are; blending at alpha 255 would give the same
            // bytes, without the divisions.
            if (a == 255) {
                rgb[0] = src[0], rgb[1] = src[1], rgb[2] = src[2];
            } else {
                // For example, black at alpha 128 gives (0 + 255*127 + 127) / 255 = 127.
                rgb[0] = flattenOnWhite8(src[0], a);
                rgb[1] = flattenOnWhite8(src[1], a);
                rgb[2] = flattenOnWhite8(src[2], a);
            }
        }
    } else {
        for (uint32_t x = 0; x < w; ++x, src += 8, rgb += 3) {
            uint16_t s[4];
            // memcpy reads the samples whatever the alignment of src.
            std::memcpy(s, src, sizeof s); // host-endian samples
            if (s[3] == 65535) {
                rgb[0] = reduce16(s[0]), rgb[1] = reduce16(s[1]), rgb[2] = reduce16(s[2]);
            } else {
                rgb[0] = flattenOnWhite16(s[0], s[3]);
                rgb[1] = flattenOnWhite16(s[1], s[3]);
                rgb[2] = flattenOnWhite16(s[2], s[3]);
            }
        }
    }
}

void PixelRows::toRgba(const uint8_t* src, Layout layout, uint32_t w, uint8_t* rgba) {
    if (layout == Layout::Rgb8) {
        for (uint32_t x = 0; x < w; ++x, src += 3, rgba += 4)
            rgba[0] = src[0], rgba[1] = src[1], rgba[2] = src[2], rgba[3] = 255;
    } else if (layout == Layout::Rgba8) {
        std::memmove(rgba, src, size_t(w) * 4);
    } else {
        for (uint32_t x = 0; x < w; ++x, src += 8, rgba += 4) {
            uint16_t s[4];
            std::memcpy(s, src, sizeof s); // host-endian samples
            // Alpha is rounded like the colours, not blended; for example, 257 becomes 1.
            for (int i = 0; i < 4; ++i)
                rgba[i] = reduce16(s[i]);
        }
    }
}

} // namespace nconvert
