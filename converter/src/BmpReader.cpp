/*
 * Reads an uncompressed Windows bitmap as rows of 8-bit RGB or RGBA, top row first. The
 * constructor checks the header, masks and palette once, and checks that the file holds every
 * pixel row, so later reads only index into data already known to be there. readRows and
 * readRowsRgba pull bands of whole file rows through one reused buffer and convert each row.
 * m_nextRow is the only state they advance, so rows must be asked for in order and never past the
 * height. Bottom-up files are read band by band from the file's end, and each band is reversed as
 * it is converted.
 */
#include "BmpReader.h"

#include "ConvertError.h"
#include "InputFile.h"
#include "PixelMath.h"

#include "bmp/BmpHeader.h"
#include "bmp/BmpPixels.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace nconvert {

namespace {

// Compression codes of the info header; the two RLE codes are named only so they can be refused.
enum : uint32_t { kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3, kBiAlphaBitfields = 6 };

uint16_t le16(const uint8_t* p) {
    return BmpHeader::get16(p);
}
uint32_t le32(const uint8_t* p) {
    return BmpHeader::get32(p);
}

// Keeps each band near 1 MiB: large enough for few syscalls, small enough for any height.
constexpr uint64_t kBandBytes = 1u << 20;

} // namespace

BmpReader::BmpReader(const InputFile& file, const Limits& limits) : m_file(file) {
    parseHeader(limits);
}

// A zero mask leaves the channel absent with max 0; every converting path tests the mask before it
// divides by max.
void BmpReader::setMask(int index, uint32_t mask) {
    Channel& ch = m_masks[size_t(index)];
    ch.mask = mask;
    if (mask == 0) return;
    ch.shift = uint32_t(std::countr_zero(mask));
    const uint32_t bits = mask >> ch.shift;
    // The mask shifted down must have the form 2^k-1: for 0x03e0, shift is 5 and bits is 0x1f, and
    // 0x1f & 0x20 is 0, so it passes with max 31.
    if ((bits & (bits + 1)) != 0) throw ConvertError("BMP colour mask is not contiguous");
    // The m_bpp < 32 guard keeps the shift below 32 bits, which C++ leaves undefined for a
    // uint32_t.
    if (m_bpp < 32 && (mask >> m_bpp) != 0) throw ConvertError("BMP colour mask exceeds pixel size");
    ch.max = bits;
}

void BmpReader::parseHeader(const Limits& limits) {
    // Room for the file header, the largest (V5) info header and 16 bytes of masks after a 40-byte
    // header; zeroed so a short read leaves zeros behind.
    uint8_t h[14 + 124 + 16] = {};
    const size_t got = m_file.readAt(h, sizeof h, 0);
    // 14 + 12 is the file header plus the smallest (core) info header.
    if (got < 14 + 12 || h[0] != 'B' || h[1] != 'M') throw ConvertError("truncated BMP header");
    const uint32_t infoSize = le32(h + 14);
    if (infoSize != 12 && (infoSize < 40 || infoSize > 124))
        throw ConvertError("unsupported BMP header size");
    BmpHeader::Fields fields;
    if (got < 14 + infoSize || !BmpHeader::read(h, got, &fields)) throw ConvertError("truncated BMP header");
    const uint8_t* info = h + 14;
    const uint32_t offBits = fields.dataOffset;
    int64_t width = fields.width;
    int64_t height = fields.height;
    m_bpp = fields.bitsPerPixel;
    const uint32_t compression = fields.compression;
    const uint32_t colorsUsed = fields.coloursUsed;
    // OS/2 core headers have 3-byte palette entries.
    const size_t paletteEntrySize = infoSize == BmpHeader::CoreHeaderSize ? 3 : 4;
    if (fields.planes != 1) throw ConvertError("BMP plane count is not 1");

    if (compression == kBiRle8 || compression == kBiRle4 ||
        (compression != kBiRgb && compression != kBiBitfields && compression != kBiAlphaBitfields))
        throw ConvertError("compressed BMP not supported");
    // INT32_MIN is refused because its magnitude has no positive int32 counterpart.
    if (width <= 0 || height == 0 || height == INT32_MIN)
        throw ConvertError("BMP has an empty or invalid size");
    // A negative height marks a top-down file.
    m_topDown = height < 0;
    height = height < 0 ? -height : height;
    if (uint64_t(width) > limits.maxDimension) throw ConvertError("BMP too wide");
    if (uint64_t(height) > limits.maxStreamedHeight) throw ConvertError("BMP too tall");
    m_width = uint32_t(width);
    m_height = uint32_t(height);

    const bool paletted = m_bpp == 1 || m_bpp == 4 || m_bpp == 8;
    if (!paletted && m_bpp != 16 && m_bpp != 24 && m_bpp != 32)
        throw ConvertError("unsupported BMP bit depth");
    m_bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
    if (m_bitfields && m_bpp != 16 && m_bpp != 32)
        throw ConvertError("BMP bit fields need 16 or 32 bits per pixel");

    const size_t afterHeader = readMasks(info, infoSize, compression, got);
    if (paletted) readPalette(colorsUsed, paletteEntrySize, afterHeader, offBits);

    if (offBits < afterHeader) throw ConvertError("BMP pixel data offset points into the header");
    m_dataOffset = offBits;
    // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes, while
    // lastRowBytes is 9.
    m_stride = (uint64_t(m_width) * m_bpp + 31) / 32 * 4;
    // The last row in the file may lack its padding; everything before it must be present.
    const uint64_t lastRowBytes = (uint64_t(m_width) * m_bpp + 7) / 8;
    // m_height is at least 1 here, so m_height - 1 cannot wrap.
    if (m_dataOffset + m_stride * (m_height - 1) + lastRowBytes > m_file.size())
        throw ConvertError("truncated BMP pixel data");
}

