#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAbstractButton;
class QWidget;

// Watches the pointer moving over a window and hands each move to the rule of what lies directly
// under it: one of the command buttons, or one of the backgrounds (the window itself, its option
// frames). Moves over other controls (a frame it is not given, the controls inside the frames) have
// no rule. It knows nothing of the window beyond what it is given, and belongs to the first
// background.
class PointerRules : public QObject {
    Q_OBJECT
public:
    PointerRules(const QList<QAbstractButton*>& buttons, const QList<QWidget*>& backgrounds,
                 std::function<void()> overButton, std::function<void()> overBackground);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    QList<QAbstractButton*> m_buttons;
    std::function<void()> m_overButton;
    std::function<void()> m_overBackground;
};
