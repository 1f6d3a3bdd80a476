#pragma once

#include "imagelist/JoinInputs.h"
#include "join/JoinRequest.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

class Form1;

// The program's command line. Without options it names files and folders for the window's list; with
// --join it joins them without any window (ConsoleJoin); -h and -v answer and end.
//
// The join's options are one table: an option is added with a row there, which sets its field of the
// JoinRequest (or, for what only the command line has, of Request).
class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Action { Window, Join, Help, Version };
    using Sort = JoinInputs::Sort;

    // What one command line asks for. The defaults are the program's own, never the window's settings.
    struct Request {
        Action action = Action::Window;
        QStringList paths;     // the files and folders named, in their order
        QStringList fileLists; // --files-from, in their order ("-": standard input)
        QString outputFolder;  // empty: the current folder
        // -o naming the result file itself (its extension is that of a format,
        // join.outputOptions.format); empty: joined.png (or the format's extension) in outputFolder.
        QString outputFile;
        // The join asked for: direction, size, options and workers, the program's defaults unless
        // given. Its pictures and output are filled when it starts, from what is named above.
        JoinRequest join;
        Sort sort = Sort::None;
        bool quiet = false;
        bool copy = false; // --copy: the single result onto the clipboard, where there is a display
        // --seam: each picture as named, and the overlap in pixels before it ("off": joined as is).
        QList<QPair<QString, QString>> seams;
        // --project: the saved list replayed; the pictures and options above start as it holds them,
        // and the options given override them.
        QString project;
        QString projectOutput;                          // the document's output folder, as the window took it
        OutputFormat projectFormat = OutputFormat::Png; // the format an -o folder keeps
        QString projectWarning;                         // what the document held that was not understood
        // --watch: the folder whose new pictures are joined, after those named, once Ctrl+C or
        // idleSeconds without a new one ends the watch.
        QString watchFolder;
        int idleSeconds = 0; // 0: until Ctrl+C
        bool watchExisting = false;
    };

    // One option of a join. `apply` takes the option's value (empty for a switch) and answers an
    // error text, or an empty one when the value is good.
    struct Option {
        QStringList names; // one-letter names first
        QString valueName; // empty for a switch
        QString description;
        std::function<QString(Request&, const QString& value)> apply;
    };
    static const std::vector<Option>& joinOptions();

    // Exit statuses of a run from the command line.
    enum Status { AllJoined = 0, SomeInputsFailed = 1, UsageError = 2, NothingWritten = 3 };

    // Reads `arguments` (the program's name first). Answers nothing and sets `error` for a usage error.
    static std::optional<Request> parse(const QStringList& arguments, QString* error);

    // Whether this command line is answered without a window (--join, help, version), decided before
    // any application object exists: such a run must not need a display.
    static bool isConsoleRun(int argc, char** argv);
    // Whether a console run asks for the clipboard (--copy) where there is a display to hold it
    // (DISPLAY or WAYLAND_DISPLAY set): only such a run connects to the window system.
    static bool wantsClipboard(int argc, char** argv);

    // For a window run: the files and folders the command line names, or nothing after a usage error
    // (reported on standard error; the program then ends with UsageError).
    static std::optional<QStringList> windowPaths(const QStringList& arguments);
    // Appends to the window's list every named file, and the PNG files of every named folder as
    // "Add All PNG File(s) In Folder" finds them, in the given order, each as a full path.
    static void OpenItems(Form1& form, const QStringList& paths);

    static QString helpText();
    static QString version(); // the program's version number
    static QString versionText();
    static void reportUsageError(const QString& error);
};
