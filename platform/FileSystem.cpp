#include "FileSystem.h"

#include "NaturalOrder.h"
#include "PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <climits>

#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A wildcard pattern, turned into a regular expression once for a whole listing.
class Wildcard {
public:
    // "*" and "*.*" bypass the regular expression, so names without a dot match too. Any other
    // pattern is compiled once with case ignored, so "*.PNG" matches "shot.png".
    explicit Wildcard(const QString& pattern)
        : m_all(pattern == QLatin1String("*.*") || pattern == QLatin1String("*")),
          m_re(m_all ? QString() : QRegularExpression::wildcardToRegularExpression(pattern),
               QRegularExpression::CaseInsensitiveOption) {}
    bool matches(const QString& name) const { return m_all || m_re.match(name).hasMatch(); }

private:
    // When true, m_re is built from an empty pattern and never consulted.
    bool m_all;
    QRegularExpression m_re;
};

#ifdef Q_OS_UNIX
// A name that does not decode cleanly cannot be turned back into the same bytes, so no later step
// could open it. `name` is then its stand-in: each bad sequence shown as U+FFFD.
bool decodeName(const char* raw, QString* name) {
    QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
    *name = decoder(QByteArrayView(raw));
    // Two tests are needed. hasError catches invalid sequences, and the re-encode comparison
    // catches names that decode but come back as other bytes. Under UTF-8, a raw 0xFF byte becomes
    // U+FFFD, which encodes as EF BF BD, so the result is false.
    return !decoder.hasError() && QFile::encodeName(*name) == QByteArray(raw);
}
#endif

// isDir and isFile follow links, so a link gets Link plus its target's bits. A FIFO gets System
// and never Archive.
int attributesOf(const QFileInfo& info) {
    int result = 0;
    if (info.isDir()) result |= FileSystem::Directory;
    if (info.isHidden()) result |= FileSystem::Hidden;
    if (!info.isWritable()) result |= FileSystem::ReadOnly;
    if (!info.isDir() && !info.isFile()) result |= FileSystem::System;
    if (info.isFile()) result |= FileSystem::Archive;
    if (info.isSymLink()) result |= FileSystem::Link;
    return result;
}

} // namespace

QChar FileSystem::separator() {
    return QDir::separator();
}

bool FileSystem::matches(const QString& name, const QString& pattern) {
    return Wildcard(pattern).matches(name);
}

QStringList FileSystem::list(const QString& folder, const QString& pattern, int attributes) {
    QStringList names;
    const Wildcard wildcard(pattern);
#ifdef Q_OS_UNIX
    // An empty folder name means the current directory.
    const QByteArray encodedFolder = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(encodedFolder.constData());
    if (!dir) return names;
    while (const dirent* entry = ::readdir(dir)) {
        QString name;
        const bool decoded = decodeName(entry->d_name, &name);
        // Unless Unnameable is asked for, undecodable names are dropped before any other test.
        if (!decoded && !(attributes & Unnameable)) continue;
        if (name == QLatin1String(".") || name == QLatin1String("..")) continue;
        if (!wildcard.matches(name)) continue;
        // Looked up relative to the open folder: no walk down the whole path for every entry.
        struct stat st {};
        // Flag 0 follows links, so a link to a folder counts as a folder. A broken link, or an
        // entry removed since readdir, fails here and is skipped.
        if (::fstatat(::dirfd(dir), entry->d_name, &st, 0) != 0) continue;
        const bool hidden = name.startsWith(QLatin1Char('.'));
        const bool isDir = S_ISDIR(st.st_mode);
        const bool system = !isDir && !S_ISREG(st.st_mode);
        // Undecodable names survive only as regular files or folders.
        if (!decoded && system) continue;
        if (hidden && !(attributes & Hidden)) continue;
        if (system && !(attributes & System)) continue;
        if (isDir && !(attributes & Directory)) continue;
        // Because folders need Directory to pass the line above, OnlyFolders without Directory
        // yields an empty list.
        if (!isDir && (attributes & OnlyFolders)) continue;
        names << name;
    }
    ::closedir(dir);
#else
    // Files is always included; of the caller's bits, only Hidden, System and Directory reach
    // these filters.
    QDir::Filters filters = QDir::Files | QDir::NoDotAndDotDot;
    if (attributes & Hidden) filters |= QDir::Hidden;
    if (attributes & System) filters |= QDir::System;
    if (attributes & Directory) filters |= QDir::Dirs;
    const QStringList all = QDir(folder).entryList(filters);
    for (const QString& name : all)
        if (wildcard.matches(name)) names << name;
#endif
    // Sorting after either branch makes the order independent of the order the system returns
    // entries in.
    std::sort(names.begin(), names.end(), NaturalOrder::lessThan);
    return names;
}

