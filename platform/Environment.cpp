#include "Environment.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString programFolderOverride;
} // namespace

QString Environment::programFolder() {
    if (!programFolderOverride.isEmpty()) return programFolderOverride;
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath());
}

void Environment::setProgramFolder(const QString& folder) {
    programFolderOverride = folder;
}

QString Environment::desktopFolder() {
    QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (desktop.isEmpty()) desktop = QDir::homePath();
    return QDir::toNativeSeparators(desktop);
}
