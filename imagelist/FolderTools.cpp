/*
 * Shows the folder picker through the platform services, and joins a folder and a file name into
 * one path without the separator doubled after a root folder.
 */
#include "FolderTools.h"

#include "platform/Dialogs.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

QString FolderTools::BrowseForFolder(QWidget* owner, const QString& prompt) {
    return Services::dialogs().browseForFolder(owner, prompt);
}

QString FolderTools::CombineFolderAndName(const QString& folder, const QString& name) {
    QString path = folder + FileSystem::separator() + name;
#ifdef Q_OS_WIN
    path.replace(QStringLiteral(":\\\\"), QStringLiteral(":\\"));
#else
    // The root folder already ends in the separator.
    while (path.startsWith(QStringLiteral("//")))
        path.remove(0, 1);
#endif
    return path;
}
