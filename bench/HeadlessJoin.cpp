#include "HeadlessJoin.h"

#include "join/modJoinImages.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

HeadlessJoin::HeadlessJoin(const QStringList& items, const QString& outputFolder)
    : m_items(items), m_outputFolder(outputFolder),
      m_pictFinal(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33)),
      m_newpic(QStringLiteral("newpic"), QRect(0, 0, 33, 33)),
      m_creator(QStringLiteral("Creator"), QRect(0, 0, 33, 33)) {
    Services::setDialogs(this);
}

HeadlessJoin::~HeadlessJoin() {
    Services::setDialogs(nullptr);
}

QString HeadlessJoin::itemText(int position) const {
    if (position < 1 || position > m_items.size()) throw PlatformError(PlatformError::InvalidCall);
    return m_items[position - 1];
}

void HeadlessJoin::processEvents() {
    QCoreApplication::processEvents();
}

Dialogs::Answer HeadlessJoin::messageBox(QWidget*, const QString& text, const QString& caption,
                                         Buttons buttons, Icon) {
    m_messages << caption + QStringLiteral(": ") +
                      QString(text)
                          .replace(QLatin1Char('\r'), QLatin1Char(' '))
                          .replace(QLatin1Char('\n'), QLatin1Char(' '));
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

double HeadlessJoin::run(bool vertical) {
    QElapsedTimer clock;
    clock.start();
    modJoinImages::JoinImages(*this, m_outputFolder + QStringLiteral("joined.bmp"), vertical);
    return double(clock.nsecsElapsed()) / 1e9;
}
