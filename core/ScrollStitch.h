#pragma once

#include <QImage>
#include <QList>
#include <QSize>

// Scrolling screenshots stitched into the page that was scrolled: where two neighbours show the same
// content, and which bars at their ends (an app's header and footer, or its side bars when the page
// scrolls sideways) stay put in every shot. "Rows" run across the join's direction: real rows for a
// top-to-bottom join, columns for a left-to-right one. Pure: pictures in, numbers out.
class ScrollStitch {
public:
    enum class Confidence { None, Low, Sure };

    // What two neighbours in list order share.
    struct Pair {
        // Rows at the start and at the end that are the same in both: the app's fixed bars.
        int startBar = 0;
        int endBar = 0;
        // Rows of the next picture's scrolled part, just after its start bar, that show again what
        // the previous picture's scrolled part ends with; 0 with Confidence::None when none was found.
        int overlap = 0;
        Confidence confidence = Confidence::None;
    };

    // The rows of a picture that appear in the stitched strip: [start, end), along the direction.
    struct Span {
        int start = 0;
        int end = 0;
        bool operator==(const Span&) const = default;
    };

    // Compares two full-size neighbours. Pictures of different sizes across the direction, or with
    // nothing in common, give a Pair with Confidence::None.
    //
    // Bars are the rows at each end that are the same in both pictures at the same place; a row with
    // a small change (a clock, a blinking cursor) still counts as the same. The overlap is the one at
    // which the whole of both scrolled parts agrees, within JPEG noise, leaving out the outer columns
    // (side margins, scrollbars) and allowing a small change in a row (an animated icon). Rows of one
    // flat colour are no evidence. Confidence::Low: the match rests on few rows with content, or
    // another shift agrees almost as well (look-alike content; the largest such overlap is chosen).
    // Two pictures the same from end to end show no scrolling: Confidence::None.
    static Pair comparePair(const QImage& previous, const QImage& next, bool vertical);

    // What every picture keeps, given its full size and the pairs between neighbours (pairs.size() ==
    // sizes.size() - 1). A pair with Confidence::None, or switched off in `joinAsIs` (same length as
    // `pairs`; missing entries count as on), joins its two pictures as they are. Each fixed bar shows
    // once, in its place: the start bar with the first picture of a stitched run, the end bar with its
    // last.
    static QList<Span> keep(const QList<QSize>& sizes, const QList<Pair>& pairs, bool vertical,
                            const QList<bool>& joinAsIs = {});
};
