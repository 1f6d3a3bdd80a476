#include "ResultPages.h"

#include "core/PageCuts.h"
#include "platform/Pictures.h"

ResultPages::ResultPages(const QString& bitmap, bool vertical, int pageLength, const QList<int>& boundaries)
    : m_rows(bitmap), m_vertical(vertical) {
    const auto lines = PageCuts::scan(
        m_rows.width(), m_rows.height(), m_rows.bytesPerPixel(), [this](int y) { return m_rows.row(y); },
        !vertical);
    m_starts = QList<int>{0} + PageCuts::compute(lines, pageLength, boundaries) + QList<int>{length()};
}

void ResultPages::write(int index, const QString& path) {
    const int start = m_starts[index];
    const int pageLength = m_starts[index + 1] - start;
    const int width = m_vertical ? m_rows.width() : pageLength;
    const int height = m_vertical ? pageLength : m_rows.height();
    const qint64 skip = m_vertical ? 0 : qint64(start) * m_rows.bytesPerPixel();
    const Pictures::RowSource row = [&](int y) { return m_rows.row(m_vertical ? start + y : y) + skip; };
    if (m_rows.bytesPerPixel() == 4)
        Pictures::saveBmpWithAlpha(path, width, height, row);
    else
        Pictures::saveBmp(path, width, height, row);
}
