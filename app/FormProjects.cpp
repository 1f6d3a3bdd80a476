/*
 * Adds Save List, Open List and an Open Recent submenu to the list's context menu, and moves the
 * window's join request to and from project documents through ProjectDocument. Each successful
 * save or open puts the document's absolute path at the front of a recent list. That list is kept
 * as a compact JSON array of strings under SettingsKeys::RecentLists. The submenu is rebuilt from
 * it each time the menu is about to show, and the file dialogs start in the newest entry's folder.
 * Opening is refused while a join runs: at the menu, in the dialog command, and again in
 * OpenDocument, which also serves the recent entries.
 */
#include "app/FormProjects.h"

#include "app/FormListCommands.h"
#include "app/ProjectDocument.h"
#include "app/ProjectsHost.h"
#include "imagelist/ListContextMenu.h"
#include "options/OptionStore.h"
#include "options/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMenu>
#include <QShortcut>

namespace {
constexpr unsigned FileMustExist = 0x1000 | 0x800; // with its path

// The shortcut is a child of the window, which owns it.
QShortcut* windowShortcut(QWidget* window, const QKeySequence& keys) {
    auto* shortcut = new QShortcut(keys, window);
    shortcut->setContext(Qt::WindowShortcut);
    return shortcut;
}
} // namespace

FormProjects::FormProjects(ProjectsHost& window, FormListCommands& listCommands)
    : QObject(window.hostWindow()), m_window(window), m_listCommands(listCommands) {
    QMenu* menu = listCommands.menu->menu();
    menu->addSeparator();
    saveList = menu->addAction(tr("&Save List…"), this, &FormProjects::Form_SaveList);
    openList = menu->addAction(tr("Open &List…"), this, &FormProjects::Form_OpenList);
    recentMenu = menu->addMenu(tr("Open Recen&t"));
    recentMenu->setObjectName(QStringLiteral("recentMenu"));
    saveList->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    openList->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    // Shown only: the window's shortcuts act, also where the menu is closed.
    for (QAction* action : {saveList, openList}) {
        action->setShortcutContext(Qt::WidgetShortcut);
        // Each window shortcut triggers its action, so the key and the menu entry run the same
        // slot.
        connect(windowShortcut(window.hostWindow(), action->shortcut()), &QShortcut::activated, action,
                &QAction::trigger);
    }
    connect(menu, &QMenu::aboutToShow, this, [this] {
        // Rechecked each time the menu opens. Save List stays enabled during a join, while Open
        // List and Open Recent do not. Open Recent is also disabled when no document is
        // remembered.
        const bool edit = !m_listCommands.joinRunning();
        openList->setEnabled(edit);
        fillRecentMenu();
        recentMenu->setEnabled(edit && !recentMenu->isEmpty());
    });
}

QStringList FormProjects::recentDocuments() {
    QStringList paths;
    const QJsonArray stored =
        QJsonDocument::fromJson(OptionStore::read(SettingsKeys::RecentLists, QString()).toUtf8()).array();
    for (const QJsonValue& path : stored)
        if (path.isString() && !path.toString().isEmpty() && paths.size() < RecentCount)
            paths << path.toString();
    return paths;
}

void FormProjects::rememberRecent(const QString& path) {
    QStringList paths = recentDocuments();
    // Stored as an absolute path with native separators, so two spellings of one relative path
    // give one entry.
    const QString full = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    // Moved to the front rather than duplicated. For example, with eight entries and a new path,
    // the oldest falls off at the mid(0, RecentCount) cut.
    paths.removeAll(full);
    paths.prepend(full);
    const QJsonArray stored = QJsonArray::fromStringList(paths.mid(0, RecentCount));
    OptionStore::write(SettingsKeys::RecentLists,
                       QString::fromUtf8(QJsonDocument(stored).toJson(QJsonDocument::Compact)));
}

void FormProjects::fillRecentMenu() {
    recentMenu->clear();
    int number = 0;
    for (const QString& path : recentDocuments()) {
        // Entries are numbered &1, &2 and so on as access keys. An '&' in a file name is doubled,
        // so "a&b" shows as written rather than underlining b.
        QAction* action = recentMenu->addAction(
            QStringLiteral("&%1 %2").arg(++number).arg(
                QFileInfo(path).fileName().replace(QLatin1Char('&'), QStringLiteral("&&"))),
            this, [this, path] { OpenDocument(path); });
        action->setToolTip(path);
        action->setStatusTip(path);
    }
}

QString FormProjects::dialogFolder() const {
    const QStringList recent = recentDocuments();
    // Empty when nothing is remembered.
    return recent.isEmpty() ? QString() : QFileInfo(recent.first()).absolutePath();
}

void FormProjects::Form_SaveList() {
    Dialogs::OpenFileRequest request;
    request.title = tr("Save List");
    request.filter = ProjectDocument::dialogFilter();
    request.folder = dialogFolder();
    QString path = Services::dialogs().saveFile(m_window.hostWindow(), request);
    if (path.isEmpty()) return;
    // A name typed without a suffix gets the document extension; a name with any suffix is kept as
    // typed.
    if (QFileInfo(path).suffix().isEmpty()) path += ProjectDocument::Extension;
    SaveDocument(path);
}

bool FormProjects::SaveDocument(const QString& path) {
    // Only a successful save enters the recent list.
    const JoinRequest request = m_window.joinRequest();
    try {
        ProjectDocument::save(request, path);
    } catch (const PlatformError& error) {
        m_window.tell(tr("The list could not be saved as %1: %2")
                          .arg(QDir::toNativeSeparators(path), error.description()));
        return false;
    }
    rememberRecent(path);
    return true;
}

void FormProjects::Form_OpenList() {
    // Checked before the dialog opens, so the user is not asked for a file that could not be
    // opened.
    if (m_listCommands.refusedWhileJoining()) return;
    Dialogs::OpenFileRequest request;
    request.title = tr("Open List");
    request.filter = ProjectDocument::dialogFilter();
    request.flags = FileMustExist;
    request.folder = dialogFolder();
    const QString path = Services::dialogs().openFiles(m_window.hostWindow(), request);
    if (!path.isEmpty()) OpenDocument(path);
}

bool FormProjects::OpenDocument(const QString& path) {
    // Checked again here because Open Recent reaches this method without going through
    // Form_OpenList.
    if (m_listCommands.refusedWhileJoining()) return false;
    QString error;
    const std::optional<ProjectDocument::Opened> opened = ProjectDocument::open(path, &error);
    if (!opened) {
        m_window.tell(error);
        return false;
    }
    // The request is applied before any warning is told, so a warning does not stop the open.
    m_window.setJoinRequest(opened->request);
    rememberRecent(path);
    if (const QString warning = opened->warning(path); !warning.isEmpty()) m_window.tell(warning);
    return true;
}
