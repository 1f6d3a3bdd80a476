#pragma once

#include <QtGlobal>

// The headers of an uncompressed Windows bitmap as the program writes them: the 14-byte file header
// and an info header (40 bytes, or 124 for a V5 header that carries an alpha mask).
class BmpHeader {
public:
    static constexpr int FileHeaderSize = 14;
    static constexpr int InfoHeaderSize = 40;
    static constexpr int V5HeaderSize = 124;

    // Fills `h`: FileHeaderSize + infoSize bytes, zeroed. A negative `height` means the first row is
    // the top one. Sizes past 4 GB do not fit the header; they are written as 0, which means "work
    // it out from the dimensions". Compression is left at none, 96 dots per inch.
    static void fill(uchar* h, int infoSize, int width, qint64 height, int bitsPerPixel, qint64 dataSize);

    static void put32(uchar* p, quint32 v);
    static void put16(uchar* p, quint16 v);
};
