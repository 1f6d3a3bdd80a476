#include "app/ConsoleJoinControls.h"

#include "platform/PlatformError.h"

#include <QCoreApplication>

ConsoleJoinControls::ConsoleJoinControls(const QStringList& items, const QString& outputFolder,
                                         int reducePercent, std::function<void(double)> progress)
    : m_items(items), m_outputFolder(outputFolder), m_reducePercent(reducePercent),
      m_progress(std::move(progress)),
      // The window's surfaces, at their design sizes in pixels.
      m_pictFinal(QStringLiteral("pictFinal"), QRect(16, 644, 33, 33)),
      m_newpic(QStringLiteral("newpic"), QRect(64, 648, 49, 41)),
      m_creator(QStringLiteral("Creator"), QRect(128, 648, 41, 43)) {}

QString ConsoleJoinControls::itemText(int position) const {
    if (position < 1 || position > m_items.size()) throw PlatformError(PlatformError::IndexOutOfBounds);
    m_current = position;
    return m_items[position - 1];
}

void ConsoleJoinControls::setProgress(double percent) {
    if (m_progress) m_progress(percent);
}

void ConsoleJoinControls::processEvents() {
    QCoreApplication::processEvents();
}
