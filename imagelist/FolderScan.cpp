#include "imagelist/FolderScan.h"

#include "imagelist/FolderTools.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"

#include <QSet>

#include <algorithm>

namespace {
// The folders a scan has entered, by where they really are, and the trees it was started on.
struct Entered {
    QSet<QString> folders;
    QStringList trees; // real paths, each ending in a separator

    static QString where(const QString& folder) {
        const QString real = FileSystem::realPath(folder);
        return real.isEmpty() ? folder : real;
    }
    void start(const QString& folder) {
        const QString real = where(folder);
        folders.insert(real);
        trees << (real.endsWith(FileSystem::separator()) ? real : real + FileSystem::separator());
    }
    // A folder is entered once. A link into a scanned tree is not followed at all, so that the
    // folder it names is reached under its own path; a link leading out of the trees is followed.
    bool enter(const QString& path, bool isLink) {
        const QString real = where(path);
        if (folders.contains(real)) return false;
        if (isLink && std::any_of(trees.begin(), trees.end(),
                                  [&](const QString& tree) { return real.startsWith(tree); }))
            return false;
        folders.insert(real);
        return true;
    }
};

// A folder whose name is not valid in the file system's encoding, or whose path is longer than the
// system takes: it cannot be listed, so a walk hands it on as it is, for the join to say why.
bool cannotBeEntered(const QString& folder) {
    return FileSystem::isStandIn(folder) || FileSystem::tooLong(folder);
}

// One level: the subfolders of every entry of `folders`, then (recursively) theirs, appended at
// the end. False when `carryOn` stopped the scan.
bool collectLevel(QStringList& folders, bool recursive, Entered& entered,
                  const std::function<bool()>& carryOn) {
    const auto turn = [&] {
        EventLoop::DoEvents();
        return !carryOn || carryOn();
    };
    QStringList found;
    for (const QString& folder : std::as_const(folders)) {
        const QStringList names =
            FileSystem::list(folder, QStringLiteral("*"),
                             FileSystem::Directory | FileSystem::OnlyFolders | FileSystem::Unnameable);
        for (const QString& name : names) {
            if (!turn()) return false;
            const QString path = folder + name;
            if (cannotBeEntered(path)) { // the walk names it instead
                found << path + FileSystem::separator();
                continue;
            }
            const int attributes = FileSystem::attributes(path);
            if (!(attributes & FileSystem::Directory)) continue;
            if (!entered.enter(path, attributes & FileSystem::Link)) continue;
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

// Any folder, hidden ones included: a folder named on the command line was chosen on purpose.
bool isFolder(const QString& path) {
    const std::optional<int> attributes = FileSystem::attributesIfPresent(path);
    return attributes && (*attributes & FileSystem::Directory);
}
} // namespace

void FolderScan::CollectSubfolders(QStringList& folders, bool recursive,
                                   const std::function<bool()>& carryOn) {
    Entered entered;
    for (const QString& folder : std::as_const(folders))
        entered.start(folder);
    QStringList collected = folders;
    if (collectLevel(collected, recursive, entered, carryOn)) folders = collected;
}

QStringList FolderScan::ListFolderFiles(const QString& folder, const QString& pattern) {
    QString path = folder;
    if (!path.endsWith(FileSystem::separator())) path += FileSystem::separator();
    return FileSystem::list(path, pattern,
                            FileSystem::Normal | FileSystem::ReadOnly | FileSystem::Archive |
                                FileSystem::Hidden | FileSystem::System | FileSystem::Unnameable);
}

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
    run(Stage::Subfolders, [&] { CollectSubfolders(folders, true, options.carryOn); });
    for (const QString& entry : std::as_const(folders)) {
        if (!carryOn()) return false;
        const QString scanned = entry.chopped(1);
        if (cannotBeEntered(scanned)) {
            const qsizetype cut = scanned.lastIndexOf(FileSystem::separator());
            found(scanned.left(cut), scanned.mid(cut + 1));
            continue;
        }
        QStringList names;
        run(Stage::Listing, [&] { names = ListFolderFiles(scanned, options.pattern); });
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
