#include "PictureBox.h"

#include "bmp/BmpPixels.h"
#include "platform/BitmapFile.h"
#include "platform/Environment.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

PictureBox::PictureBox(const QString& name, const QRect& formRect)
    : m_name(name), m_formRect(formRect), m_width(0), m_height(0) {
    resize(formRect.width(), formRect.height());
}

PictureBox::~PictureBox() = default;

namespace {
// `count` pixels of an RGB888, BGR888 or RGB32 row as triplets in the order the rows in memory hold
// them (RGB), or with `bgr` in the file's order (BGR).
void toTriplets(const uchar* in, QImage::Format format, int count, uchar* out, bool bgr) {
    if (format == QImage::Format_RGB32) {
        const auto* px = reinterpret_cast<const QRgb*>(in);
        const int red = bgr ? 2 : 0;
        for (int i = 0; i < count; ++i) {
            out[3 * i + red] = uchar(qRed(px[i]));
            out[3 * i + 1] = uchar(qGreen(px[i]));
            out[3 * i + 2 - red] = uchar(qBlue(px[i]));
        }
    } else if ((format == QImage::Format_BGR888) == bgr) {
        std::memcpy(out, in, size_t(count) * 3);
    } else {
        BmpPixels::swapRedBlue(in, out, size_t(count));
    }
}
} // namespace

void PictureBox::keepBeside(const QString& savePath) {
    m_storageFolder = QFileInfo(savePath).absolutePath();
    m_fileRefused = false;
}

qint64 PictureBox::fileBytes() const {
    return m_file ? m_file->fileBytes() : 0;
}

bool PictureBox::useFile() {
    if (m_file) return true;
    // Transparency is kept in memory only: the file holds 24-bit rows.
    if (m_storageFolder.isEmpty() || m_fileRefused || m_bytes != 3) return false;
    for (const Band& band : m_bands)
        if (band.pixels) return false; // memory holds content until the next clearing
    // Beside the saves a save is a rename. A folder that takes no such file (missing, read-only, a
    // file system without unnamed files such as FAT) passes the content to the temporary folder,
    // and a save copies it; failing that memory holds it. The save reports what is wrong.
    const std::array<uchar, 3> backgroundBgr = {uchar(qBlue(m_background)), uchar(qGreen(m_background)),
                                                uchar(qRed(m_background))};
    for (int place = 0; place < 2 && !m_file; ++place) {
        try {
            const QString folder = place == 0 ? m_storageFolder : Environment::tempFolder();
            m_file = std::make_unique<BitmapFile>(folder, backgroundBgr);
        } catch (const PlatformError&) {
        }
    }
    if (!m_file) {
        m_fileRefused = true;
        return false;
    }
    try {
        m_file->setGeometry(m_width, m_height, m_width);
    } catch (...) {
        m_file.reset();
        throw;
    }
    m_filePublished = false;
    return true;
}

void PictureBox::detachFile() {
    if (!m_filePublished) return;
    m_file->detach();
    m_filePublished = false;
}

void PictureBox::resizeFile(int width, int height) {
    detachFile();
    int pixels = m_file->rowPixels();
    // Widening moves every row written so far; geometric growth keeps a canvas that widens
    // picture by picture linear in its pixels. A save trims the rows to the surface's width.
    if (width > pixels)
        pixels = int(std::max<qint64>(
            width, std::min<qint64>(qint64(pixels) * 3 / 2, std::numeric_limits<int>::max() / 3)));
    // Pixels cut off on the right go back to background, as they would in memory.
    m_file->setGeometry(pixels, height, width < m_width ? width : pixels);
    m_width = width;
    m_height = height;
}

void PictureBox::paintFile(const QImage& source, const QRect& target, int sx, int sy) {
    detachFile();
    const int bytesPerPixel = source.depth() / 8;
    std::vector<uchar> span;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const uchar* in = source.constScanLine(y - sy) + qint64(sx) * bytesPerPixel;
        // Straight into the rows held in memory; rows already in the file take a write each.
        if (uchar* out = m_file->spanForWriting(y, target.x(), target.width())) {
            toTriplets(in, source.format(), target.width(), out, true);
            continue;
        }
        span.resize(size_t(target.width()) * 3);
        toTriplets(in, source.format(), target.width(), span.data(), true);
        m_file->writeSpan(y, target.x(), span.data(), target.width());
    }
}

