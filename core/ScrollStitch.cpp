#include "ScrollStitch.h"

#include "GreyPlane.h"
#include "RowSignatures.h"
#include "SeamSearch.h"

#include <algorithm>

namespace {

// A row is the same in both pictures when at most this share of its blocks differ: a clock, a
// blinking cursor or a badge in a bar changes a few blocks, never the whole row.
constexpr int kBarChangeShare = 8;
// Pictures smaller than this across, or along, are not compared.
constexpr int kMinAcross = 16;
constexpr int kMinAlong = 16;

int along(QSize size, bool vertical) {
    return vertical ? size.height() : size.width();
}

bool sameRow(const RowSignatures& a, int rowA, const RowSignatures& b, int rowB) {
    return a.differingBlocks(rowA, b, rowB) * kBarChangeShare <= a.blocks();
}

// Rows from the start, then from the end, that are the same in both pictures at the same place.
std::pair<int, int> fixedBars(const RowSignatures& a, const RowSignatures& b) {
    const int shorter = std::min(a.rows(), b.rows());
    int start = 0;
    while (start < shorter && sameRow(a, start, b, start))
        ++start;
    int end = 0;
    while (start + end < shorter && sameRow(a, a.rows() - 1 - end, b, b.rows() - 1 - end))
        ++end;
    return {start, end};
}

} // namespace

ScrollStitch::Pair ScrollStitch::comparePair(const QImage& previous, const QImage& next, bool vertical) {
    const int across = vertical ? previous.width() : previous.height();
    if (previous.isNull() || next.isNull() || across != (vertical ? next.width() : next.height()) ||
        across < kMinAcross || along(previous.size(), vertical) < kMinAlong ||
        along(next.size(), vertical) < kMinAlong)
        return {};
    const GreyPlane a(previous, vertical);
    const GreyPlane b(next, vertical);
    const RowSignatures signaturesA(a);
    const RowSignatures signaturesB(b);
    const auto [startBar, endBar] = fixedBars(signaturesA, signaturesB);
    // Two shots that are the same from end to end show no scrolling.
    if (startBar + endBar >= std::min(a.rows(), b.rows())) return {};
    const SeamSearch search({a, signaturesA}, {b, signaturesB}, startBar, endBar);
    const SeamSearch::Found found = search.find();
    if (found.confidence == Confidence::None) return {};
    return {startBar, endBar, found.overlap, found.confidence};
}

QList<ScrollStitch::Span> ScrollStitch::keep(const QList<QSize>& sizes, const QList<Pair>& pairs,
                                             bool vertical, const QList<bool>& joinAsIs) {
    const auto stitched = [&](qsizetype pair) {
        return pair >= 0 && pair < pairs.size() && pairs[pair].confidence != Confidence::None &&
               !(pair < joinAsIs.size() && joinAsIs[pair]);
    };
    QList<Span> spans;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int length = along(sizes[i], vertical);
        int start = 0;
        int end = length;
        if (stitched(i - 1)) start = std::clamp(pairs[i - 1].startBar + pairs[i - 1].overlap, 0, length);
        if (stitched(i)) end = std::clamp(length - pairs[i].endBar, start, length);
        spans.append({start, end});
    }
    return spans;
}
