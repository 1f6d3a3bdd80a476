#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

// Watches one folder for new files through the system's file notifications (inotify on Linux, by
// way of Qt's watcher) and hands each one on once it is complete: when it has stayed unchanged (size
// and time) for the quiet time since the last notification about it. Files are handed on in the order
// they appeared, so a shot still being written holds back those that came after it; a file that goes
// away before it is complete is forgotten. Hidden files (a capture tool's temporary name) are left
// out until they are renamed to a name of their own.
class FolderWatch : public QObject {
    Q_OBJECT
public:
    static constexpr int DefaultQuietMilliseconds = 500;

    // `patterns`: the names taken ("*.png", ...; letter case ignored).
    explicit FolderWatch(QStringList patterns, QObject* parent = nullptr);

    // Starts watching `folder` (watching another one ends); answers the files already there, full
    // paths in the listing's order, which are never handed on. Throws PlatformError when the folder
    // cannot be watched.
    QStringList start(const QString& folder);
    void stop();
    bool watching() const { return !m_folder.isEmpty(); }
    QString folder() const { return m_folder; }
    // Whether a new file is there that is not complete yet.
    bool settling() const { return !m_pending.isEmpty(); }
    void setQuietMilliseconds(int milliseconds) { m_quiet = milliseconds; }

signals:
    // A new, complete file: its full path.
    void fileArrived(const QString& path);

private:
    struct Pending {
        QString path;
        qint64 size = -1;
        QDateTime modified;
        QElapsedTimer sinceChange;
    };

    QStringList matchingNames() const;
    void folder_changed();
    void file_changed(const QString& path);
    // Looks at a pending file again: true when it changed since last seen (its quiet time restarts).
    static bool refresh(Pending& pending);
    void handOnComplete();
    void scheduleCheck();

    QFileSystemWatcher m_watcher;
    QStringList m_patterns;
    QString m_folder;
    QSet<QString> m_seen; // names that are there, were there at the start or were handed on
    QList<Pending> m_pending;
    QTimer m_check;
    int m_quiet = DefaultQuietMilliseconds;
};
