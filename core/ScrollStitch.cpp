#include "ScrollStitch.h"

ScrollStitch::Pair ScrollStitch::comparePair(const QImage&, const QImage&, bool) {
    return {};
}

QList<ScrollStitch::Span> ScrollStitch::keep(const QList<QSize>& sizes, const QList<Pair>&, bool vertical,
                                             const QList<bool>&) {
    QList<Span> spans;
    for (const QSize size : sizes)
        spans.append({0, vertical ? size.height() : size.width()});
    return spans;
}
