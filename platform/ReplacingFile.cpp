/*
 * Writes a file under a random hidden name beside the target and renames it over the target only
 * on commit. The destructor removes the hidden file if commit never ran. The constructor creates
 * that file exclusively and sets its permissions. Writes are gathered in a 1 MiB buffer until
 * flush, and every failure is thrown through `fromErrno` with `PathNotFound` for a missing entry.
 */
#include "ReplacingFile.h"

#include "FileDescriptor.h"
#include "PlatformError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ReplacingFile::ReplacingFile(const QString& path, Access access) : m_path(path) {
    // Created with the usual permissions, or with those of the file it replaces, as a newly
    // written file would have; a staged program is its owner's alone, whatever was there before.
    struct stat earlier {};
    const bool replaces =
        ::stat(QFile::encodeName(path).constData(), &earlier) == 0 && S_ISREG(earlier.st_mode);
    // `S_IRWXU` gives mode 0700, and the line below applies it even when no earlier file existed.
    if (access == Access::OwnerProgram) earlier.st_mode = S_IRWXU;
    // A name collision (`EEXIST`) retries with a new name. Any other error stops at once, and
    // after 100 collisions `m_fd` stays -1.
    for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
        m_temp = hiddenNameBeside(path);
        // `O_NOFOLLOW` makes a symbolic link at the name fail rather than be followed. The 0666 is
        // reduced by the umask.
        m_fd = ::open(m_temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_fd < 0 && errno != EEXIST) break;
    }
    if (m_fd < 0) throw PlatformError::fromErrno(errno, path, PlatformError::PathNotFound);
    const bool setMode = replaces || access == Access::OwnerProgram;
    // The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits
    // of `st_mode`.
    if (setMode && ::fchmod(m_fd, earlier.st_mode & 07777) != 0) fail(errno);
    m_buffer.reserve(kBufferBytes);
}

ReplacingFile::~ReplacingFile() {
    if (m_fd >= 0) ::close(m_fd);
    if (!m_committed) ::unlink(m_temp.constData());
}

void ReplacingFile::writeWhole(const QString& path, const QByteArray& bytes, Access access) {
    ReplacingFile file(path, access);
    file.write(reinterpret_cast<const uchar*>(bytes.constData()), size_t(bytes.size()));
    file.commit();
}

QByteArray ReplacingFile::hiddenNameBeside(const QString& path) {
    const QFileInfo info(path);
    return QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QLatin1Char('.') +
                             QString::number(QRandomGenerator::global()->generate(), 36));
}

void ReplacingFile::putInPlace(const QByteArray& temp, const QString& path) {
    if (::rename(temp.constData(), QFile::encodeName(path).constData()) == 0) return;
    // `errno` is saved before `unlink`, which may overwrite it.
    const int error = errno;
    ::unlink(temp.constData());
    throw PlatformError::fromErrno(error, path, PlatformError::PathNotFound);
}

void ReplacingFile::write(const uchar* data, size_t length) {
    // For example, with 900 KiB buffered, a 200 KiB write flushes the buffer first and then fills
    // it again. A write of 1 MiB or more is flushed past and written out directly.
    if (m_buffer.size() + length > kBufferBytes) flush();
    if (length >= kBufferBytes) return writeOut(data, length);
    m_buffer.insert(m_buffer.end(), data, data + length);
}

void ReplacingFile::commit() {
    flush();
    putInPlace(m_temp, m_path);
    m_committed = true;
    // `m_fd` is cleared before the close, so the destructor never closes it a second time, even
    // when this close fails.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) fail(errno);
}

void ReplacingFile::flush() {
    writeOut(m_buffer.data(), m_buffer.size());
    m_buffer.clear();
}

void ReplacingFile::writeOut(const uchar* data, size_t length) {
    if (!FileDescriptor::writeAll(m_fd, data, length)) fail(errno);
}

void ReplacingFile::fail(int error) const {
    throw PlatformError::fromErrno(error, m_path, PlatformError::PathNotFound);
}
