#include "Pictures.h"

#include "PlatformError.h"
#include "ReplacingFile.h"
#include "bmp/BmpHeader.h"
#include "bmp/BmpPixels.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include <sys/uio.h>

namespace {

constexpr int kFileHeaderSize = BmpHeader::FileHeaderSize;
constexpr int kInfoHeaderSize = BmpHeader::InfoHeaderSize;

qint64 bmpStride(qint64 width) {
    return qint64(BmpHeader::stride24(quint64(width)));
}

[[noreturn]] void invalid(const QString& path, const char* why) {
    throw PlatformError(PlatformError::InvalidPicture, path + QStringLiteral(": ") + QLatin1String(why));
}

// Reads the rows of a 24-bit bitmap that start at `offset` into `image`, whose lines are as long as
// the file's: a scattered read fills up to a thousand lines at once, in either row order.
void readRowsInPlace(int fd, qint64 offset, QImage& image, bool topDown, const QString& path) {
    const qint64 height = image.height();
    const qint64 stride = image.bytesPerLine();
    constexpr qint64 kRowsPerRead = 1024; // IOV_MAX on Linux
    std::vector<iovec> pieces;
    for (qint64 first = 0; first < height; first += kRowsPerRead) {
        pieces.clear();
        for (qint64 i = first; i < std::min(height, first + kRowsPerRead); ++i) {
            // The last row of the file may end without its padding.
            const qint64 length = i + 1 < height ? stride : qint64(image.width()) * 3;
            pieces.push_back({image.scanLine(int(topDown ? i : height - 1 - i)), size_t(length)});
        }
        qint64 at = offset + first * stride;
        for (size_t k = 0; k < pieces.size();) {
            const ssize_t got = ::preadv(fd, pieces.data() + k, int(pieces.size() - k), at);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) invalid(path, "the bitmap is truncated");
            at += got;
            // A short read leaves the rest of its piece, and the pieces after it, for the next.
            for (size_t left = size_t(got); left > 0;) {
                const size_t take = std::min(left, pieces[k].iov_len);
                pieces[k].iov_base = static_cast<char*>(pieces[k].iov_base) + take;
                pieces[k].iov_len -= take;
                left -= take;
                if (pieces[k].iov_len == 0) ++k;
            }
        }
    }
}

// Uncompressed 24-bit BMP with a plain info header, either row order. Returns a null image when the
// file is some other kind of picture.
QImage readBmp24(QFile& file, const QString& path) {
    std::array<uchar, kFileHeaderSize + kInfoHeaderSize> h{};
    if (file.read(reinterpret_cast<char*>(h.data()), qint64(h.size())) != qint64(h.size())) return {};
    BmpHeader::Fields fields;
    if (!BmpHeader::read(h.data(), h.size(), &fields) || fields.infoSize < quint32(kInfoHeaderSize) ||
        fields.bitsPerPixel != 24 || fields.compression != BmpHeader::Uncompressed)
        return {};
    const qint64 width = fields.width;
    const qint64 signedHeight = fields.height;
    const qint64 height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 3 ||
        height > std::numeric_limits<int>::max())
        invalid(path, "the bitmap has an invalid size");
    const qint64 offset = fields.dataOffset;
    const qint64 stride = bmpStride(width);
    if (offset < qint64(h.size()) || offset + stride * (height - 1) + width * 3 > file.size())
        invalid(path, "the bitmap is truncated");

    // The file's rows are already the rows of a Format_BGR888 image, padding included: they are read
    // straight into their places, without a pass of our own over the pixels.
    QImage image(int(width), int(height), QImage::Format_BGR888);
    if (image.isNull()) throw std::bad_alloc();
    if (image.bytesPerLine() != stride) invalid(path, "the bitmap cannot be read");
    readRowsInPlace(file.handle(), offset, image, signedHeight < 0, path);
    return image;
}

} // namespace

QImage Pictures::load(const QString& path) {
    if (!QFileInfo(path).isFile()) throw PlatformError(PlatformError::FileNotFound, path);
    {
        QFile file(path);
        // Unbuffered: the pixels go from the system straight into the image, without a copy on the way.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw PlatformError(PlatformError::PermissionDenied, path);
        QImage bmp = readBmp24(file, path);
        if (!bmp.isNull()) return bmp;
    }
    // Only memory bounds a picture; a failed allocation comes back as a read error.
    QImageReader::setAllocationLimit(0);
    QImageReader reader(path);
    QImage image;
    if (!reader.read(&image)) invalid(path, qPrintable(reader.errorString()));
    return image;
}

void Pictures::saveBmp(const QString& path, int width, int height, const RowSource& row) {
    if (width <= 0 || height <= 0) throw PlatformError(PlatformError::InvalidPicture, path);
    const qint64 stride = bmpStride(width);
    const qint64 dataSize = stride * height;
    std::array<uchar, kFileHeaderSize + kInfoHeaderSize> h{};
    BmpHeader::fill(h.data(), kInfoHeaderSize, width, height, 24, dataSize, BmpHeader::PixelsPerMetre96Dpi);

    ReplacingFile file(path);
    file.write(h.data(), h.size());
    std::vector<uchar> out(size_t(stride), 0);
    for (int y = height - 1; y >= 0; --y) {
        BmpPixels::encodeRow24(row(y), out.data(), size_t(width), size_t(stride));
        file.write(out.data(), size_t(stride));
    }
    file.commit();
}

void Pictures::saveBmpWithAlpha(const QString& path, int width, int height, const RowSource& rgbaRow) {
    if (width <= 0 || height <= 0) throw PlatformError(PlatformError::InvalidPicture, path);
    const qint64 stride = qint64(width) * 4;
    const qint64 dataSize = stride * height;
    std::array<uchar, kFileHeaderSize + BmpHeader::V5HeaderSize> h{};
    BmpHeader::fill(h.data(), BmpHeader::V5HeaderSize, width, height, 32, dataSize,
                    BmpHeader::PixelsPerMetre96Dpi);
    BmpHeader::setAlphaMasks(h.data());

    ReplacingFile file(path);
    file.write(h.data(), h.size());
    std::vector<uchar> out(size_t(stride), 0);
    for (int y = height - 1; y >= 0; --y) {
        BmpPixels::swapRedBlueAlpha(rgbaRow(y), out.data(), size_t(width));
        file.write(out.data(), size_t(stride));
    }
    file.commit();
}

void Pictures::saveBmp(const QString& path, const QImage& image) {
    const QImage rgb =
        image.format() == QImage::Format_RGB888 ? image : image.convertToFormat(QImage::Format_RGB888);
    saveBmp(path, rgb.width(), rgb.height(), [&rgb](int y) { return rgb.constScanLine(y); });
}

QPoint Pictures::cursorHotspot(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return QPoint();
    // ICONDIR (reserved 0, type 2 for cursors, count) then the first ICONDIRENTRY, whose planes and
    // bit-count fields hold the hotspot's x and y in a cursor file.
    const QByteArray header = file.read(6 + 16);
    if (header.size() < 22) return QPoint();
    auto word = [&](int at) { return int(uchar(header[at])) | int(uchar(header[at + 1])) << 8; };
    if (word(0) != 0 || word(2) != 2 || word(4) < 1) return QPoint();
    return QPoint(word(6 + 4), word(6 + 6));
}