size_t BmpReader::readMasks(const uint8_t* info, uint32_t infoSize, uint32_t compression, size_t got) {
    size_t afterHeader = 14 + infoSize;
    if (m_bitfields) {
        // An alpha mask is read for BI_ALPHABITFIELDS or when the header is at least 56 bytes.
        // Headers of 52 bytes or more hold the masks themselves; shorter ones are followed by
        // them, which moves the header's end. info + 40 + 16 always lies inside h.
        const int count = compression == kBiAlphaBitfields || infoSize >= 56 ? 4 : 3;
        const uint8_t* masks = info + 40;
        if (infoSize < 52) { // masks follow a plain info header
            afterHeader += size_t(count) * 4;
            if (got < afterHeader) throw ConvertError("truncated BMP header");
        }
        for (int i = 0; i < count; ++i)
            setMask(i, le32(masks + 4 * i));
        if (m_masks[0].mask == 0 && m_masks[1].mask == 0 && m_masks[2].mask == 0)
            throw ConvertError("BMP colour masks are empty");
    } else if (m_bpp == 16) {
        // A 16-bit file without bit fields uses the 5-5-5 layout.
        setMask(0, 0x7c00);
        setMask(1, 0x03e0);
        setMask(2, 0x001f);
    }
    return afterHeader;
}

void BmpReader::readPalette(uint32_t colorsUsed, size_t entrySize, size_t afterHeader, uint32_t offBits) {
    const uint32_t maxColours = 1u << m_bpp;
    if (colorsUsed > maxColours) throw ConvertError("BMP palette larger than its bit depth allows");
    // A colour count of 0 means the full 2^bpp entries; raw holds the largest case, 256 four-byte
    // entries.
    const uint32_t count = colorsUsed == 0 ? maxColours : colorsUsed;
    const uint64_t paletteEnd = afterHeader + uint64_t(count) * entrySize;
    if (paletteEnd > offBits) throw ConvertError("BMP palette overlaps the pixel data");
    uint8_t raw[256 * 4];
    if (m_file.readAt(raw, size_t(count) * entrySize, afterHeader) != count * entrySize)
        throw ConvertError("truncated BMP palette");
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = raw + i * entrySize;
        // Entries are stored blue, green, red and are flipped to RGB here.
        m_palette[i] = {e[2], e[1], e[0]};
    }
}

