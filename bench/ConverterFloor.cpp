/*
 * Measures the wall and CPU time of starting a program count times with at most atOnce running
 * together, and counts the starts that failed.
 */
#include "ConverterFloor.h"

#include "join/ShellExe.h"
#include "platform/ProcessLauncher.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <deque>
#include <memory>
#include <sys/resource.h>

namespace {

double childCpuSeconds() {
    rusage usage{};
    // RUSAGE_CHILDREN counts only children that have ended and been waited for, so the difference
    // in measure covers the converters reaped between the two calls.
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

ConverterFloor::Result ConverterFloor::measure(const QString& program, int count, int atOnce) {
    const double cpuBefore = childCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    std::deque<std::unique_ptr<ProcessLauncher>> running;
    int failed = 0;
    // Free slots are filled first. Once all starts are made or atOnce are running, the oldest is
    // waited for, so the loop ends only after every started process is reaped.
    for (int started = 0; started < count || !running.empty();) {
        if (started < count && int(running.size()) < atOnce) {
            qint32 failure = 0;
            running.push_back(ShellExe::Start(program, 0, true, &failure));
            if (!running.back()) {
                running.pop_back();
                ++failed;
            }
            ++started;
            continue;
        }
        QString errors; // the converter's usage text
        ShellExe::WaitForEnd(*running.front(), QDeadlineTimer::current(), &errors);
        running.pop_front();
    }
    return {double(clock.nsecsElapsed()) / 1e9, childCpuSeconds() - cpuBefore, failed};
}
