#pragma once

#include "platform/Dialogs.h"

#include <QList>
#include <QStringList>
#include <functional>

// Answers every dialog from queued answers and records what was shown.
class RecordingDialogs : public Dialogs {
public:
    struct Message {
        QString text;
        QString caption;
        Buttons buttons;
        Icon icon;
    };

    QList<Message> messages;
    QList<OpenFileRequest> openRequests;
    QList<OpenFileRequest> saveRequests;
    QStringList folderPrompts;
    QStringList colourTitles;

    QList<Answer> answers;       // next message-box answers; Ok / No when empty
    QStringList openAnswers;     // next open-file dialog results; cancel when empty
    QStringList saveAnswers;     // next save-file dialog results; cancel when empty
    int filterAnswer = -1;       // the filter an accepted open-file dialog shows; -1: the one it opened on
    QStringList folderAnswers;   // next folder picker results; cancel when empty
    QList<QColor> colourAnswers; // next colour picker results; cancel when empty

    // Runs while a message box is "up", as a user would act while it waits.
    std::function<void(const Message&)> onMessage;

    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    QString openFiles(QWidget* owner, const OpenFileRequest& request) override;
    QString saveFile(QWidget* owner, const OpenFileRequest& request) override;
    QString browseForFolder(QWidget* owner, const QString& prompt) override;
    std::optional<QColor> chooseColour(QWidget* owner, const QColor& initial, const QString& title) override;

    QStringList texts() const;
};
