/*
 * Answers the program's dialogs without showing any. Each call first records what was asked, then
 * takes the next queued answer, or returns a cancel-like default when that queue is empty. texts()
 * lists the message-box texts in the order they were shown.
 */
#include "RecordingDialogs.h"

Dialogs::Answer RecordingDialogs::messageBox(QWidget*, const QString& text, const QString& caption,
                                             Buttons buttons, Icon icon) {
    messages.append({text, caption, buttons, icon});
    // The callback runs after recording and before an answer is taken. It sees itself in messages,
    // and any answer it queues is the one this call returns.
    if (onMessage) onMessage(messages.last());
    if (!answers.isEmpty()) return answers.takeFirst();
    // Only YesNo boxes default to No; every other button set gets Ok.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString RecordingDialogs::openFiles(QWidget*, const OpenFileRequest& request) {
    openRequests.append(request);
    if (openAnswers.isEmpty()) return QString();
    // The filter is reported only for an accepted dialog that asked for it; filterAnswer −1 echoes
    // the index the request opened on.
    if (request.chosenFilter) *request.chosenFilter = filterAnswer >= 0 ? filterAnswer : request.filterIndex;
    return openAnswers.takeFirst();
}

QString RecordingDialogs::saveFile(QWidget*, const OpenFileRequest& request) {
    saveRequests.append(request);
    return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
}

QString RecordingDialogs::browseForFolder(QWidget*, const QString& prompt) {
    folderPrompts.append(prompt);
    return folderAnswers.isEmpty() ? QString() : folderAnswers.takeFirst();
}

std::optional<QColor> RecordingDialogs::chooseColour(QWidget*, const QColor&, const QString& title) {
    colourTitles.append(title);
    if (colourAnswers.isEmpty()) return std::nullopt;
    return colourAnswers.takeFirst();
}

QStringList RecordingDialogs::texts() const {
    QStringList result;
    for (const Message& message : messages)
        result << message.text;
    return result;
}
