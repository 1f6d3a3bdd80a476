/*
 * Writes and parses the headers of an uncompressed bitmap, with every multi-byte field stored
 * least significant byte first through put32/put16 and get32/get16. fill lays the file header and
 * the info header into a zeroed buffer. setAlphaMasks then overwrites the compression, mask and
 * colour-space fields of a V5 header filled that way. read takes the fields back from raw bytes,
 * accepting either a 12-byte core header or an info header of at least 40 bytes.
 */
#include "bmp/BmpHeader.h"

#include <limits>

void BmpHeader::fill(uint8_t* h, int infoSize, int32_t width, int64_t height, int bitsPerPixel,
                     int64_t dataSize, uint32_t pixelsPerMetre) {
    const int64_t fileSize = FileHeaderSize + infoSize + dataSize;
    // The size is computed in 64 bits. When it passes 4294967295, both the file-size and data-size
    // fields are written as 0.
    const bool fits = fileSize <= int64_t(std::numeric_limits<uint32_t>::max());
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, fits ? uint32_t(fileSize) : 0);
    // The pixels start straight after the two headers, since no palette is written.
    put32(h + 10, uint32_t(FileHeaderSize + infoSize));
    uint8_t* info = h + FileHeaderSize;
    put32(info, uint32_t(infoSize));
    put32(info + 4, uint32_t(width));
    // The cast keeps the two's-complement bits, so a height of -1800 is stored as 0xFFFFF8F8 and
    // read back as negative by read's int32 cast.
    put32(info + 8, uint32_t(height));
    put16(info + 12, 1);
    put16(info + 14, uint16_t(bitsPerPixel));
    put32(info + 20, fits ? uint32_t(dataSize) : 0);
    put32(info + 24, pixelsPerMetre);
    put32(info + 28, pixelsPerMetre);
}

void BmpHeader::setAlphaMasks(uint8_t* h) {
    uint8_t* info = h + FileHeaderSize;
    // Offset 16 of the info header is the compression field. Switching it to bit fields makes the
    // four masks that follow apply.
    put32(info + 16, BitFields);
    put32(info + 40, 0x00ff0000u); // red
    put32(info + 44, 0x0000ff00u); // green
    put32(info + 48, 0x000000ffu); // blue
    put32(info + 52, 0xff000000u); // alpha
    put32(info + 56, 0x73524742u); // LCS_sRGB
    put32(info + 108, 4);          // LCS_GM_IMAGES
}

bool BmpHeader::read(const uint8_t* h, size_t size, Fields* fields) {
    if (size < FileHeaderSize + CoreHeaderSize || h[0] != 'B' || h[1] != 'M') return false;
    const uint8_t* info = h + FileHeaderSize;
    Fields f;
    f.dataOffset = get32(h + 10);
    f.infoSize = get32(info);
    // A core header holds unsigned 16-bit sizes, so the height is never negative here and
    // compression stays at its default of none.
    if (f.infoSize == CoreHeaderSize) {
        f.width = get16(info + 4);
        f.height = get16(info + 6);
        f.planes = get16(info + 8);
        f.bitsPerPixel = get16(info + 10);
    } else {
        // The buffer must cover the 40-byte fields read below. A larger V5 header needs no more
        // bytes for them.
        if (f.infoSize < uint32_t(InfoHeaderSize) || size < FileHeaderSize + size_t(InfoHeaderSize))
            return false;
        f.width = int32_t(get32(info + 4));
        f.height = int32_t(get32(info + 8));
        f.planes = get16(info + 12);
        f.bitsPerPixel = get16(info + 14);
        f.compression = get32(info + 16);
        f.coloursUsed = get32(info + 32);
    }
    *fields = f;
    return true;
}

void BmpHeader::put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

void BmpHeader::put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}
