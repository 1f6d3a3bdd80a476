#pragma once

#include <QObject>

#include <functional>

class ImageListView;
class QAction;
class QMenu;
class QWidget;

// The image list's context menu, opened by a right click, the Menu key or Shift+F10: orderings of
// the whole list and commands on the current row. Reordering is refused while a join runs, because
// the join reads the rows by position as it goes; removing a row stays allowed, as the Delete key is.
class ListContextMenu : public QObject {
    Q_OBJECT
public:
    // `joinRunning` answers whether a join is under way; `owner` owns the error reports.
    ListContextMenu(ImageListView& list, QWidget* owner, std::function<bool()> joinRunning);

    QMenu* menu() const { return m_menu; }
    QAction* sortByName = nullptr;
    QAction* sortByDate = nullptr;
    QAction* reverseOrder = nullptr;
    QAction* remove = nullptr;
    QAction* open = nullptr;
    QAction* showInFolder = nullptr;

    // Brings the menu up at a point of the list's viewport, or below the current row when null.
    void popup(const QPoint* viewportPosition);

    // The commands. The orderings return false when they were refused (a join runs).
    bool SortByName();
    bool SortByDateModified();
    bool ReverseOrder();
    void RemoveRow();
    void OpenRow();
    void ShowRowInFolder();

signals:
    // Just before the menu shows: the press that opened it will not be followed by a release in
    // the list, so a drag in progress must end.
    void aboutToOpen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateActions();
    bool reorderAllowed() const;

    ImageListView& m_list;
    QWidget* m_owner;
    std::function<bool()> m_joinRunning;
    QMenu* m_menu;
};
