/*
 * Keeps a slider's tooltip set to its value as text, and while the handle is dragged shows that
 * text as a popup over the handle. Both valueChanged and sliderPressed call showValue.
 */
#include "app/PercentSlider.h"

#include <QStyle>
#include <QToolTip>

PercentSlider::PercentSlider(Qt::Orientation orientation, QWidget* parent) : QSlider(orientation, parent) {
    connect(this, &QSlider::valueChanged, this, &PercentSlider::showValue);
    connect(this, &QSlider::sliderPressed, this, &PercentSlider::showValue);
    // Called once here so the tooltip is right before the first change.
    showValue();
}

QString PercentSlider::text(int value) {
    return QStringLiteral("%1 %").arg(value);
}

void PercentSlider::showValue() {
    const QString shown = text(value());
    setToolTip(shown);
    // When the pointer is not holding the handle, only the tooltip changes and no popup appears.
    if (!isSliderDown()) return;
    // Above the handle, where the pointer holds it.
    const int along =
        QStyle::sliderPositionFromValue(minimum(), maximum(), value(), width(), invertedAppearance());
    QToolTip::showText(mapToGlobal(QPoint(along, 0)), shown, this);
}
