#pragma once

#include "core/ScrollStitch.h"

#include <QString>

// What a stitched join found between two neighbours, named by their paths as the list holds them.
struct JoinSeam {
    QString previous;
    QString next;
    ScrollStitch::Pair pair;
    bool switchedOff = false; // joined as they are, by the user's choice

    // One line for standard error when the pair was joined as it is, left a repeated shot out, or is
    // in doubt (saying why, in pixels of the pictures); empty when the overlap was found for sure.
    QString consoleText() const;
};
