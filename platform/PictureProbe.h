#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Quick looks at picture files for previews, safe on any thread: the size from the file's header
// alone, and a small copy of the picture. Neither throws; a file that cannot be read gives an
// invalid size or a null image.
class PictureProbe {
public:
    static QSize size(const QString& path);
    // The picture scaled down smoothly to fit `maxSide` x `maxSide` (never enlarged).
    static QImage thumbnail(const QString& path, int maxSide);
};
