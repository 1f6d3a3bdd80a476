#include "DesktopShell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

void DesktopShell::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopShell::openFolder(QWidget*, const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void DesktopShell::openFile(QWidget*, const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The desktop offers no portable way to pick out the file in its folder; the folder itself opens.
void DesktopShell::showInFolder(QWidget*, const QString& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}
