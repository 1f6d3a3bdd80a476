#include "LayoutPlan.h"

#include "platform/PlatformError.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr qint64 kIntMax = std::numeric_limits<int>::max();

int checked(qint64 value) {
    if (value > kIntMax || value < -kIntMax) throw PlatformError(PlatformError::Overflow);
    return int(value);
}

// Offset of a side `side` within `room` for the alignment.
qint64 aligned(LayoutOptions::Align align, qint64 side, qint64 room) {
    switch (align) {
    case LayoutOptions::Align::Center:
        return (room - side) / 2;
    case LayoutOptions::Align::End:
        return room - side;
    case LayoutOptions::Align::Start:
        break;
    }
    return 0;
}

// A run of pictures along the direction: a row (left to right) or a column (top to bottom).
struct Line {
    int first = 0;
    int count = 0;
    qint64 length = 0;    // along the direction, gaps included
    qint64 thickness = 0; // across: its largest picture
};

// The pictures in lines of `wrapAfter` (one line without wrapping).
QList<Line> linesOf(const QList<QSize>& target, bool vertical, const LayoutOptions& options) {
    auto along = [vertical](QSize s) -> qint64 { return vertical ? s.height() : s.width(); };
    auto across = [vertical](QSize s) -> qint64 { return vertical ? s.width() : s.height(); };
    QList<Line> lines;
    const int perLine = options.wrapAfter > 0 ? options.wrapAfter : int(target.size());
    for (int i = 0; i < target.size(); ++i) {
        if (i % perLine == 0) lines.append(Line{i, 0, 0, 0});
        Line& line = lines.last();
        line.length += (line.count > 0 ? options.gap : 0) + along(target[i]);
        line.thickness = std::max(line.thickness, across(target[i]));
        ++line.count;
    }
    return lines;
}

// Lays `count` pieces rightward from the margin (the pictures of a strip, or columns), cut into parts
// of whole pieces, each within the width limit when it can be. `place(k, x)` puts piece k at x;
// `finish(first, end, file, tallest)` is told each part once it is whole: its pieces, the file it
// becomes, and the height of its tallest piece.
template <typename Width, typename Height, typename Place, typename Finish>
void placeInParts(LayoutPlan& plan, int count, const LayoutOptions& options, Width widthOf, Height heightOf,
                  Place place, Finish finish) {
    const qint64 gap = options.gap;
    const qint64 margin = options.margin;
    int partFirst = 0;
    qint64 x = margin; // where the next piece's left edge goes in the current part
    qint64 tallest = 0;
    auto closePart = [&](int end) {
        finish(partFirst, end, int(plan.files.size()), tallest);
        plan.files << QSize(checked(x - (end > partFirst ? gap : 0) + margin), checked(2 * margin + tallest));
    };
    for (int k = 0; k < count; ++k) {
        const qint64 w = widthOf(k);
        if (x + w + margin > LayoutPlan::WidthLimit) {
            plan.numbered = true;
            if (k > partFirst) {
                closePart(k);
                partFirst = k;
                x = margin;
                tallest = 0;
            }
        }
        place(k, x);
        x += w + gap;
        tallest = std::max(tallest, heightOf(k));
    }
    closePart(count);
}

// One left-to-right strip: parts of whole pictures, each picture aligned within its part's height.
void placeStrip(LayoutPlan& plan, const QList<QSize>& target, const Line& strip,
                const LayoutOptions& options) {
    const auto picture = [&](int k) { return strip.first + k; };
    placeInParts(
        plan, strip.count, options, [&](int k) -> qint64 { return target[picture(k)].width(); },
        [&](int k) -> qint64 { return target[picture(k)].height(); },
        [&](int k, qint64 x) {
            const int i = picture(k);
            plan.placements[i].rect = QRect(checked(x), 0, target[i].width(), target[i].height());
        },
        [&](int first, int end, int file, qint64 tallest) {
            for (int i = picture(first); i < picture(end); ++i) {
                LayoutPlan::Placement& p = plan.placements[i];
                p.file = file;
                p.rect.moveTop(checked(options.margin + aligned(options.align, target[i].height(), tallest)));
            }
        });
}

// Columns placed rightward: parts of whole columns, each picture aligned within its column's width.
void placeColumns(LayoutPlan& plan, const QList<QSize>& target, const QList<Line>& lines,
                  const LayoutOptions& options) {
    placeInParts(
        plan, int(lines.size()), options, [&](int l) { return lines[l].thickness; },
        [&](int l) { return lines[l].length; },
        [&](int l, qint64 x) {
            const Line& column = lines[l];
            qint64 y = options.margin;
            for (int i = column.first; i < column.first + column.count; ++i) {
                const qint64 left = x + aligned(options.align, target[i].width(), column.thickness);
                plan.placements[i].rect =
                    QRect(checked(left), checked(y), target[i].width(), target[i].height());
                y += target[i].height() + options.gap;
            }
        },
        [&](int first, int end, int file, qint64) {
            for (int l = first; l < end; ++l)
                for (int i = lines[l].first; i < lines[l].first + lines[l].count; ++i)
                    plan.placements[i].file = file;
        });
}

