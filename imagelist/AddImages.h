#pragma once

#include <QStringList>

class ImageListHost;
class QDragMoveEvent;
class QDropEvent;
class QMimeData;

// The three ways of filling the image list: the open-file dialog, a whole folder tree of PNG
// files, and files or folders dropped from the desktop's file manager.
class AddImages {
public:
    // Add PNG File(s): every file picked or typed in the open-file dialog, in the dialog's order. The
    // dialog opens in StartFolder(lastFolder), on the filter `*filter` when given, which then receives
    // the filter chosen. Returns the folder the files were picked in, empty when the dialog was
    // cancelled.
    static QString AddPngFiles(ImageListHost& host, const QString& lastFolder, int* filter = nullptr);
    // The folder last used when it is still there, else the user's Pictures folder, else the home.
    static QString StartFolder(const QString& lastFolder);

    // Add All PNG File(s) In Folder: every *.png of a chosen folder and its subfolders, level by
    // level; names starting with "~" are left out.
    static void AddPngFilesInFolder(ImageListHost& host);

    // A drag over the list: a list of local files is taken as a copy, anything else is refused, and
    // so is everything while a join runs (the list then stays as the join found it).
    static void DragOver(QDragMoveEvent* event, bool joinRunning);

    // A drop on the list: files as they are, folders as every file of their tree, in drop order.
    static void Drop(ImageListHost& host, QDropEvent* event, bool joinRunning);
    // What a drop of `paths` adds (also files pasted from the file manager), undone as one step
    // called `stepName`.
    static void AddDroppedPaths(ImageListHost& host, const QStringList& paths, const QString& stepName);

    // The local paths a drag carries, in its order; empty when it is not a list of local files.
    static QStringList droppedPaths(const QMimeData* data);

    // The open dialog's title and file-type filter, and its option flags: read-only box shown and
    // ticked, multiple selection, Explorer style, long names; no must-exist rule.
    static const QString OpenTitle;
    static const QString OpenFilter;
    // The names of every kind of picture a join reads ("*.png", "*.jpg", ...).
    static const QStringList PicturePatterns;
    static constexpr unsigned OpenFlags = 0x280201;
    static const QString FolderPrompt;
};
