/*
 * Saves a pasted image as a PNG in the application data folder, named from the current time and
 * numbered when that name is taken; every failure comes out as PlatformError.
 */
#include "platform/PastedPictures.h"

#include "platform/PlatformError.h"
#include "platform/ReplacingFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

QString PastedPictures::folder() {
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
                                    QStringLiteral("/pasted/"));
}

QString PastedPictures::save(const QImage& image) {
    if (image.isNull()) throw PlatformError(PlatformError::InvalidCall, QStringLiteral("empty picture"));
    const QString where = folder();
    if (!QDir().mkpath(where)) throw PlatformError(PlatformError::PathNotFound, where);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH.mm.ss"));
    QString path = where + QStringLiteral("Pasted %1.png").arg(stamp);
    // A second paste in the same second gets " (2)", then " (3)" and so on, up to the first name
    // not yet present.
    for (int n = 2; QFile::exists(path); ++n)
        path = where + QStringLiteral("Pasted %1 (%2).png").arg(stamp).arg(n);
    QByteArray png;
    QBuffer buffer(&png);
    // Encoded in memory first, so a failed encoding stops before any file is written.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        throw PlatformError(PlatformError::PathFileAccessError, path);
    try {
        ReplacingFile::writeWhole(path, png);
    } catch (const PlatformError&) {
        throw PlatformError(PlatformError::PathFileAccessError, path);
    }
    return path;
}
