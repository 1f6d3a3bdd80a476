#pragma once

// The window's event loop, for long commands that run on the user-interface thread and let the
// window repaint and answer its controls between two pieces of work.
class EventLoop {
public:
    // Handles every pending event (input, paint, timers, queued calls) and returns.
    static void DoEvents();
};
