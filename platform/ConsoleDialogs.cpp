/*
 * Stands in for dialogs when there is no window. Every message goes to a listener, which by
 * default prints it as one line on standard error, and the pickers return empty strings, as a
 * cancel would.
 */
#include "platform/ConsoleDialogs.h"

#include "platform/Console.h"

#include <QRegularExpression>

ConsoleDialogs::ConsoleDialogs()
    : ConsoleDialogs([](const QString& caption, const QString& text) {
          Console::printError(caption + QStringLiteral(": ") + oneLine(text));
      }) {}

ConsoleDialogs::ConsoleDialogs(Listener listener) : m_listener(std::move(listener)) {}

Dialogs::Answer ConsoleDialogs::messageBox(QWidget*, const QString& text, const QString& caption,
                                           Buttons buttons, Icon) {
    if (m_listener) m_listener(caption, text);
    // Nobody is there to agree to anything: a question is answered with its cautious choice.
    return buttons == Buttons::YesNo ? Answer::No : Answer::Ok;
}

QString ConsoleDialogs::openFiles(QWidget*, const OpenFileRequest&) {
    return {};
}

QString ConsoleDialogs::browseForFolder(QWidget*, const QString&) {
    return {};
}

QString ConsoleDialogs::oneLine(const QString& text) {
    // Each run of CR and LF becomes one blank, and trimming drops blanks at both ends, so
    // "a\r\n\r\nb\n" becomes "a b".
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return QString(text).replace(breaks, QStringLiteral(" ")).trimmed();
}
