/*
 * A signal handler stores the signal's number and, once takeOver() has made the pipe, writes one
 * byte to its non-blocking write end so that a loop watching the read end wakes; the other methods
 * only read or reset that note.
 */
#include "platform/Interruption.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t noted = 0;
int wake[2] = {-1, -1};

extern "C" void noteSignal(int number) {
    noted = number;
    if (wake[1] >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t written = ::write(wake[1], "!", 1); // full: already told
        errno = saved;
    }
}

} // namespace

void Interruption::takeOver() {
    // When the pipe cannot be made, both ends stay -1 and signals are only noted.
    if (wake[0] < 0 && ::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) wake[0] = wake[1] = -1;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a wait in progress returns at once and looks at the note.
        ::sigaction(number, &action, nullptr);
    }
}

int Interruption::wakeDescriptor() {
    return wake[0];
}

int Interruption::signalNumber() {
    return noted;
}

void Interruption::clear() {
    noted = 0;
}
