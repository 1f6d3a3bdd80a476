#include "Pictures.h"

#include "BmpHeader.h"
#include "PlatformError.h"
#include "ReplacingFile.h"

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

quint32 le32(const uchar* p) {
    return quint32(p[0]) | quint32(p[1]) << 8 | quint32(p[2]) << 16 | quint32(p[3]) << 24;
}
quint16 le16(const uchar* p) {
    return quint16(p[0] | p[1] << 8);
}

qint64 bmpStride(qint64 width) {
    return (width * 3 + 3) / 4 * 4;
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
    const uchar* info = h.data() + kFileHeaderSize;
    if (h[0] != 'B' || h[1] != 'M' || le32(info) < quint32(kInfoHeaderSize) || le16(info + 14) != 24 ||
        le32(info + 16) != 0)
        return {};
    const qint64 width = qint32(le32(info + 4));
    const qint64 signedHeight = qint32(le32(info + 8));
    const qint64 height = signedHeight < 0 ? -signedHeight : signedHeight;
    if (width <= 0 || height <= 0 || width > std::numeric_limits<int>::max() / 3 ||
        height > std::numeric_limits<int>::max())
        invalid(path, "the bitmap has an invalid size");
    const qint64 offset = le32(h.data() + 10);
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

void Pictures::swapRedBlue(const uchar* in, uchar* out, qint64 pixels) {
    // Four pixels at a time as three 32-bit words: several times faster than byte by byte.
    qint64 i = 0;
    for (; i + 4 <= pixels; i += 4) {
        quint32 a, b, c;
        std::memcpy(&a, in + 3 * i, 4);
        std::memcpy(&b, in + 3 * i + 4, 4);
        std::memcpy(&c, in + 3 * i + 8, 4);
        // Bytes of a: X0 Y0 Z0 X1; b: Y1 Z1 X2 Y2; c: Z2 X3 Y3 Z3 (lowest first).
        const quint32 oa = (a >> 16 & 0xFF) | (a & 0xFF00) | (a & 0xFF) << 16 | (b >> 8 & 0xFF) << 24;
        const quint32 ob = (b & 0xFF) | (a >> 24) << 8 | (c & 0xFF) << 16 | (b & 0xFF000000);
        const quint32 oc = (b >> 16 & 0xFF) | (c >> 24) << 8 | (c & 0xFF0000) | (c >> 8 & 0xFF) << 24;
        std::memcpy(out + 3 * i, &oa, 4);
        std::memcpy(out + 3 * i + 4, &ob, 4);
        std::memcpy(out + 3 * i + 8, &oc, 4);
    }
    for (; i < pixels; ++i) {
        const uchar first = in[3 * i];
        out[3 * i + 1] = in[3 * i + 1];
        out[3 * i] = in[3 * i + 2];
        out[3 * i + 2] = first;
    }
}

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
    BmpHeader::fill(h.data(), kInfoHeaderSize, width, height, 24, dataSize);

    ReplacingFile file(path);
    file.write(h.data(), h.size());
    std::vector<uchar> out(size_t(stride), 0);
    for (int y = height - 1; y >= 0; --y) {
        const uchar* rgb = row(y);
        for (int x = 0; x < width; ++x) {
            out[size_t(3 * x)] = rgb[3 * x + 2];
            out[size_t(3 * x + 1)] = rgb[3 * x + 1];
            out[size_t(3 * x + 2)] = rgb[3 * x];
        }
        file.write(out.data(), size_t(stride));
    }
    file.commit();
}

void Pictures::saveBmpWithAlpha(const QString& path, int width, int height, const RowSource& rgbaRow) {
    if (width <= 0 || height <= 0) throw PlatformError(PlatformError::InvalidPicture, path);
    const qint64 stride = qint64(width) * 4;
    const qint64 dataSize = stride * height;
    std::array<uchar, kFileHeaderSize + BmpHeader::V5HeaderSize> h{};
    BmpHeader::fill(h.data(), BmpHeader::V5HeaderSize, width, height, 32, dataSize);
    uchar* info = h.data() + kFileHeaderSize;
    BmpHeader::put32(info + 16, 3);           // BI_BITFIELDS
    BmpHeader::put32(info + 40, 0x00ff0000u); // red
    BmpHeader::put32(info + 44, 0x0000ff00u); // green
    BmpHeader::put32(info + 48, 0x000000ffu); // blue
    BmpHeader::put32(info + 52, 0xff000000u); // alpha
    BmpHeader::put32(info + 56, 0x73524742u); // LCS_sRGB
    BmpHeader::put32(info + 108, 4);          // LCS_GM_IMAGES

    ReplacingFile file(path);
    file.write(h.data(), h.size());
    std::vector<uchar> out(size_t(stride), 0);
    for (int y = height - 1; y >= 0; --y) {
        const uchar* rgba = rgbaRow(y);
        for (int x = 0; x < width; ++x) {
            out[size_t(4 * x)] = rgba[4 * x + 2];
            out[size_t(4 * x + 1)] = rgba[4 * x + 1];
            out[size_t(4 * x + 2)] = rgba[4 * x];
            out[size_t(4 * x + 3)] = rgba[4 * x + 3];
        }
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
