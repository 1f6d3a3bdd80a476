/*
 * Turns what a join found between two neighbouring pictures into one console line. consoleText
 * names the pair and checks in a fixed order: a seam switched off, then a repeated shot, then the
 * pair's confidence. Only low confidence needs the reasons, which doubtText gives by the kind of
 * doubt. Overlaps read in pixels, and several equal candidates are listed with commas and a final
 * " or ". A sure overlap gives an empty string.
 */
#include "JoinSeam.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

QString pixels(int count) {
    return QCoreApplication::translate("JoinSeam", "%1 px").arg(count);
}

// "270 px or 540 px", "100 px, 270 px or 540 px".
QString alternatives(const QList<int>& overlaps) {
    QStringList all;
    for (int overlap : overlaps)
        all << pixels(overlap);
    // The last candidate is split off so it follows " or "; with one candidate the rest is empty
    // and that overlap stands alone.
    const QString last = all.takeLast();
    return all.isEmpty()
               ? last
               : all.join(QStringLiteral(", ")) + QCoreApplication::translate("JoinSeam", " or ") + last;
}

QString doubtText(const ScrollStitch::Pair& pair) {
    using Doubt = ScrollStitch::Doubt;
    switch (pair.doubt) {
    case Doubt::Equal:
        // For example: "270 px or 540 px fit equally; took 270 px, the run's usual step".
        return alternatives(pair.fitting) + QCoreApplication::translate("JoinSeam", " fit equally; took ") +
               pixels(pair.overlap) +
               (pair.usualStep
                    ? QCoreApplication::translate("JoinSeam", ", the run's usual step")
                    : QCoreApplication::translate("JoinSeam", ", the one with the most in common"));
    case Doubt::LittleContent:
        return QCoreApplication::translate("JoinSeam", "overlap of %1 rests on too little content to be sure")
            .arg(pixels(pair.overlap));
    case Doubt::Differs:
        return QCoreApplication::translate("JoinSeam", "overlap of %1 taken, but %2 of its rows differ")
            .arg(pixels(pair.overlap))
            .arg(pair.differing);
    case Doubt::None:
        break;
    }
    // A low confidence without a named doubt gets this general line.
    return QCoreApplication::translate("JoinSeam", "overlap of %1 found with low confidence")
        .arg(pixels(pair.overlap));
}

} // namespace

QString JoinSeam::consoleText() const {
    const QString pictures = previous + QStringLiteral(" and ") + next + QStringLiteral(": ");
    // A seam the user switched off is reported as such, whatever the comparison found.
    if (switchedOff)
        return pictures + QCoreApplication::translate("JoinSeam", "seam switched off; joined as they are");
    if (pair.repeated)
        return pictures + QCoreApplication::translate("JoinSeam", "the same shot twice; ") + next +
               QCoreApplication::translate("JoinSeam", " left out");
    switch (pair.confidence) {
    case ScrollStitch::Confidence::None:
        return pictures + QCoreApplication::translate("JoinSeam", "no overlap found; joined as they are");
    case ScrollStitch::Confidence::Low:
        return pictures + doubtText(pair);
    case ScrollStitch::Confidence::Sure:
        break;
    }
    // A sure overlap needs no line, so callers print nothing for it.
    return QString();
}
