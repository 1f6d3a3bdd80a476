/*
 * Reads the converter's records back from what it wrote to standard error. Each line is split on
 * tabs and kept only when it has exactly four fields, the report tag and a known kind, and its
 * file and reason are unescaped. about() keeps the records naming the given file, and failure()
 * picks one of them.
 */
#include "ConverterReport.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<const char*, ConverterReport::Kind>, 4> kinds{{
    {"picture", ConverterReport::Kind::Picture},
    {"memory", ConverterReport::Kind::Memory},
    {"failure", ConverterReport::Kind::Failure},
    {"note", ConverterReport::Kind::Note},
}};

QString fieldText(QString field) {
    field.replace(QStringLiteral("%09"), QStringLiteral("\t"));
    field.replace(QStringLiteral("%0D"), QStringLiteral("\r"));
    field.replace(QStringLiteral("%0A"), QStringLiteral("\n"));
    // %25 is undone last, so a literal "%0A" that was written as "%250A" comes back as the text
    // "%0A" and not as a line end.
    return field.replace(QStringLiteral("%25"), QStringLiteral("%"));
}

std::optional<ConverterReport::Record> record(const QString& line) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    // Any other line on standard error, with more or fewer fields or another first field, is no
    // record.
    if (fields.size() != 4 || fields[0] != QLatin1String("nconvert-report")) return std::nullopt;
    for (const auto& [name, kind] : kinds)
        if (fields[1] == QLatin1String(name))
            return ConverterReport::Record{kind, fieldText(fields[2]), fieldText(fields[3])};
    return std::nullopt;
}

} // namespace

void ConverterReport::requestRecords() {
    // The variable is set only when it differs, so repeated calls leave the environment as it is.
    if (qgetenv(variable()) != value()) qputenv(variable(), value());
}

const char* ConverterReport::variable() {
    return "NCONVERT_REPORT";
}

const char* ConverterReport::value() {
    return "1";
}

QList<ConverterReport::Record> ConverterReport::about(const QString& errors, const QString& file) {
    QList<Record> records;
    for (const QString& line : errors.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (const std::optional<Record> found = record(line); found && found->file == file) records << *found;
    return records;
}

std::optional<ConverterReport::Record> ConverterReport::failure(const QString& errors, const QString& file) {
    const QList<Record> records = about(errors, file);
    // The walk goes backwards so that the last record that is not a note is the one returned; a
    // file with only notes has no failure.
    for (auto found = records.crbegin(); found != records.crend(); ++found)
        if (found->kind != Kind::Note) return *found;
    return std::nullopt;
}
