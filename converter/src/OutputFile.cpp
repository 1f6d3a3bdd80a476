#include "OutputFile.h"

#include "ConvertError.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace nconvert {

namespace {

// The signal handler may only touch plain memory, so the pending temp path lives here.
char g_pendingTemp[PATH_MAX + 1];
volatile sig_atomic_t g_hasPendingTemp = 0;

extern "C" void removeTempAndDie(int sig) {
    if (g_hasPendingTemp) ::unlink(g_pendingTemp);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

// The signals that end a run with its unfinished file taken away.
constexpr std::array<int, 3> kCleanupSignals = {SIGINT, SIGTERM, SIGHUP};

void installSignalCleanup() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    for (int sig : kCleanupSignals) {
        struct sigaction sa {};
        sa.sa_handler = removeTempAndDie;
        sigemptyset(&sa.sa_mask);
        ::sigaction(sig, &sa, nullptr);
    }
}

// Opens or creates the file `path` names with `create` (which may fill in its name), and tells the signal
// handler its name before any of those signals can come: one arriving right after the file appears
// would leave it behind. Returns the descriptor, or -1 with errno set.
template <typename Create> int createRemovedOnSignal(const std::string& path, Create create) {
    installSignalCleanup();
    sigset_t cleanupSignals, previous;
    sigemptyset(&cleanupSignals);
    for (int sig : kCleanupSignals)
        sigaddset(&cleanupSignals, sig);
    ::sigprocmask(SIG_BLOCK, &cleanupSignals, &previous);
    const int fd = create();
    const int error = errno;
    if (fd >= 0) {
        std::memcpy(g_pendingTemp, path.c_str(), path.size() + 1);
        g_hasPendingTemp = 1;
    }
    ::sigprocmask(SIG_SETMASK, &previous, nullptr);
    errno = error;
    return fd;
}

// For the tests of an interrupted run: with NCONVERT_HOLD_AFTER_FIRST_WRITE set, the converter
// stops after its first write to a temporary file, says so on standard error and goes on only once
// its standard input ends, so that a signal sent meanwhile always finds the conversion half done.
void holdWhenAsked() {
    static const bool asked = std::getenv("NCONVERT_HOLD_AFTER_FIRST_WRITE") != nullptr;
    static bool held = false;
    if (!asked || held) return;
    held = true;
    static const char kHolding[] = "nconvert: holding after the first write\n";
    if (::write(STDERR_FILENO, kHolding, sizeof kHolding - 1) < 0) return;
    for (char byte;;) {
        const ssize_t n = ::read(STDIN_FILENO, &byte, 1);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
}

std::string errnoText(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// Flushes the folder of `path` to disk, so that a rename into it outlasts a power cut; false with
// errno set when that fails. A file system that cannot flush folders (EINVAL) keeps them as it can.
bool syncFolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

} // namespace

OutputFile::OutputFile(const std::string& finalPath, Durability durability)
    : m_ownsFd(true), m_durable(durability == Durability::Durable), m_finalPath(finalPath) {
    if (!m_durable && openInPlace()) return;
    const size_t slash = finalPath.rfind('/');
    const std::string dir = slash == std::string::npos ? std::string() : finalPath.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? finalPath : finalPath.substr(slash + 1);
    std::string pattern = dir + "." + base + ".nconvert-XXXXXX";
    if (pattern.size() > PATH_MAX) throw ConvertError("output path too long");

    m_fd = createRemovedOnSignal(pattern, [&pattern] { return ::mkostemp(pattern.data(), O_CLOEXEC); });
    if (m_fd < 0) throw ConvertError(errnoText("cannot create output file"));
    m_tempPath = pattern;

    // mkostemp creates 0600; give the result the permissions a plain create would.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (::fchmod(m_fd, 0666 & ~mask) != 0) {
        const std::string reason = errnoText("cannot create output file");
        discard();
        throw ConvertError(reason);
    }
}

namespace {

// A spent ordinary file of its own at `path` (empty, or the single byte the program leaves in a
// slot's working bitmap once it has read it), opened for writing; -1 when there is none (nothing
// there, a link, a pipe or device, a file with content or with other names). Writing the next picture
// into it spares making a file for every picture: the file system looked for a free inode each time,
// which on ext4 without a journal skips every recently removed one. Every format's first write
// starts at offset 0 and is longer than a byte, so nothing of the old byte remains.
int openSpentFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= 1 && st.st_nlink == 1) return fd;
    ::close(fd);
    return -1;
}

} // namespace

bool OutputFile::openInPlace() {
    // A working file is read only after the converter ended well, so it needs no temporary name:
    // written under its own it saves a rename, a mode change and two umask calls on every picture
    // of a join. Only a new or a spent file is written so: one with content stays whole until its
    // replacement is.
    if (m_finalPath.size() > PATH_MAX) return false;
    m_fd = createRemovedOnSignal(m_finalPath, [this] {
        const int spent = openSpentFile(m_finalPath);
        if (spent >= 0) return spent;
        return ::open(m_finalPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    });
    if (m_fd < 0) {
        if (errno == EEXIST || errno == ELOOP) return false;
        throw ConvertError(errnoText("cannot create output file"));
    }
    m_tempPath = m_finalPath;
    m_inPlace = true;
    return true;
}

OutputFile::OutputFile(int fd) : m_fd(fd), m_ownsFd(false) {}

OutputFile::~OutputFile() {
    if (!m_committed) discard();
}

void OutputFile::discard() {
    if (m_ownsFd && m_fd >= 0) {
        ::close(m_fd);
        ::unlink(m_tempPath.c_str());
        g_hasPendingTemp = 0;
    }
    m_fd = -1;
}

void OutputFile::write(const void* data, size_t length) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (length > 0) {
        const ssize_t n = ::write(m_fd, p, length);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ConvertError(errnoText("write error"));
        }
        p += n;
        length -= size_t(n);
    }
    if (m_ownsFd) holdWhenAsked();
}

void OutputFile::writeAt(const void* data, size_t length, uint64_t offset) {
    const auto* p = static_cast<const uint8_t*>(data);
    while (length > 0) {
        const ssize_t n = ::pwrite(m_fd, p, length, off_t(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw ConvertError(errnoText("write error"));
        }
        p += n;
        length -= size_t(n);
        offset += uint64_t(n);
    }
    if (m_ownsFd) holdWhenAsked();
}

void OutputFile::commit() {
    if (!m_ownsFd) {
        m_committed = true;
        return;
    }
    // On disk before it gets its name: a power cut after the rename must not leave an empty file.
    const bool synced = !m_durable || ::fsync(m_fd) == 0;
    const int error = errno;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed) {
        if (!synced) errno = error;
        const std::string reason = errnoText("write error");
        ::unlink(m_tempPath.c_str());
        g_hasPendingTemp = 0;
        throw ConvertError(reason);
    }
    if (m_inPlace) {
        g_hasPendingTemp = 0;
        m_committed = true;
        return;
    }
    if (::rename(m_tempPath.c_str(), m_finalPath.c_str()) != 0) {
        const std::string reason = errnoText("cannot rename output file");
        ::unlink(m_tempPath.c_str());
        g_hasPendingTemp = 0;
        throw ConvertError(reason);
    }
    g_hasPendingTemp = 0;
    m_committed = true;
    if (m_durable && !syncFolderOf(m_finalPath)) throw ConvertError(errnoText("write error"));
}

} // namespace nconvert
