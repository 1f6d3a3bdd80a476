#include "PointerRules.h"

#include <QAbstractButton>
#include <QMouseEvent>

PointerRules::PointerRules(const QList<QAbstractButton*>& buttons, const QList<QWidget*>& backgrounds,
                           std::function<void()> overButton, std::function<void()> overBackground)
    : QObject(backgrounds.value(0)), m_buttons(buttons), m_overButton(std::move(overButton)),
      m_overBackground(std::move(overBackground)) {
    for (QAbstractButton* button : buttons)
        watch(button);
    for (QWidget* background : backgrounds)
        watch(background);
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
    if (button && m_buttons.contains(button)) {
        m_overButton();
        return false;
    }
    // A move that a child passed on to its container is the child's, not the container's.
    const auto* move = static_cast<QMouseEvent*>(event);
    if (widget->childAt(move->position().toPoint())) return false;
    m_overBackground();
    return false;
}
