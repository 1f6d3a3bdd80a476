#include "app/ConsoleJoin.h"

#include "app/ConsoleJoinControls.h"
#include "app/ResultClipboard.h"
#include "app/Translations.h"
#include "imagelist/AddImages.h"
#include "imagelist/JoinInputs.h"
#include "join/modJoinImages.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/FolderWatch.h"
#include "platform/Interruption.h"
#include "platform/PlatformError.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QStringDecoder>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <set>

namespace {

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

// The pictures to join: the named paths and those in the lists, folders expanded, sorted as asked.
// Answers the exit status when there is nothing to join.
std::optional<int> gatherInputs(const CommandLine::Request& request, QStringList* items) {
    QStringList named = request.paths;
    for (const QString& list : request.fileLists) {
        try {
            named << Console::readLines(list);
        } catch (const PlatformError& error) {
            CommandLine::reportUsageError(
                QCoreApplication::translate("ConsoleJoin", "cannot read the list %1: %2")
                    .arg(list == QLatin1String("-")
                             ? QCoreApplication::translate("ConsoleJoin", "on standard input")
                             : list,
                         error.description()));
            return CommandLine::UsageError;
        }
    }
    *items = JoinInputs::Gather(named, request.sort);
    return std::nullopt;
}

// --watch: the folder's new pictures, each once it is complete, in the order they arrive, until
// Ctrl+C or --idle seconds without a new one (a picture still being written counts as arriving).
// Answers the exit status when the folder cannot be watched or SIGTERM ended the run.
std::optional<int> watchInputs(const CommandLine::Request& request, QStringList* items) {
    FolderWatch watch(AddImages::PicturePatterns);
    QStringList existing;
    try {
        existing = watch.start(request.watchFolder);
    } catch (const PlatformError& error) {
        CommandLine::reportUsageError(QCoreApplication::translate("ConsoleJoin", "cannot watch %1: %2")
                                          .arg(request.watchFolder, error.description()));
        return CommandLine::UsageError;
    }
    if (request.watchExisting) {
        JoinInputs::Arrange(existing, JoinInputs::Sort::ModificationTime);
        *items << existing;
    }
    const bool tell = !request.quiet && Console::errorIsTerminal();
    if (tell)
        Console::printError(
            QStringLiteral("corvalith: ") +
            QCoreApplication::translate("ConsoleJoin", "watching %1; Ctrl+C ends the watch and joins")
                .arg(request.watchFolder));
    QEventLoop loop;
    QTimer idle;
    idle.setSingleShot(true);
    idle.setInterval(request.idleSeconds * 1000);
    QObject::connect(&idle, &QTimer::timeout, &loop, [&] {
        if (watch.settling())
            idle.start();
        else
            loop.quit();
    });
    QObject::connect(&watch, &FolderWatch::fileArrived, &loop, [&](const QString& path) {
        *items << path;
        if (tell)
            Console::printError(QStringLiteral("corvalith: ") +
                                QCoreApplication::translate("ConsoleJoin", "%1 added").arg(path));
        if (request.idleSeconds > 0) idle.start();
    });
    // The signal is only noted (Interruption): the loop looks at the note.
    QTimer signalCheck;
    QObject::connect(&signalCheck, &QTimer::timeout, &loop, [&] {
        if (Interruption::signalNumber() != 0) loop.quit();
    });
    signalCheck.start(100);
    if (request.idleSeconds > 0) idle.start();
    loop.exec();
    // SIGTERM or SIGHUP (the terminal closed) ends the run; Ctrl+C ends the watch, and another one the join.
    if (Interruption::signalNumber() != 0 && Interruption::signalNumber() != SIGINT)
        return Interruption::exitStatus();
    Interruption::clear();
    return std::nullopt;
}

// The output folder (of the result file, when one is named) as a full path ending in a separator:
// the engine makes it when missing, and takes it away again should nothing be written into it.
QString outputFolder(const CommandLine::Request& request) {
    const QString given = !request.outputFile.isEmpty()    ? QFileInfo(request.outputFile).path()
                          : request.outputFolder.isEmpty() ? QStringLiteral(".")
                                                           : request.outputFolder;
    QString folder = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(given).absoluteFilePath()));
    if (!folder.endsWith(FileSystem::separator())) folder += FileSystem::separator();
    return folder;
}

// Tells each failure on standard error as the join meets it: one line for each input that failed,
// with its first reason (what follows in the same pass is a consequence), one for each other failure.
class FailureLines {
public:
    void tell(const JoinFailure& failure) {
        if (failure.kind == JoinFailure::Kind::Input && !m_inputs.insert(failure.position).second) return;
        Console::printError(QStringLiteral("corvalith: ") + failure.consoleText());
    }

private:
    std::set<int> m_inputs;
};

