// Cost of starting a trivial program and waiting for its end, as a join pays it once per image:
// through ShellExe (posix_spawn + process descriptor), through QProcess, and through a plain
// fork/exec for reference; first with a small heap, then with a large heap touched in this
// process, as when a join holds a big canvas.
//
// Usage: runner_bench [iterations=300] [heap-megabytes=2048]
#include "join/ShellExe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Stats {
    double mean;
    double median;
    double p95;
};

Stats measure(int iterations, const std::function<bool()>& call) {
    for (int i = 0; i < 5; ++i)
        call(); // warm caches and lazy set-up
    std::vector<double> times;
    times.reserve(static_cast<size_t>(iterations));
    QElapsedTimer timer;
    for (int i = 0; i < iterations; ++i) {
        timer.start();
        if (!call()) {
            std::fprintf(stderr, "a call failed\n");
            std::exit(1);
        }
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    double sum = 0;
    for (double t : times)
        sum += t;
    return {sum / static_cast<double>(times.size()), times[times.size() / 2], times[times.size() * 95 / 100]};
}

void report(const char* what, const Stats& stats) {
    std::printf("  %-34s mean %7.3f ms   median %7.3f ms   p95 %7.3f ms\n", what, stats.mean, stats.median,
                stats.p95);
}

void runAll(int iterations, const QString& program) {
    const QString commandLine = ShellExe::QuoteArgument(program);
    report("ShellExe::RunProgramAndWait",
           measure(iterations, [&] { return ShellExe::RunProgramAndWait(commandLine, 0) == 0; }));
    report("QProcess start + waitForFinished", measure(iterations, [&] {
               QProcess process;
               process.start(program, {});
               return process.waitForFinished(-1) && process.exitCode() == 0;
           }));
    const QByteArray path = program.toLocal8Bit();
    // A fork copies the page tables of the whole heap: a few calls tell enough.
    report("fork + execv + waitpid (50 calls)", measure(std::min(iterations, 50), [&] {
               const pid_t pid = ::fork();
               if (pid == 0) {
                   char* argv[] = {const_cast<char*>(path.constData()), nullptr};
                   ::execv(path.constData(), argv);
                   ::_exit(127);
               }
               int status = 0;
               return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) &&
                      WEXITSTATUS(status) == 0;
           }));
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const long long heapMegabytes = argc > 2 ? std::max(0LL, std::atoll(argv[2])) : 2048;
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    if (program.isEmpty()) {
        std::fprintf(stderr, "no 'true' program found\n");
        return 1;
    }

    std::printf("%d calls of %s each\n", iterations, qPrintable(program));
    std::printf("small heap:\n");
    runAll(iterations, program);

    const size_t bytes = static_cast<size_t>(heapMegabytes) * 1024 * 1024;
    std::unique_ptr<char[]> heap(new char[bytes]);
    std::memset(heap.get(), 1, bytes); // every page touched, so it is really mapped
    std::printf("with %lld MB touched in this process:\n", heapMegabytes);
    runAll(iterations, program);
    return heap[bytes / 2] == 1 ? 0 : 1;
}
