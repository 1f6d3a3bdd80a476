#include "platform/Interruption.h"

#include <csignal>
#include <initializer_list>

namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void noteSignal(int number) {
    noted = number;
}

} // namespace

void Interruption::takeOver() {
    for (int number : {SIGINT, SIGTERM}) {
        struct sigaction action {};
        action.sa_handler = noteSignal;
        sigemptyset(&action.sa_mask);
        // No SA_RESTART: a wait in progress returns at once and looks at the note.
        ::sigaction(number, &action, nullptr);
    }
}

int Interruption::signalNumber() {
    return noted;
}

void Interruption::clear() {
    noted = 0;
}
