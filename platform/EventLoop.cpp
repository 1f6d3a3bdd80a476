#include "EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace {
// Well inside one frame of the screen: the window still answers at once.
int interval = 10;
QElapsedTimer sinceLastTurn;
} // namespace

void EventLoop::DoEvents() {
    if (!QCoreApplication::instance()) return;
    if (interval > 0 && sinceLastTurn.isValid() && sinceLastTurn.elapsed() < interval) return;
    QCoreApplication::processEvents();
    sinceLastTurn.start();
}

int EventLoop::turnInterval() {
    return interval;
}

void EventLoop::setTurnInterval(int milliseconds) {
    interval = milliseconds < 0 ? 0 : milliseconds;
}
