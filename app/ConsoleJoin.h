#pragma once

#include "app/CommandLine.h"

// A join from the command line, without a window: the named files and folders, gathered and sorted
// as asked, through the engine's one front door into the output folder. The paths written go to
// standard output, every input that failed to standard error with the reason; no box is ever shown,
// and the window's saved settings are neither read nor changed.
class ConsoleJoin {
public:
    // Runs the join that `request` asks for; answers the exit status (CommandLine::Status, or 128 +
    // the signal's number when Ctrl+C or SIGTERM ended it).
    static int Run(const CommandLine::Request& request);
    // The whole run without a window (--join, -h, -v), from the program's arguments: parses them with
    // CommandLine and answers the exit status.
    static int runConsole(int argc, char** argv);
};
