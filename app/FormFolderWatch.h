#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class FolderWatch;
class FolderWatchHost;
class FormListCommands;
class QAction;

// "Watch Folder…" in the list's context menu: every new picture saved into the chosen folder (any
// kind a join reads, once written completely) is added at the end of the list, in the order it
// arrived, and an open Layout dialog's preview follows. While watching, the window's title names the
// folder and the entry reads "Stop Watching". Watching ends with the window.
class FormFolderWatch : public QObject {
    Q_OBJECT
public:
    // Its entry goes into the menu of `listCommands`, which also tells whether a join runs.
    FormFolderWatch(FolderWatchHost& window, FormListCommands& listCommands);

    QAction* watchFolder = nullptr;
    FolderWatch* watch = nullptr;

    // Watch Folder… or Stop Watching, whichever the entry offers.
    void WatchFolder_Click();
    // Starts watching `folder`; false, after telling why, when it cannot be watched.
    bool StartWatching(const QString& folder);
    void StopWatching();

    // The window's title while `folder` is watched ("Corvalith — watching ~/Pictures").
    static QString watchingTitle(const QString& folder);

private:
    void watch_fileArrived(const QString& path);
    void addWaiting();
    void showState();

    FolderWatchHost& m_window;
    FormListCommands& m_listCommands;
    // Shots that arrived while a join ran: the list waits for the join, and they follow it.
    QStringList m_waiting;
    QTimer m_retry;
};
