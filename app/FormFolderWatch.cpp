/*
 * Adds a context-menu entry that starts or stops a FolderWatch over the picture patterns, and
 * feeds the files it reports into the image list. Each arrival is queued in m_waiting and handed
 * to addWaiting, which adds the queue at once unless a join runs. While a join runs, m_retry calls
 * addWaiting again every 300 ms until the join has ended or the window closes. Files equal to the
 * last join's output are dropped from the queue, so a result written into the watched folder does
 * not come back as a new row. showState keeps the entry's text and the window title in step with
 * the watch after each start or stop.
 */
#include "app/FormFolderWatch.h"

#include "app/FolderWatchHost.h"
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
#include <QWidget>

#include <algorithm>

FormFolderWatch::FormFolderWatch(FolderWatchHost& window, FormListCommands& listCommands)
    : QObject(window.hostWindow()), m_window(window), m_listCommands(listCommands) {
    // The watch is a child of this object, which is itself a child of the host window.
    watch = new FolderWatch(AddImages::PicturePatterns, this);
    connect(watch, &FolderWatch::fileArrived, this, &FormFolderWatch::watch_fileArrived);
    QMenu* menu = listCommands.menu->menu();
    menu->addSeparator();
    watchFolder = menu->addAction(tr("&Watch Folder…"), this, &FormFolderWatch::WatchFolder_Click);
    watchFolder->setObjectName(QStringLiteral("watchFolder"));
    // A repeating timer: once started it keeps calling addWaiting every 300 ms, and only
    // addWaiting stops it.
    m_retry.setInterval(300);
    connect(&m_retry, &QTimer::timeout, this, &FormFolderWatch::addWaiting);
}

QString FormFolderWatch::watchingTitle(const QString& folder) {
    QString shown = QDir::cleanPath(folder);
    const QString home = QDir::homePath();
    // The separator check keeps a sibling folder apart: with home "/home/u", "/home/u/Pictures/"
    // cleans to "/home/u/Pictures" and shows as "~/Pictures", while "/home/u2" is shown as it is.
    if (shown == home || shown.startsWith(home + QLatin1Char('/')))
        shown = QLatin1Char('~') + shown.mid(home.size());
    return tr("Corvalith — watching %1").arg(QDir::toNativeSeparators(shown));
}

void FormFolderWatch::WatchFolder_Click() {
    // The entry toggles: while watching it only stops. A cancelled folder dialog gives an empty
    // string and changes nothing.
    if (watch->watching()) return StopWatching();
    const QString folder =
        Services::dialogs().browseForFolder(m_window.hostWindow(), tr("Please select the folder to watch:"));
    if (!folder.isEmpty()) StartWatching(folder);
}

bool FormFolderWatch::StartWatching(const QString& folder) {
    try {
        watch->start(folder);
    } catch (const PlatformError& error) {
        m_window.tell(tr("%1 cannot be watched: %2").arg(folder, error.description()));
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
    watchFolder->setText(on ? tr("Stop &Watching") : tr("&Watch Folder…"));
    m_window.hostWindow()->setWindowTitle(on ? watchingTitle(watch->folder()) : QStringLiteral("Corvalith"));
}

void FormFolderWatch::watch_fileArrived(const QString& path) {
    // Queued first, so a file that comes during a join keeps its place behind the earlier ones.
    m_waiting << path;
    addWaiting();
}

void FormFolderWatch::addWaiting() {
    // With nothing queued or the window closing, the timer is stopped. When closing, the queue is
    // left unadded.
    if (m_waiting.isEmpty() || m_window.Closing()) return m_retry.stop();
    // The join keeps the list it started with; the new shots follow once it has ended.
    if (m_listCommands.joinRunning()) return m_retry.start();
    // Stopped here as well, since a call from fileArrived can reach this point while the timer
    // still runs.
    m_retry.stop();
    // A join that writes into the watched folder does not join its own result the next time.
    const QStringList written = m_window.lastResult();
    // Paths are compared after cleanPath, so "/p/./a.png" matches "/p/a.png". The comparison is
    // exact text otherwise.
    m_waiting.removeIf([&written](const QString& path) {
        return std::any_of(written.begin(), written.end(), [&](const QString& result) {
            return QDir::cleanPath(result) == QDir::cleanPath(path);
        });
    });
    // Every queued file was the join's own output: the list and its history stay untouched.
    if (m_waiting.isEmpty()) return;
    ImageListView& list = m_window.imageList();
    // Settled before the appends and recorded once after them, so the whole batch is a single
    // AddStep in the history.
    list.history().settle();
    for (const QString& path : std::as_const(m_waiting))
        list.AppendImagePath(path);
    m_waiting.clear();
    list.history().record(ListHistory::AddStep);
    // The count is taken after the appends, so the scroll target lies at the new end of the list.
    list.scrollToRow(list.count());
    // Only a Layout dialog that is shown gets the new texts.
    if (LayoutDialog* dialog = m_window.shownLayoutDialog()) dialog->setPaths(list.texts());
}
