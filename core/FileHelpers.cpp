/*
 * Answers whether something is at a path through FileSystem's queries, reducing each answer to a
 * bool.
 */
#include "FileHelpers.h"

#include "platform/FileSystem.h"

bool FileHelpers::FileExists(const QString& path) {
    return FileSystem::attributesIfPresent(path).has_value();
}

bool FileHelpers::FileThere(const QString& path) {
    return FileSystem::nonFolderPresent(path);
}

bool FileHelpers::OrdinaryFileThere(const QString& path) {
    const std::optional<int> attributes = FileSystem::attributesIfPresent(path);
    // An entry flagged Directory, Hidden or System counts as absent.
    return attributes && !(*attributes & (FileSystem::Directory | FileSystem::Hidden | FileSystem::System));
}
