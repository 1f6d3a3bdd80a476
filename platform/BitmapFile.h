#pragma once

#include "bmp/BmpHeader.h"

#include <QString>

#include <array>
#include <memory>

// A 24-bit top-down bitmap composed on disk: a 54-byte header, then rows of `rowPixels()` BGR
// pixels padded to four bytes. The file has no name in its folder until it is published, so a
// program that ends half-way leaves nothing behind; publishing writes the header, flushes the file
// to disk and gives it its name, without copying the pixels when the name lies in the same file
// system.
//
// Rows are written in order of first use. The newest ones stay in memory, up to WindowBytes (or
// one row), so that placing many small pictures side by side costs copies in memory and not a
// write per row; older rows go to the file in one write. Rows never written read as the
// background colour. Room for every row is reserved on disk when the rows are set, so a full disk
// is reported there and not by a later write. Failures throw PlatformError (DiskFull when the disk
// has no room).
class BitmapFile {
public:
    static constexpr qint64 HeaderBytes = 54;
    static constexpr qint64 WindowBytes = qint64(8) << 20;

    // An empty file in `folder`, with `background` (B, G, R) for rows never written. Throws when
    // the folder takes no such file.
    BitmapFile(const QString& folder, std::array<uchar, 3> background);
    ~BitmapFile();
    BitmapFile(const BitmapFile&) = delete;
    BitmapFile& operator=(const BitmapFile&) = delete;

    int rowPixels() const { return m_rowPixels; }
    int rows() const { return m_rows; }
    static qint64 strideFor(int pixels) { return qint64(BmpHeader::stride24(quint64(pixels))); }

    // Room for `rows` rows of `rowPixels` pixels; written rows keep their pixels, moved to the new
    // row length, and pixels from `clearFrom` on turn to background. Throws before changing
    // anything when the disk has no room.
    void setGeometry(int rowPixels, int rows, int clearFrom);

    // `pixels` BGR pixels into row y from pixel x on.
    void writeSpan(int y, int x, const uchar* bgr, int pixels);
    // Where the span of `pixels` pixels at (x, y) is to be written as BGR in memory, valid until the
    // next call; nullptr when that row is in the file only (write it with writeSpan).
    uchar* spanForWriting(int y, int x, int pixels);
    // Row y's first `pixels` pixels as BGR.
    void readSpan(int y, uchar* bgr, int pixels) const;

    // Bytes the file takes on disk and bytes of rows held in memory.
    qint64 fileBytes() const;
    qint64 memoryBytes() const { return qint64(m_windowCapacity); }

    // Trims the rows to `width` pixels, completes the file and gives it the name `path`,
    // replacing a file of that name, once it is on disk (as ReplacingFile does). The pixels stay
    // this object's too: call detach() before changing them again.
    void publish(const QString& path, int width);
    // Continues in a copy of its own, so that a published file stays as it was published.
    void detach();

private:
    qint64 stride() const { return strideFor(m_rowPixels); }
    qint64 offset(int y) const { return HeaderBytes + qint64(y) * stride(); }
    void reserve(qint64 bytes);
    void writeAt(qint64 at, const uchar* bytes, qint64 length);
    void readAt(qint64 at, uchar* bytes, qint64 length) const;
    // Rows up to and including y become written rows, held in memory: background but for the
    // span of row y at spanX, which the caller is about to write.
    void materialize(int y, int spanX, int spanPixels);
    void resizeWindow(size_t bytes);
    void flushWindow();
    void fillBackground(uchar* row, int from, int to) const;
    // Rows from the first unwritten one up to `end` (not included) go to the file as background,
    // straight, not through memory. The rows in memory must have been flushed.
    void writeBackgroundRows(int end);
    // The header of a top-down 24-bit bitmap; answers the file's size.
    qint64 writeHeader(int width, int height);
    // A new hidden name for the file beside `path`: a link to it, or, when the folder is on
    // another file system, nothing. Throws for anything else.
    QByteArray linkUnder(const QString& path) const;
    // Puts a copy of the file's first `fileSize` bytes in place at `path`: the pixels are copied
    // once. Whatever fails, no copy is left behind.
    void copyUnder(const QString& path, qint64 fileSize) const;
    // Moves the rows that are in the file to a new row length.
    void moveFileRows(int rowPixels, int clearFrom);
    [[noreturn]] void fail(int error, const QString& path) const;

    QString m_folder;
    std::array<uchar, 3> m_background;
    int m_fd = -1;
    int m_rowPixels = 0;
    int m_rows = 0;
    // Rows [0, m_windowTop) are in the file, [m_windowTop, m_written) in m_window.
    int m_windowTop = 0;
    int m_written = 0;
    std::unique_ptr<uchar[]> m_window;
    size_t m_windowCapacity = 0;
    size_t m_windowSize = 0;
};
