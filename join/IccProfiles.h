#pragma once

#include <QByteArray>

// ICC profiles compared by what they describe rather than by their bytes: both the header probe
// (ColourProbe) and the converters' answers (KeptColour) ask whether two pictures share one space.
class IccProfiles {
public:
    // Whether two ICC profiles describe one RGB space: the same bytes, or the same colorants and tone
    // curves of a matrix profile, whatever their names, dates and other tags.
    static bool sameSpace(const QByteArray& a, const QByteArray& b);
};
