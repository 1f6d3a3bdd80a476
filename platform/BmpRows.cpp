#include "BmpRows.h"

#include "BmpHeader.h"
#include "PlatformError.h"

#include <QtEndian>

#include <array>

BmpRows::BmpRows(const QString& path) : m_path(path), m_file(path) {
    if (!m_file.open(QIODevice::ReadOnly)) throw PlatformError(PlatformError::FileNotFound, path);
    std::array<uchar, BmpHeader::FileHeaderSize + BmpHeader::InfoHeaderSize> h{};
    if (m_file.read(reinterpret_cast<char*>(h.data()), qint64(h.size())) != qint64(h.size()) || h[0] != 'B' ||
        h[1] != 'M')
        invalid("not a bitmap");
    const uchar* info = h.data() + BmpHeader::FileHeaderSize;
    const int bits = qFromLittleEndian<quint16>(info + 14);
    const quint32 compression = qFromLittleEndian<quint32>(info + 16);
    // Our 32-bit bitmaps carry their channel masks (B G R A in memory order); 24-bit ones none.
    if (!(bits == 24 && compression == 0) && !(bits == 32 && compression == 3))
        invalid("not a bitmap it wrote");
    const qint32 width = qFromLittleEndian<qint32>(info + 4);
    const qint32 height = qFromLittleEndian<qint32>(info + 8);
    if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min()) invalid("an invalid size");
    m_width = width;
    m_height = height < 0 ? -height : height;
    m_topDown = height < 0;
    m_bytes = bits / 8;
    m_offset = qFromLittleEndian<quint32>(h.data() + 10);
    m_stride = (qint64(m_width) * m_bytes + 3) / 4 * 4;
    if (m_offset < qint64(h.size()) || m_offset + m_stride * m_height > m_file.size()) invalid("truncated");
    m_row.resize(size_t(m_stride));
}

const uchar* BmpRows::row(int y) {
    const qint64 stored = m_topDown ? y : m_height - 1 - y;
    const qint64 bytes = qint64(m_width) * m_bytes;
    if (!m_file.seek(m_offset + stored * m_stride) ||
        m_file.read(reinterpret_cast<char*>(m_row.data()), bytes) != bytes)
        invalid("cannot be read");
    // B G R (A) to R G B (A).
    for (qint64 i = 0; i < bytes; i += m_bytes)
        std::swap(m_row[size_t(i)], m_row[size_t(i + 2)]);
    return m_row.data();
}

void BmpRows::invalid(const char* why) const {
    throw PlatformError(PlatformError::InvalidPicture, m_path + QStringLiteral(": ") + QLatin1String(why));
}
