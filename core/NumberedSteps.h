#pragma once

#include <QString>

#include <functional>

class QWidget;

// The error policy of every command handler: a handler runs its work as numbered steps; a step that
// fails is reported in one "Application Error" box naming the handler and the step number, and the
// handler goes on with its next step. Quiet handlers skip failing steps without a message.
class NumberedSteps {
public:
    enum class Mode { Report, Quiet };

    // `location` names the window or module and the handler, e.g. "Form1.PushButton6_Click".
    NumberedSteps(QWidget* owner, const QString& location, Mode mode = Mode::Report);

    // Runs one step. Returns true when it completed, false when it failed (and was reported).
    bool operator()(int line, const std::function<void()>& body);

    // Runs a test step. A test that fails counts as passed, so the steps it guards still run.
    bool test(int line, const std::function<bool()>& condition);

    int failures() const { return m_failures; }
    // From now on failing steps are skipped without a message, as in a quiet handler.
    void silence() { m_mode = Mode::Quiet; }
    // From now on a failing step goes to `sink` (its step number and the failure's description)
    // instead of a box; a silenced one still goes nowhere.
    void divert(std::function<void(int line, const QString& description)> sink) { m_sink = std::move(sink); }

    // The report's text for a failure description at a step of a handler.
    static QString reportText(const QString& description, const QString& location, int line);
    static QString supportAddress();
    // Shows an error report's text in its box over `owner`.
    static void showReport(QWidget* owner, const QString& text);

private:
    void fail(int line, const QString& description);

    QWidget* m_owner;
    QString m_location;
    Mode m_mode;
    int m_failures = 0;
    std::function<void(int, const QString&)> m_sink;
};
