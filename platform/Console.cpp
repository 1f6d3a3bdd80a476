#include "platform/Console.h"

#include "platform/PlatformError.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {
qsizetype progressShown = 0; // characters of the progress line on the terminal, 0 when none

#ifdef Q_OS_UNIX
int errorStream = STDERR_FILENO; // where our own error lines go: the real standard error
int collected = -1;              // the file that holds what started programs write to standard error
off_t collectedRead = 0;

void write(FILE* stream, const QByteArray& bytes) {
    std::fflush(stream);
    const int fd = stream == stderr ? errorStream : ::fileno(stream);
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += n;
    }
}
#else
void write(FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
    std::fflush(stream);
}
#endif
} // namespace

void Console::printOut(const QString& line) {
    write(stdout, QFile::encodeName(line) + '\n');
}

void Console::printError(const QString& line) {
    endProgress();
    write(stderr, QFile::encodeName(line) + '\n');
}

bool Console::errorIsTerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(errorStream) == 1;
#else
    return false;
#endif
}

void Console::showProgress(const QString& text) {
    QByteArray line = '\r' + text.toLocal8Bit();
    const qsizetype shown = text.size();
    // Blanks over what a longer line before left standing.
    if (progressShown > shown) line += QByteArray(progressShown - shown, ' ') + '\r' + text.toLocal8Bit();
    write(stderr, line);
    progressShown = shown;
}

void Console::endProgress() {
    if (progressShown == 0) return;
    write(stderr, '\r' + QByteArray(progressShown, ' ') + '\r');
    progressShown = 0;
}

void Console::beginCollectingChildErrors(const QString& file) {
#ifdef Q_OS_UNIX
    if (collected >= 0) return;
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) throw PlatformError(PlatformError::PathFileAccessError, file);
    std::fflush(stderr);
    errorStream = ::fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    if (errorStream < 0 || ::dup2(fd, STDERR_FILENO) < 0) {
        if (errorStream >= 0) ::close(errorStream);
        errorStream = STDERR_FILENO;
        ::close(fd);
        throw PlatformError(PlatformError::PathFileAccessError, file);
    }
    collected = fd;
    collectedRead = 0;
#else
    Q_UNUSED(file);
#endif
}

QStringList Console::takeChildErrors() {
    QStringList lines;
#ifdef Q_OS_UNIX
    if (collected < 0) return lines;
    QByteArray text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::pread(collected, buffer, sizeof buffer, collectedRead);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, n);
        collectedRead += n;
    }
    for (const QByteArray& line : text.split('\n'))
        if (!line.trimmed().isEmpty()) lines << QString::fromLocal8Bit(line).trimmed();
#endif
    return lines;
}

void Console::endCollectingChildErrors() {
#ifdef Q_OS_UNIX
    if (collected < 0) return;
    std::fflush(stderr);
    ::dup2(errorStream, STDERR_FILENO);
    ::close(errorStream);
    ::close(collected);
    errorStream = STDERR_FILENO;
    collected = -1;
#endif
}

QStringList Console::readLines(const QString& path) {
    QFile file(path == QLatin1String("-") ? QString() : path);
    const bool opened =
        path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        if (QFileInfo(path).isDir())
            throw PlatformError(PlatformError::PathFileAccessError, path + QStringLiteral(" is a folder"));
        throw PlatformError(file.exists() ? PlatformError::PermissionDenied : PlatformError::FileNotFound,
                            path);
    }
    QStringList lines;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        if (line.isEmpty() && file.error() != QFileDevice::NoError) break;
        if (line.endsWith('\n')) line.chop(1);
        if (line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty()) lines << QFile::decodeName(line);
    }
    if (file.error() != QFileDevice::NoError) throw PlatformError(PlatformError::PathFileAccessError, path);
    return lines;
}
