#pragma once

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

// Modal dialogs the program shows. Behind an interface so that tests answer them without blocking.
class Dialogs {
public:
    // OkOpenShow: OK, with Open and Show in Folder beside it, for a box that names a written file.
    enum class Buttons { Ok, YesNo, OkOpenShow };
    enum class Icon { None, Exclamation, Information };
    enum class Answer { Ok, Yes, No, Open, ShowInFolder };

    struct OpenFileRequest {
        QString title;
        QString filter; // "Description|pattern|" pairs, as the list of file types
        unsigned flags = 0;
        QString folder;      // where the dialog opens; empty: wherever the platform chooses
        int filterIndex = 0; // the filter shown first, counted from 0
        // When given, receives the filter showing when the dialog was accepted (counted from 0).
        int* chosenFilter = nullptr;
    };

    virtual ~Dialogs() = default;

    virtual Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                              Icon icon) = 0;

    // Returns the picked file's full path, or for several files the folder followed by each picked
    // name, separated by NUL characters; empty when cancelled.
    virtual QString openFiles(QWidget* owner, const OpenFileRequest& request) = 0;

    // Returns the full path of the file to save, or empty when cancelled. `request.folder` may name
    // the file proposed; a name typed without an extension gets the filter's first one.
    virtual QString saveFile(QWidget* owner, const OpenFileRequest& request) {
        (void)owner;
        (void)request;
        return QString();
    }

    // Returns the chosen folder's path, or empty when cancelled.
    virtual QString browseForFolder(QWidget* owner, const QString& prompt) = 0;

    // Returns the chosen colour (opaque), or nothing when cancelled. Where no colour picker can be
    // shown, every request is cancelled.
    virtual std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial, const QString& title) {
        (void)owner;
        (void)initial;
        (void)title;
        return std::nullopt;
    }
};
