/*
 * Finds where a long result is cut into pages. scan reads each line's plainness and its difference
 * from the line before, boundaries finds the picture starts that no other picture spans, and
 * compute (or estimate, before the lines are read) walks page by page, choosing each cut in the
 * last SearchPercent of the page. effectiveLength and fewestPages give the page limit and the
 * least page count.
 */
#include "PageCuts.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The sum of absolute byte differences; each channel adds at most 255.
quint64 distance(const uchar* a, const uchar* b, size_t bytes) {
    quint64 sum = 0;
    for (size_t i = 0; i < bytes; ++i)
        sum += quint64(std::abs(int(a[i]) - int(b[i])));
    return sum;
}

// Given to the first line, which has no line before it, so that it counts as unlike any other
// line.
constexpr quint64 Farthest = std::numeric_limits<quint64>::max();

} // namespace

int PageCuts::effectiveLength(int pageLength, int formatSideLimit) {
    // For example, (0, 16383) gives 16383, (20000, 16383) gives 16383 and (5000, 0) gives 5000.
    if (pageLength <= 0) return std::max(formatSideLimit, 0);
    if (formatSideLimit <= 0) return pageLength;
    return std::min(pageLength, formatSideLimit);
}

bool PageCuts::growsDown(bool vertical, int wrapAfter, bool stitch, qint64 count) {
    const bool wraps = !stitch && wrapAfter > 0 && count > wrapAfter;
    return vertical != wraps;
}

qint64 PageCuts::fewestPages(qint64 length, int pageLength) {
    if (pageLength <= 0 || length <= 0) return 1;
    // Ceiling division: 2500 lines at 1000 a page give 3.
    return (length + pageLength - 1) / pageLength;
}

QList<int> PageCuts::boundaries(const QList<std::pair<int, int>>& spans) {
    QList<int> found;
    for (const auto& [first, end] : spans) {
        if (first <= 0) continue;
        const bool crossed =
            std::any_of(spans.begin(), spans.end(), [at = first](const std::pair<int, int>& other) {
                // Strictly inside: a picture that ends exactly where this one begins does not
                // cross it.
                return other.first < at && at < other.second;
            });
        if (!crossed) found << first;
    }
    std::sort(found.begin(), found.end());
    // Pictures that start at the same line give one boundary.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

namespace {
// The last of `boundaries` from `earliest` to `limit`; -1 when none lies there.
qint64 lastBoundary(const QList<int>& boundaries, qint64 earliest, qint64 limit) {
    qint64 cut = -1;
    for (int boundary : boundaries)
        if (boundary >= earliest && boundary <= limit) cut = std::max<qint64>(cut, boundary);
    return cut;
}
} // namespace

QList<int> PageCuts::estimate(qint64 length, int pageLength, const QList<int>& boundaries) {
    QList<int> cuts;
    if (pageLength <= 0) return cuts;
    // With pageLength 1000 the cut is searched from 850 to 1000 lines after the page's start; the
    // minimum of 1 keeps every page from being empty.
    const int shortest = std::max(1, pageLength - pageLength * SearchPercent / 100);
    // Loops while more than a page remains; the last page takes the rest, however short.
    for (qint64 start = 0; length - start > pageLength;) {
        const qint64 cut = lastBoundary(boundaries, start + shortest, start + pageLength);
        start = cut >= 0 ? cut : start + pageLength;
        cuts << int(start);
    }
    return cuts;
}

QList<int> PageCuts::compute(const std::vector<Line>& lines, int pageLength, const QList<int>& boundaries) {
    QList<int> cuts;
    if (pageLength <= 0) return cuts;
    const qint64 total = qint64(lines.size());
    const int shortest = std::max(1, pageLength - pageLength * SearchPercent / 100);
    for (qint64 start = 0; total - start > pageLength;) {
        const qint64 limit = start + pageLength; // the line that begins the next page at the limit
        const qint64 earliest = start + shortest;
        qint64 cut = lastBoundary(boundaries, earliest, limit);
        // Searched only when no boundary lies in the stretch, backwards from the limit, so the
        // plain line nearest the limit wins.
        for (qint64 at = limit; at >= earliest && cut < 0; --at)
            if (lines[size_t(at)].plain) cut = at;
        if (cut < 0) {
            cut = limit;
            // The strict comparison keeps the line nearest the limit when differences are equal.
            for (qint64 at = limit - 1; at >= earliest; --at)
                if (lines[size_t(at)].difference < lines[size_t(cut)].difference) cut = at;
        }
        cuts << int(cut);
        start = cut;
    }
    return cuts;
}

std::vector<PageCuts::Line> PageCuts::scan(int width, int height, int bytesPerPixel, const RowSource& row,
                                           bool columns) {
    const size_t rowBytes = size_t(width) * size_t(bytesPerPixel);
    std::vector<Line> lines(size_t(columns ? width : height));
    // A picture with no width or height returns its lines without reading any row.
    if (width <= 0 || height <= 0) return lines;
    if (columns) {
        std::vector<uchar> first(rowBytes);
        for (Line& line : lines)
            line.plain = true;
        // A column stays plain while each of its pixels matches the pixel atop it; its difference
        // is summed row by row against the column to its left.
        lines[0].difference = Farthest;
        for (int y = 0; y < height; ++y) {
            const uchar* pixels = row(y);
            // Row 0 is copied because the RowSource pointer is valid only until the next call.
            if (y == 0) std::memcpy(first.data(), pixels, rowBytes);
            for (int x = 0; x < width; ++x) {
                const uchar* p = pixels + size_t(x) * size_t(bytesPerPixel);
                Line& line = lines[size_t(x)];
                line.plain =
                    line.plain && std::memcmp(p, first.data() + (p - pixels), size_t(bytesPerPixel)) == 0;
                if (x > 0) line.difference += distance(p, p - bytesPerPixel, size_t(bytesPerPixel));
            }
        }
        return lines;
    }
    std::vector<uchar> before(rowBytes);
    for (int y = 0; y < height; ++y) {
        const uchar* pixels = row(y);
        Line& line = lines[size_t(y)];
        line.plain = true;
        // The loop stops at the first pixel that differs from the row's first pixel.
        for (int x = 1; x < width && line.plain; ++x)
            line.plain =
                std::memcmp(pixels, pixels + size_t(x) * size_t(bytesPerPixel), size_t(bytesPerPixel)) == 0;
        line.difference = y == 0 ? Farthest : distance(pixels, before.data(), rowBytes);
        // Copied for the same reason: the next call may reuse the row's memory.
        std::memcpy(before.data(), pixels, rowBytes);
    }
    return lines;
}
