#include "SlowFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SlowFile::SlowFile(const QString& path) : m_path(path) {
    m_made = mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

void SlowFile::release() const {
    // Opening for writing without waiting succeeds only while a reader waits; closing at once gives
    // that reader an empty file.
    const int fd = ::open(QFile::encodeName(m_path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
}
