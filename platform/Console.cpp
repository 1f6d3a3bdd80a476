/*
 * Writes to the standard streams with a flush after each line. One file-wide counter remembers how
 * many characters of a progress line stand on standard error, so that the next error line or
 * progress line can blank them first. It also reads lists of names from a file or from standard
 * input.
 */
#include "platform/Console.h"

#include "platform/FileDescriptor.h"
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
// Flushes the stdio buffer first, so that text printed through it earlier does not land after
// these bytes, which go straight to the descriptor.
bool write(FILE* stream, const QByteArray& bytes) {
    std::fflush(stream);
    return FileDescriptor::writeAll(::fileno(stream), bytes.constData(), size_t(bytes.size()));
}
#else
bool write(FILE* stream, const QByteArray& bytes) {
    const bool written =
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream) == size_t(bytes.size());
    return std::fflush(stream) == 0 && written;
}
#endif
} // namespace

bool Console::printOut(const QString& line) {
    return write(stdout, QFile::encodeName(line) + '\n');
}

void Console::printError(const QString& line) {
    endProgress();
    write(stderr, QFile::encodeName(line) + '\n');
}

bool Console::errorIsTerminal() {
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

void Console::showProgress(const QString& text) {
    QByteArray line = '\r' + text.toLocal8Bit();
    // After a 12-character line, showing a 9-character one writes the 9, then three blanks, then a
    // return and the 9 again.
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

QStringList Console::readLines(const QString& path) {
    // For "-" the file gets no name and instead wraps the standard input that is already open.
    QFile file(path == QLatin1String("-") ? QString() : path);
    const bool opened =
        path == QLatin1String("-") ? file.open(stdin, QIODevice::ReadOnly) : file.open(QIODevice::ReadOnly);
    if (!opened) {
        if (QFileInfo(path).isDir())
            throw PlatformError(PlatformError::PathFileAccessError, path + QStringLiteral(" is a folder"));
        throw PlatformError(file.exists() ? PlatformError::PermissionDenied : PlatformError::FileNotFound,
                            path);
    }
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError) throw PlatformError(PlatformError::PathFileAccessError, path);
    // A list with a NUL in it ends each name with one (find -print0): names may hold line breaks then.
    const bool nulEnded = all.contains('\0');
    QStringList lines;
    for (QByteArray line : all.split(nulEnded ? '\0' : '\n')) {
        // This happens only in newline-ended lists: a line ending in CR LF loses the CR.
        if (!nulEnded && line.endsWith('\r')) line.chop(1);
        if (!line.isEmpty()) lines << QFile::decodeName(line);
    }
    return lines;
}
