#pragma once

#include "ColourTransform.h"

#include <cstdint>

namespace nconvert {

// Turns decoded rows of the sample layouts the readers hold into the rows writers take, with the
// pixel rules of PixelMath.h: 16-bit samples (host-endian) rounded to 8 bits, alpha blended onto
// white for RGB rows and kept as it is for RGBA rows.
class PixelRows {
public:
    using Layout = ColourTransform::Layout;

    static uint32_t bytesPerPixel(Layout layout) {
        return layout == Layout::Rgb8 ? 3 : layout == Layout::Rgba8 ? 4 : 8;
    }
    static void toRgb(const uint8_t* src, Layout layout, uint32_t width, uint8_t* rgb);
    static void toRgba(const uint8_t* src, Layout layout, uint32_t width, uint8_t* rgba);
};

} // namespace nconvert