void PictureBox::fillBackground(uchar* out, qint64 pixels) const {
    const uchar colour[4] = {uchar(qRed(m_background)), uchar(qGreen(m_background)),
                             uchar(qBlue(m_background)), uchar(qAlpha(m_background))};
    for (qint64 i = 0; i < pixels; ++i)
        for (int b = 0; b < m_bytes; ++b)
            out[m_bytes * i + b] = colour[b];
}

void PictureBox::setBackground(QRgb colour, bool withAlpha) {
    m_nextBackground = withAlpha ? colour : (colour | 0xFF000000u);
    m_nextBytes = withAlpha ? 4 : 3;
}

void PictureBox::Cls() {
    std::vector<Band>(m_bands.size()).swap(m_bands);
    m_background = m_nextBackground;
    m_bytes = m_nextBytes;
    m_file.reset();
    m_fileRefused = false;
    m_filePublished = false;
}

void PictureBox::resize(int width, int height) {
    if (width < 0 || height < 0) throw PlatformError(PlatformError::InvalidCall);
    if (useFile()) return resizeFile(width, height);
    // Storage outside the surface always holds background, so growing needs no work and shrinking
    // paints the cut-off part back to background.
    if (width < m_width) {
        for (Band& band : m_bands) {
            if (!band.pixels || band.capacity <= width) continue;
            for (int r = 0; r < BandRows; ++r)
                fillBackground(band.pixels.get() + (qint64(r) * band.capacity + width) * m_bytes,
                               band.capacity - width);
        }
    }
    const size_t bandCount = size_t((qint64(height) + BandRows - 1) / BandRows);
    if (height < m_height) {
        if (m_bands.size() > bandCount) m_bands.resize(bandCount);
        if (!m_bands.empty() && height % BandRows != 0) {
            Band& last = m_bands.back();
            if (last.pixels) {
                const int firstCut = height % BandRows;
                fillBackground(last.pixels.get() + qint64(firstCut) * last.capacity * m_bytes,
                               qint64(BandRows - firstCut) * last.capacity);
            }
        }
    }
    if (m_bands.size() < bandCount) m_bands.resize(bandCount);
    m_width = width;
    m_height = height;
}

void PictureBox::widenBand(Band& band, int width) {
    if (band.capacity >= width) return;
    // Geometric growth keeps a canvas that widens picture by picture linear in the pixels drawn.
    const int grown =
        int(std::min<qint64>(qint64(band.capacity) * 3 / 2, std::numeric_limits<int>::max() / m_bytes));
    const int capacity = std::max(width, grown);
    auto pixels = std::make_unique_for_overwrite<uchar[]>(size_t(qint64(capacity) * m_bytes * BandRows));
    for (int r = 0; r < BandRows; ++r) {
        uchar* out = pixels.get() + qint64(r) * capacity * m_bytes;
        if (band.pixels)
            std::memcpy(out, band.pixels.get() + qint64(r) * band.capacity * m_bytes,
                        size_t(band.capacity) * m_bytes);
        fillBackground(out + qint64(band.capacity) * m_bytes, capacity - band.capacity);
    }
    band.pixels = std::move(pixels);
    band.capacity = capacity;
}

