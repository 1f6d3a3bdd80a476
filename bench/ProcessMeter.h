#pragma once

#include <QString>
#include <QStringList>

#include <algorithm>

// Runs one command to its end under bench_meter (beside this program) and returns what it
// measured: wall time, CPU time and peak memory of the whole process tree (see bench_meter.cpp).
// Peak memory is the larger of the largest single process's ru_maxrss and the sampled sum over the
// tree.
class ProcessMeter {
public:
    struct Result {
        bool started = false;
        int exitCode = -1; // 128 + signal number when a signal ended it
        double wallSeconds = 0;
        double cpuSeconds = 0;          // user + system of the tree
        qint64 largestProcessBytes = 0; // ru_maxrss
        qint64 sampledTreeBytes = 0;    // peak of the sampled sum
        QString stdoutText;
        QString stderrText;

        qint64 peakBytes() const { return std::max(largestProcessBytes, sampledTreeBytes); }
        bool ok() const { return started && exitCode == 0; }
    };

    // `environment` holds NAME=VALUE pairs added to (or replacing in) this process's environment;
    // `folder`, when given, is the command's working folder.
    static Result run(const QStringList& command, const QStringList& environment = {},
                      const QString& folder = {});
};
