#include "EventLoop.h"

#include <QCoreApplication>

void EventLoop::DoEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
}
