#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QObject>

// Reposts itself at every turn of the event loop and keeps the longest wait between two turns: the
// window's worst unresponsive stretch while the work being measured runs.
class TurnMeter : public QObject {
public:
    static constexpr QEvent::Type Tick = QEvent::User;
    void start();
    void stop();
    double longestMs() const { return m_longest / 1e6; }
    int turns() const { return m_turns; }

protected:
    bool event(QEvent* event) override;

private:
    void note();

    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    int m_turns = 0;
    bool m_running = false;
};
