/*
 * Converts twips to rounded pixels and makes the windows' bold caption font.
 */
#include "DesignUnits.h"

#include <cmath>

int DesignUnits::tw(int twips) {
    // At 15 twips to the pixel, rounded: 8040 gives 536, and 7 gives 0.
    return static_cast<int>(std::lround(twips / 15.0));
}

QFont DesignUnits::font(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}