// Growing downward: a top-to-bottom strip (one column) or rows stacked downward. One file.
void placeGrowingDown(LayoutPlan& plan, const QList<QSize>& target, const QList<Line>& lines, bool vertical,
                      const LayoutOptions& options) {
    const qint64 gap = options.gap;
    const qint64 margin = options.margin;
    auto along = [vertical](QSize s) -> qint64 { return vertical ? s.height() : s.width(); };
    auto across = [vertical](QSize s) -> qint64 { return vertical ? s.width() : s.height(); };
    qint64 across0 = margin; // where the current line starts across the direction
    qint64 widestLine = 0;   // the longest line along the direction
    for (const Line& line : lines) {
        qint64 pos = margin;
        for (int i = line.first; i < line.first + line.count; ++i) {
            const qint64 offset = across0 + aligned(options.align, across(target[i]), line.thickness);
            const QPoint at =
                vertical ? QPoint(checked(offset), checked(pos)) : QPoint(checked(pos), checked(offset));
            // The far edge must fit too before a rectangle is made of it.
            checked(qint64(at.x()) + target[i].width());
            checked(qint64(at.y()) + target[i].height());
            plan.placements[i].rect = QRect(at, target[i]);
            pos += along(target[i]) + gap;
        }
        widestLine = std::max(widestLine, line.length);
        across0 += line.thickness + gap;
    }
    const qint64 acrossTotal = across0 - gap + margin;
    const qint64 alongTotal = 2 * margin + widestLine;
    plan.files << (vertical ? QSize(checked(acrossTotal), checked(alongTotal))
                            : QSize(checked(alongTotal), checked(acrossTotal)));
}

// The cells of `target` for the frames and captions of `options`.
QList<QSize> cellsOf(const QList<QSize>& target, const LayoutOptions& options) {
    const qint64 grow = options.frameBefore() + options.frameAfter();
    QList<QSize> cells;
    cells.reserve(target.size());
    for (QSize t : target)
        cells << QSize(checked(t.width() + grow), checked(t.height() + grow + options.captionBand()));
    return cells;
}

// Each placed cell's picture and caption band.
void placeWithinCells(LayoutPlan& plan, const QList<QSize>& target, const LayoutOptions& options) {
    const int before = options.frameBefore();
    for (qsizetype i = 0; i < target.size(); ++i) {
        LayoutPlan::Placement& p = plan.placements[i];
        p.cell = p.rect;
        p.rect = QRect(p.cell.topLeft() + QPoint(before, before), target[i]);
        const int band = options.captionBand();
        if (band > 0)
            p.caption = QRect(p.cell.x(), p.cell.y() + p.cell.height() - band,
                              target[i].width() + 2 * options.border, band);
    }
}

// The options a plan follows: stitching makes one strip without gaps.
LayoutOptions effectiveOptions(const LayoutOptions& options, bool stitched) {
    LayoutOptions effective = options;
    if (stitched) {
        effective.gap = 0;
        effective.wrapAfter = 0;
    }
    return effective;
}

// How much a picture is scaled along the direction: the common size, then the reduction.
long double alongScale(QSize size, int common, bool vertical, std::optional<float> reduction) {
    const qint64 across = vertical ? size.width() : size.height();
    long double scale = common > 0 && across > 0 ? static_cast<long double>(common) / across : 1.0L;
    if (reduction) scale *= static_cast<long double>(*reduction);
    return scale;
}

// Each picture's target size and source rectangle shortened to its crop. A page of several pictures
// is scaled as one: each part ends where its far edge falls on the scaled page, rounded. A picture
// on a page of its own keeps its target size's share of its part.
void applyCrops(const QList<QSize>& sizes, QList<QSize>& target, QList<QRect>& source,
                const QList<LayoutPlan::Crop>& crops, bool vertical, int common,
                const QList<std::optional<float>>& reductions) {
    long double page = 0; // where the part ends on its page, scaled
    qint64 placed = 0;    // the page's scaled length so far, rounded
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const int along = vertical ? sizes[i].height() : sizes[i].width();
        const LayoutPlan::Crop crop = crops.value(i, LayoutPlan::Crop{0, along, false});
        const int start = std::clamp(crop.start, 0, along);
        const int end = std::clamp(crop.end, start, along);
        source[i] = vertical ? QRect(0, start, sizes[i].width(), end - start)
                             : QRect(start, 0, end - start, sizes[i].height());
        if (!crop.joined) page = 0, placed = 0;
        const bool alone = !crop.joined && !crops.value(i + 1).joined;
        qint64 length = 0;
        if (alone) {
            const qint64 full = vertical ? target[i].height() : target[i].width();
            length = along > 0 ? (2 * full * (end - start) + along) / (2 * qint64(along)) : 0;
        } else {
            page += (end - start) * alongScale(sizes[i], common, vertical, reductions.value(i));
            length = std::llrint(page) - placed;
            placed += length;
        }
        (vertical ? target[i].rheight() : target[i].rwidth()) = checked(length);
    }
}

} // namespace

