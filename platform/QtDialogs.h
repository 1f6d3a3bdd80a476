/*
 * Gives the `Dialogs` interface a Qt implementation. Every file, folder and colour call returns an
 * empty string or an empty optional when the dialog is cancelled.
 */
#pragma once

#include "Dialogs.h"

// The desktop's own dialogs, through Qt.
class QtDialogs : public Dialogs {
public:
    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    QString openFiles(QWidget* owner, const OpenFileRequest& request) override;
    QString saveFile(QWidget* owner, const OpenFileRequest& request) override;
    QString browseForFolder(QWidget* owner, const QString& prompt) override;
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial, const QString& title) override;
};