void BmpReader::convertRow(const uint8_t* src, uint8_t* rgb) const {
    const uint32_t w = m_width;
    switch (m_bpp) {
    case 1:
    case 4:
    case 8: {
        // Pixel x sits in byte x / perByte, leftmost in the high bits: at 4 bits, x = 1 gives
        // shift 8 - 4 * 2 = 0, the low nibble. Indices past the palette's count read
        // zero-initialised entries, which are black.
        const uint32_t perByte = 8 / m_bpp;
        const uint32_t mask = (1u << m_bpp) - 1;
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t shift = 8 - m_bpp * (x % perByte + 1);
            const auto& c = m_palette[(src[x / perByte] >> shift) & mask];
            rgb[3 * x] = c[0];
            rgb[3 * x + 1] = c[1];
            rgb[3 * x + 2] = c[2];
        }
        return;
    }
    case 24:
        BmpPixels::swapRedBlue(src, rgb, w);
        return;
    case 32:
        if (!m_bitfields) { // BI_RGB: the fourth byte is unused by definition
            for (uint32_t x = 0; x < w; ++x) {
                rgb[3 * x] = src[4 * x + 2];
                rgb[3 * x + 1] = src[4 * x + 1];
                rgb[3 * x + 2] = src[4 * x];
            }
            return;
        }
        break;
    default:
        break;
    }
    // Generic bit-field path (16-bit and 32-bit with masks): scale each field to 8 bits.
    const uint32_t bytes = m_bpp / 8;
    for (uint32_t x = 0; x < w; ++x) {
        const uint8_t* p = src + size_t(x) * bytes;
        const uint32_t v = bytes == 2 ? le16(p) : le32(p);
        uint32_t c[4];
        for (size_t i = 0; i < 4; ++i) {
            const Channel& ch = m_masks[i];
            if (ch.mask == 0) {
                c[i] = 255;
                continue;
            }
            const uint64_t field = (v & ch.mask) >> ch.shift;
            // Rounds to the nearest 8-bit value: a 5-bit field of 16 gives (16 * 255 + 15) / 31 =
            // 132.
            c[i] = uint32_t((field * 255 + ch.max / 2) / ch.max);
        }
        // With an alpha mask, each colour goes to flattenOnWhite8 together with its alpha. An
        // absent colour channel counts as 0, and an absent alpha counts as 255.
        if (m_masks[3].mask != 0) {
            for (size_t i = 0; i < 3; ++i)
                rgb[3 * x + i] = flattenOnWhite8(m_masks[i].mask ? c[i] : 0, c[3]);
        } else {
            for (size_t i = 0; i < 3; ++i)
                rgb[3 * x + i] = uint8_t(m_masks[i].mask ? c[i] : 0);
        }
    }
}

void BmpReader::convertRowRgba(const uint8_t* src, uint8_t* rgba) const {
    // Only bit fields with an alpha mask carry transparency; it is kept, not flattened.
    for (uint32_t x = 0; x < m_width; ++x) {
        const uint8_t* p = src + size_t(x) * 4;
        const uint32_t v = le32(p);
        for (size_t i = 0; i < 4; ++i) {
            const Channel& ch = m_masks[i];
            if (ch.mask == 0) {
                // Only used for 32-bit files with an alpha mask; an absent channel is written as
                // 0.
                rgba[4 * x + i] = 0;
                continue;
            }
            const uint64_t field = (v & ch.mask) >> ch.shift;
            rgba[4 * x + i] = uint8_t((field * 255 + ch.max / 2) / ch.max);
        }
    }
}

void BmpReader::readRows(uint8_t* rgb, uint32_t count) {
    readInto(rgb, count, false);
}

void BmpReader::readRowsRgba(uint8_t* rgba, uint32_t count) {
    if (!hasAlpha() || m_bpp != 32) return RowSource::readRowsRgba(rgba, count);
    readInto(rgba, count, true);
}

void BmpReader::readInto(uint8_t* out, uint32_t count, bool rgba) {
    // m_nextRow never exceeds m_height, so the subtraction cannot wrap.
    if (count > m_height - m_nextRow) throw ConvertError("read past the last BMP row");
    // At least one row per band, even when a single row is wider than 1 MiB.
    const uint32_t bandRows =
        uint32_t(std::max<uint64_t>(1, std::min<uint64_t>(count, kBandBytes / m_stride)));
    const size_t rowOut = size_t(m_width) * (rgba ? 4 : 3);
    while (count > 0) {
        const uint32_t n = std::min(count, bandRows);
        // File rows of this band: contiguous, in reverse order for bottom-up files.
        const uint64_t firstFileRow = m_topDown ? m_nextRow : uint64_t(m_height) - m_nextRow - n;
        const size_t bytes = size_t(m_stride * n);
        m_band.resize(bytes);
        const size_t got = m_file.readAt(m_band.data(), bytes, m_dataOffset + firstFileRow * m_stride);
        // The constructor has proven all bytes but the last row's padding, so only that padding
        // can be short and it is zeroed.
        if (got < bytes) std::memset(m_band.data() + got, 0, bytes - got); // only the unpadded last row
        for (uint32_t i = 0; i < n; ++i) {
            const uint32_t fileIndex = m_topDown ? i : n - 1 - i;
            const uint8_t* row = m_band.data() + size_t(fileIndex) * m_stride;
            if (rgba)
                convertRowRgba(row, out + size_t(i) * rowOut);
            else
                convertRow(row, out + size_t(i) * rowOut);
        }
        out += size_t(n) * rowOut;
        m_nextRow += n;
        count -= n;
    }
}

} // namespace nconvert
