#include "ShellExe.h"

#include "platform/PlatformError.h"
#include "platform/ProcessLauncher.h"

namespace {

int waitBound = 0;

qint32 startFailure(int errorNumber) {
    return static_cast<qint32>(static_cast<qint64>(errorNumber) + static_cast<qint64>(0x80040000u) -
                               (static_cast<qint64>(1) << 32));
}

} // namespace

qint32 ShellExe::RunProgramAndWait(const QString& commandLine, int windowStyle, QString* errors) {
    if (windowStyle < 0 || windowStyle > 6) windowStyle = DefaultWindowStyle;

    const QStringList parts = ProcessLauncher::splitCommandLine(commandLine);
    if (parts.isEmpty()) return startFailure(PlatformError::InvalidCall);
    ProcessLauncher process;
    if (errors) process.captureErrors();
    const int error = process.start(parts.first(), parts.mid(1), windowStyle);
    if (error != 0) return startFailure(error);

    const ProcessLauncher::Outcome outcome = process.waitForEnd(waitBoundMilliseconds());
    if (errors) *errors = process.takeErrors();
    if (outcome == ProcessLauncher::Outcome::BoundReached) return TimedOutResult;
    return process.exitCode();
}

QString ShellExe::QuoteArgument(const QString& argument) {
    return ProcessLauncher::quoteArgument(argument);
}

int ShellExe::waitBoundMilliseconds() {
    return waitBound > 0 ? waitBound : DefaultWaitBoundMilliseconds;
}

void ShellExe::setWaitBoundMilliseconds(int milliseconds) {
    waitBound = milliseconds > 0 ? milliseconds : 0;
}
