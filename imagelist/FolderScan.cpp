#include "imagelist/FolderScan.h"

#include "imagelist/FolderTools.h"
#include "platform/FileSystem.h"

namespace {
// Any folder, hidden ones included: a folder named on the command line was chosen on purpose.
bool isFolder(const QString& path) {
    const std::optional<int> attributes = FileSystem::attributesIfPresent(path);
    return attributes && (*attributes & FileSystem::Directory);
}
} // namespace

QStringList FolderScan::PngFiles(const QString& folder) {
    QString top = folder;
    while (top.size() > 1 && top.endsWith(FileSystem::separator()))
        top.chop(1);
    QStringList folders{top == FileSystem::separator() ? top : top + FileSystem::separator()};
    FolderTools::CollectSubfolders(folders, true);
    QStringList files;
    for (const QString& entry : std::as_const(folders)) {
        const QString scanned = entry.size() > 1 ? entry.chopped(1) : entry;
        for (const QString& name : FolderTools::ListFolderFiles(scanned, QStringLiteral("*.png"))) {
            if (name.startsWith(QLatin1Char('~'))) continue;
            files << FolderTools::CombineFolderAndName(scanned, name);
        }
    }
    return files;
}

QStringList FolderScan::Expand(const QStringList& paths) {
    QStringList expanded;
    for (const QString& path : paths) {
        if (isFolder(path))
            expanded << PngFiles(path);
        else
            expanded << path;
    }
    return expanded;
}
