// Runs one command and measures its whole process tree; the numbers go to RESULT_FILE as one line
//   exit=N wall=SECONDS cpu=SECONDS largest=BYTES tree=BYTES
// Usage: bench_meter RESULT_FILE COMMAND [ARGUMENTS...]
//
// Kept small and free of Qt on purpose: a process started from a bigger one inherits that one's
// resident peak in ru_maxrss (the kernel records the peak of the memory it leaves at exec), so the
// measured command must be started from a process that holds next to nothing.
//
// largest: ru_maxrss from wait4(), the peak resident set of the largest single process of the tree
//          (the command and every descendant it waited for);
// tree:    the peak of the sum of resident sets of all live processes of the tree, sampled from
//          /proc every 10 ms (sees a parent and its children at once; may miss shorter peaks; a
//          child that has not yet called exec is not counted, as it shares its parent's memory).
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <dirent.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

struct ProcessInfo {
    int parent = 0;
    long long residentBytes = 0;
};

// /proc/<pid>/stat: after the command in parentheses come state, ppid (field 4) ... rss (field 24).
bool readStat(int pid, ProcessInfo& info) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* file = std::fopen(path, "r");
    if (!file) return false;
    char text[1024];
    const size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[got] = '\0';
    const char* close = std::strrchr(text, ')');
    if (!close) return false;
    char state = 0;
    int parent = 0;
    unsigned flags = 0;
    long long rss = 0;
    // Fields 3..24 after the command: state ppid pgrp session tty tpgid flags minflt cminflt majflt
    // cmajflt utime stime cutime cstime priority nice threads itrealvalue starttime vsize rss
    if (std::sscanf(close + 2,
                    "%c %d %*d %*d %*d %*d %u %*u %*u %*u %*u %*u %*u %*d %*d %*d %*d %*d %*d %*u %*u %lld",
                    &state, &parent, &flags, &rss) != 4)
        return false;
    static const long long pageBytes = ::sysconf(_SC_PAGESIZE);
    // A process started but not yet past exec (PF_FORKNOEXEC) still shares or copies its parent's
    // memory: counting it would count the parent twice (posix_spawn's child does so for a moment).
    constexpr unsigned forkedNoExec = 0x40;
    info = {parent, (flags & forkedNoExec) ? 0 : rss * pageBytes};
    return true;
}

// Every process on the machine, read from /proc: for kernels that do not list a process's children.
long long scannedTreeResidentBytes(int root) {
    std::map<int, ProcessInfo> table;
    if (DIR* proc = ::opendir("/proc")) {
        while (const dirent* entry = ::readdir(proc)) {
            char* end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            ProcessInfo info;
            if (*end == '\0' && pid > 0 && readStat(int(pid), info)) table[int(pid)] = info;
        }
        ::closedir(proc);
    }
    std::map<int, std::vector<int>> children;
    for (const auto& [pid, info] : table)
        children[info.parent].push_back(pid);
    long long sum = 0;
    std::vector<int> pending{root};
    while (!pending.empty()) {
        const int pid = pending.back();
        pending.pop_back();
        const auto found = table.find(pid);
        if (found != table.end()) sum += found->second.residentBytes;
        for (int child : children[pid])
            pending.push_back(child);
    }
    return sum;
}

// Adds the children of every thread of `pid` (/proc/PID/task/TID/children); false where the kernel
// does not list them.
bool addChildren(int pid, std::vector<int>& out) {
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/task", pid);
    DIR* tasks = ::opendir(path);
    if (!tasks) return false;
    bool listed = false;
    while (const dirent* entry = ::readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        char file[320];
        std::snprintf(file, sizeof file, "/proc/%d/task/%s/children", pid, entry->d_name);
        FILE* children = std::fopen(file, "r");
        if (!children) continue;
        listed = true;
        for (int child = 0; std::fscanf(children, "%d", &child) == 1;)
            out.push_back(child);
        std::fclose(children);
    }
    ::closedir(tasks);
    return listed;
}

// Reads only the tree's own processes: scanning all of /proc every 10 ms took a tenth of a core
// from the two the measured tools share.
long long treeResidentBytes(int root) {
    long long sum = 0;
    std::vector<int> pending{root};
    while (!pending.empty()) {
        const int pid = pending.back();
        pending.pop_back();
        ProcessInfo info;
        if (!readStat(pid, info)) continue; // ended meanwhile
        sum += info.residentBytes;
        if (!addChildren(pid, pending)) return scannedTreeResidentBytes(root);
    }
    return sum;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_meter RESULT_FILE COMMAND [ARGUMENTS...]\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = -1;
    const int spawned = ::posix_spawnp(&pid, argv[2], nullptr, nullptr, argv + 2, environ);
    if (spawned != 0) {
        std::fprintf(stderr, "bench_meter: cannot start %s: %s\n", argv[2], std::strerror(spawned));
        return 127;
    }
    int status = 0;
    rusage usage{};
    long long tree = 0;
    for (;;) {
        const pid_t done = ::wait4(pid, &status, WNOHANG, &usage);
        if (done == pid) break;
        if (done < 0 && errno != EINTR) return 127;
        tree = std::max(tree, treeResidentBytes(pid));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double cpu = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    FILE* result = std::fopen(argv[1], "w");
    if (!result) return 127;
    std::fprintf(result, "exit=%d wall=%.6f cpu=%.6f largest=%lld tree=%lld\n", exitCode, wall, cpu,
                 (long long)usage.ru_maxrss * 1024, tree);
    std::fclose(result);
    return 0;
}
