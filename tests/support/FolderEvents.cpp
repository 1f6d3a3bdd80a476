/*
 * Watches one folder with inotify in non-blocking mode. Each query first drains every queued
 * kernel event into the lists of opened and written names, then hands back and clears the list it
 * asks for.
 */
#include "FolderEvents.h"

#include <QFile>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <utility>

FolderEvents::FolderEvents(const QString& folder) {
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    // If inotify_init1 fails, m_fd and m_watch stay -1 and watching() is false; drain's read on -1
    // then fails and returns at once.
    if (m_fd >= 0)
        m_watch = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                    IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO);
}

FolderEvents::~FolderEvents() {
    if (m_fd >= 0) close(m_fd);
}

void FolderEvents::drain() {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t length = read(m_fd, buffer, sizeof buffer);
        // The descriptor is non-blocking, so 0 or -1 (EAGAIN) means the queue is empty.
        if (length <= 0) return;
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer + at, sizeof event);
            // The name follows the header, NUL-padded within event.len bytes; len is 0 for events
            // on the folder itself.
            const QString name = event.len ? QFile::decodeName(buffer + at + sizeof event) : QString();
            if (event.mask & IN_OPEN) m_opened << name;
            if (event.mask & IN_MODIFY) m_changing.insert(name);
            // Opened for writing and closed unchanged (as a settings lock does) is no write.
            if ((event.mask & IN_CLOSE_WRITE && m_changing.remove(name)) || event.mask & IN_MOVED_TO)
                m_written << name;
            // Records vary in length: the header plus len bytes of name.
            at += ssize_t(sizeof event) + event.len;
        }
    }
}

QStringList FolderEvents::opened() {
    drain();
    return std::exchange(m_opened, {});
}

int FolderEvents::writesOf(const QString& name) {
    drain();
    const int count = int(m_written.count(name));
    // Every recorded name is cleared, so this call also discards the counts of other names.
    m_written.clear();
    return count;
}
