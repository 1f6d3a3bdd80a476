/*
 * Builds a top-down 24-bit BMP in an unnamed file in the output folder from rows of BGR spans,
 * then gives it its final name. Rows exist as a prefix, the first m_written of them. Those from
 * m_windowTop on sit in an in-memory window, and the rest are in the file. Rows past m_written
 * read as background until a write reaches them, and writing there first fills every row between
 * with background. setGeometry can widen, narrow or cut the picture, re-laying the rows already
 * there. publish writes the header and links or copies the file over the target path.
 */
#include "BitmapFile.h"

#include "FileDescriptor.h"
#include "PlatformError.h"
#include "ReplacingFile.h"
#include "bmp/BmpHeader.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// 4 MiB is the buffer size for moving rows, writing background runs and copying. The row loops
// still take at least one row when a row is longer than this.
constexpr qint64 kChunkBytes = qint64(4) << 20;
// The descriptor's path under /proc, through which linkat with AT_SYMLINK_FOLLOW can give the
// unnamed file a name.
QByteArray procPath(int fd) {
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

} // namespace

BitmapFile::BitmapFile(const QString& folder, std::array<uchar, 3> background)
    : m_folder(folder), m_background(background) {
    // O_TMPFILE makes a file with no name in folder, which vanishes on close unless it is linked.
    // The 0666 mode is reduced by the umask. A folder whose filesystem lacks O_TMPFILE fails here
    // with errno.
    m_fd = ::open(QFile::encodeName(folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (m_fd < 0) fail(errno, folder);
    // Room for the header is taken at once, though writeHeader fills it only in publish.
    reserve(HeaderBytes);
}

// Closing the last descriptor of a file that was never linked releases its blocks.
BitmapFile::~BitmapFile() {
    if (m_fd >= 0) ::close(m_fd);
}

void BitmapFile::fail(int error, const QString& path) const {
    throw PlatformError::fromErrno(error, path, PlatformError::PathNotFound);
}

// Makes the file exactly bytes long: shrinking truncates it, and growing allocates the new room.
void BitmapFile::reserve(qint64 bytes) {
    struct stat now {};
    if (::fstat(m_fd, &now) != 0) fail(errno, m_folder);
    if (bytes < now.st_size) {
        if (::ftruncate(m_fd, bytes) != 0) fail(errno, m_folder);
        return;
    }
    if (bytes == now.st_size) return;
    // Blocks are taken now, without writing them, so that running out of room shows here.
    int result;
    do {
        result = ::fallocate(m_fd, 0, now.st_size, bytes - now.st_size);
    } while (result != 0 && errno == EINTR);
    if (result == 0) return;
    // A filesystem without fallocate gives EOPNOTSUPP. The file is then only extended, sparse, so
    // a full disk shows later, on a write.
    if (errno != EOPNOTSUPP) fail(errno, m_folder);
    if (::ftruncate(m_fd, bytes) != 0) fail(errno, m_folder);
}

void BitmapFile::writeAt(qint64 at, const uchar* bytes, qint64 length) {
    if (!FileDescriptor::writeAllAt(m_fd, bytes, size_t(length), at)) fail(errno, m_folder);
}

// pread may return fewer bytes than asked, so the loop continues until length is reached. A return
// of 0 means the file ended first and is reported as EIO.
void BitmapFile::readAt(qint64 at, uchar* bytes, qint64 length) const {
    while (length > 0) {
        const ssize_t got = ::pread(m_fd, bytes, size_t(length), at);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) fail(got < 0 ? errno : EIO, m_folder);
        bytes += got;
        at += got;
        length -= got;
    }
}

// from and to are pixel indices of 3 bytes each; when from is at or past to, nothing is written.
void BitmapFile::fillBackground(uchar* row, int from, int to) const {
    for (int x = from; x < to; ++x)
        std::memcpy(row + qint64(x) * 3, m_background.data(), 3);
}

// The window's rows are contiguous in the file from m_windowTop, so one write places them all.
// Afterwards the window starts at the next row to be materialized.
void BitmapFile::flushWindow() {
    if (m_windowSize == 0) return;
    writeAt(offset(m_windowTop), m_window.get(), qint64(m_windowSize));
    m_windowSize = 0;
    m_windowTop = m_written;
}

// Ensures rows up to y exist. Every new row is background except the last, where pixels spanX to
// spanX + spanPixels are left for the caller's write. For example, with m_written 10 and y 12,
// rows 10 and 11 are filled whole and row 12 only outside the span.
void BitmapFile::materialize(int y, int spanX, int spanPixels) {
    if (y < m_written) return;
    const qint64 rowBytes = stride();
    qint64 count = qint64(y) + 1 - m_written;
    // Flushing before the window would pass WindowBytes keeps it within that bound.
    if (m_windowSize > 0 && qint64(m_windowSize) + count * rowBytes > WindowBytes) flushWindow();
    // When the run is too long for the window at all, rows m_written to y - 1 go straight to the
    // file and only row y enters the window.
    if (count > 1 && count * rowBytes > WindowBytes) {
        // A long run of background (a picture placed far below the rest) goes straight to disk.
        flushWindow();
        writeBackgroundRows(y);
        count = 1;
    }
    const size_t at = m_windowSize;
    resizeWindow(at + size_t(count * rowBytes));
    for (qint64 r = 0; r < count; ++r) {
        uchar* row = m_window.get() + at + r * rowBytes;
        // The span about to be written into the last row needs no background first.
        const bool last = r + 1 == count;
        fillBackground(row, 0, last ? spanX : m_rowPixels);
        if (last) fillBackground(row, spanX + spanPixels, m_rowPixels);
        // The padding between the pixels and the stride is zeroed.
        std::memset(row + qint64(m_rowPixels) * 3, 0, size_t(rowBytes - qint64(m_rowPixels) * 3));
    }
    m_written = y + 1;
}

// Returns where row y's span lies in the window. It returns nullptr when row y is already in the
// file, and writeSpan then writes there directly.
uchar* BitmapFile::spanForWriting(int y, int x, int pixels) {
    if (y >= m_written) {
        materialize(y - 1, 0, 0);
        materialize(y, x, pixels);
    }
    if (y < m_windowTop) return nullptr;
    return m_window.get() + qint64(y - m_windowTop) * stride() + qint64(x) * 3;
}

void BitmapFile::writeSpan(int y, int x, const uchar* bgr, int pixels) {
    // A span of 0 pixels or fewer writes nothing and materializes no row.
    if (pixels <= 0) return;
    if (uchar* out = spanForWriting(y, x, pixels))
        std::memcpy(out, bgr, size_t(pixels) * 3);
    else
        writeAt(offset(y) + qint64(x) * 3, bgr, qint64(pixels) * 3);
}

// Sets the window's byte size. Capacity only grows, to at least WindowBytes, and existing bytes
// are kept, so a smaller size only lowers m_windowSize.
void BitmapFile::resizeWindow(size_t bytes) {
    if (bytes > m_windowCapacity) {
        // Room for the whole window at once: growing it step by step would copy it again and again.
        const size_t capacity = std::max(bytes, size_t(WindowBytes));
        auto grown = std::make_unique_for_overwrite<uchar[]>(capacity);
        if (m_windowSize > 0) std::memcpy(grown.get(), m_window.get(), m_windowSize);
        m_window = std::move(grown);
        m_windowCapacity = capacity;
    }
    m_windowSize = bytes;
}

// Reads the first pixels of row y from wherever the row lives. Rows not yet written come back as
// background without touching the file.
void BitmapFile::readSpan(int y, uchar* bgr, int pixels) const {
    if (y >= m_written) {
        fillBackground(bgr, 0, pixels);
    } else if (y >= m_windowTop) {
        std::memcpy(bgr, m_window.get() + qint64(y - m_windowTop) * stride(), size_t(pixels) * 3);
    } else {
        readAt(offset(y), bgr, qint64(pixels) * 3);
    }
}

// st_blocks counts 512-byte units, so this is the room the file takes on disk. After reserve's
// ftruncate fallback, that can be less than its length.
qint64 BitmapFile::fileBytes() const {
    struct stat now {};
    if (::fstat(m_fd, &now) != 0) fail(errno, m_folder);
    return qint64(now.st_blocks) * 512;
}

// Re-lays the rows below m_windowTop, already set by setGeometry, from the old stride to
// rowPixels' stride, chunk by chunk. Each chunk is read whole before it is written. Only the first
// kept pixels of each row survive; the rest become background, and the padding becomes zero.
void BitmapFile::moveFileRows(int rowPixels, int clearFrom) {
    const int fileRows = m_windowTop;
    const qint64 oldStride = stride();
    const qint64 newStride = strideFor(rowPixels);
    // Rows per chunk: as many as fit in 4 MiB at the larger stride, at least 1 and at most all the
    // file's rows. This clamp needs fileRows > 0, which the caller ensures.
    const int chunkRows = int(std::clamp<qint64>(kChunkBytes / std::max(oldStride, newStride), 1, fileRows));
    std::vector<uchar> in(size_t(oldStride * chunkRows));
    std::vector<uchar> out(size_t(newStride * chunkRows));
    // For example, widening 100 pixels to 120 with clearFrom 100 keeps 100, and narrowing to 80
    // keeps 80.
    const int kept = std::min({m_rowPixels, rowPixels, clearFrom});
    // Longer rows move towards the end, so the rows are moved from the last one up; shorter rows
    // from the first one down. Either way no row is overwritten before it has been read.
    auto move = [&](int first, int count) {
        readAt(HeaderBytes + qint64(first) * oldStride, in.data(), qint64(count) * oldStride);
        for (int r = 0; r < count; ++r) {
            uchar* row = out.data() + qint64(r) * newStride;
            std::memcpy(row, in.data() + qint64(r) * oldStride, size_t(kept) * 3);
            fillBackground(row, kept, rowPixels);
            std::memset(row + qint64(rowPixels) * 3, 0, size_t(newStride - qint64(rowPixels) * 3));
        }
        writeAt(HeaderBytes + qint64(first) * newStride, out.data(), qint64(count) * newStride);
    };
    // With fileRows 10 and chunkRows 4, growing moves rows 6 to 9, then 2 to 5, then 0 to 1.
    // Shrinking moves 0 to 3, 4 to 7, then 8 to 9.
    if (newStride >= oldStride) {
        for (int end = fileRows; end > 0; end -= chunkRows)
            move(std::max(0, end - chunkRows), end - std::max(0, end - chunkRows));
    } else {
        for (int first = 0; first < fileRows; first += chunkRows)
            move(first, std::min(chunkRows, fileRows - first));
    }
}

// Sets the row width to rowPixels and the row count to rows. Pixels from clearFrom on in existing
// rows become background. Rows past the new count are dropped from m_written and from the file's
// size.
void BitmapFile::setGeometry(int rowPixels, int rows, int clearFrom) {
    if (rowPixels < 0 || rows < 0) throw PlatformError(PlatformError::InvalidCall);
    const qint64 oldStride = stride();
    const qint64 newStride = strideFor(rowPixels);
    const int written = std::min(m_written, rows);
    const int fileRows = std::min(m_windowTop, written);
    // Room first: a move that fails half-way would lose rows.
    reserve(HeaderBytes + std::max(qint64(rows) * newStride, qint64(fileRows) * oldStride));
    // Rows are re-laid when the width changes, or when clearFrom cuts into pixels both widths
    // share. For example, with width 100 kept and clearFrom 60, pixels 60 to 99 are refilled.
    const bool relay = rowPixels != m_rowPixels || clearFrom < std::min(m_rowPixels, rowPixels);
    // Both values are set before moveFileRows, which reads m_windowTop as the count of rows in the
    // file.
    m_windowTop = fileRows;
    m_written = written;
    if (relay && fileRows > 0) moveFileRows(rowPixels, clearFrom);
    const size_t windowRows = size_t(written - fileRows);
    if (relay && windowRows > 0) {
        // In place, as the file's rows are: longer rows from the last one up, shorter ones from
        // the first one down.
        const int kept = std::min({m_rowPixels, rowPixels, clearFrom});
        auto relayRow = [&](size_t r) {
            uchar* row = m_window.get() + r * size_t(newStride);
            std::memmove(row, m_window.get() + r * size_t(oldStride), size_t(kept) * 3);
            fillBackground(row, kept, rowPixels);
            std::memset(row + qint64(rowPixels) * 3, 0, size_t(newStride - qint64(rowPixels) * 3));
        };
        if (newStride >= oldStride) {
            // The window grows first so the wider rows fit. memmove is used because a row's old
            // and new places can overlap.
            resizeWindow(windowRows * size_t(newStride));
            for (size_t r = windowRows; r-- > 0;)
                relayRow(r);
        } else {
            for (size_t r = 0; r < windowRows; ++r)
                relayRow(r);
            resizeWindow(windowRows * size_t(newStride));
        }
    } else {
        // Without a re-layout the width is unchanged, so only rows past the new count leave the
        // window.
        resizeWindow(windowRows * size_t(newStride));
    }
    m_rowPixels = rowPixels;
    m_rows = rows;
    // Sets the final size, which shrinks the file after a narrowing or a cut in rows.
    reserve(HeaderBytes + qint64(rows) * newStride);
    // Longer rows may have taken the rows in memory past their bound.
    if (qint64(m_windowSize) > WindowBytes) flushWindow();
}

// Finishes the picture as width by m_rows pixels and places it at path. A different width re-lays
// the rows, and pixels beyond the old width come out as background.
void BitmapFile::publish(const QString& path, int width) {
    const int height = m_rows;
    if (width <= 0 || height <= 0) throw PlatformError(PlatformError::InvalidPicture, path);
    // Trimmed in memory when every written row is still there, else in the file.
    if (width != m_rowPixels) setGeometry(width, m_rows, width);
    // Rows never written are background in the file too.
    flushWindow();
    // After the flush the window is empty, as writeBackgroundRows requires.
    writeBackgroundRows(m_rows);
    const qint64 fileSize = writeHeader(width, height);

    if (!QFileInfo(QFileInfo(path).absolutePath()).isDir())
        throw PlatformError(PlatformError::PathNotFound, path);
    // The file appears under a name of its own first and then replaces `path` in one step, as a
    // newly written file would, with the permissions of the file it replaces.
    struct stat earlier {};
    // Only a regular file already at path lends its permission bits. Otherwise the file keeps the
    // mode it was created with.
    if (::stat(QFile::encodeName(path).constData(), &earlier) == 0 && S_ISREG(earlier.st_mode) &&
        ::fchmod(m_fd, earlier.st_mode & 07777) != 0)
        fail(errno, path);
    // An empty result means path lies on another filesystem than the folder, where no link can be
    // made, so the bytes are copied instead.
    const QByteArray temp = linkUnder(path);
    if (temp.isEmpty())
        copyUnder(path, fileSize);
    else
        ReplacingFile::putInPlace(temp, path);
}

// Writes background rows from m_written up to end straight to the file, in runs of up to 4 MiB
// built once. Callers flush the window first, since m_windowTop jumps to m_written here.
void BitmapFile::writeBackgroundRows(int end) {
    if (m_written >= end) return;
    const qint64 rowBytes = stride();
    const int run = int(std::clamp<qint64>(kChunkBytes / rowBytes, 1, end - m_written));
    std::vector<uchar> rows(size_t(run * rowBytes), 0);
    for (int r = 0; r < run; ++r)
        fillBackground(rows.data() + r * rowBytes, 0, m_rowPixels);
    while (m_written < end) {
        const int n = std::min(run, end - m_written);
        writeAt(offset(m_written), rows.data(), n * rowBytes);
        m_written += n;
    }
    m_windowTop = m_written;
}

// The negative height marks a top-down BMP, so the first row after the header is the picture's top
// row. Returns the file's full length in bytes, which copyUnder uses.
qint64 BitmapFile::writeHeader(int width, int height) {
    static_assert(HeaderBytes == BmpHeader::FileHeaderSize + BmpHeader::InfoHeaderSize);
    const qint64 dataSize = qint64(height) * stride();
    std::array<uchar, HeaderBytes> h{};
    BmpHeader::fill(h.data(), BmpHeader::InfoHeaderSize, width, -qint64(height), 24, dataSize,
                    BmpHeader::PixelsPerMetre96Dpi);
    writeAt(0, h.data(), qint64(h.size()));
    return HeaderBytes + dataSize;
}

// Tries up to 100 hidden names beside path, trying again only while a name is taken. Any failure
// other than EXDEV is thrown, including 100 taken names.
QByteArray BitmapFile::linkUnder(const QString& path) const {
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray temp = ReplacingFile::hiddenNameBeside(path);
        if (::linkat(AT_FDCWD, procPath(m_fd).constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) ==
            0)
            return temp;
        if (errno != EEXIST) break;
    }
    if (errno != EXDEV) fail(errno, path);
    return {};
}

