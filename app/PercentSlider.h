#pragma once

#include <QSlider>

// A slider of whole per cents that shows its value: as its tooltip when the pointer rests on it,
// beside the handle while it is dragged, and as its accessible value ("40 %") once
// SliderAccessible::install() has been called.
class PercentSlider : public QSlider {
    Q_OBJECT
public:
    explicit PercentSlider(Qt::Orientation orientation, QWidget* parent = nullptr);

    // The value as shown, e.g. "40 %".
    static QString text(int value);

private:
    void showValue();
};