int LayoutPlan::ReducedSide(int side, float factor) {
    const long double product = static_cast<long double>(side) * static_cast<long double>(factor);
    if (!(product < static_cast<long double>(kIntMax) + 0.5L)) throw PlatformError(PlatformError::Overflow);
    if (product < -0.5L) throw PlatformError(PlatformError::InvalidCall);
    // The default rounding mode rounds half to even.
    const long long rounded = std::llrint(product);
    return rounded < 1 ? 1 : static_cast<int>(rounded);
}

int LayoutPlan::commonSide(const QList<QSize>& sizes, bool vertical, const LayoutOptions& options) {
    auto across = [vertical](QSize s) { return vertical ? s.width() : s.height(); };
    switch (options.commonSize) {
    case LayoutOptions::CommonSize::Pixels:
        return options.commonSizePixels;
    case LayoutOptions::CommonSize::Smallest:
    case LayoutOptions::CommonSize::Largest: {
        int side = 0;
        for (QSize s : sizes) {
            const int a = across(s);
            if (a <= 0) continue;
            if (side == 0 ||
                (options.commonSize == LayoutOptions::CommonSize::Smallest ? a < side : a > side))
                side = a;
        }
        return side;
    }
    case LayoutOptions::CommonSize::None:
        break;
    }
    return 0;
}

QSize LayoutPlan::targetSize(QSize size, int commonSide, bool vertical, std::optional<float> reduction) {
    qint64 w = size.width();
    qint64 h = size.height();
    if (commonSide > 0 && w > 0 && h > 0) {
        // The other side follows the aspect ratio, rounded half up, and never vanishes.
        qint64& across = vertical ? w : h;
        qint64& along = vertical ? h : w;
        along = std::max<qint64>(1, (2 * along * commonSide + across) / (2 * across));
        across = commonSide;
    }
    if (reduction) {
        w = ReducedSide(checked(w), *reduction);
        h = ReducedSide(checked(h), *reduction);
    }
    return QSize(checked(w), checked(h));
}

LayoutPlan LayoutPlan::compute(const QList<QSize>& sizes, bool vertical, std::optional<float> reduction,
                               const LayoutOptions& options, const std::optional<QList<Crop>>& crops) {
    return compute(sizes, vertical, QList<std::optional<float>>(sizes.size(), reduction), options, crops);
}

LayoutPlan LayoutPlan::compute(const QList<QSize>& sizes, bool vertical,
                               const QList<std::optional<float>>& reductions, const LayoutOptions& given,
                               const std::optional<QList<Crop>>& crops) {
    LayoutPlan plan;
    const LayoutOptions options = effectiveOptions(given, crops.has_value());
    const int common = commonSide(sizes, vertical, options);
    QList<QSize> target;
    QList<QRect> source;
    target.reserve(sizes.size());
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        target << targetSize(sizes[i], common, vertical, reductions.value(i));
        source << QRect(QPoint(0, 0), sizes[i]);
    }
    if (crops && !crops->isEmpty()) applyCrops(sizes, target, source, *crops, vertical, common, reductions);
    plan.placements.resize(target.size());
    for (qsizetype i = 0; i < source.size(); ++i)
        plan.placements[i].source = source[i];
    if (target.isEmpty()) return plan;

    const QList<QSize> cells = cellsOf(target, options);
    const QList<Line> lines = linesOf(cells, vertical, options);
    if (!vertical && options.wrapAfter == 0)
        placeStrip(plan, cells, lines.first(), options);
    else if (vertical && options.wrapAfter > 0)
        placeColumns(plan, cells, lines, options);
    else
        placeGrowingDown(plan, cells, lines, vertical, options);
    placeWithinCells(plan, target, options);
    return plan;
}

QSize LayoutPlan::largestFile() const {
    QSize largest(0, 0);
    for (QSize s : files)
        if (qint64(s.width()) * s.height() > qint64(largest.width()) * largest.height()) largest = s;
    return largest;
}
