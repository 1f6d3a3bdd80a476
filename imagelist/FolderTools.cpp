#include "FolderTools.h"

#include "../platform/Dialogs.h"
#include "../platform/Services.h"

QString FolderTools::BrowseForFolder(QWidget* owner, const QString& prompt) {
    return Services::dialogs().browseForFolder(owner, prompt);
}
