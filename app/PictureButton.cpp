/*
 * Paints a push button's picture centred near its top and its caption word-wrapped beneath it, on
 * top of the style's ordinary button bevel.
 */
#include "PictureButton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

PictureButton::PictureButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setIconSize(QSize(32, 32));
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are cleared so the style draws the bevel alone, leaving the picture and the
    // caption to the steps below.
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect area = rect().adjusted(2, 4, -2, -2);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    // Centred across the inset area: with a button 80 wide and a 32-pixel icon, the area is 76
    // wide from x 2, so the icon starts at 2 + 22 = 24.
    const QRect iconRect(area.left() + (area.width() - iconSize().width()) / 2, area.top(),
                         iconSize().width(), iconSize().height());
    if (!icon().isNull()) icon().paint(&painter, iconRect, Qt::AlignCenter, mode);
    const QRect textRect(area.left(), iconRect.bottom() + 2, area.width(),
                         area.bottom() - iconRect.bottom() - 2);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
}
