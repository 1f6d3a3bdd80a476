#include "ProcessLauncher.h"

#include "Interruption.h"
#include "PlatformError.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

int lastStyle = -1;
bool descriptorWaiting = true;
constexpr qint64 EventInterval = 100;

// A signal to end came (Interruption), or the caller's reason to end early (the window closed) holds.
bool interrupted(const std::function<bool()>& stop) {
    return Interruption::signalNumber() != 0 || (stop && stop());
}

// The descriptor is close-on-exec, so later programs do not inherit it.
int openProcessDescriptor(pid_t pid) {
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
#else
    Q_UNUSED(pid);
    return -1;
#endif
}

bool haveEventLoop() {
    return QCoreApplication::instance() && QAbstractEventDispatcher::instance();
}

} // namespace

ProcessLauncher::~ProcessLauncher() {
    if (m_pid > 0) killAndReap();
    closeDescriptor();
    if (m_errors >= 0) ::close(m_errors);
}

void ProcessLauncher::captureErrors() {
    m_captureErrors = true;
}

QString ProcessLauncher::takeErrors() {
    QByteArray text;
    if (m_errors < 0) return QString();
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(m_errors, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, n);
        at += n;
    }
    ::close(m_errors);
    m_errors = -1;
    return QString::fromLocal8Bit(text);
}

QStringList ProcessLauncher::splitCommandLine(const QString& commandLine) {
    return QProcess::splitCommand(commandLine);
}

QString ProcessLauncher::quoteArgument(const QString& argument) {
    QString quoted = argument;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

int ProcessLauncher::lastWindowStyle() {
    return lastStyle;
}

void ProcessLauncher::setDescriptorWaiting(bool enabled) {
    descriptorWaiting = enabled;
}

int ProcessLauncher::start(const QString& program, const QStringList& arguments, int windowStyle) {
    lastStyle = windowStyle;
    if (m_pid > 0) killAndReap();
    closeDescriptor();
    m_exitCode = 0;
    if (program.isEmpty()) return PlatformError::FileNotFound;

    // A NUL would silently cut an argument short: refuse rather than run something else.
    std::vector<QByteArray> encoded;
    encoded.reserve(static_cast<size_t>(arguments.size()) + 1);
    encoded.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments)
        encoded.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& item : encoded) {
        if (item.contains('\0')) return PlatformError::InvalidCall;
        argv.push_back(item.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (m_errors >= 0) ::close(m_errors);
    m_errors = m_captureErrors ? ::memfd_create("program-errors", MFD_CLOEXEC) : -1;
    if (m_errors >= 0) posix_spawn_file_actions_adddup2(&actions, m_errors, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t noSignals;
    sigemptyset(&noSignals);
    posix_spawnattr_setsigmask(&attributes, &noSignals);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const bool searchPath = !program.contains(QLatin1Char('/'));
    const int result = searchPath ? ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ)
                                  : ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // A program that is not one (ENOEXEC) or no resources to start one (ENOMEM, EAGAIN): the call
    // itself could not be made.
    if (result != 0)
        return PlatformError::numberForErrno(result, PlatformError::FileNotFound, PlatformError::InvalidCall);

    m_pid = pid;
    // Until the program is reaped its number cannot be reused, so the descriptor names it.
    if (descriptorWaiting) m_pidfd = openProcessDescriptor(pid);
    return 0;
}

ProcessLauncher::Outcome ProcessLauncher::waitForEnd(qint64 boundMilliseconds,
                                                     const std::function<bool()>& stop) {
    if (m_pid <= 0) return Outcome::Ended;
    const QDeadlineTimer deadline(boundMilliseconds);
    bool ended = false;
    if (m_pidfd < 0)
        ended = waitByPolling(deadline, stop, haveEventLoop());
    else if (haveEventLoop())
        ended = waitWithEvents(deadline, stop);
    else
        ended = waitOnDescriptor(deadline, stop);
    if (!ended && interrupted(stop)) {
        endAfterInterruption();
        closeDescriptor();
        return Outcome::Interrupted;
    }
    if (!ended) killAndReap();
    closeDescriptor();
    return ended ? Outcome::Ended : Outcome::BoundReached;
}

void ProcessLauncher::endAfterInterruption() {
    // Asked to end, the program removes what it was writing; one that does not is killed.
    ::kill(m_pid, SIGTERM);
    const QDeadlineTimer grace(2000);
    while (!reapIfEnded()) {
        if (grace.hasExpired()) {
            killAndReap();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

bool ProcessLauncher::waitWithEvents(const QDeadlineTimer& deadline, const std::function<bool()>& stop) {
    // The descriptor turns readable when the program ends, which wakes the event loop at once; the
    // timer wakes it for the bound. The notifier goes quiet after its first signal so that a wait
    // nested inside an event handler does not spin on it.
    QSocketNotifier ended(static_cast<qintptr>(m_pidfd), QSocketNotifier::Read);
    QObject::connect(&ended, &QSocketNotifier::activated, &ended, [&ended] { ended.setEnabled(false); });
    const qint64 remaining = deadline.remainingTime();
    QTimer tick;
    tick.start(std::chrono::milliseconds(remaining < 0 ? EventInterval
                                                       : std::clamp<qint64>(remaining, 1, EventInterval)));
    while (!reapIfEnded()) {
        if (deadline.hasExpired() || interrupted(stop)) return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool ProcessLauncher::waitOnDescriptor(const QDeadlineTimer& deadline, const std::function<bool()>& stop) {
    while (!reapIfEnded()) {
        if (deadline.hasExpired() || interrupted(stop)) return false;
        pollfd ended{m_pidfd, POLLIN, 0};
        const qint64 remaining = deadline.remainingTime();
        ::poll(&ended, 1,
               static_cast<int>(remaining < 0 ? EventInterval : std::min(remaining, EventInterval)));
    }
    return true;
}

bool ProcessLauncher::waitByPolling(const QDeadlineTimer& deadline, const std::function<bool()>& stop,
                                    bool withEvents) {
    // Short pauses first: most programs a join runs end within milliseconds.
    qint64 pause = 1;
    while (!reapIfEnded()) {
        if (deadline.hasExpired() || interrupted(stop)) return false;
        if (withEvents) QCoreApplication::processEvents();
        const qint64 remaining = deadline.remainingTime();
        std::this_thread::sleep_for(
            std::chrono::milliseconds(remaining < 0 ? pause : std::min(pause, remaining)));
        pause = std::min<qint64>(pause * 2, 20);
    }
    return true;
}

bool ProcessLauncher::reapIfEnded() {
    int status = 0;
    const pid_t result = ::waitpid(m_pid, &status, WNOHANG);
    if (result == 0 || (result < 0 && errno == EINTR)) return false;
    if (result == m_pid)
        takeStatus(status);
    else
        m_exitCode = 0; // reaped elsewhere (SIGCHLD ignored): the exit code is lost
    m_pid = -1;
    return true;
}

void ProcessLauncher::killAndReap() {
    ::kill(m_pid, SIGKILL);
    int status = 0;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    closeDescriptor();
}

void ProcessLauncher::closeDescriptor() {
    if (m_pidfd >= 0) ::close(m_pidfd);
    m_pidfd = -1;
}

void ProcessLauncher::takeStatus(int status) {
    if (WIFEXITED(status))
        m_exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        m_exitCode = 128 + WTERMSIG(status);
}
