#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// Screenshots of a phone app scrolling a long feed, drawn here with Qt (no display needed): a status
// bar and a title bar at the top and a tab bar at the bottom that stay put, and between them the
// feed moved up by `step` pixels from one shot to the next. The same pixels on every run.
class ScrollingShots {
public:
    // Shot `index` at `size` (a phone's 1080x2340, or smaller: everything scales with the width).
    static QImage shot(int index, QSize size, int step);
    // Writes `count` shots as PNG files prefix-01.png ... into `folder`; answers their paths in order.
    static QStringList write(int count, QSize size, int step, const QString& folder, const QString& prefix);
};
