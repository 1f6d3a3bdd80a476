#pragma once

#include <QString>

// The floor under a join of many small pictures: the staged converter started as often as the join
// starts it, with nothing to convert (it prints its usage and ends), as many at once as the join
// keeps running. No join of that many pictures can take less.
class ConverterFloor {
public:
    struct Result {
        double wallSeconds = 0;
        double cpuSeconds = 0; // of the converters themselves
        int failedStarts = 0;  // starts that did not happen: the figure is then no floor
    };
    // `program`: the converter's path, quoted for ShellExe.
    static Result measure(const QString& program, int count, int atOnce);
};
