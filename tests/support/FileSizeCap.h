#pragma once

#include <csignal>
#include <sys/resource.h>

// Caps the size of every file this process (and the programs it starts) writes, as a full disk
// would: writes and reservations past the cap fail with EFBIG, and the signal that would end the
// writer is ignored. The cap is per process, so tests running in parallel never meet it, and it
// needs no mount or privilege. Lifted again on destruction.
class FileSizeCap {
public:
    explicit FileSizeCap(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = m_saved;
        capped.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeCap() {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeCap(const FileSizeCap&) = delete;
    FileSizeCap& operator=(const FileSizeCap&) = delete;

private:
    rlimit m_saved{};
    void (*m_signal)(int) = SIG_DFL;
};