// Copies the first fileSize bytes through a ReplacingFile, 4 MiB at a time, then commits it.
void BitmapFile::copyUnder(const QString& path, qint64 fileSize) const {
    ReplacingFile out(path);
    std::vector<uchar> buffer(static_cast<size_t>(kChunkBytes));
    for (qint64 at = 0; at < fileSize;) {
        const qint64 n = std::min<qint64>(kChunkBytes, fileSize - at);
        readAt(at, buffer.data(), n);
        out.write(buffer.data(), size_t(n));
        at += n;
    }
    out.commit();
}

// Swaps the descriptor for a new unnamed file holding the same bytes, copied with copy_file_range.
// Later writes then reach only the copy, and a name publish linked to the old file keeps its
// content. If the copy fails, the new file is closed and m_fd stays as it was.
void BitmapFile::detach() {
    const int copy = ::open(QFile::encodeName(m_folder).constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (copy < 0) fail(errno, m_folder);
    struct stat now {};
    if (::fstat(m_fd, &now) != 0) {
        ::close(copy);
        fail(errno, m_folder);
    }
    loff_t in = 0;
    loff_t out = 0;
    qint64 left = now.st_size;
    while (left > 0) {
        const ssize_t n = ::copy_file_range(m_fd, &in, copy, &out, size_t(left), 0);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 before left reaches 0 is reported as EIO.
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(copy);
            fail(error, m_folder);
        }
        left -= n;
    }
    ::close(m_fd);
    m_fd = copy;
}
