/*
 * Turns a join failure into text. reportText() gives the window's error report and consoleText()
 * gives the command-line line; both are built on subjectText(), which words the failure by its
 * kind. inBatch() moves a failure met inside a batch onto the whole list's numbering.
 */
#include "JoinFailure.h"

#include "core/NumberedSteps.h"

#include <QCoreApplication>

JoinFailure JoinFailure::inBatch(int batchNumber, int offset) const {
    JoinFailure whole = *this;
    whole.batch = batchNumber;
    // Only an Input failure carries a picture's position. For example, position 3 in a batch whose
    // first picture is the list's 11th (offset 10) becomes 13.
    if (kind == Kind::Input) whole.position += offset;
    return whole;
}

QString JoinFailure::reportText() const {
    const QString where =
        batch > 0 ? QCoreApplication::translate("JoinFailure", "Batch %1: ").arg(batch) : QString();
    return NumberedSteps::reportText(where + description, QStringLiteral("modJoinImages.JoinImages"), line);
}

QString JoinFailure::consoleText() const {
    return batch > 0 ? QCoreApplication::translate("JoinFailure", "batch %1: ").arg(batch) + subjectText()
                     : subjectText();
}

QString JoinFailure::subjectText() const {
    switch (kind) {
    case Kind::Input:
        // When the converter gave its own words, they replace both the problem and the description
        // for a picture.
        if (!detail.isEmpty()) return item + QStringLiteral(": ") + detail;
        return problem.isEmpty() ? item + QStringLiteral(": ") + description
                                 : item + QStringLiteral(": ") + problem + QStringLiteral(": ") + description;
    case Kind::Converter:
        return QCoreApplication::translate("JoinFailure", "the converter could not be made ready: ") +
               description;
    case Kind::EarlierResult:
        return QCoreApplication::translate("JoinFailure", "the earlier result could not be removed: ") +
               description;
    case Kind::OutputFolder:
        // A folder that is there but takes no file says so itself, naming the folder.
        return detail.isEmpty()
                   ? QCoreApplication::translate("JoinFailure", "no output folder can be made there: ") +
                         description
                   : detail;
    case Kind::Result:
        return QCoreApplication::translate("JoinFailure", "the result could not be written: ") + description;
    case Kind::WorkingFile:
        return QCoreApplication::translate("JoinFailure", "a working file could not be removed: ") +
               description;
    }
    // Reached only for a kind value outside the enumerators.
    return description;
}