QStringList FileSystem::listPath(const QString& pathWithPattern, int attributes) {
    // Backslashes are turned into slashes first. "folder/x.png" becomes list("folder", "x.png"),
    // "/x" lists "/", and a bare "x.png" lists ".".
    const QString native = QDir::fromNativeSeparators(pathWithPattern);
    const qsizetype slash = native.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) return list(QStringLiteral("."), native, attributes);
    const QString folder = slash == 0 ? QStringLiteral("/") : pathWithPattern.left(slash);
    return list(folder, native.mid(slash + 1), attributes);
}

int FileSystem::attributes(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) throw PlatformError(PlatformError::FileNotFound, path);
    return attributesOf(info);
}

std::optional<int> FileSystem::attributesIfPresent(const QString& path) noexcept {
    // A join asks this of every working file: a missing one is an answer, not an exception.
    try {
        const QFileInfo info(path);
        if (!info.exists()) return std::nullopt;
        return attributesOf(info);
    } catch (...) {
        return std::nullopt;
    }
}

bool FileSystem::nonFolderPresent(const QString& path) noexcept {
#ifdef Q_OS_UNIX
    struct stat st {};
    // An empty path answers false without a system call. stat follows links, so a broken link
    // answers false.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0 && !S_ISDIR(st.st_mode);
#else
    const std::optional<int> found = attributesIfPresent(path);
    return found && !(*found & Directory);
#endif
}

QString FileSystem::realPath(const QString& path) {
    return QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath());
}

QDateTime FileSystem::modificationTime(const QString& path) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (path.isEmpty()) throw PlatformError(PlatformError::FileNotFound, path);
    // stat runs first so that the system's own reason, such as a refused parent folder, reaches
    // the error instead of a plain FileNotFound.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) throw PlatformError::fromErrno(errno, path);
#endif
    const QFileInfo info(path);
    if (!info.exists()) throw PlatformError(PlatformError::FileNotFound, path);
    return info.lastModified();
}

bool FileSystem::isStandIn(const QString& path) {
#ifdef Q_OS_UNIX
    if (!path.contains(QChar::ReplacementCharacter)) return false;
    const QFileInfo info(path);
    DIR* dir = ::opendir(QFile::encodeName(info.path()).constData());
    if (!dir) return false;
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        QString name;
        // A match must both fail decodeName and decode to the same text. A file genuinely named
        // with U+FFFD decodes cleanly, so it is not counted.
        if (decodeName(entry->d_name, &name) || name != info.fileName()) continue;
        found = true;
        break;
    }
    ::closedir(dir);
    return found;
#else
    Q_UNUSED(path);
    return false;
#endif
}

QString FileSystem::undecodableName(const QString& path) {
    return path + QStringLiteral(": ") +
           QCoreApplication::translate("FileSystem", "its name is not valid UTF-8 text");
}

bool FileSystem::tooLong(const QString& path) {
#ifdef Q_OS_UNIX
    // PATH_MAX counts the terminating NUL, so a path exactly PATH_MAX bytes long is already too
    // long.
    return QFile::encodeName(path).size() >= PATH_MAX;
#else
    Q_UNUSED(path);
    return false;
#endif
}

void FileSystem::checkReadableFile(const QString& path) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (path.isEmpty() || ::stat(name.constData(), &st) != 0) {
        // isStandIn makes system calls of its own that can overwrite errno.
        const int error = errno; // before the look for a stand-in
        if (isStandIn(path)) throw PlatformError(PlatformError::BadFileName, undecodableName(path));
        throw path.isEmpty() ? PlatformError(PlatformError::FileNotFound, path)
                             : PlatformError::fromErrno(error, path);
    }
    // access tests against the real user id. Requiring S_ISREG refuses pipes and devices without
    // ever opening them.
    if (!S_ISREG(st.st_mode) || ::access(name.constData(), R_OK) != 0)
        throw PlatformError(PlatformError::PermissionDenied, path);
    // A file really named with U+FFFD beside one whose bad name reads the same: which is meant cannot
    // be told, and taking the wrong one would look right.
    if (isStandIn(path))
        throw PlatformError(
            PlatformError::BadFileName,
            path + QStringLiteral(": ") +
                QCoreApplication::translate(
                    "FileSystem", "another file here reads the same, its name not valid UTF-8 text"));
#else
    const QFileInfo info(path);
    if (!info.exists()) throw PlatformError(PlatformError::FileNotFound, path);
    if (!info.isFile() || !info.isReadable()) throw PlatformError(PlatformError::PermissionDenied, path);
#endif
}