// Prints the results written, in the form of the folder the user gave; answers false when standard
// output takes them not.
bool printWritten(const QStringList& written, const QString& given) {
    QString shownFolder = given;
    if (!shownFolder.isEmpty() && !shownFolder.endsWith(FileSystem::separator()))
        shownFolder += FileSystem::separator();
    bool printed = true;
    for (const QString& path : written)
        printed = Console::printOut(shownFolder + QFileInfo(path).fileName()) && printed;
    return printed;
}

// The results' full paths, for a join whose folder the user did not type.
bool printPaths(const QStringList& written) {
    bool printed = true;
    for (const QString& path : written)
        printed = Console::printOut(QDir::toNativeSeparators(path)) && printed;
    return printed;
}

// --copy: the single result onto the clipboard. On X11 and Wayland the picture is served by the
// program that copied it, so the run stays up to five seconds, less when something else is copied
// meanwhile; on leaving, Qt hands it to a clipboard manager where one runs. Answers whether it was
// copied; says why not on standard error.
bool copyToClipboard(const QStringList& written) {
    const bool display = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) &&
                         QGuiApplication::platformName() != QLatin1String("offscreen") &&
                         QGuiApplication::platformName() != QLatin1String("minimal");
    if (!display) {
        Console::printError(QStringLiteral("corvalith: ") +
                            QCoreApplication::translate("ConsoleJoin",
                                                        "--copy needs a display (DISPLAY or WAYLAND_DISPLAY) "
                                                        "that can be reached: nothing was copied"));
        return false;
    }
    QString text;
    if (ResultClipboard::copy(written, &text) != ResultClipboard::Outcome::Copied) {
        Console::printError(QStringLiteral("corvalith: ") + text);
        return false;
    }
    QEventLoop wait;
    QTimer::singleShot(5000, &wait, &QEventLoop::quit);
    QClipboard* clipboard = QGuiApplication::clipboard();
    QObject::connect(clipboard, &QClipboard::dataChanged, &wait, [&] {
        if (!clipboard->ownsClipboard()) wait.quit();
    });
    wait.exec();
    return true;
}

// The seams set with --seam, each named by the picture after it: the pair it makes with the picture
// before it in the join's order. Answers the exit status when one names no such picture.
std::optional<int> setSeams(const CommandLine::Request& request, JoinRequest& join) {
    for (const auto& [picture, amount] : request.seams) {
        const QString wanted = QFileInfo(picture).absoluteFilePath();
        qsizetype at = 1;
        while (at < join.items.size() && QFileInfo(join.items[at]).absoluteFilePath() != wanted)
            ++at;
        if (at >= join.items.size()) {
            CommandLine::reportUsageError(
                QCoreApplication::translate(
                    "ConsoleJoin", "--seam names %1, which does not follow another picture of the join")
                    .arg(picture));
            return CommandLine::UsageError;
        }
        const QPair<QString, QString> seam(join.items[at - 1], join.items[at]);
        if (amount == QLatin1String("off"))
            join.stitching.seamsOff.append(seam);
        else
            join.stitching.seamOverlaps.insert(seam, amount.toInt());
    }
    return std::nullopt;
}

} // namespace

