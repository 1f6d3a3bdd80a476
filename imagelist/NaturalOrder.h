#pragma once

#include <QStringView>

// Orders names as people number them: runs of digits compare by their value, so img2 comes before
// img10, and letters compare without regard to case. Independent of the locale, so that a list (or
// a script's inputs) sorts the same way on every machine.
class NaturalOrder {
public:
    // Negative, zero or positive as `a` sorts before, together with or after `b`. Zero only for equal
    // texts: names equal but for case or leading zeros are ordered by those last (fewer zeros first,
    // then upper case first), so that a sort is the same whatever order it starts from.
    static int compare(QStringView a, QStringView b);

    static bool lessThan(QStringView a, QStringView b) { return compare(a, b) < 0; }
};
