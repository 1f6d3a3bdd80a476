/*
 * Builds the image list's context menu and row tooltips, and wires window-wide shortcuts to the
 * command buttons and to paste, Undo, Redo and Copy Last Result. Whether a join runs is read from
 * the Start Joining button, which stays disabled for the join's length. joinRunning,
 * refusedWhileJoining and the menu's callbacks therefore all follow that one button's state.
 * Commands that would change the list call refusedWhileJoining first, and tell the user
 * WaitForJoin instead of acting.
 */
#include "app/FormListCommands.h"

#include "app/ListCommandsHost.h"
#include "app/ResultClipboard.h"
#include "imagelist/ClipboardPaste.h"
#include "imagelist/DragReorder.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListContextMenu.h"
#include "imagelist/RowTooltips.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QShortcut>
#include <QToolTip>

FormListCommands::FormListCommands(ListCommandsHost& window)
    : QObject(window.hostWindow()), m_window(window) {
    ImageListView& list = window.imageList();
    // The menu gets joinRunning as a callback, so it asks at the moment it needs the answer rather
    // than holding a value.
    menu = new ListContextMenu(list, window.hostWindow(), [this] { return joinRunning(); });
    // Opening the menu first ends the list's drag under way with a mouse-up.
    connect(menu, &ListContextMenu::aboutToOpen, this, [&window] { window.drag().mouseUp(); });
    tooltips = new RowTooltips(list);

    // A shortcut clicks its button, so a disabled button (Start Joining during a join) ignores it.
    const struct {
        // Number n is commandButtons()[n - 1]; for example, 2 is Start Joining.
        int number; // PushButton1, ...
        QKeySequence keys;
    } buttonKeys[] = {
        {1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {3, QKeySequence(Qt::CTRL | Qt::Key_Up)},
        {5, QKeySequence(Qt::CTRL | Qt::Key_Down)},
        {2, QKeySequence(Qt::CTRL | Qt::Key_Return)},
    };
    for (const auto& entry : buttonKeys) {
        QAbstractButton* pushButton = button(entry.number);
        connect(shortcut(entry.keys), &QShortcut::activated, pushButton,
                [pushButton] { pushButton->click(); });
        // The tooltip becomes the button's text with its keys in brackets after it, in the
        // platform's notation.
        pushButton->setToolTip(
            QStringLiteral("%1 (%2)").arg(pushButton->text(), entry.keys.toString(QKeySequence::NativeText)));
    }
    // The keypad's Enter as well as Return.
    QAbstractButton* start = button(2);
    connect(shortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter)), &QShortcut::activated, start,
            [start] { start->click(); });
    connect(shortcut(QKeySequence::Paste), &QShortcut::activated, this, &FormListCommands::Form_Paste);
    // Undo and Redo reuse the keys the menu's actions carry, but act through these window
    // shortcuts so a running join can refuse them.
    connect(shortcut(menu->undo->shortcut()), &QShortcut::activated, this, &FormListCommands::Form_Undo);
    connect(shortcut(menu->redo->shortcut()), &QShortcut::activated, this, &FormListCommands::Form_Redo);
    // Copy Last Result is offered only when no join runs and the last join wrote at least one
    // file.
    menu->offerCopyResult([this] { return !joinRunning() && !m_window.lastResult().isEmpty(); },
                          [this] { Form_CopyResult(); });
    connect(shortcut(menu->copyResult->shortcut()), &QShortcut::activated, this,
            &FormListCommands::Form_CopyResult);
}

const QString FormListCommands::WaitForJoin =
    tr("The list stays as it is while the join runs. Please try again when it is done.");

QShortcut* FormListCommands::shortcut(const QKeySequence& keys) {
    auto* result = new QShortcut(keys, m_window.hostWindow());
    // Active anywhere in the window, and repeating while the keys are held.
    result->setContext(Qt::WindowShortcut);
    result->setAutoRepeat(true);
    return result;
}

QAbstractButton* FormListCommands::button(int number) const {
    // There is no range check here: number must be 1 up to the count of command buttons.
    return m_window.commandButtons().at(number - 1);
}

bool FormListCommands::joinRunning() const {
    // Read from the button rather than kept as a flag, so it cannot fall out of step with the
    // window.
    return !button(2)->isEnabled();
}

bool FormListCommands::refusedWhileJoining() {
    if (!joinRunning()) return false;
    m_window.tell(WaitForJoin);
    return true;
}

void FormListCommands::Form_Paste() {
    if (refusedWhileJoining()) return;
    ClipboardPaste::Paste(m_window, QGuiApplication::clipboard()->mimeData(), joinRunning());
}

void FormListCommands::Form_Undo() {
    if (!refusedWhileJoining()) menu->Undo();
}

void FormListCommands::Form_Redo() {
    if (!refusedWhileJoining()) menu->Redo();
}

void FormListCommands::Form_CopyResult() {
    // A running join may be rewriting the result.
    if (joinRunning()) return m_window.tell(tr("The result can be copied once the join is done."));
    QString text;
    // On any outcome but Copied, text holds the message to tell, and nothing is shown over the
    // list.
    if (ResultClipboard::copy(m_window.lastResult(), &text) != ResultClipboard::Outcome::Copied)
        return m_window.tell(text);
    // The window has no status line: what was copied shows over the list, as a tooltip does, and
    // stays on the entry's tooltip.
    ImageListView* list = &m_window.imageList();
    // Mapped from the list's centre to global coordinates, which showText takes.
    QToolTip::showText(list->mapToGlobal(list->rect().center()), text, list);
    menu->copyResult->setToolTip(text);
}
