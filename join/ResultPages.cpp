/*
 * Cuts a bitmap on disk into pages. The constructor scans its rows once to find the cut lines, and
 * write reads the rows again for one page and hands them to the bitmap writer. All row reads go
 * through row, so a read failure becomes a PlatformError naming the bitmap.
 */
#include "ResultPages.h"

#include "core/PageCuts.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"

#include <QFile>

ResultPages::ResultPages(const QString& bitmap, bool vertical, int pageLength,
                         const QList<int>& boundaries) try
    : m_bitmap(bitmap), m_rows(QFile::encodeName(bitmap).toStdString()), m_vertical(vertical) {
    const auto lines = PageCuts::scan(
        m_rows.width(), m_rows.height(), m_rows.bytesPerPixel(), [this](int y) { return row(y); }, !vertical);
    // The page starts are framed by 0 and the length, so count is one less than their number: cuts
    // {500, 1000} in 1200 rows give {0, 500, 1000, 1200}, three pages.
    m_starts = QList<int>{0} + PageCuts::compute(lines, pageLength, boundaries) + QList<int>{length()};
} catch (const BmpRows::Failure& failed) {
    if (failed.cannotOpen) throw PlatformError(PlatformError::FileNotFound, bitmap);
    throw PlatformError(PlatformError::InvalidPicture,
                        bitmap + QStringLiteral(": ") + QLatin1String(failed.what()));
}

const uchar* ResultPages::row(int y) {
    try {
        return m_rows.row(y);
    } catch (const BmpRows::Failure& failed) {
        throw PlatformError(PlatformError::InvalidPicture,
                            m_bitmap + QStringLiteral(": ") + QLatin1String(failed.what()));
    }
}

void ResultPages::write(int index, const QString& path) {
    const int start = m_starts[index];
    const int pageLength = m_starts[index + 1] - start;
    const int width = m_vertical ? m_rows.width() : pageLength;
    const int height = m_vertical ? pageLength : m_rows.height();
    // Left to right, a page is a column band taken from every row, begun start pixels in: start
    // 500 at 3 bytes per pixel skips 1500 bytes.
    const qint64 skip = m_vertical ? 0 : qint64(start) * m_rows.bytesPerPixel();
    const Pictures::RowSource rows = [&](int y) { return row(m_vertical ? start + y : y) + skip; };
    if (m_rows.bytesPerPixel() == 4)
        Pictures::saveBmpWithAlpha(path, width, height, rows);
    else
        Pictures::saveBmp(path, width, height, rows);
}
