#pragma once

#include "platform/Shell.h"

#include <QStringList>

// Records what the program asks the desktop to open, and opens nothing.
class RecordingShell : public Shell {
public:
    QStringList urls;
    QStringList folders;
    QStringList openedFiles;
    QStringList shownInFolder;
    void openUrl(const QString& url) override { urls << url; }
    void openFolder(QWidget*, const QString& folder) override { folders << folder; }
    void openFile(QWidget*, const QString& path) override { openedFiles << path; }
    void showInFolder(QWidget*, const QString& path) override { shownInFolder << path; }
};
