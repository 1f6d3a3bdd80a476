/*
 * Builds rich-text tooltips for the rows of an ImageListView from picture information that a
 * PictureInfoReader supplies through its ready signal. eventFilter catches the viewport's tooltip
 * events, records the hovered row and its place, asks the reader about that file and shows
 * whatever the cache already holds. When the answer arrives, it is cached and the open tooltip is
 * redrawn if it still belongs to that row. The cache is charged by preview bytes.
 */
#include "imagelist/RowTooltips.h"

#include "imagelist/ImageListView.h"

#include <QHelpEvent>
#include <QLocale>
#include <QToolTip>

namespace {
// Enough previews for a few thousand rows at the full preview size.
constexpr qsizetype CacheBytes = 64 * 1024 * 1024;

// An answer without a preview still costs one, so even such entries count toward the cache's
// limit.
qsizetype costOf(const PictureInfo& info) {
    return qMax<qsizetype>(1, info.thumbnail.sizeInBytes() + info.thumbnailPng.size());
}
} // namespace

RowTooltips::RowTooltips(ImageListView& list)
    : QObject(&list), m_list(list), m_viewport(list.viewport()), m_reader(PreviewSide) {
    // Costs are bytes (see costOf), so the cache drops entries once the kept previews pass 64 MiB.
    m_cache.setMaxCost(CacheBytes);
    connect(&m_reader, &PictureInfoReader::ready, this, &RowTooltips::answer);
    // The filter sits on the viewport because that is the widget the rows' tooltip events reach.
    m_list.viewport()->installEventFilter(this);
}

QString RowTooltips::textFor(const QString& path) const {
    // The path is escaped, and white-space:pre keeps it on one line.
    QString html = QStringLiteral("<p style='white-space:pre'><b>%1</b></p>").arg(path.toHtmlEscaped());
    const PictureInfo* info = m_cache.object(path);
    if (!info) {
        html += QStringLiteral("<p>%1</p>").arg(tr("Reading..."));
    } else {
        // The preview is embedded only when PNG bytes exist, and it is sized to the thumbnail's
        // own pixels.
        if (!info->thumbnailPng.isEmpty())
            html += QStringLiteral("<p><img src=\"data:image/png;base64,%1\" width=\"%2\" height=\"%3\"></p>")
                        .arg(QString::fromLatin1(info->thumbnailPng.toBase64()))
                        .arg(info->thumbnail.width())
                        .arg(info->thumbnail.height());
        QStringList lines;
        if (info->readable)
            lines << tr("%1 \u00d7 %2 pixels").arg(info->pixelSize.width()).arg(info->pixelSize.height());
        if (info->found) {
            const QLocale locale;
            lines << locale.formattedDataSize(info->fileSize) + tr(" (%1 bytes)").arg(info->fileSize);
            lines << tr("Modified %1").arg(locale.toString(info->modified, QLocale::ShortFormat));
        }
        if (!info->problem.isEmpty()) lines << info->problem.toHtmlEscaped();
        html += QStringLiteral("<p>") + lines.join(QStringLiteral("<br>")) + QStringLiteral("</p>");
    }
    // The list's hint still applies over its rows.
    html += QStringLiteral("<hr><p>%1</p>").arg(m_list.toolTip().toHtmlEscaped());
    return html;
}

bool RowTooltips::eventFilter(QObject* watched, QEvent* event) {
    // Every other event and object passes through untouched.
    if (watched != m_viewport || event->type() != QEvent::ToolTip) return false;
    const auto* help = static_cast<QHelpEvent*>(event);
    QTreeWidgetItem* item = m_list.itemAt(help->pos());
    if (!item) {
        m_shownPath.clear();
        // Clearing the path keeps a late answer from reopening a row's tooltip, because answer
        // compares against it.
        return false; // the list's hint
    }
    m_shownPath = item->text(0);
    m_shownAt = help->globalPos();
    // Passing the row's rectangle makes Qt hide the tooltip once the cursor leaves that row.
    m_shownRect = m_list.visualItemRect(item);
    // A kept answer shows at once; the file is looked at again in the background in case it changed.
    const PictureInfo* known = m_cache.object(m_shownPath);
    m_reader.request(m_shownPath, known ? *known : PictureInfo());
    show();
    // Returning true keeps the list from showing its own plain tooltip over a row.
    return true;
}

void RowTooltips::show() {
    QToolTip::showText(m_shownAt, textFor(m_shownPath), m_list.viewport(), m_shownRect);
}

void RowTooltips::answer(const QString& path, const PictureInfo& info) {
    m_cache.insert(path, new PictureInfo(info), costOf(info));
    // An answer for another row, or one that arrives after the tooltip closed, is only cached.
    if (path == m_shownPath && QToolTip::isVisible()) show();
}
