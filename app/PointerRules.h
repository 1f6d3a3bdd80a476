#pragma once

#include <QObject>

class Form1;
class QWidget;

// Watches the pointer moving over the main window and hands each move to the rule of what lies
// directly under it: a command button, the window's background or one of the two option frames.
// Moves over other controls (the third frame, the controls inside the frames) have no rule.
class PointerRules : public QObject {
    Q_OBJECT
public:
    explicit PointerRules(Form1& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* widget);

    Form1& m_form;
};
