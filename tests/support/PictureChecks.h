#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <cstdint>

// Pictures for the join tests, and the pictures a join must give.
namespace PictureChecks {

// One colour, 24-bit.
QImage solid(int w, int h, QRgb colour);
// A picture whose every pixel differs from its neighbours (PngFixture's pattern), 24-bit.
QImage pattern(int w, int h, uint32_t seed);

// Empty when every pixel of `rect` in `image` has `colour` (alpha aside), else where it first does not.
QString regionIs(const QImage& image, const QRect& rect, QRgb colour);

// Empty when `result` equals `expected` pixel for pixel (alpha included), else the first difference.
QString samePixels(const QImage& result, const QImage& expected);

// The picture a join must give: `background` everywhere, each picture at its rectangle, scaled
// smoothly from its full size when the rectangle's size differs (as the engine loads it: 24-bit).
QImage expectedPicture(QSize canvas, QRgb background, const QList<QImage>& pictures,
                       const QList<QRect>& rects);

} // namespace PictureChecks
