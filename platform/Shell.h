#pragma once

#include <QString>

class QWidget;

// Desktop shell services: opening a web address or a folder in the user's own programs.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void openUrl(const QString& url) = 0;
    virtual void openFolder(QWidget* owner, const QString& folder) = 0;
    // A file in the desktop's own viewer for its type.
    virtual void openFile(QWidget* owner, const QString& path) = 0;
    // The folder holding a file, in the file manager.
    virtual void showInFolder(QWidget* owner, const QString& path) = 0;
};
