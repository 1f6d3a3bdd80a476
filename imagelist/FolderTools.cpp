#include "FolderTools.h"

#include "../platform/Dialogs.h"
#include "../platform/EventLoop.h"
#include "../platform/FileSystem.h"
#include "../platform/Services.h"

#include <QFileInfo>
#include <QSet>

namespace {
// Where a folder really is, so that a folder reached again through a link is recognised.
QString identity(const QString& folder) {
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
}

// One level: the subfolders of every entry of `folders`, then (recursively) theirs, appended at
// the end. False when `carryOn` stopped the scan.
bool collectLevel(QStringList& folders, bool recursive, QSet<QString>& entered,
                  const std::function<bool()>& carryOn) {
    const auto turn = [&] {
        EventLoop::DoEvents();
        return !carryOn || carryOn();
    };
    QStringList found;
    for (const QString& folder : std::as_const(folders)) {
        const QStringList names = FileSystem::list(folder, QStringLiteral("*"), FileSystem::Directory);
        for (const QString& name : names) {
            if (!turn()) return false;
            const QString path = folder + name;
            if (!(FileSystem::attributes(path) & FileSystem::Directory)) continue;
            const QString where = identity(path);
            if (entered.contains(where)) continue;
            entered.insert(where);
            found << path + FileSystem::separator();
        }
    }
    if (!found.isEmpty() && recursive && !collectLevel(found, true, entered, carryOn)) return false;
    for (const QString& folder : std::as_const(found)) {
        folders << folder;
        if (!turn()) return false;
    }
    return true;
}
} // namespace

QString FolderTools::BrowseForFolder(QWidget* owner, const QString& prompt) {
    return Services::dialogs().browseForFolder(owner, prompt);
}

void FolderTools::CollectSubfolders(QStringList& folders, bool recursive,
                                    const std::function<bool()>& carryOn) {
    QSet<QString> entered;
    for (const QString& folder : std::as_const(folders))
        entered.insert(identity(folder));
    QStringList collected = folders;
    if (collectLevel(collected, recursive, entered, carryOn)) folders = collected;
}

QStringList FolderTools::ListFolderFiles(const QString& folder, const QString& pattern) {
    QString path = folder;
    if (!path.endsWith(FileSystem::separator())) path += FileSystem::separator();
    return FileSystem::list(path, pattern,
                            FileSystem::Normal | FileSystem::ReadOnly | FileSystem::Archive |
                                FileSystem::Hidden | FileSystem::System);
}

QString FolderTools::CombineFolderAndName(const QString& folder, const QString& name) {
    QString path = folder + FileSystem::separator() + name;
#ifdef Q_OS_WIN
    path.replace(QStringLiteral(":\\\\"), QStringLiteral(":\\"));
#else
    // The root folder already ends in the separator.
    if (path.startsWith(QStringLiteral("//"))) path.remove(0, 1);
#endif
    return path;
}
