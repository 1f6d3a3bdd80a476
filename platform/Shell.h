#pragma once

#include <QString>

class QWidget;

// Desktop shell services: opening a web address or a folder in the user's own programs.
class Shell {
public:
    virtual ~Shell() = default;
    virtual void openUrl(const QString& url) = 0;
    virtual void openFolder(QWidget* owner, const QString& folder) = 0;
};
