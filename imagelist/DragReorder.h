#pragma once

#include <QPersistentModelIndex>
#include <QPointF>

class ImageListView;
class QTreeWidgetItem;

// Reordering by dragging a row: the clicked row's text travels with the pointer by exchanging
// places with each row it passes over.
class DragReorder {
public:
    explicit DragReorder(ImageListView& list);

    bool DragButtonDown = false;

    // The row being moved. It follows the row itself, not a position; a removed row counts as none.
    QTreeWidgetItem* DraggedRow() const;

    void itemClick(QTreeWidgetItem* item, const QString& dragIconPath);
    void mouseDown();
    void mouseUp();
    // The pointer moved to `position` in the list's viewport. On the list's top row the list scrolls
    // towards its top, on its bottom row towards its bottom: measured against the list's own edges,
    // wherever the window is on the screen.
    void mouseMove(const QPointF& position);

private:
    void setDraggedRow(QTreeWidgetItem* item);

    ImageListView& m_list;
    QPersistentModelIndex m_draggedRow;
};
