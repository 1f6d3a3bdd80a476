#pragma once

// Ctrl+C (SIGINT) and SIGTERM for a run without a window: once taken over, such a signal no longer
// ends the process on the spot but is only noted, so that the work in hand can end its programs,
// remove what it made and leave nothing half-written; the run then ends with the usual status.
class Interruption {
public:
    // Notes the two signals from now on.
    static void takeOver();
    // The signal that arrived since takeOver(), or 0.
    static int signalNumber();
    // Forgets the signal noted, for a run that takes Ctrl+C as its cue to go on to the next stage
    // (a watched folder's join): only another signal interrupts that stage.
    static void clear();
    // The exit status of a process ended by that signal: 128 + its number.
    static int exitStatus() { return 128 + signalNumber(); }
};
