/*
 * Turns the pairs between neighbours into one crop per picture for LayoutPlan through
 * ScrollStitch::keep, each marking whether it is stitched to the one before.
 */
#include "StitchLayout.h"

QList<LayoutPlan::Crop> StitchLayout::crops(const QList<QSize>& sizes, const QList<ScrollStitch::Pair>& pairs,
                                            bool vertical, const QList<bool>& joinAsIs) {
    QList<ScrollStitch::Pair> all = pairs;
    // Missing pairs are added as defaults with Confidence::None, so their pictures join whole.
    all.resize(std::max<qsizetype>(sizes.size() - 1, 0));
    const QList<ScrollStitch::Span> spans = ScrollStitch::keep(sizes, all, vertical, joinAsIs);
    QList<LayoutPlan::Crop> crops;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const ScrollStitch::Span span = spans.value(i, {0, vertical ? sizes[i].height() : sizes[i].width()});
        crops.append({span.start, span.end, i > 0 && stitched(all[i - 1], joinAsIs.value(i - 1))});
    }
    return crops;
}
