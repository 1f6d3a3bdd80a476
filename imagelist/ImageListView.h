#pragma once

#include "imagelist/ListHistory.h"

#include <QTreeWidget>

class QTreeWidgetItem;

// The image list: a one-column report list whose rows each hold the full path of one input file.
// Row order is join order; positions count from 1. A path too long for the column loses its middle,
// so that the file name stays in sight. Operations on positions that do not exist throw
// PlatformError, so that the numbered-step handlers report or skip them.
class ImageListView : public QTreeWidget, private ListHistory::Rows {
    Q_OBJECT
public:
    explicit ImageListView(QWidget* parent = nullptr);

    // The one way rows are added: appends `path` unchanged, never refusing it, without selecting it.
    void AppendImagePath(const QString& path);

    int count() const;
    QString text(int position) const;
    void setText(int position, const QString& text);
    void insertRow(int position, const QString& text); // 1 .. count()+1
    void removeRow(int position);
    void clearRows();
    // Replaces every row by `rows`, in their order.
    void setRows(const QStringList& rows);

    // Undo and Redo of the list's edits.
    ListHistory& history() { return *m_history; }

    // The selected row's position, 0 when no row is selected.
    int currentPosition() const override;
    void selectRow(int position);
    void scrollToRow(int position);
    QTreeWidgetItem* rowItem(int position) const;      // throws when the position does not exist
    int positionOf(const QTreeWidgetItem* item) const; // 0 when not in the list
    int rowAt(const QPoint& viewportPosition) const;   // 0 when no row is there

    QStringList texts() const override;

signals:
    void ItemClick(QTreeWidgetItem* item);
    void MouseDown(Qt::MouseButton button, QPointF position);
    void MouseMove(Qt::MouseButtons buttons, QPointF position, QPointF screenPosition);
    void MouseUp(Qt::MouseButton button, QPointF position);
    void DblClick();
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    void OLEDragOver(QDragMoveEvent* event);
    void OLEDragDrop(QDropEvent* event);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static QTreeWidgetItem* newRow(const QString& path);
    void restoreRows(const QStringList& rows, int current) override;

    ListHistory* m_history;
};
