#include "JoinSeam.h"

QString JoinSeam::consoleText() const {
    const QString pictures = previous + QStringLiteral(" and ") + next + QStringLiteral(": ");
    if (switchedOff) return pictures + QStringLiteral("seam switched off; joined as they are");
    switch (pair.confidence) {
    case ScrollStitch::Confidence::None:
        return pictures + QStringLiteral("no overlap found; joined as they are");
    case ScrollStitch::Confidence::Low:
        return pictures + QStringLiteral("overlap of %1 px found with low confidence").arg(pair.overlap);
    case ScrollStitch::Confidence::Sure:
        break;
    }
    return QString();
}
