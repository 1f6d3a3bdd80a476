#include "app/ConsoleJoin.h"

#include "app/ConsoleJoinControls.h"
#include "imagelist/FolderScan.h"
#include "imagelist/NaturalOrder.h"
#include "join/modJoinImages.h"
#include "platform/Console.h"
#include "platform/ConsoleDialogs.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/RunFolder.h"
#include "platform/Services.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// What one failing step of the join says about the picture of its pass, by the step's number.
QString inputProblem(int line) {
    if (line <= 148) return QStringLiteral("not in the list");
    if (line <= 156) return QStringLiteral("cannot be read");
    if (line <= 170) return QStringLiteral("cannot be converted");
    if (line <= 198) return QStringLiteral("cannot be read as a picture");
    return QStringLiteral("cannot be placed");
}

// The steps of a pass that work on that pass's own picture; the width test and the writing of a
// part file in between concern the result.
bool isInputStep(int line) {
    return line >= 148 && line <= 240 && !(line >= 214 && line <= 232);
}

QString generalProblem(int line) {
    if (line >= 100 && line <= 102) return QStringLiteral("the converter could not be made ready");
    if (line >= 104 && line <= 106) return QStringLiteral("the earlier joined.png could not be removed");
    if ((line >= 214 && line <= 232) || (line >= 248 && line <= 264))
        return QStringLiteral("the result could not be written");
    if (line >= 242) return QStringLiteral("a working file could not be removed");
    return QStringLiteral("the join failed");
}

// The join's results in `folder` (joined.png and the part files) with their last change.
std::map<QString, QDateTime> results(const QString& folder) {
    static const QRegularExpression resultName(QStringLiteral("^joined(-[0-9]+)?\\.png$"));
    std::map<QString, QDateTime> found;
    try {
        for (const QString& name :
             FileSystem::list(folder, QStringLiteral("joined*.png"), FileSystem::Normal)) {
            if (resultName.match(name).hasMatch()) found[name] = FileSystem::modificationTime(folder + name);
        }
    } catch (const PlatformError&) {
        // An unreadable folder holds no result we could name.
    }
    return found;
}

QString progressLine(double percent, int count) {
    constexpr int width = 30;
    const double share = std::clamp(percent, 0.0, 100.0) / 100.0;
    const int filled = int(std::lround(share * width));
    const int started = int(std::lround(share * count));
    return QStringLiteral("[%1%2] %3% %4/%5")
        .arg(QString(filled, QLatin1Char('#')), QString(width - filled, QLatin1Char('-')))
        .arg(int(std::lround(share * 100)), 3)
        .arg(started)
        .arg(count);
}

} // namespace

ConsoleJoin::Report ConsoleJoin::ReadReport(const QString& text) {
    static const QRegularExpression step(QStringLiteral("^\\r\\nin \\S+ at line (\\d+)\\r"));
    Report report;
    const qsizetype at = text.lastIndexOf(QStringLiteral("\r\nin "));
    const QRegularExpressionMatch match = at < 0 ? QRegularExpressionMatch() : step.match(text.mid(at));
    if (!match.hasMatch()) {
        report.description = ConsoleDialogs::oneLine(text);
        return report;
    }
    report.description = ConsoleDialogs::oneLine(text.left(at));
    report.line = match.captured(1).toInt();
    return report;
}

void ConsoleJoin::Sort(QStringList& items, CommandLine::Sort sort) {
    switch (sort) {
    case CommandLine::Sort::None:
        return;
    case CommandLine::Sort::Name:
        std::stable_sort(items.begin(), items.end(), [](const QString& a, const QString& b) {
            const int order = a.compare(b, Qt::CaseInsensitive);
            return order != 0 ? order < 0 : a.compare(b) < 0;
        });
        return;
    case CommandLine::Sort::Natural:
        std::stable_sort(items.begin(), items.end(), NaturalOrder::lessThan);
        return;
    case CommandLine::Sort::ModificationTime: {
        // Oldest first; a path that cannot be examined goes last and fails in the join.
        std::vector<std::pair<QDateTime, QString>> timed;
        for (const QString& item : std::as_const(items)) {
            QDateTime time;
            try {
                time = FileSystem::modificationTime(item);
            } catch (const PlatformError&) {
            }
            timed.emplace_back(time, item);
        }
        std::stable_sort(timed.begin(), timed.end(), [](const auto& a, const auto& b) {
            if (a.first.isValid() != b.first.isValid()) return a.first.isValid();
            return a.first < b.first;
        });
        items.clear();
        for (const auto& entry : timed)
            items << entry.second;
        return;
    }
    }
}

