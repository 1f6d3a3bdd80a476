#pragma once

#include "bmp/BmpRows.h"

#include <QList>
#include <QString>

// A result bitmap on disk cut into pages along its growing direction (rows of a top-to-bottom
// result, columns of a left-to-right one) at the lines PageCuts chooses. The bitmap is read a row at
// a time, to find the cuts and again for each page, so memory stays a row however long it is.
// Failures throw PlatformError.
class ResultPages {
public:
    // `boundaries`: the lines where a picture begins, where a cut is best made (PageCuts::compute).
    ResultPages(const QString& bitmap, bool vertical, int pageLength, const QList<int>& boundaries = {});

    int count() const { return int(m_starts.size()) - 1; }
    // The result's side along the direction.
    int length() const { return m_vertical ? m_rows.height() : m_rows.width(); }
    // Page `index` (from 0) as a bitmap at `path`, as deep as the result (alpha kept).
    void write(int index, const QString& path);

private:
    // Row y of the bitmap, its failure told as a PlatformError naming the bitmap.
    const uchar* row(int y);

    QString m_bitmap;
    BmpRows m_rows;
    bool m_vertical;
    QList<int> m_starts; // where each page begins, then the end
};
