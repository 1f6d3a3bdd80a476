#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The one walk over a folder tree that every way of adding a whole folder takes ("Add All PNG
// File(s) In Folder", a drop or paste of a folder, a folder named on the command line), and the
// command line's paths as rows of the image list.
class FolderScan {
public:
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
    // FolderTools::CollectSubfolders finds, level by level: in each folder, the files that
    // FolderTools::ListFolderFiles gives for the pattern, in listing order, names starting with "~"
    // left out, are handed to `found` with the folder's path. False when carryOn stopped the walk.
    static bool Walk(const QString& folder, const WalkOptions& options,
                     const std::function<void(const QString& folder, const QString& name)>& found);

    // Every *.png of `folder` and of its subfolders, level by level, names starting with "~" left out:
    // what "Add All PNG File(s) In Folder" adds when `folder` is chosen.
    static QStringList PngFiles(const QString& folder);

    // `paths` in their order, each folder replaced by its PNG files. A path that is not a folder (a
    // file, or nothing at all) stays as it is: the join reports what cannot be read.
    static QStringList Expand(const QStringList& paths);
};
