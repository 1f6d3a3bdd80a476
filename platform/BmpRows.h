#pragma once

#include <QFile>
#include <QString>

#include <vector>

// Reads an uncompressed bitmap the program wrote (24-bit, or 32-bit with alpha), one row at a time
// from disk, in either row order, so that a picture of any size costs one row of memory.
// Failures throw PlatformError.
class BmpRows {
public:
    explicit BmpRows(const QString& path);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // 3 (R G B) or 4 (R G B A, not premultiplied).
    int bytesPerPixel() const { return m_bytes; }
    // Row y (0 = top) as width() pixels, valid until the next call.
    const uchar* row(int y);

private:
    [[noreturn]] void invalid(const char* why) const;

    QString m_path;
    QFile m_file;
    int m_width = 0;
    int m_height = 0;
    int m_bytes = 3;
    bool m_topDown = false;
    qint64 m_offset = 0;
    qint64 m_stride = 0;
    std::vector<uchar> m_row;
};
