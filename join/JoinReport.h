#pragma once

#include "JoinFailure.h"
#include "JoinSeam.h"

#include <QStringList>

#include <vector>

// What one join did: the result files it wrote, in the order written, each failure in the order
// met. A join the user ended early (the window closed, Ctrl+C) leaves no result and reports nothing from
// then on. Notices (a result cut or flattened to suit its format) are told as they happen, through
// JoinControls::notice().
struct JoinReport {
    QStringList written;
    std::vector<JoinFailure> failures;
    // A stitched join's neighbours, in list order, as compared (nothing when not stitching).
    QList<JoinSeam> seams;

    bool wroteNothing() const { return written.isEmpty(); }
};
