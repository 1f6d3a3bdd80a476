#include "platform/PastedPictures.h"

#include "platform/PlatformError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSaveFile>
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
    for (int n = 2; QFile::exists(path); ++n)
        path = where + QStringLiteral("Pasted %1 (%2).png").arg(stamp).arg(n);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit())
        throw PlatformError(PlatformError::PathFileAccessError, path);
    return path;
}
