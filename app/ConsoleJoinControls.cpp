/*
 * Gives a windowless join its controls. Progress and failures go to the callbacks handed in, a
 * noted signal is the request to stop, and notices go to standard error. The three drawing
 * surfaces are fixed rectangles made once.
 */
#include "app/ConsoleJoinControls.h"

#include "platform/Console.h"
#include "platform/Interruption.h"

#include <QCoreApplication>

ConsoleJoinControls::ConsoleJoinControls(std::function<void(double)> progress,
                                         std::function<void(const JoinFailure&)> failed)
    : m_progress(std::move(progress)), m_failed(std::move(failed)),
      // The window's surfaces, at their sizes there in pixels.
      m_pictFinal(QStringLiteral("pictFinal"), QRect(16, 644, 33, 33)),
      m_newpic(QStringLiteral("newpic"), QRect(64, 648, 49, 41)),
      m_creator(QStringLiteral("Creator"), QRect(128, 648, 41, 43)) {}

void ConsoleJoinControls::setProgress(double percent) {
    // With an empty progress callback, progress reports are dropped.
    if (m_progress) m_progress(percent);
}

void ConsoleJoinControls::processEvents() {
    QCoreApplication::processEvents();
}

bool ConsoleJoinControls::stopRequested() const {
    return Interruption::signalNumber() != 0;
}

void ConsoleJoinControls::notice(const QString& text) {
    Console::printError(QStringLiteral("corvalith: ") + text);
}
