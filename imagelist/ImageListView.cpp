/*
 * Wraps a one-column tree widget as a flat list addressed by positions from 1. Each position is
 * converted to the widget's 0-based top-level index, and a position outside the valid range throws
 * PlatformError. The view owns its ListHistory and serves it through the Rows interface: texts and
 * currentPosition give a snapshot, and restoreRows puts one back. Mouse, key and drag events are
 * passed on as signals, so the window's handlers work on the list without subclassing it.
 */
#include "ImageListView.h"

#include "platform/PlatformError.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

// The history only keeps a reference to the view as its Rows and is parented to the view, so it is
// destroyed with it.
ImageListView::ImageListView(QWidget* parent) : QTreeWidget(parent), m_history(new ListHistory(*this, this)) {
    setColumnCount(1);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The list never drags its own rows to other programs; it only receives drops of files.
    setDragEnabled(false);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DropOnly);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setTextElideMode(Qt::ElideMiddle);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setSectionsMovable(false);
    // Pointer movement is reported also with no button pressed (the window's pointer rule).
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

QTreeWidgetItem* ImageListView::newRow(const QString& path) {
    auto* item = new QTreeWidgetItem(QStringList{path});
    // There is no ItemIsEditable flag, so rows cannot be renamed in place, and the rows never have
    // children, which matches the flat list.
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren);
    return item;
}

void ImageListView::AppendImagePath(const QString& path) {
    addTopLevelItem(newRow(path));
}

int ImageListView::count() const {
    return topLevelItemCount();
}

QTreeWidgetItem* ImageListView::rowItem(int position) const {
    // With three rows, positions 1 to 3 map to indices 0 to 2, and position 0 or 4 throws.
    if (position < 1 || position > count()) throw PlatformError(PlatformError::IndexOutOfBounds);
    return topLevelItem(position - 1);
}

QString ImageListView::text(int position) const {
    return rowItem(position)->text(0);
}

void ImageListView::setText(int position, const QString& text) {
    rowItem(position)->setText(0, text);
}

void ImageListView::insertRow(int position, const QString& text) {
    // One past the end is allowed here, so position count()+1 appends a row.
    if (position < 1 || position > count() + 1) throw PlatformError(PlatformError::IndexOutOfBounds);
    insertTopLevelItem(position - 1, newRow(text));
}

void ImageListView::removeRow(int position) {
    delete rowItem(position);
}

void ImageListView::clearRows() {
    clear();
}

void ImageListView::setRows(const QStringList& rows) {
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const QString& row : rows)
        items << newRow(row);
    addTopLevelItems(items);
}

void ImageListView::restoreRows(const QStringList& rows, int current) {
    setRows(rows);
    // A position of 0, or one beyond the restored rows, leaves nothing selected, since clear()
    // dropped the selection.
    if (current >= 1 && current <= count()) {
        selectRow(current);
        scrollToRow(current);
    }
}

int ImageListView::currentPosition() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    // Single selection means at most one item is selected.
    return selected.isEmpty() ? 0 : positionOf(selected.first());
}

void ImageListView::selectRow(int position) {
    QTreeWidgetItem* item = rowItem(position);
    setCurrentItem(item);
    item->setSelected(true);
}

void ImageListView::scrollToRow(int position) {
    scrollToItem(rowItem(position));
}

int ImageListView::positionOf(const QTreeWidgetItem* item) const {
    if (!item) return 0;
    // indexOfTopLevelItem needs a non-const pointer and gives -1 for an item that is not a
    // top-level row; that -1 becomes 0.
    const int index = indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    return index < 0 ? 0 : index + 1;
}

int ImageListView::rowAt(const QPoint& viewportPosition) const {
    return positionOf(itemAt(viewportPosition));
}

QStringList ImageListView::texts() const {
    QStringList result;
    for (int i = 0; i < count(); ++i)
        result << topLevelItem(i)->text(0);
    return result;
}

void ImageListView::mousePressEvent(QMouseEvent* event) {
    QTreeWidget::mousePressEvent(event);
    // The base handler runs first, so receivers of MouseDown see the selection the press made.
    emit MouseDown(event->button(), event->position());
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint())) emit ItemClick(item);
}

void ImageListView::mouseMoveEvent(QMouseEvent* event) {
    // With a button held, the reorder owns the movement; the view's own drag-selection would fight it.
    if (event->buttons() == Qt::NoButton) QTreeWidget::mouseMoveEvent(event);
    emit MouseMove(event->buttons(), event->position(), event->globalPosition());
}

void ImageListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    emit MouseUp(event->button(), event->position());
}

void ImageListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTreeWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

void ImageListView::keyPressEvent(QKeyEvent* event) {
    // The signal is emitted before the base handler, so receivers see the current row as it was
    // before arrow keys move it.
    emit KeyDown(event->key(), event->modifiers());
    QTreeWidget::keyPressEvent(event);
}

void ImageListView::dragEnterEvent(QDragEnterEvent* event) {
    // The base handler is not called, so whether the drag is accepted is left to the receiver of
    // OLEDragOver, which handles entering and moving alike.
    emit OLEDragOver(event);
}

void ImageListView::dragMoveEvent(QDragMoveEvent* event) {
    emit OLEDragOver(event);
}

void ImageListView::dropEvent(QDropEvent* event) {
    emit OLEDragDrop(event);
}
