#pragma once

#include <cstddef>
#include <cstdint>

// The headers of an uncompressed Windows bitmap: the 14-byte file header and an info header (40
// bytes, or 124 for a V5 header that carries an alpha mask). The one copy of their layout, for the
// program's own bitmaps and the converter's alike; no Qt, no files.
class BmpHeader {
public:
    static constexpr int FileHeaderSize = 14;
    static constexpr int InfoHeaderSize = 40;
    static constexpr int V5HeaderSize = 124;
    static constexpr uint32_t CoreHeaderSize = 12; // OS/2: 16-bit sizes
    static constexpr uint32_t Uncompressed = 0;    // BI_RGB
    static constexpr uint32_t BitFields = 3;       // BI_BITFIELDS
    // Resolutions in pixels per metre: what the program's working bitmaps and the converter's
    // results carry.
    static constexpr uint32_t PixelsPerMetre96Dpi = 3780;
    static constexpr uint32_t PixelsPerMetre72Dpi = 2835;

    // Bytes of one 24-bit row of `width` pixels, padded to four bytes.
    static uint64_t stride24(uint64_t width) { return (width * 3 + 3) / 4 * 4; }

    // Fills `h`: FileHeaderSize + infoSize bytes, which must be zeroed. A negative `height` means the
    // first row is the top one. Sizes past 4 GB do not fit the header; they are written as 0, which
    // means "work it out from the dimensions". Compression is left at none.
    static void fill(uint8_t* h, int infoSize, int32_t width, int64_t height, int bitsPerPixel,
                     int64_t dataSize, uint32_t pixelsPerMetre);
    // Turns a V5 header filled for 32 bits into one whose fourth byte is alpha: B G R A in memory,
    // not premultiplied, in the sRGB colour space.
    static void setAlphaMasks(uint8_t* h);

    // The fields every reader looks at first.
    struct Fields {
        uint32_t dataOffset = 0; // where the pixels start
        uint32_t infoSize = 0;
        int64_t width = 0;
        int64_t height = 0; // negative: the first row is the top one
        uint16_t planes = 0;
        uint16_t bitsPerPixel = 0;
        uint32_t compression = Uncompressed;
        uint32_t coloursUsed = 0;
    };
    // The fields of the `size` bytes at `h`; false when they do not start with "BM" or are too
    // short for the file header and the info header they name (core or at least 40 bytes).
    static bool read(const uint8_t* h, size_t size, Fields* fields);

    static void put32(uint8_t* p, uint32_t v);
    static void put16(uint8_t* p, uint16_t v);
    static uint32_t get32(const uint8_t* p) {
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    static uint16_t get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
};
