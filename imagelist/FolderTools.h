#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// Folder tools shared by the adding commands, the samples and the output-folder choice.
class FolderTools {
public:
    // Shows the folder picker; returns the chosen folder's path, or empty when cancelled.
    static QString BrowseForFolder(QWidget* owner, const QString& prompt);

    // Names (not paths) of the files in `folder` that match `pattern`, hidden and system files
    // included, folders excluded, in listing order. `folder` may end in a separator or not.
    static QStringList ListFolderFiles(const QString& folder, const QString& pattern);

    // folder + separator + name, without a doubled separator after a root folder.
    static QString CombineFolderAndName(const QString& folder, const QString& name);
};
