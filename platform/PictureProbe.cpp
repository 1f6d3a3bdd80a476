#include "PictureProbe.h"

#include <QImageReader>

QSize PictureProbe::size(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    return size.isValid() && !size.isEmpty() ? size : QSize();
}

QImage PictureProbe::thumbnail(const QString& path, int maxSide) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize full = reader.size();
    if (!full.isValid() || full.isEmpty() || maxSide < 1) return QImage();
    const QSize fit = full.scaled(QSize(maxSide, maxSide), Qt::KeepAspectRatio).boundedTo(full);
    // Readers that can decode at a smaller size (JPEG) do; the others decode and are scaled here.
    if (reader.supportsOption(QImageIOHandler::ScaledSize)) reader.setScaledSize(fit.expandedTo(QSize(1, 1)));
    QImage image = reader.read();
    if (image.isNull()) return QImage();
    if (image.size() != fit)
        image = image.scaled(fit.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
