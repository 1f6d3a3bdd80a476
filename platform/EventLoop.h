#pragma once

// The window's event loop, for long commands that run on the user-interface thread and let the
// window repaint and answer its controls between two pieces of work.
class EventLoop {
public:
    // Handles every pending event (input, paint, timers, queued calls) and returns. Called after
    // every small step of a long run; the turn is taken only when the turn interval has passed since
    // the last one, so that the window's own upkeep (laying out and painting a list that grows by a
    // row per step) does not outweigh the work itself.
    static void DoEvents();

    // Milliseconds of work between two turns; 0 takes a turn at every call.
    static int turnInterval();
    static void setTurnInterval(int milliseconds);
};
