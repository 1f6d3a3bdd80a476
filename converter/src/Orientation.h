#pragma once

#include <cstddef>
#include <cstdint>

namespace nconvert {

// The eight picture orientations of the EXIF and TIFF Orientation tag (1 = upright): how a stored
// picture is turned and mirrored to be shown as viewers show it.
class Orientation {
public:
    // The Orientation tag (0x0112) of a TIFF structure's first image directory, as EXIF holds it; 1
    // (upright) when there is none or the data is damaged. Every offset is checked against `size`.
    static int fromTiffHeader(const uint8_t* tiff, size_t size);
    // The same from an APP1 segment or chunk that starts with "Exif\0\0".
    static int fromExifSegment(const uint8_t* data, size_t size);

    // Whether the shown picture has its sides swapped against the stored one.
    static bool swapsSides(int orientation) { return orientation >= 5; }

    // Where the shown pixel (x, y) lies in the stored picture of `w` by `h` pixels.
    static void storedPixel(int orientation, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t& sx,
                            uint32_t& sy);
};

} // namespace nconvert
