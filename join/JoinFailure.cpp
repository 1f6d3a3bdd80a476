#include "JoinFailure.h"

#include "core/NumberedSteps.h"

QString JoinFailure::reportText() const {
    return NumberedSteps::reportText(description, QStringLiteral("modJoinImages.JoinImages"), line);
}

QString JoinFailure::consoleText() const {
    switch (kind) {
    case Kind::Input:
        if (!detail.isEmpty()) return item + QStringLiteral(": ") + detail;
        return problem.isEmpty() ? item + QStringLiteral(": ") + description
                                 : item + QStringLiteral(": ") + problem + QStringLiteral(": ") + description;
    case Kind::Converter:
        return QStringLiteral("the converter could not be made ready: ") + description;
    case Kind::EarlierResult:
        return QStringLiteral("the earlier result could not be removed: ") + description;
    case Kind::OutputFolder:
        return QStringLiteral("no output folder can be made there: ") + description;
    case Kind::Result:
        return QStringLiteral("the result could not be written: ") + description;
    case Kind::WorkingFile:
        return QStringLiteral("a working file could not be removed: ") + description;
    }
    return description;
}
