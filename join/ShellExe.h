#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

class ProcessLauncher;

// Runs external programs to their end while the window stays live.
class ShellExe {
public:
    // Window styles of the started program: 0 hidden, 1 normal, 2 minimized, 3 maximized,
    // 4 normal without focus, 6 minimized without focus (the default). Others become 6.
    static constexpr int DefaultWindowStyle = 6;
    // The style a join runs the converter with.
    static constexpr int HiddenWindowStyle = 0;

    // A generous bound: the converter handles one picture per run, which takes seconds at most.
    static constexpr int DefaultWaitBoundMilliseconds = 10 * 60 * 1000;

    // The result of a program that was still running at the bound and was killed: the platform's
    // time-out failure code, negative like every failure and distinct from exit codes.
    static constexpr qint32 TimedOutResult = static_cast<qint32>(0x800705B4u);

    // Starts `commandLine` (program first, then its arguments, quoted by the caller) and waits for it
    // to end, processing user-interface events at least every 100 ms. Returns the program's exit
    // code; when it cannot be started, the platform's error number + 0x80040000 (always negative).
    //
    // Arguments are separated by blanks; double quotes group, and inside them three double quotes
    // stand for one (QuoteArgument writes every argument correctly). A program name without a
    // separator is looked up in PATH. A program ended by a signal gives 128 + the signal number; one
    // still running after waitBoundMilliseconds() is killed and gives TimedOutResult. The wait ends
    // as soon as the program does.
    // With `errors`, what the program writes to standard error is kept there instead of reaching ours.
    // Once `stop` answers true (or Ctrl+C comes), the program is asked to end, as by SIGTERM, and
    // its result tells how it ended.
    static qint32 RunProgramAndWait(const QString& commandLine, int windowStyle = DefaultWindowStyle,
                                    QString* errors = nullptr, const std::function<bool()>& stop = {});

    // The same with the program and its arguments as they are, none of them quoted: `command` is the
    // program followed by its arguments. The join runs its converter this way.
    static qint32 RunProgramAndWait(const QStringList& command, int windowStyle = DefaultWindowStyle,
                                    QString* errors = nullptr, const std::function<bool()>& stop = {});

    // The two halves of RunProgramAndWait, for programs that run side by side: Start answers the
    // running program, or nothing with the failure's result in `failure`; WaitForEnd waits for it
    // within the bound counted from `started` and answers its result as RunProgramAndWait does.
    static std::unique_ptr<ProcessLauncher> Start(const QString& commandLine, int windowStyle,
                                                  bool captureErrors, qint32* failure);
    static std::unique_ptr<ProcessLauncher> Start(const QStringList& command, int windowStyle,
                                                  bool captureErrors, qint32* failure);
    static qint32 WaitForEnd(ProcessLauncher& process, const QDeadlineTimer& started, QString* errors,
                             const std::function<bool()>& stop = {});

    // Encloses one argument in double quotes for a command line, so that RunProgramAndWait hands it
    // to the program as one argument whatever it holds (blanks, non-ASCII, quote characters).
    static QString QuoteArgument(const QString& argument);

    // The longest a program may run before it is ended and reported as failed.
    static int waitBoundMilliseconds();
    static void setWaitBoundMilliseconds(int milliseconds); // 0: the default again
};
