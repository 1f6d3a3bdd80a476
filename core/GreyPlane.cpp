/*
 * Turns a QImage into one grey byte per pixel, dropping across / 32 columns on each side. When
 * vertical is false the picture is read transposed, so plane rows are picture columns.
 */
#include "GreyPlane.h"

#include <algorithm>

namespace {

uint8_t grey(QRgb pixel) {
    // Weights red, green and blue 1:2:1 and divides by 4; white gives 1020 >> 2 = 255.
    return uint8_t((qRed(pixel) + 2 * qGreen(pixel) + qBlue(pixel)) >> 2);
}

QImage readable(const QImage& image) {
    const QImage::Format format = image.format();
    // These formats store one QRgb per pixel, so their scan lines are read directly; any other
    // format is converted.
    if (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
        format == QImage::Format_ARGB32_Premultiplied)
        return image;
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

int GreyPlane::outerColumns(int across) {
    // Example: 1280 across drops 40 on each side, leaving 1200.
    return across / 32;
}

GreyPlane::GreyPlane(const QImage& image, bool vertical) {
    const QImage source = readable(image);
    const int across = vertical ? source.width() : source.height();
    const int outer = outerColumns(across);
    m_rows = vertical ? source.height() : source.width();
    m_width = std::max(0, across - 2 * outer);
    m_data.reset(new uint8_t[size_t(m_rows) * size_t(m_width)]);
    if (vertical) {
        for (int y = 0; y < m_rows; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y)) + outer;
            uint8_t* out = m_data.get() + size_t(y) * size_t(m_width);
            for (int x = 0; x < m_width; ++x)
                out[x] = grey(line[x]);
        }
        return;
    }
    // Sideways: picture row `outer + x` becomes column x of every plane row.
    for (int x = 0; x < m_width; ++x) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(outer + x));
        for (int y = 0; y < m_rows; ++y)
            m_data[size_t(y) * size_t(m_width) + size_t(x)] = grey(line[y]);
    }
}
