#pragma once

#include "app/CommandLine.h"

// A join from the command line, without a window: the named files and folders, sorted as asked,
// through the one join engine into the output folder. The paths written go to standard output, every
// input that failed to standard error with the reason; no box is ever shown, and the window's saved
// settings are neither read nor changed.
class ConsoleJoin {
public:
    // Runs the join that `request` asks for; answers the exit status (CommandLine::Status).
    static int Run(const CommandLine::Request& request);

    // `items` in the order `sort` asks for; equal ones keep their order.
    static void Sort(QStringList& items, CommandLine::Sort sort);

    // An error report split into the failure's description and the number of the failing step
    // (-1 when the text names none).
    struct Report {
        QString description;
        int line = -1;
    };
    static Report ReadReport(const QString& text);
};
