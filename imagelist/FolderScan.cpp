#include "imagelist/FolderScan.h"

#include "imagelist/FolderTools.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"

namespace {
// Any folder, hidden ones included: a folder named on the command line was chosen on purpose.
bool isFolder(const QString& path) {
    const std::optional<int> attributes = FileSystem::attributesIfPresent(path);
    return attributes && (*attributes & FileSystem::Directory);
}
} // namespace

bool FolderScan::Walk(const QString& folder, const WalkOptions& options,
                      const std::function<void(const QString& folder, const QString& name)>& found) {
    const auto run = [&](Stage stage, const std::function<void()>& body) {
        if (options.runStage)
            options.runStage(stage, body);
        else
            body();
    };
    const auto carryOn = [&] { return !options.carryOn || options.carryOn(); };
    QStringList folders{folder + FileSystem::separator()};
    run(Stage::Subfolders, [&] { FolderTools::CollectSubfolders(folders, true, options.carryOn); });
    for (const QString& entry : std::as_const(folders)) {
        if (!carryOn()) return false;
        const QString scanned = entry.chopped(1);
        QStringList names;
        run(Stage::Listing, [&] { names = FolderTools::ListFolderFiles(scanned, options.pattern); });
        for (const QString& name : std::as_const(names)) {
            if (name.startsWith(QLatin1Char('~'))) continue;
            found(scanned, name);
            if (!options.carryOn) continue;
            EventLoop::DoEvents();
            if (!options.carryOn()) return false;
        }
    }
    return true;
}

QStringList FolderScan::PngFiles(const QString& folder) {
    QString top = folder;
    while (top.size() > 1 && top.endsWith(FileSystem::separator()))
        top.chop(1);
    QStringList files;
    Walk(top, {}, [&](const QString& scanned, const QString& name) {
        files << FolderTools::CombineFolderAndName(scanned, name);
    });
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
