#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// What happens to the files of one folder, as the kernel reports it (inotify): which files were
// opened, and which were written (closed after being changed, or renamed into place, as a safe save
// does). Events are kept by the kernel as they happen, so a test reads them afterwards without
// waiting: whatever ran before the call is in the answer.
class FolderEvents {
public:
    explicit FolderEvents(const QString& folder);
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    bool watching() const { return m_watch >= 0; }
    // Names opened since the last call (or since the watch began), in order, repeats included.
    QStringList opened();
    // How many times `name` was written since the last call.
    int writesOf(const QString& name);

private:
    void drain();

    int m_fd = -1;
    int m_watch = -1;
    QStringList m_opened;
    QStringList m_written;
    QSet<QString> m_changing; // changed and not yet closed
};
