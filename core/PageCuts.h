#pragma once

#include <QList>
#include <QtGlobal>

#include <functional>
#include <vector>

// Where a long result is cut into pages. The result is seen as lines across its growing direction
// (rows of a top-to-bottom result, columns of a left-to-right one); a cut falls between two lines, and
// the pages laid end to end are the whole result.
class PageCuts {
public:
    // What a cut next to a line would cross.
    struct Line {
        bool plain = false;     // the line is one colour
        quint64 difference = 0; // how far it is from the line before (the sum of channel differences)
    };

    // Cuts are searched in the last SearchPercent of each page.
    static constexpr int SearchPercent = 15;

    // The longest page: the shorter of the page length chosen and the output format's own limit on
    // a side, each 0 for none; 0 when neither limits it.
    static int effectiveLength(int pageLength, int formatSideLimit);

    // Whether a result grows downward, and so is cut into pages by rows: a top-to-bottom strip, or
    // pictures wrapped into rows (left to right with more than `wrapAfter` of `count` pictures);
    // otherwise it grows to the right and is cut by columns. Stitching makes one strip.
    static bool growsDown(bool vertical, int wrapAfter, bool stitch, qint64 count);

    // How many pages a result `length` lines long makes at the least (cuts before the limit can
    // make more).
    static qint64 fewestPages(qint64 length, int pageLength);

    // The first line of every page after the first, ascending; none when the lines fit one page
    // (or `pageLength` is 0). Each cut goes before the last line of one colour that keeps the page
    // within `pageLength`, searched in the page's last SearchPercent; failing that before the line
    // there most alike the line before it (the nearest the limit of equals); failing that at the limit.
    // A boundary between two pictures (the first line of the later one, from `boundaries`, in any
    // order) that lies in that stretch comes first: the last one there is the cut.
    static QList<int> compute(const std::vector<Line>& lines, int pageLength,
                              const QList<int>& boundaries = {});
    // The lines where a picture begins that no other picture crosses, ascending: `spans` are the
    // pictures' [first, end) lines along the direction.
    static QList<int> boundaries(const QList<std::pair<int, int>>& spans);
    // The cuts compute() makes in a result `length` lines long where no line is plain and every line
    // differs alike: where a picture begins in a page's last SearchPercent, else at the limit. What a
    // preview shows before the result's lines are known.
    static QList<int> estimate(qint64 length, int pageLength, const QList<int>& boundaries);

    // Row y of a picture as `width` pixels of `bytesPerPixel` bytes each, valid until the next call.
    using RowSource = std::function<const uchar*(int y)>;
    // The lines of a `width` x `height` picture read row by row: its rows, or its columns when
    // `columns`. Memory stays one row (and a few numbers per column).
    static std::vector<Line> scan(int width, int height, int bytesPerPixel, const RowSource& row,
                                  bool columns);
};
