#include "ScrollStitch.h"

#include "GreyPlane.h"
#include "RowHashes.h"
#include "RowSignatures.h"
#include "SeamSearch.h"

#include <QMap>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// A row is the same in both pictures when at most this share of its blocks differ: a clock, a
// blinking cursor or a badge in a bar changes a few blocks, never the whole row.
constexpr int kBarChangeShare = 8;
// Pictures smaller than this across, or along, are not compared.
constexpr int kMinAcross = 16;
constexpr int kMinAlong = 16;
// Bars this long tell the pair's noise; an exact pair has at least half of its bar rows identical.
constexpr int kNoiseBarRows = 8;

int along(QSize size, bool vertical) {
    return vertical ? size.height() : size.width();
}

struct Shot {
    GreyPlane plane;
    RowSignatures signatures;
    RowHashes hashes;
    Shot(const QImage& image, bool vertical)
        : plane(image, vertical), signatures(plane), hashes(image, vertical) {}
};

bool sameRow(const RowSignatures& a, int rowA, const RowSignatures& b, int rowB) {
    return a.differingBlocks(rowA, b, rowB) * kBarChangeShare <= a.blocks();
}

// Whether a row of an exact pair is the same in both at the same place: identical, or changed in one
// small spot (a clock).
bool sameExactRow(const Shot& a, int rowA, const Shot& b, int rowB) {
    return a.hashes.at(rowA) == b.hashes.at(rowB) ||
           SeamSearch::rowDifference(a.plane.row(rowA), b.plane.row(rowB), a.plane.width(), 0).second;
}

// Rows from the start, then from the end, that are the same in both pictures at the same place; in an
// exact pair only rows the same pixel for pixel but for one small spot, so that rows which differ by
// a few numbers (a table scrolled by whole rows) are no bar.
std::pair<int, int> fixedBars(const Shot& a, const Shot& b, bool exact) {
    const int shorter = std::min(a.plane.rows(), b.plane.rows());
    const auto same = [&](int rowA, int rowB) {
        if (!sameRow(a.signatures, rowA, b.signatures, rowB)) return false;
        return !exact || sameExactRow(a, rowA, b, rowB);
    };
    int start = 0;
    while (start < shorter && same(start, start))
        ++start;
    int end = 0;
    const int lastA = a.plane.rows() - 1;
    const int lastB = b.plane.rows() - 1;
    while (start + end < shorter && same(lastA - end, lastB - end))
        ++end;
    return {start, end};
}

// Whether most rows that the signatures take for bars are identical: the shots are exact captures.
bool exactPair(const Shot& a, const Shot& b) {
    const auto [start, end] = fixedBars(a, b, false);
    int identical = 0;
    for (int y = 0; y < start; ++y)
        identical += a.hashes.at(y) == b.hashes.at(y);
    for (int y = 1; y <= end; ++y)
        identical += a.hashes.at(a.plane.rows() - y) == b.hashes.at(b.plane.rows() - y);
    return start + end > 0 && 2 * identical >= start + end;
}

// Grey levels between two pixels that are the same, measured on the bars; -1 when they are too few.
int barNoise(const Shot& a, const Shot& b, int startBar, int endBar) {
    if (startBar + endBar < kNoiseBarRows) return -1;
    std::array<long long, 256> histogram{};
    const auto add = [&](int rowA, int rowB) {
        const uint8_t* p = a.plane.row(rowA);
        const uint8_t* q = b.plane.row(rowB);
        for (int x = 0; x < a.plane.width(); ++x)
            ++histogram[size_t(std::abs(int(p[x]) - int(q[x])))];
    };
    for (int y = 0; y < startBar; ++y)
        add(y, y);
    for (int y = 1; y <= endBar; ++y)
        add(a.plane.rows() - y, b.plane.rows() - y);
    return SeamSearch::noiseOf(histogram);
}

// Whether two lossy shots of the same size show the same: every row alike within the noise of the
// whole pair, but for one small spot (a clock). Rows alike in their signatures may still differ in a
// few numbers.
bool sameWithinNoise(const Shot& a, const Shot& b) {
    const int rows = a.plane.rows();
    const int noise = barNoise(a, b, rows, 0);
    const int strays = SeamSearch::strayPixels(a.plane.width());
    for (int y = 0; y < rows; ++y) {
        const auto [count, spot] =
            SeamSearch::rowDifference(a.plane.row(y), b.plane.row(y), a.plane.width(), noise);
        if (count > strays && !spot) return false;
    }
    return true;
}

} // namespace

