#pragma once

#include <QFont>

// The measures the windows are laid out in: positions and sizes in twips, captions in bold Arial at
// a point size. Every window converts them here.
class FormMetrics {
public:
    // Pixels from twips (15 twips to the pixel at 96 dots per inch).
    static int tw(int twips);
    // The bold Arial the windows' captions use, at `points`.
    static QFont font(double points);
};
