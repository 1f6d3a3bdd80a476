/*
 * Paints a cell's parts with QPainter. framedOutline grows the picture by the border and rounds
 * it. paintFrame lays the shadow and the border ring around that outline, and paintPicture draws
 * the image clipped to the inner radius. paintCaption centres the one or two lines from
 * captionLines in the band. Each painting method saves and restores the painter, so clips and
 * hints stay inside it.
 */
#include "CellPainter.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

#include <cmath>

namespace {
// How dark the shadow is under the picture, where every layer overlaps.
constexpr double kShadowOpacity = 0.45;

QPainterPath rounded(const QRectF& rect, double radius) {
    // A radius of zero or less gives a plain rectangle.
    QPainterPath path;
    if (radius > 0)
        path.addRoundedRect(rect, radius, radius);
    else
        path.addRect(rect);
    return path;
}
} // namespace

QPainterPath CellPainter::framedOutline(const QRectF& picture, const LayoutOptions& options) {
    const double b = options.border;
    return rounded(picture.adjusted(-b, -b, b, b), options.cornerRadius);
}

void CellPainter::paintFrame(QPainter& painter, const QRectF& picture, const LayoutOptions& options) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPainterPath outline = framedOutline(picture, options);
    if (options.shadow > 0) {
        // The outline moved down and right by the shadow, blurred as layers growing by a pixel each,
        // every one faint, so that the shadow fades out over as many pixels as it is offset. It is
        // left out under the framed picture, where a transparent picture would show it.
        const int s = options.shadow;
        const QRectF box = outline.boundingRect().translated(s, s);
        QPainterPath outside;
        // The clip reaches s past the shifted box, as far as the largest layer, minus the framed
        // outline.
        outside.addRect(box.adjusted(-s, -s, s, s));
        painter.setClipPath(outside.subtracted(outline));
        // Each layer's alpha is set so that the s + 1 layers stacked at the centre reach
        // kShadowOpacity. Example: s = 3 gives 1 - 0.55^(1/4) ≈ 0.139, drawn as 35 of 255.
        const double alpha = 1.0 - std::pow(1.0 - kShadowOpacity, 1.0 / (s + 1));
        for (int grow = s; grow >= 0; --grow)
            painter.fillPath(rounded(box.adjusted(-grow, -grow, grow, grow), options.cornerRadius + grow),
                             QColor(0, 0, 0, int(std::lround(255 * alpha))));
        painter.setClipping(false);
    }
    if (options.border > 0) {
        QPainterPath ring = outline;
        // Even-odd filling paints only the ring between the outline and the picture. The inner
        // radius matches paintPicture's, so the picture and the border meet.
        ring.addPath(rounded(picture, std::max(0, options.cornerRadius - options.border)));
        ring.setFillRule(Qt::OddEvenFill);
        painter.fillPath(ring, QColor::fromRgb(options.borderColour));
    }
    painter.restore();
}

void CellPainter::paintPicture(QPainter& painter, const QImage& image, const QRectF& target,
                               const LayoutOptions& options) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int radius = std::max(0, options.cornerRadius - options.border);
    // Intersecting keeps the caller's clip; restore removes this one.
    if (radius > 0) painter.setClipPath(rounded(target, radius), Qt::IntersectClip);
    if (!options.transparent) painter.fillRect(target, Qt::white);
    painter.drawImage(target, image);
    painter.restore();
}

CellPainter::CaptionLines CellPainter::captionLines(const QRectF& band, const QString& text,
                                                    const LayoutOptions& options) {
    CaptionLines result;
    result.font = QGuiApplication::font();
    result.font.setPixelSize(options.captionSize);
    const QFontMetricsF metrics(result.font);
    if (metrics.horizontalAdvance(text) <= band.width()) {
        result.lines << text;
        return result;
    }
    // Two lines in a size at which both fit the band's height.
    const double perPixel = metrics.lineSpacing() / options.captionSize;
    // perPixel is the line spacing per pixel of font size. Example: spacing 24 at size 20 gives
    // 1.2, and a 30-pixel band then gives 30 / 2.4 = 12.5, so size 12. The size is kept between 1
    // and captionSize.
    result.font.setPixelSize(std::clamp(int(band.height() / (2.0 * perPixel)), 1, options.captionSize));
    QTextLayout layout(text, result.font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (first.isValid()) first.setLineWidth(band.width());
    layout.endLayout();
    // Only the first line is laid out, and its length, at least one character, is where the text
    // is cut. Without a valid line, the whole text stays on the first line.
    const int cut = first.isValid() ? std::max(first.textLength(), 1) : int(text.size());
    const QString rest = text.mid(cut).trimmed();
    result.lines << text.left(cut).trimmed();
    if (!rest.isEmpty())
        result.lines << QFontMetricsF(result.font).elidedText(rest, Qt::ElideMiddle, band.width());
    return result;
}

void CellPainter::paintCaption(QPainter& painter, const QRectF& band, const QString& text,
                               const LayoutOptions& options) {
    if (text.isEmpty() || band.isEmpty()) return;
    const CaptionLines caption = captionLines(band, text, options);
    const double spacing = QFontMetricsF(caption.font).lineSpacing();
    // Centres the lines vertically: with a centre of 100, spacing 14 and two lines, the lines
    // start at 86 and 100.
    const double top = band.center().y() - spacing * double(caption.lines.size()) / 2.0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(caption.font);
    painter.setPen(QColor::fromRgb(options.captionColour));
    // Text taller than the band is cut off at the band's edges.
    painter.setClipRect(band, Qt::IntersectClip);
    for (qsizetype i = 0; i < caption.lines.size(); ++i) {
        const QRectF line(band.left(), top + spacing * double(i), band.width(), spacing);
        painter.drawText(line, int(captionAlignment(options) | Qt::AlignVCenter), caption.lines.at(i));
    }
    painter.restore();
}

Qt::Alignment CellPainter::captionAlignment(const LayoutOptions& options) {
    switch (options.align) {
    case LayoutOptions::Align::Center:
        return Qt::AlignHCenter;
    case LayoutOptions::Align::End:
        return Qt::AlignRight;
    case LayoutOptions::Align::Start:
        break;
    }
    // Start leaves the switch for left alignment.
    return Qt::AlignLeft;
}