void FileSystem::spendFile(const QString& path) {
#ifdef Q_OS_UNIX
    // ENOENT means nothing is there, which the caller does not treat as a failure.
    if (::truncate(QFile::encodeName(path).constData(), 1) != 0 && errno != ENOENT)
        throw PlatformError::fromErrno(errno, path);
#else
    QFile file(path);
    if (file.exists() && !file.resize(1)) throw PlatformError(PlatformError::PermissionDenied, path);
#endif
}

void FileSystem::removeFile(const QString& path) {
#ifdef Q_OS_UNIX
    // One call to the system: its answer tells a missing file from a refusal. A join removes two
    // working files for every picture.
    if (path.isEmpty()) throw PlatformError(PlatformError::FileNotFound, path);
    if (::unlink(QFile::encodeName(path).constData()) == 0) return;
    // ENOTDIR arises when a part of the path is a file, so it too means nothing to remove.
    if (errno == ENOENT || errno == ENOTDIR) throw PlatformError(PlatformError::FileNotFound, path);
    throw PlatformError(PlatformError::PermissionDenied, path);
#else
    QFile file(path);
    if (!file.exists()) throw PlatformError(PlatformError::FileNotFound, path);
    if (!file.remove()) throw PlatformError(PlatformError::PermissionDenied, path);
#endif
}

void FileSystem::moveFile(const QString& source, const QString& destination) {
    if (!QFileInfo::exists(source)) throw PlatformError(PlatformError::FileNotFound, source);
    // Across file systems rename fails (EXDEV) and is reported against the destination.
    if (::rename(QFile::encodeName(source).constData(), QFile::encodeName(destination).constData()) != 0)
        throw PlatformError(PlatformError::PathFileAccessError, destination);
}

QString FileSystem::createUniqueFolder(const QString& parent, const QString& prefix) {
    const QByteArray templ = QFile::encodeName(parent + separator() + prefix + QStringLiteral("XXXXXX"));
    // mkdtemp rewrites the six trailing X's in place, so it needs a writable buffer that keeps the
    // terminating NUL.
    std::vector<char> name(templ.constData(), templ.constData() + templ.size() + 1);
    if (!::mkdtemp(name.data())) {
        // The cause is worked out after the failure: a missing parent gives PathNotFound, and any
        // other failure gives PermissionDenied.
        if (!QFileInfo(parent).isDir()) throw PlatformError(PlatformError::PathNotFound, parent);
        throw PlatformError(PlatformError::PermissionDenied, parent);
    }
    return QFile::decodeName(name.data());
}

void FileSystem::removeFolder(const QString& path) {
    // rmdir refuses a folder that is not empty.
    if (::rmdir(QFile::encodeName(path).constData()) != 0)
        throw PlatformError(PlatformError::numberForErrno(errno, PlatformError::PathNotFound,
                                                          PlatformError::PathFileAccessError),
                            path);
}

QByteArray FileSystem::readBytes(const QString& path, qint64 limit) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (!QFileInfo::exists(path)) throw PlatformError(PlatformError::FileNotFound, path);
        throw PlatformError(PlatformError::PermissionDenied, path);
    }
    // The size check refuses early without reading. Reading limit + 1 bytes then catches files
    // whose size understated their content: with a limit of 100, 101 bytes read means too large.
    if (file.size() > limit)
        throw PlatformError(PlatformError::InvalidCall, QStringLiteral("larger than %1 bytes").arg(limit));
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) throw PlatformError(PlatformError::PathFileAccessError, path);
    if (bytes.size() > limit)
        throw PlatformError(PlatformError::InvalidCall, QStringLiteral("larger than %1 bytes").arg(limit));
    return bytes;
}

int FileSystem::probeWriting(const QString& folder, const QString& name) {
    const QByteArray path = QFile::encodeName(folder + separator() + name);
    // O_EXCL never touches an existing file of that name; it answers EEXIST instead. The file is
    // removed right after.
    const int fd = ::open(path.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    ::close(fd);
    ::unlink(path.constData());
    return 0;
}

void FileSystem::createFolders(const QString& path) {
    if (QFileInfo(path).isDir()) return;
    if (QDir().mkpath(path)) return;
    // Which part of the way is missing or closed decides the error.
    QString above = QFileInfo(path).absolutePath();
    // Climbs to the nearest part of the path that exists, stopping at the root, whose parent is
    // itself. For /a/b/c where /a/b is a file, the climb stops at /a/b, which is not a folder, so
    // the answer is PathNotFound; an existing folder that refused mkpath gives PermissionDenied.
    while (!QFileInfo::exists(above) && above != QFileInfo(above).absolutePath())
        above = QFileInfo(above).absolutePath();
    if (!QFileInfo(above).isDir()) throw PlatformError(PlatformError::PathNotFound, path);
    throw PlatformError(PlatformError::PermissionDenied, path);
}
