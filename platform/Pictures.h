#pragma once

#include <QImage>
#include <QPoint>
#include <QString>

#include <functional>

// Loading and saving pictures. Pictures are bounded by memory only: Qt's default allocation limit and
// its BMP reader's pixel cap would refuse long strips and tall joins, so uncompressed 24-bit BMPs (what
// the converter and our own saves write) are read here directly, straight into 3 bytes per pixel.
// Failures throw PlatformError; running out of memory throws std::bad_alloc.
class Pictures {
public:
    // The picture in `path`: Format_BGR888 (the file's own byte order, so no pass over its pixels) for
    // uncompressed 24-bit BMPs, whatever Qt reads otherwise.
    static QImage load(const QString& path);

    // Gives row y (0 = top) of a picture as `width` RGB triplets; valid until the next call.
    using RowSource = std::function<const uchar*(int y)>;

    // Writes a 24-bit bottom-up BMP of width x height, row by row, so that no second copy of the
    // picture is needed. The file replaces `path` only once it is complete.
    static void saveBmp(const QString& path, int width, int height, const RowSource& row);
    static void saveBmp(const QString& path, const QImage& image);

    // Writes a 32-bit bitmap that keeps transparency: rows of `width` R G B A quadruplets (alpha not
    // premultiplied) into a BITMAPV5HEADER bitmap with an alpha mask, bottom-up. Used only where the
    // result is to stay transparent; everything else is 24-bit.
    static void saveBmpWithAlpha(const QString& path, int width, int height, const RowSource& rgbaRow);
    // The hotspot a cursor file (.cur) stores for its first picture: the point of the picture that
    // is the pointer's tip. (0, 0) for a file that is not a cursor or cannot be read.
    static QPoint cursorHotspot(const QString& path);
};
