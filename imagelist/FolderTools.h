#pragma once

#include <QString>

class QWidget;

// The folder picker and the path rule shared by the adding commands, the samples and the
// output-folder choice. Walking folders is FolderScan's.
class FolderTools {
public:
    // Shows the folder picker; returns the chosen folder's path, or empty when cancelled.
    static QString BrowseForFolder(QWidget* owner, const QString& prompt);

    // folder + separator + name, without a doubled separator after a root folder.
    static QString CombineFolderAndName(const QString& folder, const QString& name);
};
