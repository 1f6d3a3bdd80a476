#pragma once

#include <QString>

// A 24-bit top-down bitmap composed on disk: a 54-byte header, then rows of `rowPixels()` BGR
// pixels padded to four bytes. The file has no name in its folder until it is published, so a
// program that ends half-way leaves nothing behind; publishing writes the header and gives the
// file its name, without copying the pixels when the name lies in the same folder. Room for every
// row is reserved on disk when the rows are set, so a full disk is reported there and not by a
// later write. Failures throw PlatformError (DiskFull when the disk has no room).
class BitmapFile {
public:
    static constexpr qint64 HeaderBytes = 54;

    // An empty file in `folder`. Throws when the folder takes no such file.
    explicit BitmapFile(const QString& folder);
    ~BitmapFile();
    BitmapFile(const BitmapFile&) = delete;
    BitmapFile& operator=(const BitmapFile&) = delete;

    int rowPixels() const { return m_rowPixels; }
    int rows() const { return m_rows; }
    qint64 stride() const { return strideFor(m_rowPixels); }
    qint64 offset(int y, int x) const { return HeaderBytes + qint64(y) * stride() + qint64(x) * 3; }
    static qint64 strideFor(int pixels) { return (qint64(pixels) * 3 + 3) / 4 * 4; }

    // Room for `rows` rows of `rowPixels` pixels. The first `keptRows` rows keep their pixels,
    // moved to the new row length; pixels new to them take the colour `bgr` and padding is zero.
    // The content of the other rows is undefined until written.
    void setGeometry(int rowPixels, int rows, int keptRows, const uchar bgr[3]);

    // Raw file bytes at pixel (x, y) onwards; a run may go on into the following rows.
    void write(int y, int x, const uchar* bytes, qint64 length);
    void read(int y, int x, uchar* bytes, qint64 length) const;

    // Bytes the file takes on disk now.
    qint64 fileBytes() const;

    // Completes the header for width x height (width must be rowPixels(), height rows()) and gives
    // the file the name `path`, replacing a file of that name. The pixels stay this object's too:
    // call detach() before changing them again.
    void publish(const QString& path, int width, int height);
    // Continues in a copy of its own, so that a published file stays as it was published.
    void detach();

private:
    void reserve(qint64 bytes);
    void writeAt(qint64 at, const uchar* bytes, qint64 length);
    void readAt(qint64 at, uchar* bytes, qint64 length) const;
    [[noreturn]] void fail(int error, const QString& path) const;

    QString m_folder;
    int m_fd = -1;
    int m_rowPixels = 0;
    int m_rows = 0;
};
