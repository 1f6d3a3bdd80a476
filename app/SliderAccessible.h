#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class PercentSlider;

// What assistive technology reads of a PercentSlider: a slider whose value is the number, and whose
// value text carries the unit ("40 %").
class SliderAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit SliderAccessible(PercentSlider* slider);

    // Makes it the interface of every PercentSlider (once; later calls do nothing).
    static void install();

    void* interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text type) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    PercentSlider* slider() const;
};
