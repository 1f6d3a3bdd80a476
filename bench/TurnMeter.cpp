/*
 * Measures event-loop stalls: start() posts the first Tick, each handled Tick records the gap
 * since the previous note and posts the next one, and stop() records the last gap and ends the
 * chain.
 */
#include "TurnMeter.h"

#include <QCoreApplication>

#include <algorithm>

void TurnMeter::start() {
    m_clock.start();
    m_last = 0;
    m_longest = 0;
    m_turns = 0;
    m_running = true;
    QCoreApplication::postEvent(this, new QEvent(Tick));
}

void TurnMeter::stop() {
    note();
    m_running = false;
}

bool TurnMeter::event(QEvent* event) {
    if (event->type() != Tick) return QObject::event(event);
    if (!m_running) return true;
    note();
    ++m_turns;
    QCoreApplication::postEvent(this, new QEvent(Tick));
    return true;
}

void TurnMeter::note() {
    const qint64 now = m_clock.nsecsElapsed();
    m_longest = std::max(m_longest, now - m_last);
    m_last = now;
}
