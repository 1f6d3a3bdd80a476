#include "app/SliderAccessible.h"

#include "app/PercentSlider.h"

namespace {
// Asked with each class name of an object from the most derived on; Qt's own widgets factory knows
// nothing of this class, so a PercentSlider gets here before it is taken for a plain QSlider.
QAccessibleInterface* percentSliders(const QString& className, QObject* object) {
    if (className != QLatin1String(PercentSlider::staticMetaObject.className())) return nullptr;
    auto* slider = qobject_cast<PercentSlider*>(object);
    return slider ? new SliderAccessible(slider) : nullptr;
}
} // namespace

SliderAccessible::SliderAccessible(PercentSlider* slider) : QAccessibleWidget(slider, QAccessible::Slider) {}

void SliderAccessible::install() {
    static const bool installed = [] {
        QAccessible::installFactory(percentSliders);
        return true;
    }();
    Q_UNUSED(installed);
}

PercentSlider* SliderAccessible::slider() const {
    return static_cast<PercentSlider*>(widget());
}

void* SliderAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString SliderAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Value) return PercentSlider::text(slider()->value());
    return QAccessibleWidget::text(type);
}

QVariant SliderAccessible::currentValue() const {
    return slider()->value();
}

void SliderAccessible::setCurrentValue(const QVariant& value) {
    slider()->setValue(value.toInt());
}

QVariant SliderAccessible::maximumValue() const {
    return slider()->maximum();
}

QVariant SliderAccessible::minimumValue() const {
    return slider()->minimum();
}

QVariant SliderAccessible::minimumStepSize() const {
    return slider()->singleStep();
}
