#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Folder tools shared by the adding commands, the samples and the output-folder choice.
class FolderTools {
public:
    // Shows the folder picker; returns the chosen folder's path, or empty when cancelled.
    static QString BrowseForFolder(QWidget* owner, const QString& prompt);

    // Appends to `folders` (each ending in a separator) the subfolders of all its entries, each
    // also ending in a separator: the direct subfolders of every entry in order, then at every
    // deeper level when `recursive`. Hidden and system folders are not entered. Every real folder is
    // entered once: a symbolic link into a scanned tree is not followed (its folder is reached under
    // its own path), a link leading elsewhere is, and a link back to a folder already entered is
    // not, so a tree that links to its parent still ends. Pending window events are handled between
    // entries; when `carryOn` is given and answers false after such a turn, the scan stops and
    // leaves `folders` as it was.
    static void CollectSubfolders(QStringList& folders, bool recursive,
                                  const std::function<bool()>& carryOn = {});

    // Names (not paths) of the files in `folder` that match `pattern`, hidden and system files
    // included, folders excluded, in listing order. `folder` may end in a separator or not.
    static QStringList ListFolderFiles(const QString& folder, const QString& pattern);

    // folder + separator + name, without a doubled separator after a root folder.
    static QString CombineFolderAndName(const QString& folder, const QString& name);
};
