#pragma once

#include <QString>
#include <QStringList>

// The standard streams of a run from the command line. Paths travel in the file system's encoding,
// so that a script gets back byte for byte the names it gave.
class Console {
public:
    // One line on standard output (results) or standard error (failures), flushed at once. A line on
    // standard error first clears a progress line that is showing. printOut answers false when the
    // line could not be written whole (a full disk, a closed pipe).
    [[nodiscard]] static bool printOut(const QString& line);
    static void printError(const QString& line);

    // Whether standard error is a terminal, where a progress line may be redrawn in place.
    static bool errorIsTerminal();
    // Shows `text` as the progress line on standard error, in place of the one before.
    static void showProgress(const QString& text);
    // Clears the progress line, if one is showing.
    static void endProgress();

    // The non-empty lines of a text file ("-": standard input), a carriage return before a line's end
    // dropped; in a file holding a NUL, what each NUL ends instead (find -print0). Throws
    // PlatformError when the file cannot be read.
    static QStringList readLines(const QString& path);
};
