#pragma once

#include "LayoutOptions.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <optional>

// Where every picture of a join goes: the one placement rule of the program, shared by the join
// engine and the layout dialog's preview. Pure: sizes and options in, rectangles out.
//
// Each picture is first scaled to the common size (its side across the direction, aspect kept),
// then reduced by the slider's factor; the result is its target size. Pictures follow each other
// in list order along the direction with `gap` between neighbours; with `wrapAfter` N, every N
// pictures start a new row (left to right; rows go downward) or column (top to bottom; columns go
// rightward), `gap` apart. A row is as tall as its tallest picture, a column as wide as its widest,
// and `align` places each picture across the direction within its row or column (within the whole
// strip when there is no wrapping). `margin` surrounds each output file.
//
// Width limit. A result never grows past WidthLimit pixels to the right; what would is split into
// numbered part files, at the same kind of boundary the default strip uses:
// - left to right, one strip: a part ends before the picture that would take it past the limit;
// - top to bottom, wrapped into columns: a part ends before the column that would.
// A picture (or column) wider than the limit on its own is a part of its own, whole. Layouts that
// grow downward (a top-to-bottom strip, rows) are one file whatever their size, as the default
// top-to-bottom strip is. No picture is ever left out or cut. Margins and gaps count in the width.
//
// Frames and captions. With a border, a shadow or captions, each picture takes a cell: the picture,
// its border on every side, its shadow's extent below and to the right, and the caption band below
// all that. Cells are placed as pictures are without them (aligned, wrapped, split at the width
// limit), so nothing is ever clipped; without them a cell is the picture itself.
//
// Stitching. Given crops, the pictures make one strip without gaps, whatever the wrapping and the
// gap say, and each picture may show only a part along the direction (its Crop). Pictures stitched
// onto the one before them form one page, which is reduced as a whole: its length is the full-size
// page's length reduced, and each picture's part takes its share of it, rounded at its far edge.
class LayoutPlan {
public:
    static constexpr int WidthLimit = 16383;

    struct Placement {
        int file = 0;  // index into `files`
        QRect rect;    // in that file's pixels; its size is the picture's target size
        QRect cell;    // the picture with its frame, shadow and caption band (`rect` without them)
        QRect caption; // the caption band: as wide as the framed picture, below the frame; empty without
        QRect source;  // the part of the picture drawn there, in its own pixels (all of it unless cropped)
    };

    // The rows [start, end) of a picture (columns left to right) that a stitched join keeps, at its
    // own size; `joined`: stitched onto the picture before it, on the same page.
    struct Crop {
        int start = 0;
        int end = 0;
        bool joined = false;
        bool operator==(const Crop&) const = default;
    };

    // One placement per picture, in list order.
    QList<Placement> placements;
    // Every output file's size, in order.
    QList<QSize> files;
    // The width limit was reached: the files are numbered parts (joined-1.png ...), never joined.png.
    bool numbered = false;

    // `sizes`: the pictures' own sizes as loaded, in list order (a side of 0 stays 0). `reduction`:
    // the slider's factor, or nothing at full size. Throws PlatformError (overflow) when a file or a
    // position would pass the 32-bit range.
    // `crops`: given when stitching, each picture's part (a missing entry keeps the whole picture);
    // nothing when not stitching.
    static LayoutPlan compute(const QList<QSize>& sizes, bool vertical, std::optional<float> reduction,
                              const LayoutOptions& options,
                              const std::optional<QList<Crop>>& crops = std::nullopt);
    // The same with each picture's own reduction, as a join reads the slider at every image.
    static LayoutPlan compute(const QList<QSize>& sizes, bool vertical,
                              const QList<std::optional<float>>& reductions, const LayoutOptions& options,
                              const std::optional<QList<Crop>>& crops = std::nullopt);

    // A picture's target size: the common size, then the reduction.
    static QSize targetSize(QSize size, int commonSide, bool vertical, std::optional<float> reduction);
    // The side every picture is scaled to across the direction, or 0 for none.
    static int commonSide(const QList<QSize>& sizes, bool vertical, const LayoutOptions& options);

    // A side reduced by `factor` (the slider value / 100 in single precision): the product in extended
    // precision, rounded to the nearest integer, ties to even. A side that would vanish keeps 1 pixel.
    // Throws PlatformError (overflow) past the 32-bit range.
    static int ReducedSide(int side, float factor);

    // The largest file's size (the preview's "result size").
    QSize largestFile() const;
};
