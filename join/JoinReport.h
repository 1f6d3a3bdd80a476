#pragma once

#include "JoinFailure.h"

#include <QStringList>

#include <vector>

// What one join did: the result files it wrote, in the order written, each failure in the order
// met, and its notices. A join the user ended early (the window closed, Ctrl+C) leaves no result and reports
// nothing from then on.
struct JoinReport {
    QStringList written;
    std::vector<JoinFailure> failures;
    // What the user is told beside the result, each once (such as a result cut into pages because
    // its format takes no longer side).
    QStringList notices;

    bool wroteNothing() const { return written.isEmpty(); }
};
