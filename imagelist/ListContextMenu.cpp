/*
 * Builds the list's context menu and opens it from the mouse or the keyboard, through an event
 * filter on the list and its viewport. Before each opening it refreshes which actions are enabled,
 * and the Undo and Redo texts, from the list's history. Commands that change the list check
 * editAllowed and go through the history, so each one becomes one undo step. Open and Show in
 * Folder only read the current row and hand its file to the desktop shell, within numbered steps
 * that report failures.
 */
#include "imagelist/ListContextMenu.h"

#include "core/FileHelpers.h"
#include "core/NumberedSteps.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListEditing.h"
#include "imagelist/ListHistory.h"
#include "imagelist/ListOrdering.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {
// The name of a step of the list's history, in the user's language.
QString stepName(const QString& name) {
    // The history's step names are marked for translation in the ListHistory context, so they are
    // looked up there; an empty name stays empty.
    return QCoreApplication::translate("ListHistory", name.toUtf8().constData());
}
} // namespace

// The object is parented to the list, so it is destroyed with it; the QMenu is parented to the
// list too.
ListContextMenu::ListContextMenu(ImageListView& list, QWidget* owner, std::function<bool()> joinRunning)
    : QObject(&list), m_list(list), m_owner(owner), m_joinRunning(std::move(joinRunning)),
      m_menu(new QMenu(&list)) {
    m_menu->setObjectName(QStringLiteral("ListView1Menu"));
    undo = m_menu->addAction(tr("&Undo"), this, [this] { Undo(); });
    redo = m_menu->addAction(tr("R&edo"), this, [this] { Redo(); });
    // Shown only: the window's shortcuts undo and redo, also where the menu is closed.
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    for (QAction* action : {undo, redo})
        action->setShortcutContext(Qt::WidgetShortcut);
    m_menu->addSeparator();
    sortByName = m_menu->addAction(tr("Sort by &Name"), this, [this] { SortByName(); });
    sortByDate = m_menu->addAction(tr("Sort by &Date Modified"), this, [this] { SortByDateModified(); });
    reverseOrder = m_menu->addAction(tr("&Reverse Order"), this, [this] { ReverseOrder(); });
    m_menu->addSeparator();
    remove = m_menu->addAction(tr("Re&move"), this, [this] { RemoveRow(); });
    remove->setShortcut(QKeySequence(Qt::Key_Delete)); // shown only: the list's own key handler removes
    remove->setShortcutContext(Qt::WidgetShortcut);
    m_menu->addSeparator();
    open = m_menu->addAction(tr("&Open"), this, [this] { OpenRow(); });
    showInFolder = m_menu->addAction(tr("Show in &Folder"), this, [this] { ShowRowInFolder(); });

    // Mouse context-menu events arrive at the viewport and keys at the list itself, so both are
    // watched.
    m_list.installEventFilter(this);
    m_list.viewport()->installEventFilter(this);
}

bool ListContextMenu::editAllowed() const {
    // With no joinRunning callback, edits are always allowed.
    return !(m_joinRunning && m_joinRunning());
}

void ListContextMenu::updateActions() {
    const bool edit = editAllowed();
    ListHistory& history = m_list.history();
    // Settling first turns rows that arrived without a step into an Add step, so Undo can offer
    // them.
    history.settle();
    undo->setEnabled(edit && history.canUndo());
    redo->setEnabled(edit && history.canRedo());
    // trimmed drops the trailing space when there is no step name, leaving just &Undo.
    undo->setText(tr("&Undo %1").arg(stepName(history.undoText())).trimmed());
    redo->setText(tr("R&edo %1").arg(stepName(history.redoText())).trimmed());
    const bool reorder = edit && m_list.count() >= 2;
    const bool row = m_list.currentPosition() != 0;
    sortByName->setEnabled(reorder);
    sortByDate->setEnabled(reorder);
    reverseOrder->setEnabled(reorder);
    remove->setEnabled(edit && row);
    // Open and Show in Folder only read the row, so a running join does not disable them.
    open->setEnabled(row);
    showInFolder->setEnabled(row);
    if (copyResult) copyResult->setEnabled(m_copyAvailable());
}

