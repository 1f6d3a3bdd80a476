/*
 * Builds the pictures the join tests feed in and the picture a join must produce, then compares
 * results against them. solid and pattern give 24-bit inputs, and expectedPicture lays each input
 * over a background at its rectangle. regionIs and samePixels check a result and return an empty
 * string on a match, or a message naming the first differing pixel in row order.
 */
#include "PictureChecks.h"

#include "support/PngFixture.h"

namespace PictureChecks {

QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QImage pattern(int w, int h, uint32_t seed) {
    return PngFixture::pattern(w, h, seed).convertToFormat(QImage::Format_RGB32);
}

QString regionIs(const QImage& image, const QRect& rect, QRgb colour) {
    // Without this check, pixel() would be asked for coordinates outside the picture.
    if (!image.rect().contains(rect)) return QStringLiteral("region outside the picture");
    // QRect's bottom() and right() are inclusive, hence the <= bounds. Both sides are masked to 24
    // bits, so alpha never matters here.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(image.pixel(x, y) & 0xFFFFFF, 6, 16);
    return QString();
}

QString samePixels(const QImage& result, const QImage& expected) {
    if (result.size() != expected.size())
        return QStringLiteral("size %1 x %2, expected %3 x %4")
            .arg(result.width())
            .arg(result.height())
            .arg(expected.width())
            .arg(expected.height());
    // Unlike regionIs, this compares whole ARGB values, so an alpha difference alone fails and
    // both values print as eight hex digits.
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            if (result.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1,%2) is %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(result.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected.pixel(x, y), 8, 16, QLatin1Char('0'));
    return QString();
}

QImage expectedPicture(QSize canvas, QRgb background, const QList<QImage>& pictures,
                       const QList<QRect>& rects) {
    QImage expected(canvas, QImage::Format_ARGB32);
    expected.fill(background);
    for (int i = 0; i < pictures.size(); ++i) {
        // Going through RGB888 drops alpha before any scaling, so the smooth scale works on 24-bit
        // data. rects must hold at least as many entries as pictures.
        QImage picture = pictures[i].convertToFormat(QImage::Format_RGB888);
        if (picture.size() != rects[i].size())
            picture = picture.scaled(rects[i].size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture = picture.convertToFormat(QImage::Format_ARGB32);
        // Pixels are copied one by one at the rectangle's offset, so a later picture overwrites an
        // earlier one wherever rectangles overlap.
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                expected.setPixel(rects[i].x() + x, rects[i].y() + y, picture.pixel(x, y));
    }
    return expected;
}

} // namespace PictureChecks
