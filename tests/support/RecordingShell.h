#pragma once

#include "platform/PlatformError.h"
#include "platform/Shell.h"

#include <QStringList>

// Records what the program asks the desktop to open, and opens nothing.
class RecordingShell : public Shell {
public:
    QStringList urls;
    QStringList folders;
    QStringList openedFiles;
    QStringList shownInFolder;
    // When set, opening a file, a folder or a file's folder fails with this reason.
    QString failure;
    void openUrl(const QString& url) override { urls << url; }
    void openFolder(QWidget*, const QString& folder) override {
        folders << folder;
        fail();
    }
    void openFile(QWidget*, const QString& path) override {
        openedFiles << path;
        fail();
    }
    void showInFolder(QWidget*, const QString& path) override {
        shownInFolder << path;
        fail();
    }

private:
    void fail() const {
        if (!failure.isEmpty()) throw PlatformError(PlatformError::PathFileAccessError, failure);
    }
};
