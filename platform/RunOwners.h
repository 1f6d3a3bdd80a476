#pragma once

#include <QString>

#include <optional>

// Files and folders a run leaves while it works carry the run's process number in their names, so
// that a later run can tell what a run killed mid-way left behind from what a live run still uses.
class RunOwners {
public:
    // "corvalith-PID-" for this process.
    static QString tag();
    // The process number in a name that starts with `prefix` followed by a tag; nothing for any
    // other name.
    static std::optional<qint64> ownerOf(const QString& name, const QString& prefix);
    // True unless the process is known to be gone: a process of another user, or one whose number
    // came back to a new program, counts as alive, so its files are never touched.
    static bool alive(qint64 pid);
    // True when `name` (starting with `prefix`) belongs to a run that has ended.
    static bool leftByDeadRun(const QString& name, const QString& prefix);
};
