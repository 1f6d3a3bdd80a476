#pragma once

#include <QFont>

// The windows are laid out in twips with bold Arial captions; every window converts them here.
class DesignUnits {
public:
    // Design pixels from twips (15 twips to the pixel at 96 dots per inch).
    static int tw(int twips);
    // The bold Arial the windows' captions use, at `points`.
    static QFont font(double points);
};
