/*
 * Writes bitmap headers into a buffer the caller has zeroed, one byte at a time with the least
 * significant byte first, as the format stores them. Fields it does not set, such as compression,
 * stay zero.
 */
#include "BmpHeader.h"

#include <limits>

void BmpHeader::fill(uchar* h, int infoSize, int width, qint64 height, int bitsPerPixel, qint64 dataSize) {
    constexpr quint32 pixelsPerMetre = 3780; // 96 dots per inch
    const qint64 fileSize = FileHeaderSize + infoSize + dataSize;
    // The data size is smaller than the file size, so this one check covers both size fields. When
    // it fails, both are left 0.
    const bool fits = fileSize <= qint64(std::numeric_limits<quint32>::max());
    h[0] = 'B';
    h[1] = 'M';
    put32(h + 2, fits ? quint32(fileSize) : 0);
    put32(h + 10, quint32(FileHeaderSize + infoSize));
    uchar* info = h + FileHeaderSize;
    put32(info, quint32(infoSize));
    put32(info + 4, quint32(width));
    put32(info + 8, quint32(height));
    put16(info + 12, 1);
    put16(info + 14, quint16(bitsPerPixel));
    put32(info + 20, fits ? quint32(dataSize) : 0);
    put32(info + 24, pixelsPerMetre);
    put32(info + 28, pixelsPerMetre);
}

void BmpHeader::put32(uchar* p, quint32 v) {
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
    p[2] = uchar(v >> 16);
    p[3] = uchar(v >> 24);
}

void BmpHeader::put16(uchar* p, quint16 v) {
    p[0] = uchar(v);
    p[1] = uchar(v >> 8);
}
