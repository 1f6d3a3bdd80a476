/*
 * Starts external programs through ProcessLauncher and waits for them within one bound, kept for
 * the whole program in waitBound. RunProgramAndWait notes the time, then calls Start and
 * WaitForEnd, so the time spent starting counts against the bound. Start reports a failed start as
 * a negative code in place of a process.
 */
#include "ShellExe.h"

#include "platform/PlatformError.h"
#include "platform/ProcessLauncher.h"

#include <algorithm>

namespace {

int waitBound = 0;

// The sum is taken in 64 bits and lowered by 2^32 so that it reads as a negative 32-bit value:
// error 2 gives 0x80040002, that is -2147221502.
qint32 startFailure(int errorNumber) {
    return static_cast<qint32>(static_cast<qint64>(errorNumber) + static_cast<qint64>(0x80040000u) -
                               (static_cast<qint64>(1) << 32));
}

} // namespace

std::unique_ptr<ProcessLauncher> ShellExe::Start(const QString& commandLine, int windowStyle,
                                                 bool captureErrors, qint32* failure) {
    return Start(ProcessLauncher::splitCommandLine(commandLine), windowStyle, captureErrors, failure);
}

std::unique_ptr<ProcessLauncher> ShellExe::Start(const QStringList& command, int windowStyle,
                                                 bool captureErrors, qint32* failure) {
    if (windowStyle < 0 || windowStyle > 6) windowStyle = DefaultWindowStyle;
    if (command.isEmpty()) {
        *failure = startFailure(PlatformError::InvalidCall);
        return nullptr;
    }
    auto process = std::make_unique<ProcessLauncher>();
    // Standard error is captured only when the caller asked for the errors text.
    if (captureErrors) process->captureErrors();
    if (const int error = process->start(command.first(), command.mid(1), windowStyle); error != 0) {
        *failure = startFailure(error);
        return nullptr;
    }
    return process;
}

qint32 ShellExe::WaitForEnd(ProcessLauncher& process, const QDeadlineTimer& started, QString* errors,
                            const std::function<bool()>& stop) {
    // This is the time left of the bound, never below 0: with the default 600000 ms and 1500 ms
    // gone since started, 598500 ms remain.
    const qint64 left = std::max<qint64>(0, waitBoundMilliseconds() -
                                                (QDeadlineTimer::current().deadline() - started.deadline()));
    const ProcessLauncher::Outcome outcome = process.waitForEnd(left, stop);
    // The errors are taken however the wait ended, a timed-out run included.
    if (errors) *errors = process.takeErrors();
    if (outcome == ProcessLauncher::Outcome::BoundReached) return TimedOutResult;
    return process.exitCode();
}

qint32 ShellExe::RunProgramAndWait(const QString& commandLine, int windowStyle, QString* errors,
                                   const std::function<bool()>& stop) {
    return RunProgramAndWait(ProcessLauncher::splitCommandLine(commandLine), windowStyle, errors, stop);
}

qint32 ShellExe::RunProgramAndWait(const QStringList& command, int windowStyle, QString* errors,
                                   const std::function<bool()>& stop) {
    const QDeadlineTimer started = QDeadlineTimer::current();
    qint32 failure = 0;
    const std::unique_ptr<ProcessLauncher> process = Start(command, windowStyle, errors != nullptr, &failure);
    if (!process) return failure;
    return WaitForEnd(*process, started, errors, stop);
}

QString ShellExe::QuoteArgument(const QString& argument) {
    return ProcessLauncher::quoteArgument(argument);
}

int ShellExe::waitBoundMilliseconds() {
    // A waitBound of 0, which any non-positive setting stores, means the default bound.
    return waitBound > 0 ? waitBound : DefaultWaitBoundMilliseconds;
}

void ShellExe::setWaitBoundMilliseconds(int milliseconds) {
    waitBound = milliseconds > 0 ? milliseconds : 0;
}
