#pragma once

// Ctrl+C (SIGINT), SIGTERM and SIGHUP (a session or terminal that ends): once taken over, such a
// signal no longer ends the process on the spot but is only noted, so that the work in hand can end
// its programs, remove what it made and leave nothing half-written; the run then ends with the usual
// status. A window, which waits in its event loop, watches wakeDescriptor() to hear of it.
class Interruption {
public:
    // Notes the three signals from now on.
    static void takeOver();
    // Readable once a signal has been noted (a byte for each): for an event loop to watch. -1 until
    // takeOver().
    static int wakeDescriptor();
    // The signal that arrived since takeOver(), or 0.
    static int signalNumber();
    // Forgets the signal noted, for a run that takes Ctrl+C as its cue to go on to the next stage
    // (a watched folder's join): only another signal interrupts that stage.
    static void clear();
    // The exit status of a process ended by that signal: 128 + its number.
    static int exitStatus() { return 128 + signalNumber(); }
};
