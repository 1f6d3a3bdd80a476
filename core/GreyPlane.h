#pragma once

#include <QImage>

#include <cstdint>
#include <memory>

// A picture as grey levels, turned so that its rows run across the join's direction (the columns of
// a left-to-right join become rows), at full resolution, without its outer columns: side
// margins and scrollbars live there, and they must not decide where two shots match.
class GreyPlane {
public:
    GreyPlane(const QImage& image, bool vertical);

    int rows() const { return m_rows; }
    int width() const { return m_width; }
    const uint8_t* row(int y) const { return m_data.get() + size_t(y) * size_t(m_width); }

    // The columns left out on each side of a picture `across` pixels wide.
    static int outerColumns(int across);

private:
    int m_rows = 0;
    int m_width = 0;
    std::unique_ptr<uint8_t[]> m_data;
};
