/*
 * Answers where the program and the user keep their folders: the executable's folder (which a
 * caller can override), the desktop, the Pictures folder, the first existing folder of a list, a
 * temporary folder and the platform's program suffix. Most answers come with native separators.
 * TEMP and the override are returned exactly as set. On Unix the temporary folder belongs to this
 * user alone: it is made with mode 0700, then checked and tightened through a descriptor opened on
 * the folder itself.
 */
#include "Environment.h"

#include "PlatformError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {
// Process-wide and empty by default; while it is empty, programFolder falls back to the
// executable's folder. A value that is set is returned without any separator conversion.
QString programFolderOverride;

QString privateTempFolder() {
#ifdef Q_OS_UNIX
    // The effective user id makes the name per user: uid 1000 under a temp path of /tmp gives
    // /tmp/corvalith-1000.
    const QString folder = QDir::tempPath() + QStringLiteral("/corvalith-") + QString::number(::geteuid());
    const QByteArray encoded = QFile::encodeName(folder);
    // EEXIST is accepted because an entry already at that name is vetted by the steps below. Any
    // other errno picks between PathNotFound and PermissionDenied through numberForErrno.
    if (::mkdir(encoded.constData(), 0700) != 0 && errno != EEXIST)
        throw PlatformError(PlatformError::numberForErrno(errno, PlatformError::PathNotFound,
                                                          PlatformError::PermissionDenied),
                            folder);
    // Opened without following links, so what is checked is what is used.
    const int fd = ::open(encoded.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // O_DIRECTORY and O_NOFOLLOW make the open fail on a symbolic link or a non-folder at that
    // name.
    if (fd < 0) throw PlatformError(PlatformError::PermissionDenied, folder);
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid();
    // Group or other bits are stripped. A mode of 0755 gives 0755 & 077 = 055, so fchmod sets
    // 0700. A folder already at 0700 is left alone.
    const bool closed = ours && ((st.st_mode & 077) == 0 || ::fchmod(fd, 0700) == 0);
    ::close(fd);
    // The descriptor is closed above before this throw, so it is released on both outcomes.
    if (!closed) throw PlatformError(PlatformError::PermissionDenied, folder);
    return QDir::toNativeSeparators(folder);
#else
    // Elsewhere one shared folder is used; mkpath also succeeds when it already exists.
    const QString folder = QDir::tempPath() + QStringLiteral("/Corvalith");
    if (!QDir().mkpath(folder)) throw PlatformError(PlatformError::PathNotFound, folder);
    return QDir::toNativeSeparators(folder);
#endif
}
} // namespace

QString Environment::programFolder() {
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void Environment::setProgramFolder(const QString& folder) {
    programFolderOverride = folder;
}

QString Environment::desktopFolder() {
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // When the system knows no desktop location, the home folder stands in.
    if (desktop.isEmpty()) desktop = QDir::homePath();
    return QDir::toNativeSeparators(desktop);
}

QString Environment::picturesFolder() {
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}

QString Environment::firstFolderOrHome(const QStringList& candidates) {
    for (const QString& folder : candidates)
        if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
    // A matching candidate is returned as given; only the home fallback is converted to native
    // separators.
    return QDir::toNativeSeparators(QDir::homePath());
}

QString Environment::tempFolder() {
    // TEMP is not checked for existence or ownership.
    const QString temp = qEnvironmentVariable("TEMP");
    if (!temp.isEmpty()) return temp;
    return privateTempFolder();
}

QString Environment::executableSuffix() {
#ifdef Q_OS_WIN
    return QStringLiteral(".exe");
#else
    return QString();
#endif
}
