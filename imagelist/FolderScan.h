#pragma once

#include <QString>
#include <QStringList>

// The paths named on the program's command line as rows of the image list: a file stands for itself,
// a folder for the files that "Add All PNG File(s) In Folder" finds in it.
class FolderScan {
public:
    // Every *.png of `folder` and of its subfolders, level by level, names starting with "~" left out:
    // what "Add All PNG File(s) In Folder" adds when `folder` is chosen.
    static QStringList PngFiles(const QString& folder);

    // `paths` in their order, each folder replaced by its PNG files. A path that is not a folder (a
    // file, or nothing at all) stays as it is: the join reports what cannot be read.
    static QStringList Expand(const QStringList& paths);
};
