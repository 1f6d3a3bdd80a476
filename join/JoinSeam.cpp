#include "JoinSeam.h"

#include <QCoreApplication>

QString JoinSeam::consoleText() const {
    const QString pictures = previous + QStringLiteral(" and ") + next + QStringLiteral(": ");
    if (switchedOff)
        return pictures + QCoreApplication::translate("JoinSeam", "seam switched off; joined as they are");
    switch (pair.confidence) {
    case ScrollStitch::Confidence::None:
        return pictures + QCoreApplication::translate("JoinSeam", "no overlap found; joined as they are");
    case ScrollStitch::Confidence::Low:
        return pictures +
               QCoreApplication::translate("JoinSeam", "overlap of %1 px found with low confidence")
                   .arg(pair.overlap);
    case ScrollStitch::Confidence::Sure:
        break;
    }
    return QString();
}
