#pragma once

#include "SeamConfidence.h"

#include <QImage>
#include <QList>
#include <QSize>

// Scrolling screenshots stitched into the page that was scrolled: where two neighbours show the same
// content, and which bars at their ends (an app's header and footer, or its side bars when the page
// scrolls sideways) stay put in every shot. "Rows" run across the join's direction: real rows for a
// top-to-bottom join, columns for a left-to-right one. Pure: pictures in, numbers out.
class ScrollStitch {
public:
    using Confidence = SeamConfidence;
    using Doubt = SeamDoubt; // why a seam found with Confidence::Low is in doubt

    // What two neighbours in list order share.
    struct Pair {
        // Rows at the start and at the end that are the same in both: the app's fixed bars.
        int startBar = 0;
        int endBar = 0;
        // Rows of the next picture's scrolled part, just after its start bar, that show again what
        // the previous picture's scrolled part ends with; 0 with Confidence::None when none was found.
        int overlap = 0;
        Confidence confidence = Confidence::None;
        Doubt doubt = Doubt::None;
        // Doubt::Equal: every overlap that fits as well as the one taken, smallest first.
        QList<int> fitting;
        // Rows of the previous picture's scrolled part: the page moved by `scrolled - overlap` rows.
        int scrolled = 0;
        // The overlap was taken among `fitting` because the run's sure seams scroll by its step.
        bool usualStep = false;
        // The next picture shows again what the previous one shows (within noise): it is left out.
        bool repeated = false;
        // Doubt::Differs: rows of the overlap that differ.
        int differing = 0;
        // The overlap is the one the user set.
        bool userSet = false;

        int step() const { return scrolled - overlap; }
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
    // which the whole of both scrolled parts agrees at full resolution: pixel for pixel where the two
    // shots share exact rows, else within the noise measured on the pair, leaving out the outer
    // columns (side margins, scrollbars) and excusing rows that change in one small spot (an
    // animated icon). Rows of one flat colour are no evidence. Confidence::Low says why (`doubt`).
    // Two pictures the same from end to end are `repeated`.
    static Pair comparePair(const QImage& previous, const QImage& next, bool vertical);

    // The pair with the overlap the user set, within the previous picture's scrolled part: sure, in
    // no doubt. The bars stay those found.
    static Pair withOverlap(const Pair& found, int overlap);

    // Settles the seams of a run whose pairs are all known: a seam where several shifts fit equally
    // takes the one whose step the run's sure seams share, when they share one.
    static void settle(QList<Pair>& pairs);

    // What every picture keeps, given its full size and the pairs between neighbours (pairs.size() ==
    // sizes.size() - 1). A pair with Confidence::None joins its two pictures whole. A pair switched off
    // in `joinAsIs` (same length as `pairs`; missing entries count as on) joins them as they are but
    // for their fixed bars: only the scrolled parts meet. Each fixed bar shows once, in its place: the
    // start bar with the first picture of a stitched run, the end bar with its last; neighbours meet in
    // the middle of their overlap. A `repeated` picture keeps nothing.
    static QList<Span> keep(const QList<QSize>& sizes, const QList<Pair>& pairs, bool vertical,
                            const QList<bool>& joinAsIs = {});
};
