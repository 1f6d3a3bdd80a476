#pragma once

#include "JoinFailure.h"
#include "JoinSeam.h"

#include <QStringList>

#include <vector>

// What one join did: the result files it wrote, in the order written, each failure in the order
// met. A join the user ended early (the window closed, Ctrl+C) leaves no result and reports nothing from
// then on. Notices (a result cut to suit its format, a first frame taken) are told as they happen,
// through JoinControls::notice(); those about the result as written wait in `resultNotices` until it
// is in place, so that nobody is told of a file that is not there yet.
struct JoinReport {
    QStringList written;
    std::vector<JoinFailure> failures;
    QStringList resultNotices;
    // A stitched join's neighbours, in list order, as compared (nothing when not stitching).
    QList<JoinSeam> seams;

    bool wroteNothing() const { return written.isEmpty(); }
};
