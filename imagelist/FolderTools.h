#pragma once

#include <QString>

class QWidget;

// Folder tools shared by the adding commands and the output-folder choice.
class FolderTools {
public:
    // Shows the folder picker; returns the chosen folder's path, or empty when cancelled.
    static QString BrowseForFolder(QWidget* owner, const QString& prompt);
};
