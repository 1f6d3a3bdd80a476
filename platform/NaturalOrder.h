#pragma once

#include <QStringView>

// The program's one name order, as people number names: runs of digits compare by their value, so
// img2 comes before img10, and letters compare without regard to case. The window's "Sort by Name",
// the command line's --sort name and every folder listing follow it. Independent of the locale, so
// that a list (or a script's inputs) sorts the same way on every machine.
class NaturalOrder {
public:
    // Negative, zero or positive as `a` sorts before, together with or after `b`. Zero only for equal
    // texts: names equal but for case or leading zeros are ordered by those last (fewer zeros first,
    // then upper case first), so that a sort is the same whatever order it starts from.
    static int compare(QStringView a, QStringView b);

    static bool lessThan(QStringView a, QStringView b) { return compare(a, b) < 0; }

    // Two paths by name: by file name, then by the whole path (the folder only breaks a tie).
    static int comparePaths(QStringView a, QStringView b);
};
