#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QDeadlineTimer;

// Starts one program as a new process and waits for its end while the user interface stays live.
// The start does not copy the caller's memory map (posix_spawn), so it costs the same from a
// process that holds a canvas of gigabytes; the wait sleeps on a process descriptor and ends the
// moment the program does.
class ProcessLauncher {
public:
    ProcessLauncher() = default;
    ~ProcessLauncher(); // a program still running is killed and reaped: no process outlives its owner
    ProcessLauncher(const ProcessLauncher&) = delete;
    ProcessLauncher& operator=(const ProcessLauncher&) = delete;

    // The platform's command-line rules: blanks separate arguments, double quotes group, and three
    // double quotes in a row stand for one literal double quote. An empty argument cannot be
    // written. The first element is the program.
    static QStringList splitCommandLine(const QString& commandLine);
    // Writes one argument so that splitCommandLine gives it back unchanged.
    static QString quoteArgument(const QString& argument);

    // Starts `program` with `arguments`; a program name without a separator is looked up in PATH.
    // Its input is empty, its output and errors go where ours go. The window style means nothing to
    // a console program here and is only recorded. Returns 0, or the error number (PlatformError's
    // numbering) of a failed start.
    int start(const QString& program, const QStringList& arguments, int windowStyle);

    // From the next start on, what the program writes to standard error is kept for takeErrors()
    // instead of reaching ours.
    void captureErrors();
    // What the program wrote to standard error, when captured (a start begins a new capture).
    QString takeErrors();

    // Interrupted: Ctrl+C or SIGTERM came (Interruption), or `stop` turned true (the window closed);
    // the program was asked to end, and killed if it did not.
    enum class Outcome { Ended, BoundReached, Interrupted };

    // Waits for the started program to end. User-interface events are processed as they arrive and
    // at least every 100 ms. When `boundMilliseconds` pass first, the program is killed (a
    // negative bound: no bound).
    Outcome waitForEnd(qint64 boundMilliseconds, const std::function<bool()>& stop = {});

    // The exit code of the ended program; 128 + the signal number when a signal ended it.
    int exitCode() const { return m_exitCode; }

    // The window style of the latest start; -1 before the first.
    static int lastWindowStyle();

    // Tests: wait by polling the process state instead of through a process descriptor, as on a
    // system that has none.
    static void setDescriptorWaiting(bool enabled);

private:
    bool reapIfEnded();
    void killAndReap();
    void closeDescriptor();
    void takeStatus(int status);
    void endAfterInterruption();
    bool waitWithEvents(const QDeadlineTimer& deadline, const std::function<bool()>& stop);
    bool waitOnDescriptor(const QDeadlineTimer& deadline, const std::function<bool()>& stop);
    bool waitByPolling(const QDeadlineTimer& deadline, const std::function<bool()>& stop, bool withEvents);

    int m_pid = -1;
    int m_pidfd = -1;
    int m_exitCode = 0;
    bool m_captureErrors = false;
    int m_errors = -1; // the captured standard error, a file in memory
};
