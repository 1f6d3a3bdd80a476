#include "app/FormFolderWatch.h"

#include "app/Form1.h"
#include "app/FormListCommands.h"
#include "imagelist/AddImages.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListContextMenu.h"
#include "imagelist/ListHistory.h"
#include "options/LayoutDialog.h"
#include "platform/Dialogs.h"
#include "platform/FolderWatch.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"

#include <QAction>
#include <QDir>
#include <QMenu>

#include <algorithm>

FormFolderWatch::FormFolderWatch(Form1& form) : QObject(&form), m_form(form) {
    watch = new FolderWatch(AddImages::PicturePatterns, this);
    connect(watch, &FolderWatch::fileArrived, this, &FormFolderWatch::watch_fileArrived);
    QMenu* menu = form.listCommands->menu->menu();
    menu->addSeparator();
    watchFolder =
        menu->addAction(QStringLiteral("&Watch Folder…"), this, &FormFolderWatch::WatchFolder_Click);
    watchFolder->setObjectName(QStringLiteral("watchFolder"));
    m_retry.setInterval(300);
    connect(&m_retry, &QTimer::timeout, this, &FormFolderWatch::addWaiting);
}

QString FormFolderWatch::watchingTitle(const QString& folder) {
    QString shown = QDir::cleanPath(folder);
    const QString home = QDir::homePath();
    if (shown == home || shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    return QStringLiteral("Corvalith \u2014 watching ") + QDir::toNativeSeparators(shown);
}

void FormFolderWatch::WatchFolder_Click() {
    if (watch->watching()) return StopWatching();
    const QString folder =
        Services::dialogs().browseForFolder(&m_form, QStringLiteral("Please select the folder to watch:"));
    if (!folder.isEmpty()) StartWatching(folder);
}

bool FormFolderWatch::StartWatching(const QString& folder) {
    try {
        watch->start(folder);
    } catch (const PlatformError& error) {
        m_form.tell(QStringLiteral("%1 cannot be watched: %2").arg(folder, error.description()));
        return false;
    }
    showState();
    return true;
}

void FormFolderWatch::StopWatching() {
    watch->stop();
    showState();
}

void FormFolderWatch::showState() {
    const bool on = watch->watching();
    watchFolder->setText(on ? QStringLiteral("Stop &Watching") : QStringLiteral("&Watch Folder…"));
    m_form.setWindowTitle(on ? watchingTitle(watch->folder()) : QStringLiteral("Corvalith"));
}

void FormFolderWatch::watch_fileArrived(const QString& path) {
    m_waiting << path;
    addWaiting();
}

void FormFolderWatch::addWaiting() {
    if (m_waiting.isEmpty() || m_form.Closing()) return m_retry.stop();
    // The join keeps the list it started with; the new shots follow once it has ended.
    if (m_form.listCommands->joinRunning()) return m_retry.start();
    m_retry.stop();
    // A join that writes into the watched folder does not join its own result the next time.
    m_waiting.removeIf([this](const QString& path) {
        return std::any_of(m_form.LastResult.begin(), m_form.LastResult.end(), [&](const QString& result) {
            return QDir::cleanPath(result) == QDir::cleanPath(path);
        });
    });
    if (m_waiting.isEmpty()) return;
    ImageListView& list = *m_form.ListView1;
    list.history().settle();
    for (const QString& path : std::as_const(m_waiting))
        list.AppendImagePath(path);
    m_waiting.clear();
    list.history().record(ListHistory::AddStep);
    list.scrollToRow(list.count());
    if (m_form.layoutDialog) m_form.layoutDialog->setPaths(list.texts());
}