int ConsoleJoin::Run(const CommandLine::Request& request) {
    // From here on Ctrl+C ends the join in good order: its converter ended, nothing half-written,
    // no working file left.
    Interruption::takeOver();
    if (!request.projectWarning.isEmpty())
        Console::printError(QStringLiteral("corvalith: ") + request.projectWarning);
    JoinRequest join = request.join;
    if (const std::optional<int> status = gatherInputs(request, &join.items)) return *status;
    if (!request.watchFolder.isEmpty())
        if (const std::optional<int> status = watchInputs(request, &join.items)) return *status;
    if (join.items.isEmpty()) {
        Console::printError(
            QStringLiteral("corvalith: ") +
            (request.watchFolder.isEmpty()
                 ? QCoreApplication::translate("ConsoleJoin",
                                               "nothing to join: the folders, lists or saved list named hold "
                                               "no pictures")
                 : QCoreApplication::translate("ConsoleJoin", "nothing to join: no picture arrived in %1")
                       .arg(request.watchFolder)));
        return CommandLine::NothingWritten;
    }
    if (const std::optional<int> status = setSeams(request, join)) return *status;
    // A saved list writes where the window would have, unless -o says otherwise.
    const bool savedOutput =
        request.outputFolder.isEmpty() && request.outputFile.isEmpty() && !request.projectOutput.isEmpty();
    join.output = savedOutput ? request.projectOutput : outputFolder(request);
    if (!request.outputFile.isEmpty()) join.resultName = QFileInfo(request.outputFile).fileName();

    const bool showProgress = !request.quiet && Console::errorIsTerminal();
    const int count = int(join.items.size());
    FailureLines lines;
    ConsoleJoinControls controls(
        [&](double percent) {
            if (showProgress) Console::showProgress(progressLine(percent, count));
        },
        [&](const JoinFailure& failure) { lines.tell(failure); });
    const JoinReport report = modJoinImages::JoinImages(controls, join);
    Console::endProgress();
    if (Interruption::signalNumber() != 0) return Interruption::exitStatus();
    // Stitching tells which neighbours it joined as they are; it never changes the exit status.
    for (const JoinSeam& seam : report.seams)
        if (const QString text = seam.consoleText(); !text.isEmpty())
            Console::printError(QStringLiteral("corvalith: ") + text);

    if (report.wroteNothing()) {
        Console::printError(QStringLiteral("corvalith: ") +
                            QCoreApplication::translate("ConsoleJoin", "no result was written"));
        return CommandLine::NothingWritten;
    }
    // The folder as given: of a named result file, what precedes its name.
    const QString given = savedOutput ? QString()
                          : request.outputFile.isEmpty()
                              ? request.outputFolder
                              : request.outputFile.left(request.outputFile.size() -
                                                        QFileInfo(request.outputFile).fileName().size());
    if (!(savedOutput ? printPaths(report.written) : printWritten(report.written, given))) {
        // A result nobody learns of is no result: a script reading our output would go on without it.
        Console::printError(QStringLiteral("corvalith: ") +
                            QCoreApplication::translate("ConsoleJoin",
                                                        "the names of the results could not be written to "
                                                        "standard output: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno))));
        return CommandLine::NothingWritten;
    }
    const bool copied = !request.copy || copyToClipboard(report.written);
    return report.failures.empty() && copied ? CommandLine::AllJoined : CommandLine::SomeInputsFailed;
}

namespace {
// Whether the arguments may ask for captions, which are drawn in the application font: that needs a
// GUI application, one on the offscreen platform so that a join still needs no display. A replayed
// list may carry captions of its own.
bool drawsText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (QByteArrayView(argv[i]).startsWith("--caption") ||
            QByteArrayView(argv[i]).startsWith("--project"))
            return true;
    return false;
}

// A console run touches no window system, unless it puts its result on the clipboard; a display
// that cannot be reached then leaves the run without a clipboard (offscreen) rather than ending it.
// Captions need fonts, so a GUI application, but no display: the offscreen platform.
std::unique_ptr<QCoreApplication> consoleApplication(int& argc, char** argv) {
    const bool clipboard = CommandLine::wantsClipboard(argc, argv);
    if (clipboard && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM",
                qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? "xcb;offscreen" : "wayland;xcb;offscreen");
        // The line that says no clipboard could be reached is ours.
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qpa.plugin=false\nqt.qpa.xcb=false"));
    }
    if (clipboard) return std::make_unique<QGuiApplication>(argc, argv);
    if (!drawsText(argc, argv)) return std::make_unique<QCoreApplication>(argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The console tells its own errors; Qt's remarks on the hidden platform (no runtime folder,
    // say) would only blur them.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) Console::printError(message);
    });
    return std::make_unique<QGuiApplication>(argc, argv);
}

// The output, a list, a watched folder or a saved list named by bytes that are not UTF-8: Qt reads
// each bad byte as U+FFFD, so the program would write or read a file of another name (and two such
// outputs would be one). Inputs are not checked here: the join names those itself.
QString undecodableFileOption(int argc, char** argv, const CommandLine::Request& request) {
    QStringList undecodable;
    for (int i = 1; i < argc; ++i) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        const QString decoded = decoder(QByteArrayView(argv[i]));
        if (decoder.hasError()) undecodable << decoded;
    }
    const QStringList named =
        QStringList{request.outputFolder, request.outputFile, request.watchFolder, request.project} +
        request.fileLists;
    for (const QString& value : named)
        for (const QString& argument : std::as_const(undecodable))
            if (!value.isEmpty() && argument.endsWith(value)) return value;
    return QString();
}
} // namespace

int ConsoleJoin::runConsole(int argc, char** argv) {
    const std::unique_ptr<QCoreApplication> app = consoleApplication(argc, argv);
    Translations::install(*app);
    QCoreApplication::setApplicationName(QStringLiteral("Corvalith"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvelkin"));
    QCoreApplication::setApplicationVersion(CommandLine::version());
    QString error;
    const std::optional<CommandLine::Request> request =
        CommandLine::parse(QCoreApplication::arguments(), &error);
    if (!request) {
        CommandLine::reportUsageError(error);
        return CommandLine::UsageError;
    }
    if (const QString name = undecodableFileOption(argc, argv, *request); !name.isEmpty()) {
        CommandLine::reportUsageError(FileSystem::undecodableName(name));
        return CommandLine::UsageError;
    }
    switch (request->action) {
    case CommandLine::Action::Help:
        return Console::printOut(CommandLine::helpText()) ? CommandLine::AllJoined
                                                          : CommandLine::NothingWritten;
    case CommandLine::Action::Version:
        return Console::printOut(CommandLine::versionText()) ? CommandLine::AllJoined
                                                             : CommandLine::NothingWritten;
    case CommandLine::Action::Join:
        return Run(*request);
    case CommandLine::Action::Window:
        break;
    }
    CommandLine::reportUsageError(CommandLine::tr("nothing to do"));
    return CommandLine::UsageError;
}
