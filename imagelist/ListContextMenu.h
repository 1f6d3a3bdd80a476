#pragma once

#include <QObject>

#include <functional>

class ImageListView;
class QAction;
class QMenu;
class QWidget;

// The image list's context menu, opened by a right click, the Menu key or Shift+F10: Undo and Redo
// of the list's edits, orderings of the whole list and commands on the current row. Every command
// that changes the list is refused (and shown disabled) while a join runs: the join keeps the list
// it started with.
class ListContextMenu : public QObject {
    Q_OBJECT
public:
    // `joinRunning` answers whether a join is under way; `owner` owns the error reports.
    ListContextMenu(ImageListView& list, QWidget* owner, std::function<bool()> joinRunning);

    QMenu* menu() const { return m_menu; }
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* sortByName = nullptr;
    QAction* sortByDate = nullptr;
    QAction* reverseOrder = nullptr;
    QAction* remove = nullptr;
    QAction* open = nullptr;
    QAction* showInFolder = nullptr;
    QAction* copyResult = nullptr; // Copy Last Result, once offered

    // Adds Copy Last Result (Ctrl+Shift+C), enabled while `available` answers true; `copy` does it.
    void offerCopyResult(std::function<bool()> available, std::function<void()> copy);

    // Brings the menu up at a point of the list's viewport, or below the current row when null.
    void popup(const QPoint* viewportPosition);

    // The commands. Those that change the list return false when they were refused (a join runs).
    bool Undo();
    bool Redo();
    bool SortByName();
    bool SortByDateModified();
    bool ReverseOrder();
    bool RemoveRow();

    // Whether the list may change now: not while a join runs.
    bool editAllowed() const;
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
    bool reorder(const QString& name, void (*arrange)(ImageListView&));

    ImageListView& m_list;
    QWidget* m_owner;
    std::function<bool()> m_joinRunning;
    std::function<bool()> m_copyAvailable;
    QMenu* m_menu;
};
