#pragma once

#include "platform/Shell.h"

#include <QStringList>

// Records what the program asks the desktop to open, and opens nothing.
class RecordingShell : public Shell {
public:
    QStringList urls;
    QStringList folders;
    void openUrl(const QString& url) override { urls << url; }
    void openFolder(QWidget*, const QString& folder) override { folders << folder; }
};
