#pragma once

#include <QObject>
#include <QStringList>

class FormListCommands;
class ProjectsHost;
class QAction;
class QMenu;

// Saved lists in the main window: "Save List…" (Ctrl+S), "Open List…" (Ctrl+Shift+O) and "Open
// Recent" in the list's context menu, and a document dropped on the window or named when it starts.
// A list is saved with the direction, the size, the output folder and the Layout options, and
// opening one puts them all back as they were saved; Undo takes the opened list back.
class FormProjects : public QObject {
    Q_OBJECT
public:
    // How many documents "Open Recent" offers.
    static constexpr int RecentCount = 8;

    // Its entries go into the menu of `listCommands`, which also tells whether a join runs.
    FormProjects(ProjectsHost& window, FormListCommands& listCommands);

    QAction* saveList = nullptr;
    QAction* openList = nullptr;
    QMenu* recentMenu = nullptr;

    void Form_SaveList();
    void Form_OpenList();
    // Opens the document at `path`: false, after telling why, when it cannot be opened (the list and
    // the options stay as they were) or while a join runs.
    bool OpenDocument(const QString& path);
    // Saves the window's list and options as the document `path`; false after telling why not.
    bool SaveDocument(const QString& path);

    // The documents opened or saved last, newest first.
    static QStringList recentDocuments();

private:
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    QString dialogFolder() const;
    ProjectsHost& m_window;
    FormListCommands& m_listCommands;
};
