#include "PointerRules.h"

#include "Form1.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QMouseEvent>

PointerRules::PointerRules(Form1& form) : QObject(&form), m_form(form) {
    for (QAbstractButton* button : form.commandButtons())
        watch(button);
    watch(&form);
    watch(form.Frame1);
    watch(form.Frame2);
}

void PointerRules::watch(QWidget* widget) {
    // Moves without a pressed button reach a widget only when it tracks the mouse.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool PointerRules::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseMove) return false;
    auto* widget = static_cast<QWidget*>(watched);
    auto* button = qobject_cast<QAbstractButton*>(watched);
    if (button && m_form.commandButtons().contains(button)) {
        m_form.CommandButton_MouseMove();
        return false;
    }
    // A move that a child passed on to its container is the child's, not the container's.
    const auto* move = static_cast<QMouseEvent*>(event);
    if (widget->childAt(move->position().toPoint())) return false;
    m_form.Background_MouseMove();
    return false;
}
