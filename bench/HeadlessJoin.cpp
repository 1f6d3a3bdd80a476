/*
 * Drives the join engine without a window. The constructor makes the three picture boxes. run
 * copies the items, the current layout and the stitching into a request and times the JoinImages
 * call. Failures the engine reports collect as console lines that the caller can check after the
 * run.
 */
#include "HeadlessJoin.h"

#include "join/modJoinImages.h"

#include <QCoreApplication>
#include <QElapsedTimer>

HeadlessJoin::HeadlessJoin(const QStringList& items, const QString& outputFolder)
    : m_items(items), m_outputFolder(outputFolder),
      m_pictFinal(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33)),
      m_newpic(QStringLiteral("newpic"), QRect(0, 0, 33, 33)),
      m_creator(QStringLiteral("Creator"), QRect(0, 0, 33, 33)) {}

void HeadlessJoin::processEvents() {
    QCoreApplication::processEvents();
}

void HeadlessJoin::failed(const JoinFailure& failure) {
    m_messages << failure.consoleText();
}

double HeadlessJoin::run(bool vertical) {
    JoinRequest request;
    request.items = m_items;
    request.vertical = vertical;
    request.output = m_outputFolder;
    request.layout = m_layout;
    request.stitching = m_stitching;
    QElapsedTimer clock;
    clock.start();
    modJoinImages::JoinImages(*this, request);
    return double(clock.nsecsElapsed()) / 1e9;
}
