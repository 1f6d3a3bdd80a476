/*
 * Converts twips to pixels at 15 to one with rounding, and makes the windows' bold Arial caption
 * font.
 */
#include "FormMetrics.h"

#include <cmath>

int FormMetrics::tw(int twips) {
    // lround rounds halves away from zero: 7 twips give 0, 8 give 1, 1440 give 96.
    return static_cast<int>(std::lround(twips / 15.0));
}

QFont FormMetrics::font(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}
