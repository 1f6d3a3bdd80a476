#include "Orientation.h"

#include <cstring>

namespace nconvert {

int Orientation::fromTiffHeader(const uint8_t* tiff, size_t length) {
    if (length < 8) return 1;
    bool little;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        little = true;
    else if (tiff[0] == 'M' && tiff[1] == 'M')
        little = false;
    else
        return 1;
    auto u16 = [&](size_t at) -> uint32_t {
        return little ? uint32_t(tiff[at]) | uint32_t(tiff[at + 1]) << 8
                      : uint32_t(tiff[at]) << 8 | tiff[at + 1];
    };
    auto u32 = [&](size_t at) -> uint32_t {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    if (u16(2) != 42) return 1;
    const uint32_t directory = u32(4);
    if (directory > length || length - directory < 2) return 1;
    const uint32_t entries = u16(directory);
    for (uint32_t i = 0; i < entries; ++i) {
        const size_t entry = size_t(directory) + 2 + size_t(i) * 12;
        if (entry + 12 > length) return 1;
        if (u16(entry) != 0x0112) continue;
        // A SHORT count 1 holds its value in the entry itself.
        if (u16(entry + 2) != 3 || u32(entry + 4) != 1) return 1;
        const uint32_t value = u16(entry + 8);
        return value >= 1 && value <= 8 ? int(value) : 1;
    }
    return 1;
}

int Orientation::fromExifSegment(const uint8_t* data, size_t size) {
    if (size < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return 1;
    return fromTiffHeader(data + 6, size - 6);
}

void Orientation::storedPixel(int orientation, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t& sx,
                              uint32_t& sy) {
    sx = x;
    sy = y;
    switch (orientation) {
    case 2:
        sx = w - 1 - x;
        break; // mirrored left to right
    case 3:
        sx = w - 1 - x;
        sy = h - 1 - y;
        break; // turned half round
    case 4:
        sy = h - 1 - y;
        break; // mirrored top to bottom
    case 5:
        sx = y;
        sy = x;
        break; // mirrored along the main diagonal
    case 6:
        sx = y;
        sy = h - 1 - x;
        break; // to be turned a quarter clockwise
    case 7:
        sx = w - 1 - y;
        sy = h - 1 - x;
        break; // mirrored along the other diagonal
    case 8:
        sx = w - 1 - y;
        sy = x;
        break; // to be turned a quarter anticlockwise
    default:
        break;
    }
}

} // namespace nconvert
