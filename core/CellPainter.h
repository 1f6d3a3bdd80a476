#pragma once

#include "LayoutOptions.h"

#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

// Draws what a picture's cell holds besides the background: the soft shadow, the border, the picture
// clipped to its rounded corners and the caption. Coordinates are the plan's pixels; the join paints
// at full size, the layout dialog's preview through a scaled painter. The caller has filled the
// background (or left it transparent), which the rounded corners then show.
class CellPainter {
public:
    // The shadow and the border around the picture at `picture`.
    static void paintFrame(QPainter& painter, const QRectF& picture, const LayoutOptions& options);
    // `image` stretched into `target`, its corners rounded. A picture's own transparency shows white
    // unless the result keeps transparency.
    static void paintPicture(QPainter& painter, const QImage& image, const QRectF& target,
                             const LayoutOptions& options);
    // `text` in the band, in the application font at the caption size and colour, aligned as the
    // pictures are (captionLines says how it is broken).
    static void paintCaption(QPainter& painter, const QRectF& band, const QString& text,
                             const LayoutOptions& options);

    struct CaptionLines {
        QFont font;
        QStringList lines;
    };
    // One line at the caption size when the text fits the band's width. Otherwise it wraps onto a
    // second line, both in a size that lets two lines fit the band's height, and the second line
    // loses its middle only when the rest is still too wide.
    static CaptionLines captionLines(const QRectF& band, const QString& text, const LayoutOptions& options);

    // The outline of the framed picture (the picture and its border), with its rounded corners.
    static QPainterPath framedOutline(const QRectF& picture, const LayoutOptions& options);
    // The caption's horizontal alignment: that of the pictures (start left, center, end right).
    static Qt::Alignment captionAlignment(const LayoutOptions& options);
};
