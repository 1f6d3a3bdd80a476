#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the converter tells the program about the file it was given, read by its fields: the program
// asks for records (ConverterReport::requestRecords()), and the converter then writes, for a failure
// or a remark, one line "nconvert-report<TAB>KIND<TAB>FILE<TAB>REASON" on standard error ("%", tab and
// line ends in FILE and REASON as %25, %09, %0D, %0A). Its exit status tells whether it failed.
class ConverterReport {
public:
    enum class Kind {
        Picture, // the picture cannot be converted or its result written: REASON says why
        Memory,  // the converter ran out of memory
        Failure, // anything else that ended it
        Note,    // converted, with a remark (only the first frame or page was used)
    };
    struct Record {
        Kind kind = Kind::Failure;
        QString file;   // the file the converter was given, as it was given
        QString reason; // the converter's own words, for the user
    };

    // Every converter this process starts from now on reports in records.
    static void requestRecords();
    // The name and the value of the environment entry that asks for records.
    static const char* variable();
    static const char* value();

    // The records of `errors` (what a converter wrote to standard error) about `file`, in order.
    static QList<Record> about(const QString& errors, const QString& file);
    // The last failure among them, if any.
    static std::optional<Record> failure(const QString& errors, const QString& file);
};
