#pragma once

#include <QObject>

class Form1;
class ListContextMenu;
class QShortcut;
class RowTooltips;

// The main window's additions around the image list: its context menu, its rows' tooltips, paste,
// and keyboard shortcuts for the commands that are buttons (each named in its button's tooltip).
// The designed keys keep working: these are all Ctrl combinations the window did not use, and a
// text box keeps its own Ctrl+V.
class FormListCommands : public QObject {
    Q_OBJECT
public:
    explicit FormListCommands(Form1& form);

    ListContextMenu* menu = nullptr;
    RowTooltips* tooltips = nullptr;

    // Whether a join is under way (Start Joining stays disabled until it has ended).
    bool joinRunning() const;

    // Ctrl+V.
    void Form_Paste();

private:
    QShortcut* shortcut(const QKeySequence& keys);
    Form1& m_form;
};
