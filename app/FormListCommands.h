#pragma once

#include <QObject>

class ListCommandsHost;
class ListContextMenu;
class QAbstractButton;
class QShortcut;
class RowTooltips;

// The main window's additions around the image list: its context menu, its rows' tooltips, paste,
// Undo and Redo, and keyboard shortcuts for the commands that are buttons (each named in its button's
// tooltip). The window's own keys keep working: these are all Ctrl combinations the window did not use, and
// a text box keeps its own Ctrl+V, Ctrl+Z and Ctrl+Shift+Z.
class FormListCommands : public QObject {
    Q_OBJECT
public:
    explicit FormListCommands(ListCommandsHost& window);

    ListContextMenu* menu = nullptr;
    RowTooltips* tooltips = nullptr;

    // Whether a join is under way (Start Joining stays disabled until it has ended).
    bool joinRunning() const;
    // For a command that would change the list and has no button to disable: true while a join
    // runs, after telling the user that the list waits for it.
    bool refusedWhileJoining();
    static const QString WaitForJoin;

    // Ctrl+V.
    void Form_Paste();
    // Ctrl+Z and Ctrl+Shift+Z: Undo and Redo of the list's edits.
    void Form_Undo();
    void Form_Redo();
    // Ctrl+Shift+C and Copy Last Result: the last join's result onto the clipboard as a picture.
    void Form_CopyResult();

private:
    QShortcut* shortcut(const QKeySequence& keys);
    // PushButton1 to PushButton9 by number.
    QAbstractButton* button(int number) const;
    ListCommandsHost& m_window;
};
