#pragma once

#include <cstddef>
#include <cstdint>

namespace nconvert {

// The eight picture orientations of the EXIF and TIFF Orientation tag (1 = upright): how a stored
// picture is turned and mirrored to be shown as viewers show it. The tag itself is read by
// exif/ExifTags.
class Orientation {
public:
    // Whether the shown picture has its sides swapped against the stored one.
    static bool swapsSides(int orientation) { return orientation >= 5; }

    // Where the shown pixel (x, y) lies in the stored picture of `w` by `h` pixels.
    static void storedPixel(int orientation, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t& sx,
                            uint32_t& sy);
};

} // namespace nconvert
