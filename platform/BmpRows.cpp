/*
 * Opens a bitmap and checks from its headers that it is 24-bit uncompressed or 32-bit with bit
 * fields, and that all its rows lie within the file. It then serves one row at a time: each call
 * seeks to the row's stored position, reads it into a single reused buffer and swaps its channels
 * to R G B (A).
 */
#include "BmpRows.h"

#include "PlatformError.h"
#include "bmp/BmpHeader.h"
#include "bmp/BmpPixels.h"

#include <array>
#include <limits>

BmpRows::BmpRows(const QString& path) : m_path(path), m_file(path) {
    if (!m_file.open(QIODevice::ReadOnly)) throw PlatformError(PlatformError::FileNotFound, path);
    std::array<uchar, BmpHeader::FileHeaderSize + BmpHeader::InfoHeaderSize> h{};
    if (m_file.read(reinterpret_cast<char*>(h.data()), qint64(h.size())) != qint64(h.size()) || h[0] != 'B' ||
        h[1] != 'M')
        invalid("not a bitmap");
    BmpHeader::Fields fields;
    const bool read =
        BmpHeader::read(h.data(), h.size(), &fields) && fields.infoSize >= quint32(BmpHeader::InfoHeaderSize);
    const int bits = fields.bitsPerPixel;
    const quint32 compression = fields.compression;
    // Our 32-bit bitmaps carry their channel masks (B G R A in memory order); 24-bit ones none.
    if (!read || (!(bits == 24 && compression == BmpHeader::Uncompressed) &&
                  !(bits == 32 && compression == BmpHeader::BitFields)))
        invalid("not a bitmap it wrote");
    // The lowest 32-bit value has no positive counterpart, so negating it below would overflow.
    if (fields.width <= 0 || fields.height == 0 || fields.height == std::numeric_limits<qint32>::min())
        invalid("an invalid size");
    m_width = int(fields.width);
    m_height = int(fields.height < 0 ? -fields.height : fields.height);
    m_topDown = fields.height < 0;
    m_bytes = bits / 8;
    m_offset = fields.dataOffset;
    // Rows are padded to four bytes: 5 pixels of 3 bytes take 15 bytes and are stored in 16.
    m_stride = (qint64(m_width) * m_bytes + 3) / 4 * 4;
    if (m_offset < qint64(h.size()) || m_offset + m_stride * m_height > m_file.size()) invalid("truncated");
    m_row.resize(size_t(m_stride));
}

const uchar* BmpRows::row(int y) {
    // A bottom-up file stores the top row last: with a height of 10, row 0 is stored as row 9.
    // Only the pixel bytes are read, not the row's padding.
    const qint64 stored = m_topDown ? y : m_height - 1 - y;
    const qint64 bytes = qint64(m_width) * m_bytes;
    if (!m_file.seek(m_offset + stored * m_stride) ||
        m_file.read(reinterpret_cast<char*>(m_row.data()), bytes) != bytes)
        invalid("cannot be read");
    // B G R (A) to R G B (A).
    if (m_bytes == 3)
        BmpPixels::swapRedBlue(m_row.data(), m_row.data(), size_t(m_width));
    else
        BmpPixels::swapRedBlueAlpha(m_row.data(), m_row.data(), size_t(m_width));
    return m_row.data();
}

void BmpRows::invalid(const char* why) const {
    throw PlatformError(PlatformError::InvalidPicture, m_path + QStringLiteral(": ") + QLatin1String(why));
}