namespace {

// The pictures to join: the named paths and those in the lists, folders expanded, sorted as asked.
// Answers the exit status when there is nothing to join.
std::optional<int> gatherInputs(const CommandLine::Request& request, QStringList* items) {
    QStringList named = request.paths;
    for (const QString& list : request.fileLists) {
        try {
            named << Console::readLines(list);
        } catch (const PlatformError& error) {
            CommandLine::reportUsageError(
                QStringLiteral("cannot read the list %1: %2")
                    .arg(list == QLatin1String("-") ? QStringLiteral("on standard input") : list,
                         error.description()));
            return CommandLine::UsageError;
        }
    }
    *items = FolderScan::Expand(named);
    ConsoleJoin::Sort(*items, request.sort);
    if (items->isEmpty()) {
        Console::printError(QStringLiteral("corvalith: nothing to join: no PNG files in the folders named"));
        return CommandLine::NothingWritten;
    }
    return std::nullopt;
}

// The engine gets the folder as a full path ending in a separator, made when missing. Answers
// nothing when it cannot be made.
std::optional<QString> makeOutputFolder(const CommandLine::Request& request) {
    const QString given = request.outputFolder.isEmpty() ? QStringLiteral(".") : request.outputFolder;
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(given).absoluteFilePath()));
    if (!folder.endsWith(FileSystem::separator())) folder += FileSystem::separator();
    try {
        FileSystem::createFolders(folder);
    } catch (const PlatformError& error) {
        Console::printError(QStringLiteral("corvalith: %1: no output folder can be made there (%2)")
                                .arg(given, error.description()));
        return std::nullopt;
    }
    return folder;
}

// How the join went, told on standard error as it goes: one line for each input that failed, with
// its first reason, and one for each other failure.
struct Failures {
    std::set<int> inputs;
    int others = 0;
};

// Joins `items` into `folder` through the engine, with the converter's messages told with the input
// they concern.
Failures joinItems(const QStringList& items, const QString& folder, const CommandLine::Request& request,
                   const RunFolder& workFolder) {
    const QChar separator = FileSystem::separator();
    // The converter says best why a picture could not be read; its messages are kept apart from ours
    // and told with the input they concern. Without that they simply show as they come.
    try {
        Console::beginCollectingChildErrors(workFolder.path() + separator + QStringLiteral("converter.log"));
    } catch (const PlatformError&) {
    }
    const bool showProgress = !request.quiet && Console::errorIsTerminal();
    const int count = int(items.size());
    ConsoleJoinControls controls(items, folder, request.reducePercent, [&](double percent) {
        Console::takeChildErrors(); // a new pass: what came before is not about its picture
        if (showProgress) Console::showProgress(progressLine(percent, count));
    });
    controls.setLayoutOptions(request.layout);
    Failures failures;
    ConsoleDialogs dialogs([&](const QString& caption, const QString& text) {
        const ConsoleJoin::Report report = ConsoleJoin::ReadReport(text);
        QString converterSays;
        for (const QString& line : Console::takeChildErrors())
            if (line.startsWith(QLatin1String("nconvert: "))) converterSays = line.mid(10);
        const int position = controls.currentPosition();
        if (report.line >= 0 && isInputStep(report.line) && position > 0) {
            // One line for each input, with the first reason: what follows in the same pass is a
            // consequence.
            if (!failures.inputs.insert(position).second) return;
            const QString item = items[position - 1];
            const QString copy = workFolder.path() + separator + item.mid(item.lastIndexOf(separator) + 1);
            QString reason = inputProblem(report.line) + QStringLiteral(": ") + report.description;
            if (converterSays.startsWith(copy + QStringLiteral(": ")))
                reason = converterSays.mid(copy.size() + 2);
            Console::printError(QStringLiteral("corvalith: %1: %2").arg(item, reason));
            return;
        }
        ++failures.others;
        QString problem = report.line < 0 ? caption : generalProblem(report.line);
        Console::printError(QStringLiteral("corvalith: %1: %2")
                                .arg(problem, converterSays.isEmpty() ? report.description : converterSays));
    });
    Services::setDialogs(&dialogs);
    modJoinImages::JoinImages(controls, folder + QStringLiteral("joined.bmp"), request.vertical);
    Services::setDialogs(nullptr);
    Console::endProgress();
    Console::endCollectingChildErrors();
    return failures;
}

// Prints the results in `folder` that are new or changed since `before`, in the form of the folder
// the user gave; answers how many.
int printWritten(const QString& folder, const std::map<QString, QDateTime>& before, const QString& given) {
    QString shownFolder = given;
    if (!shownFolder.isEmpty() && !shownFolder.endsWith(FileSystem::separator()))
        shownFolder += FileSystem::separator();
    QStringList written;
    for (const auto& [name, time] : results(folder)) {
        const auto earlier = before.find(name);
        if (earlier == before.end() || earlier->second != time) written << name;
    }
    std::sort(written.begin(), written.end(), NaturalOrder::lessThan);
    for (const QString& name : std::as_const(written))
        Console::printOut(shownFolder + name);
    return int(written.size());
}

} // namespace

int ConsoleJoin::Run(const CommandLine::Request& request) {
    QStringList items;
    if (const std::optional<int> status = gatherInputs(request, &items)) return *status;
    const std::optional<QString> folder = makeOutputFolder(request);
    if (!folder) return CommandLine::NothingWritten;

    const std::map<QString, QDateTime> before = results(*folder);
    std::optional<RunFolder> workFolder;
    try {
        workFolder.emplace();
    } catch (const PlatformError& error) {
        Console::printError(
            QStringLiteral("corvalith: no folder for the working files: %1").arg(error.description()));
        return CommandLine::NothingWritten;
    }
    const Failures failures = joinItems(items, *folder, request, *workFolder);
    workFolder.reset();

    if (printWritten(*folder, before, request.outputFolder) == 0) {
        Console::printError(QStringLiteral("corvalith: no result was written"));
        return CommandLine::NothingWritten;
    }
    return failures.inputs.empty() && failures.others == 0 ? CommandLine::AllJoined
                                                           : CommandLine::SomeInputsFailed;
}
