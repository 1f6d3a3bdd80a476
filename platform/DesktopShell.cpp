#include "DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

void DesktopShell::openUrl(const QString& url) {
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopShell::openFolder(QWidget*, const QString& folder) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
