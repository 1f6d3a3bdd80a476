/*
 * Reads and writes the process-number tag in the names of run files, and probes with kill and
 * signal 0 whether that process still exists, so that cleanup removes only what dead runs left.
 */
#include "platform/RunOwners.h"

#include <cerrno>
#include <csignal>
#include <unistd.h>

QString RunOwners::tag() {
    return QStringLiteral("corvalith-%1-").arg(qint64(::getpid()));
}

std::optional<qint64> RunOwners::ownerOf(const QString& name, const QString& prefix) {
    const QString start = prefix + QStringLiteral("corvalith-");
    if (!name.startsWith(start)) return std::nullopt;
    const qsizetype dash = name.indexOf(QLatin1Char('-'), start.size());
    // Rejects an empty number: in "corvalith--run" the dash sits exactly at start.size().
    if (dash <= start.size()) return std::nullopt;
    bool ok = false;
    // With an empty prefix, "corvalith-4242-run-x" has start size 10 and its dash at 14, so
    // mid(10, 4) gives "4242".
    const qint64 pid = name.mid(start.size(), dash - start.size()).toLongLong(&ok);
    if (!ok || pid <= 0) return std::nullopt;
    return pid;
}

bool RunOwners::alive(qint64 pid) {
    if (pid == qint64(::getpid())) return true;
    // Signal 0 only probes. EPERM, a process of another user, counts as alive; only ESRCH means
    // gone.
    return ::kill(pid_t(pid), 0) == 0 || errno != ESRCH;
}

bool RunOwners::leftByDeadRun(const QString& name, const QString& prefix) {
    const std::optional<qint64> owner = ownerOf(name, prefix);
    return owner && !alive(*owner);
}