ScrollStitch::Pair ScrollStitch::comparePair(const QImage& previous, const QImage& next, bool vertical) {
    const int across = vertical ? previous.width() : previous.height();
    if (previous.isNull() || next.isNull() || across != (vertical ? next.width() : next.height()) ||
        across < kMinAcross || along(previous.size(), vertical) < kMinAlong ||
        along(next.size(), vertical) < kMinAlong)
        return {};
    const Shot a(previous, vertical);
    const Shot b(next, vertical);
    const bool exact = exactPair(a, b);
    const auto [startBar, endBar] = fixedBars(a, b, exact);
    // Two shots the same from end to end show no scrolling: the same shot taken twice.
    if (startBar + endBar >= std::min(a.plane.rows(), b.plane.rows())) {
        Pair pair;
        pair.repeated = a.plane.rows() == b.plane.rows() && (exact || sameWithinNoise(a, b));
        return pair;
    }
    const SeamSearch search({a.plane, a.signatures, a.hashes}, {b.plane, b.signatures, b.hashes}, startBar,
                            endBar, barNoise(a, b, startBar, endBar));
    const SeamSearch::Found found = search.find();
    // Without a match the bars are still known: a pair the user joins as it is keeps them once.
    Pair pair{startBar, endBar, found.overlap, found.confidence, found.doubt, found.fitting};
    pair.scrolled = a.plane.rows() - endBar - startBar;
    pair.differing = found.differing;
    return pair;
}

ScrollStitch::Pair ScrollStitch::withOverlap(const Pair& found, int overlap) {
    Pair pair;
    pair.startBar = found.startBar;
    pair.endBar = found.endBar;
    pair.scrolled = found.scrolled;
    pair.overlap = std::clamp(overlap, 0, found.scrolled);
    pair.confidence = Confidence::Sure;
    pair.userSet = true;
    return pair;
}

void ScrollStitch::settle(QList<Pair>& pairs) {
    // Scrolling tools and wheels move by a steady step: the one most sure seams share.
    QMap<int, int> steps;
    for (const Pair& pair : pairs)
        if (pair.confidence == Confidence::Sure) ++steps[pair.step()];
    int usual = 0;
    int most = 0;
    for (auto it = steps.cbegin(); it != steps.cend(); ++it)
        if (it.value() > most) usual = it.key(), most = it.value();
    if (most == 0) return;
    for (Pair& pair : pairs) {
        if (pair.doubt != Doubt::Equal) continue;
        const auto nearest = std::min_element(pair.fitting.cbegin(), pair.fitting.cend(), [&](int x, int y) {
            return std::abs(pair.scrolled - x - usual) < std::abs(pair.scrolled - y - usual);
        });
        pair.overlap = *nearest;
        pair.usualStep = pair.step() == usual;
    }
}

QList<ScrollStitch::Span> ScrollStitch::keep(const QList<QSize>& sizes, const QList<Pair>& pairs,
                                             bool vertical, const QList<bool>& joinAsIs) {
    const auto exists = [&](qsizetype pair) { return pair >= 0 && pair < pairs.size(); };
    const auto on = [&](qsizetype pair) {
        return exists(pair) && !(pair < joinAsIs.size() && joinAsIs[pair]);
    };
    const auto repeated = [&](qsizetype pair) { return on(pair) && pairs[pair].repeated; };
    const auto stitched = [&](qsizetype pair) {
        return on(pair) && pairs[pair].confidence != Confidence::None;
    };
    // Joined as it is by the user's choice: only the scrolled parts meet, each bar shows once.
    const auto switchedOff = [&](qsizetype pair) { return exists(pair) && !on(pair); };
    QList<Span> spans;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int length = along(sizes[i], vertical);
        if (repeated(i - 1)) {
            spans.append({0, 0});
            continue;
        }
        // A picture followed by copies of itself ends where the last copy would.
        qsizetype after = i;
        while (repeated(after))
            ++after;
        // Neighbours meet in the middle of their overlap, away from the bars: a lossy shot blurs the
        // rows next to a bar with it.
        int start = 0;
        int end = length;
        if (stitched(i - 1) || switchedOff(i - 1)) {
            const Pair& pair = pairs[i - 1];
            const int overlap = stitched(i - 1) ? pair.overlap : 0;
            start = std::clamp(pair.startBar + overlap - overlap / 2, 0, length);
        }
        if (stitched(after) || switchedOff(after)) {
            const int overlap = stitched(after) ? pairs[after].overlap : 0;
            end = std::clamp(length - pairs[after].endBar - overlap / 2, start, length);
        }
        spans.append({start, end});
    }
    return spans;
}
