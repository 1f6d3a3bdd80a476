#include "DragReorder.h"

#include "ImageListView.h"
#include "ListHistory.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFileInfo>
#include <QPixmap>

DragReorder::DragReorder(ImageListView& list) : m_list(list) {}

QTreeWidgetItem* DragReorder::DraggedRow() const {
    if (!m_draggedRow.isValid()) return nullptr;
    return m_list.topLevelItem(m_draggedRow.row());
}

void DragReorder::setDraggedRow(QTreeWidgetItem* item) {
    m_draggedRow = item ? QPersistentModelIndex(m_list.indexFromItem(item)) : QPersistentModelIndex();
}

void DragReorder::itemClick(QTreeWidgetItem* item, const QString& dragIconPath) {
    // The icon is read anew at every click; without it the reorder still works with the usual pointer.
    const QPixmap icon = QFileInfo(dragIconPath).isFile() ? QPixmap(dragIconPath) : QPixmap();
    if (!icon.isNull()) m_list.viewport()->setCursor(QCursor(icon));
    m_list.setDragEnabled(false);
    setDraggedRow(m_list.currentPosition() ? m_list.rowItem(m_list.currentPosition()) : item);
}

void DragReorder::mouseDown() {
    DragButtonDown = true;
    m_list.history().settle();
}

void DragReorder::mouseUp() {
    DragButtonDown = false;
    m_list.viewport()->setCursor(Qt::ArrowCursor);
    // The rows a drag moved are one step.
    m_list.history().record(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Move")));
}

void DragReorder::mouseMove(const QPointF& position) {
    if (!DragButtonDown) return;
    const int hit = m_list.rowAt(position.toPoint());
    QTreeWidgetItem* dragged = DraggedRow();
    if (hit == 0 || !dragged) return;
    const int draggedPosition = m_list.positionOf(dragged);
    if (m_list.text(hit) == dragged->text(0)) return;

    // Exchange directly with the row under the pointer, even when the pointer jumped over rows.
    const QString moving = dragged->text(0);
    m_list.setText(draggedPosition, m_list.text(hit));
    m_list.setText(hit, moving);
    m_list.selectRow(hit);
    setDraggedRow(m_list.rowItem(hit));

    // On the first or last row that shows whole, the list scrolls on by one row.
    const QRect view = m_list.viewport()->rect();
    auto hidden = [&](int row) { return !view.contains(m_list.visualItemRect(m_list.rowItem(row))); };
    if (hit >= 2 && hidden(hit - 1)) {
        m_list.scrollToRow(hit - 1);
    } else if (hit + 1 <= m_list.count() && hidden(hit + 1)) {
        m_list.scrollToRow(hit + 1);
    }
}
