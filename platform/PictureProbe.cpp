#include "PictureProbe.h"

#include "JpegSegments.h"

#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <mutex>

namespace {
std::mutex hookLock;
std::function<void(const QString&)> lookHook;
PictureProbe::FallbackReader fallbackReader;

// The size as stored in the file, before any turn.
QSize storedSize(QImageReader& reader) {
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

bool turnsSideways(QImageReader& reader) {
    return reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
}

// The colour space a picture without a profile is in: Adobe RGB where a JPEG camera's Exif block
// names it, as the converter takes such a picture; else none (sRGB). Any other file is no JPEG to
// JpegSegments.
QColorSpace exifSpace(QImageReader& reader) {
    if (reader.fileName().isEmpty()) return QColorSpace();
    QFile file(reader.fileName());
    if (!file.open(QIODevice::ReadOnly)) return QColorSpace();
    const std::optional<QList<JpegSegments::Segment>> header = JpegSegments::read(file, {0xE1});
    if (!header || JpegSegments::exif(*header).colourSpace() != ExifTags::ColourSpace::AdobeRgb)
        return QColorSpace();
    return QColorSpace(QColorSpace::AdobeRgb);
}
} // namespace

void PictureProbe::setFallbackReader(FallbackReader reader) {
    const std::lock_guard<std::mutex> hold(hookLock);
    fallbackReader = std::move(reader);
}

PictureProbe::Fallback PictureProbe::readByFallback(const QString& path, int maxSide) {
    FallbackReader reader;
    {
        const std::lock_guard<std::mutex> hold(hookLock);
        reader = fallbackReader;
    }
    // Only regular files, as everywhere here.
    if (!reader || !QFileInfo(path).isFile()) return {};
    return reader(path, maxSide);
}

void PictureProbe::setLookHook(std::function<void(const QString& path)> hook) {
    const std::lock_guard<std::mutex> hold(hookLock);
    lookHook = std::move(hook);
}

void PictureProbe::prepare(QImageReader& reader) {
    std::function<void(const QString&)> hook;
    {
        const std::lock_guard<std::mutex> hold(hookLock);
        hook = lookHook;
    }
    if (hook) hook(reader.fileName());
    // A pipe or a device could keep the look waiting for bytes that never come, and whoever waits for
    // the look with it (closing the Layout dialog waits for its reading).
    if (!reader.fileName().isEmpty() && !QFileInfo(reader.fileName()).isFile()) reader.setFileName(QString());
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
}

QSize PictureProbe::size(QImageReader& reader) {
    const QSize stored = storedSize(reader);
    return stored.isValid() && turnsSideways(reader) ? stored.transposed() : stored;
}

bool PictureProbe::tooLargeForThumbnail(QImageReader& reader) {
    const QSize stored = storedSize(reader);
    return stored.isValid() && !reader.supportsOption(QImageIOHandler::ScaledSize) &&
           qint64(stored.width()) * stored.height() > ThumbnailPixelLimit;
}

QImage PictureProbe::thumbnail(QImageReader& reader, int maxSide) {
    const QSize stored = storedSize(reader);
    if (!stored.isValid() || maxSide < 1 || tooLargeForThumbnail(reader)) return QImage();
    // The reader scales before it turns, so the fit is worked out on the stored sides; a square
    // bound fits the turned picture alike.
    const QSize fit = stored.scaled(QSize(maxSide, maxSide), Qt::KeepAspectRatio).boundedTo(stored);
    reader.setScaledSize(fit.expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull()) return QImage();
    // Shown in sRGB, as the converter makes every picture for the join.
    if (!image.colorSpace().isValid() && image.format() != QImage::Format_Grayscale8)
        image.setColorSpace(exifSpace(reader));
    if (image.colorSpace().isValid() && image.colorSpace() != QColorSpace(QColorSpace::SRgb))
        image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QSize PictureProbe::size(const QString& path) {
    QImageReader reader(path);
    prepare(reader);
    const QSize known = size(reader);
    return known.isValid() ? known : readByFallback(path, 0).size;
}

QImage PictureProbe::thumbnail(const QString& path, int maxSide) {
    QImageReader reader(path);
    prepare(reader);
    const QImage image = thumbnail(reader, maxSide);
    if (!image.isNull() || tooLargeForThumbnail(reader) || maxSide < 1) return image;
    return readByFallback(path, maxSide).thumbnail;
}
