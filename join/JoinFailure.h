#pragma once

#include "ConverterReport.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// One failure of a join, as the engine met it: what it concerns, which picture when it concerns
// one, and the reason. The window shows it as an error report, the command line as one line.
struct JoinFailure {
    enum class Kind {
        Converter,     // the converter could not be made ready: no picture can be converted
        EarlierResult, // the earlier result (joined.png) could not be removed
        OutputFolder,  // the output folder could not be made: nothing can be written
        Input,         // a picture of the list: it is left out of the result
        Result,        // a result file could not be made or written
        WorkingFile,   // a working file could not be made or removed
    };

    Kind kind = Kind::Result;
    int position = 0; // the picture's place in the list (from 1), for an Input failure
    QString item;     // that picture's path as it was listed
    // What went wrong, in a few words ("cannot be converted"), for a line that names the picture.
    QString problem;
    // The platform's or the converter's description, naming the user's own file where it concerns one.
    QString description;
    // The converter's own words, when it said why a picture could not be converted.
    QString detail;
    // When the converter failed: the kind of its record, none when it ended without one (it ran out
    // of time, or ended with its exit status alone), and its result (0 when it did not run or fail).
    std::optional<ConverterReport::Kind> converterKind;
    qint32 converterResult = 0;
    int line = 0;  // the failing step of the engine's error report
    int batch = 0; // the batch (from 1) of a batched join that met it; 0 when the join is not batched

    // The same failure as the whole list sees it: met in `batch`, whose first picture is the list's
    // picture `offset` + 1.
    JoinFailure inBatch(int batch, int offset) const;

    // The text of the window's error report for it; in a batched join it starts with the batch.
    QString reportText() const;
    // One line for the command line, without the program's name: "ITEM: PROBLEM: DESCRIPTION" for a
    // picture, "WHAT FAILED: DESCRIPTION" for the rest; "batch N: " before either in a batched join.
    QString consoleText() const;

private:
    QString subjectText() const;
};