void ListContextMenu::offerCopyResult(std::function<bool()> available, std::function<void()> copy) {
    m_copyAvailable = std::move(available);
    m_menu->addSeparator();
    copyResult = m_menu->addAction(tr("&Copy Last Result"), this, std::move(copy));
    copyResult->setObjectName(QStringLiteral("copyResult"));
    // Shown only: the window's shortcut copies, also where the menu is closed.
    copyResult->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    copyResult->setShortcutContext(Qt::WidgetShortcut);
}

void ListContextMenu::popup(const QPoint* viewportPosition) {
    // A second request while the menu is already up is ignored.
    if (m_menu->isVisible()) return;
    QPoint at;
    if (viewportPosition) {
        at = *viewportPosition;
    } else {
        const int current = m_list.currentPosition();
        // With no row selected, the menu opens at the viewport's top-left corner.
        at = current ? m_list.visualItemRect(m_list.rowItem(current)).bottomLeft() : QPoint(0, 0);
    }
    emit aboutToOpen();
    updateActions();
    m_menu->popup(m_list.viewport()->mapToGlobal(at));
}

bool ListContextMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* menuEvent = static_cast<QContextMenuEvent*>(event);
        if (menuEvent->reason() == QContextMenuEvent::Mouse) {
            const QPoint at = watched == m_list.viewport()
                                  ? menuEvent->pos()
                                  : m_list.viewport()->mapFrom(&m_list, menuEvent->pos());
            popup(&at);
        } else {
            popup(nullptr);
        }
        // The event is consumed, so the list itself does not also handle it.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == &m_list) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only F10 with Shift alone counts; Ctrl+Shift+F10 is left to the list.
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (key->key() == Qt::Key_Menu || shiftF10) {
            popup(nullptr);
            return true;
        }
    }
    return false;
}

bool ListContextMenu::Undo() {
    if (!editAllowed()) return false;
    m_list.history().undo();
    return true;
}

bool ListContextMenu::Redo() {
    if (!editAllowed()) return false;
    m_list.history().redo();
    return true;
}

bool ListContextMenu::reorder(const QString& name, void (*arrange)(ImageListView&)) {
    if (!editAllowed()) return false;
    // The history snapshots the rows before and after, which makes the whole reordering one undo
    // step called by name.
    m_list.history().edit(name, [&] { arrange(m_list); });
    return true;
}

bool ListContextMenu::SortByName() {
    return reorder(tr("Sort by Name"), &ListOrdering::SortByName);
}

bool ListContextMenu::SortByDateModified() {
    return reorder(tr("Sort by Date Modified"), &ListOrdering::SortByDateModified);
}

bool ListContextMenu::ReverseOrder() {
    return reorder(tr("Reverse Order"), &ListOrdering::Reverse);
}

bool ListContextMenu::RemoveRow() {
    if (!editAllowed()) return false;
    ListEditing::RemoveCurrentRow(m_list);
    return true;
}

namespace {
// The current row's file, for a command that hands it to the desktop; a row whose file is gone
// gets the error report, not a silent nothing from the desktop.
QString currentFile(const ImageListView& list) {
    const int position = list.currentPosition();
    // Throwing lets the numbered step report the failure, rather than handing an empty path to the
    // shell.
    if (position == 0) throw PlatformError(PlatformError::InvalidCall, QStringLiteral("no current row"));
    const QString path = list.text(position);
    if (!FileHelpers::FileThere(path)) throw PlatformError(PlatformError::FileNotFound, path);
    return path;
}
} // namespace

void ListContextMenu::OpenRow() {
    // With no current row, the command quietly does nothing instead of reporting.
    if (m_list.currentPosition() == 0) return;
    NumberedSteps steps(m_owner, QStringLiteral("Form1.mnuOpen_Click"));
    QString path;
    // When step 100 fails, the shell is not called.
    if (!steps(100, [&] { path = currentFile(m_list); })) return;
    steps(102, [&] { Services::shell().openFile(m_owner, path); });
}

void ListContextMenu::ShowRowInFolder() {
    if (m_list.currentPosition() == 0) return;
    NumberedSteps steps(m_owner, QStringLiteral("Form1.mnuShowInFolder_Click"));
    QString path;
    if (!steps(100, [&] { path = currentFile(m_list); })) return;
    steps(102, [&] { Services::shell().showInFolder(m_owner, path); });
}
