#pragma once

#include "Shell.h"

// Hands web addresses and folders to the desktop's default handlers.
class DesktopShell : public Shell {
public:
    void openUrl(const QString& url) override;
    void openFolder(QWidget* owner, const QString& folder) override;
    void openFile(QWidget* owner, const QString& path) override;
    void showInFolder(QWidget* owner, const QString& path) override;
};