void PictureBox::PaintPicture(const QImage& picture, int x, int y) {
    if (picture.isNull()) throw PlatformError(PlatformError::InvalidPicture);
    if (!m_autoRedraw) return;
    const QRect target =
        QRect(x, y, picture.width(), picture.height()).intersected(QRect(0, 0, m_width, m_height));
    if (target.isEmpty()) return;

    if (m_bytes == 4) {
        // Transparency kept: the picture's own alpha replaces what is under it (pictures never
        // overlap, and the background there is what the picture is placed on).
        const QImage rgba = picture.format() == QImage::Format_RGBA8888
                                ? picture
                                : picture.convertToFormat(QImage::Format_RGBA8888);
        if (rgba.isNull()) throw std::bad_alloc();
        for (int row = target.top(); row <= target.bottom(); ++row) {
            Band& band = m_bands[size_t(row / BandRows)];
            widenBand(band, target.right() + 1);
            uchar* out = band.pixels.get() + (qint64(row % BandRows) * band.capacity + target.x()) * 4;
            std::memcpy(out, rgba.constScanLine(row - y) + qint64(target.x() - x) * 4,
                        size_t(target.width()) * 4);
        }
        return;
    }

    QImage converted;
    const QImage* source = &picture;
    if (picture.format() != QImage::Format_RGB888 && picture.format() != QImage::Format_BGR888 &&
        picture.format() != QImage::Format_RGB32) {
        converted = picture.convertToFormat(QImage::Format_RGB888);
        if (converted.isNull()) throw std::bad_alloc();
        source = &converted;
    }
    const int sx = target.x() - x;
    if (useFile()) return paintFile(*source, target, sx, y);
    const int bytesPerPixel = source->depth() / 8;
    for (int row = target.top(); row <= target.bottom(); ++row) {
        Band& band = m_bands[size_t(row / BandRows)];
        widenBand(band, target.right() + 1);
        uchar* out = band.pixels.get() + (qint64(row % BandRows) * band.capacity + target.x()) * 3;
        const uchar* in = source->constScanLine(row - y) + qint64(sx) * bytesPerPixel;
        toTriplets(in, source->format(), target.width(), out, false);
    }
}

void PictureBox::PaintPicture(const QImage& picture, int x, int y, int width, int height) {
    if (picture.isNull()) throw PlatformError(PlatformError::InvalidPicture);
    if (width <= 0 || height <= 0 || !m_autoRedraw) return;
    if (width == picture.width() && height == picture.height()) return PaintPicture(picture, x, y);
    const QImage stretched = picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (stretched.isNull()) throw std::bad_alloc();
    PaintPicture(stretched, x, y);
}

const uchar* PictureBox::rowFor(int y, std::vector<uchar>& scratch) const {
    const Band& band = m_bands[size_t(y / BandRows)];
    const uchar* stored =
        band.pixels ? band.pixels.get() + qint64(y % BandRows) * band.capacity * m_bytes : nullptr;
    if (stored && band.capacity >= m_width) return stored;
    const int held = stored ? std::min(band.capacity, m_width) : 0;
    if (held > 0) std::memcpy(scratch.data(), stored, size_t(held) * m_bytes);
    fillBackground(scratch.data() + qint64(held) * m_bytes, m_width - held);
    return scratch.data();
}

void PictureBox::SavePicture(const QString& path) const {
    if (m_file) {
        if (m_width <= 0 || m_height <= 0) throw PlatformError(PlatformError::InvalidPicture, path);
        m_file->publish(path, m_width);
        m_filePublished = true;
        return;
    }
    std::vector<uchar> scratch(size_t(m_width) * m_bytes);
    if (m_bytes == 4)
        Pictures::saveBmpWithAlpha(path, m_width, m_height, [&](int y) { return rowFor(y, scratch); });
    else
        Pictures::saveBmp(path, m_width, m_height, [&](int y) { return rowFor(y, scratch); });
}

void PictureBox::LoadPicture(const QString& path) {
    m_picture = QImage();
    m_picture = Pictures::load(path);
    resize(m_picture.width(), m_picture.height());
}

QImage PictureBox::image() const {
    QImage result(m_width, m_height, m_bytes == 4 ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    if (m_file) {
        std::vector<uchar> row(size_t(m_width) * 3);
        for (int y = 0; y < m_height; ++y) {
            m_file->readSpan(y, row.data(), m_width);
            toTriplets(row.data(), QImage::Format_BGR888, m_width, result.scanLine(y), false);
        }
        return result;
    }
    std::vector<uchar> scratch(size_t(m_width) * m_bytes);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(result.scanLine(y), rowFor(y, scratch), size_t(m_width) * m_bytes);
    return result;
}

qint64 PictureBox::storageBytes() const {
    qint64 bytes = m_file ? m_file->memoryBytes() : 0;
    for (const Band& band : m_bands)
        if (band.pixels) bytes += qint64(band.capacity) * m_bytes * BandRows;
    return bytes;
}
