#include "FolderWatch.h"

#include "FileSystem.h"
#include "PlatformError.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

FolderWatch::FolderWatch(QStringList patterns, QObject* parent)
    : QObject(parent), m_patterns(std::move(patterns)) {
    m_check.setSingleShot(true);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &FolderWatch::folder_changed);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &FolderWatch::file_changed);
    connect(&m_check, &QTimer::timeout, this, &FolderWatch::handOnComplete);
}

QStringList FolderWatch::start(const QString& folder) {
    stop();
    const QString path = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (!QFileInfo(path).isDir()) throw PlatformError(PlatformError::PathNotFound, folder);
    if (!m_watcher.addPath(path)) throw PlatformError(PlatformError::PathFileAccessError, folder);
    m_folder = path;
    QStringList existing;
    for (const QString& name : matchingNames()) {
        m_seen.insert(name);
        existing << QDir::toNativeSeparators(m_folder + QLatin1Char('/') + name);
    }
    return existing;
}

void FolderWatch::stop() {
    if (!m_watcher.files().isEmpty()) m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty()) m_watcher.removePaths(m_watcher.directories());
    m_check.stop();
    m_folder.clear();
    m_seen.clear();
    m_pending.clear();
}

QStringList FolderWatch::matchingNames() const {
    QStringList names;
    try {
        for (const QString& name :
             FileSystem::list(m_folder, QStringLiteral("*"), FileSystem::Normal | FileSystem::Unnameable))
            if (std::any_of(m_patterns.begin(), m_patterns.end(),
                            [&](const QString& pattern) { return FileSystem::matches(name, pattern); }))
                names << name;
    } catch (const PlatformError&) {
        // A folder that cannot be listed now (gone, or its rights taken) brings nothing new.
    }
    return names;
}

bool FolderWatch::refresh(Pending& pending) {
    const QFileInfo info(pending.path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime modified = info.lastModified();
    // The first look always starts the wait, even at a file that cannot be looked at (size -1).
    if (pending.sinceChange.isValid() && size == pending.size && modified == pending.modified) return false;
    pending.size = size;
    pending.modified = modified;
    pending.sinceChange.start();
    return true;
}

void FolderWatch::folder_changed() {
    if (m_folder.isEmpty()) return;
    const QStringList names = matchingNames();
    // A name that went away before it was handed on may come again as a new file.
    m_pending.removeIf([&](const Pending& pending) {
        const QString name = QFileInfo(pending.path).fileName();
        if (names.contains(name)) return false;
        m_seen.remove(name);
        m_watcher.removePath(pending.path);
        return true;
    });
    // The files new since the last look, oldest first: one notification may bring several, and
    // their times tell which came first (a file moved in keeps the time it was written).
    QList<Pending> arrived;
    for (const QString& name : names) {
        if (m_seen.contains(name)) continue;
        m_seen.insert(name);
        Pending pending;
        pending.path = m_folder + QLatin1Char('/') + name;
        refresh(pending);
        m_watcher.addPath(pending.path);
        arrived.append(pending);
    }
    std::stable_sort(arrived.begin(), arrived.end(),
                     [](const Pending& a, const Pending& b) { return a.modified < b.modified; });
    m_pending.append(arrived);
    for (Pending& pending : m_pending)
        refresh(pending);
    scheduleCheck();
}

void FolderWatch::file_changed(const QString& path) {
    for (Pending& pending : m_pending)
        if (pending.path == path) refresh(pending);
    scheduleCheck();
}

void FolderWatch::scheduleCheck() {
    if (m_pending.isEmpty()) return;
    const qint64 left = std::max<qint64>(0, m_quiet - m_pending.first().sinceChange.elapsed());
    m_check.start(int(left) + 1);
}

void FolderWatch::handOnComplete() {
    while (!m_pending.isEmpty()) {
        Pending& first = m_pending.first();
        // Looked at once more: a change the notifications did not tell of still restarts the wait.
        if (refresh(first) || first.sinceChange.elapsed() < m_quiet) break;
        const QString path = first.path;
        // A file whose name cannot be opened is handed on all the same, for the join to name it.
        const bool gone = first.size < 0 && !FileSystem::isStandIn(path);
        m_watcher.removePath(path);
        m_pending.removeFirst();
        if (gone) continue;
        emit fileArrived(QDir::toNativeSeparators(path));
        if (m_folder.isEmpty()) return; // the receiver stopped the watch
    }
    scheduleCheck();
}
