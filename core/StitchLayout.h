#pragma once

#include "LayoutPlan.h"
#include "ScrollStitch.h"

#include <QList>
#include <QSize>

// From what neighbours share to where their parts go: the crops a stitched join's plan takes, the
// same for the join and for the layout dialog's preview.
class StitchLayout {
public:
    // Whether a pair puts its two pictures on one page (a repeated shot, left out, stays on it).
    static bool stitched(const ScrollStitch::Pair& pair, bool switchedOff) {
        return (pair.confidence != ScrollStitch::Confidence::None || pair.repeated) && !switchedOff;
    }
    // Each picture's crop for LayoutPlan. `pairs[i]` is between pictures i and i + 1; `joinAsIs[i]`
    // switches it off (missing entries count as on).
    static QList<LayoutPlan::Crop> crops(const QList<QSize>& sizes, const QList<ScrollStitch::Pair>& pairs,
                                         bool vertical, const QList<bool>& joinAsIs);
};
