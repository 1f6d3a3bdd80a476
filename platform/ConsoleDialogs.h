#pragma once

#include "platform/Dialogs.h"

#include <functional>

// Dialogs for a run without a window: nothing is ever shown. A message box becomes a call of the
// listener (by default one line on standard error) and is answered at once, OK or No; file and folder
// pickers answer as if cancelled.
class ConsoleDialogs : public Dialogs {
public:
    using Listener = std::function<void(const QString& caption, const QString& text)>;

    ConsoleDialogs();
    explicit ConsoleDialogs(Listener listener);

    Answer messageBox(QWidget* owner, const QString& text, const QString& caption, Buttons buttons,
                      Icon icon) override;
    QString openFiles(QWidget* owner, const OpenFileRequest& request) override;
    QString browseForFolder(QWidget* owner, const QString& prompt) override;

    // A box's text on one line: its line breaks become blanks.
    static QString oneLine(const QString& text);

private:
    Listener m_listener;
};
