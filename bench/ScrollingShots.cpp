/*
 * Draws the scrolling-feed shots. shot() paints fixed bars around a feed region and hands that
 * region to drawFeed(), which paints only the cards visible at the scroll offset index * step, so
 * consecutive shots share all but `step` pixels of feed. Every length is a 1080-wide reference
 * value scaled by unit, the width over 1080. Card text and colours come from card and line numbers
 * alone, so a shot depends only on its arguments. write() saves shots 0 to count-1 as numbered
 * PNGs.
 */
#include "ScrollingShots.h"

#include <QDir>
#include <QFont>
#include <QPainter>

namespace {

const QStringList kWords{QStringLiteral("layers"), QStringLiteral("seams"),   QStringLiteral("pages"),
                         QStringLiteral("rivers"), QStringLiteral("windows"), QStringLiteral("lanterns"),
                         QStringLiteral("maps"),   QStringLiteral("kettles"), QStringLiteral("orchards")};

QString sentence(int card, int line) {
    QStringList words;
    for (int w = 0; w < 3 + (card + line) % 3; ++w)
        words << kWords[(card * 7 + line * 3 + w * 5) % kWords.size()];
    return QStringLiteral("%1 %2").arg(card + 1).arg(words.join(QLatin1Char(' ')));
}

// The feed's cards from `top` (in feed pixels) down, into `area`.
void drawFeed(QPainter& painter, const QRect& area, int top, double unit) {
    // One card per 300 reference pixels of feed; at width 540, unit is 0.5 and pitch is 150.
    const int pitch = int(300 * unit);
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, QColor(0xF4, 0xF5, 0xF7));
    QFont font = painter.font();
    font.setPixelSize(std::max(6, int(34 * unit)));
    painter.setFont(font);
    // Starts at the card holding the offset and stops once a card begins below the area; pitch
    // 300, top 450 and height 2000 draw cards 1 to 8.
    for (int card = std::max(0, top / pitch); card * pitch < top + area.height(); ++card) {
        // Feed position minus scroll offset: card 1 at top 450 starts 150 pixels above the area
        // and is clipped.
        const int y = area.top() + card * pitch - top;
        const QRect box(int(24 * unit), y + int(12 * unit), area.width() - int(48 * unit),
                        pitch - int(24 * unit));
        painter.fillRect(box, Qt::white);
        // Hue steps 47 degrees per card, wrapping at 360, so neighbouring cards differ.
        painter.setBrush(QColor::fromHsv((card * 47) % 360, 150, 210));
        painter.setPen(Qt::NoPen);
        painter.drawEllipse(
            QRect(box.left() + int(24 * unit), box.top() + int(24 * unit), int(96 * unit), int(96 * unit)));
        painter.setPen(QColor(0x20, 0x24, 0x30));
        for (int line = 0; line < 3; ++line)
            painter.drawText(box.left() + int(144 * unit), box.top() + int((60 + 64 * line) * unit),
                             sentence(card, line));
    }
    painter.restore();
}

} // namespace

QImage ScrollingShots::shot(int index, QSize size, int step) {
    const double unit = size.width() / 1080.0;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int statusBar = int(80 * unit);
    const int titleBar = int(150 * unit);
    const int tabBar = int(170 * unit);
    // The feed fills what the three bars leave: at 1080x2340 it runs from y 230 down 1940 pixels.
    const QRect feed(0, statusBar + titleBar, size.width(), size.height() - statusBar - titleBar - tabBar);
    // Drawn first so the bars painted afterwards cover it.
    drawFeed(painter, feed, index * step, unit);
    QFont font = painter.font();
    font.setPixelSize(std::max(6, int(40 * unit)));
    painter.setFont(font);
    painter.fillRect(0, 0, size.width(), statusBar, QColor(0x18, 0x30, 0x60));
    painter.setPen(Qt::white);
    painter.drawText(QRect(int(30 * unit), 0, size.width(), statusBar), Qt::AlignVCenter,
                     QStringLiteral("9:41"));
    painter.fillRect(0, statusBar, size.width(), titleBar, QColor(0x22, 0x44, 0x88));
    painter.drawText(QRect(int(30 * unit), statusBar, size.width(), titleBar), Qt::AlignVCenter,
                     QStringLiteral("Feed"));
    painter.fillRect(0, size.height() - tabBar, size.width(), tabBar, QColor(0xE8, 0xEA, 0xEE));
    for (int tab = 0; tab < 4; ++tab) {
        painter.setBrush(QColor(0x22, 0x44, 0x88));
        painter.setPen(Qt::NoPen);
        // Tab centres sit at the 1st, 3rd, 5th and 7th eighths of the width.
        const int cx = size.width() * (2 * tab + 1) / 8;
        painter.drawEllipse(QPoint(cx, size.height() - tabBar / 2), int(28 * unit), int(28 * unit));
    }
    return image;
}

QStringList ScrollingShots::write(int count, QSize size, int step, const QString& folder,
                                  const QString& prefix) {
    QStringList paths;
    for (int i = 0; i < count; ++i) {
        const QString path = QDir(folder).filePath(
            QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1, 2, 10, QLatin1Char('0')));
        // The first failed save answers an empty list, even when earlier files were written.
        if (!shot(i, size, step).save(path)) return {};
        paths << path;
    }
    return paths;
}
