#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The one walk over folders: every way of adding a whole folder takes it ("Add All PNG File(s) In
// Folder", a drop or paste of a folder, a folder named on the command line, the samples), and the
// command line's paths become rows of the image list through it. A folder's entries are read only
// by FileSystem::list, in its one name order.
class FolderScan {
public:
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
    // included, folders excluded, in listing order. `folder` may end in a separator or not. A file
    // whose name is not valid in the file system's encoding is listed under its stand-in
    // (FileSystem::Unnameable), so that the join names it instead of leaving it out unseen.
    static QStringList ListFolderFiles(const QString& folder, const QString& pattern);

    // The parts of a walk that may fail, each run through WalkOptions::runStage.
    enum class Stage { Subfolders, Listing };

    struct WalkOptions {
        // The names taken in every folder, matched by the platform's listing (letter case ignored).
        QString pattern = QStringLiteral("*.png");
        // Runs one stage of the walk; by default as it is, so that a failure reaches the caller. A
        // stage that fails under a runner that goes on leaves the walk as it was: without the
        // subfolders, or without that folder's files.
        std::function<void(Stage, const std::function<void()>& body)> runStage;
        // When given, the window has a turn after every file handed on and the walk stops when this
        // answers false; it is also asked before every folder and while the subfolders are gathered.
        std::function<bool()> carryOn;
    };

    // Walks `folder` (a path without a final separator, or the root folder) and every subfolder
    // CollectSubfolders finds, level by level: in each folder, the files that
    // ListFolderFiles gives for the pattern, in listing order, names starting with "~"
    // left out, are handed to `found` with the folder's path. A subfolder whose name is not valid in
    // the file system's encoding cannot be entered; it is handed on itself, under its stand-in, so
    // that the join names it. False when carryOn stopped the walk.
    static bool Walk(const QString& folder, const WalkOptions& options,
                     const std::function<void(const QString& folder, const QString& name)>& found);

    // Every *.png of `folder` and of its subfolders, level by level, names starting with "~" left out:
    // what "Add All PNG File(s) In Folder" adds when `folder` is chosen.
    static QStringList PngFiles(const QString& folder);

    // `paths` in their order, each folder replaced by its PNG files. A path that is not a folder (a
    // file, or nothing at all) stays as it is: the join reports what cannot be read.
    static QStringList Expand(const QStringList& paths);
};
