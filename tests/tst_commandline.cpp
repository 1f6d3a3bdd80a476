// The command line: reading the arguments, the natural order, the rows a window run starts with, and
// real runs of the built program joining without a window (results, failures, exit statuses, no
// display, saved settings left alone).
#include "app/CommandLine.h"
#include "app/ConsoleJoin.h"
#include "app/Form1.h"
#include "app/ProjectDocument.h"
#include "imagelist/ImageListView.h"
#include "imagelist/JoinInputs.h"
#include "join/PictureBox.h"
#include "platform/NaturalOrder.h"
#include "support/PngFixture.h"
#include "support/TestSandbox.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <functional>

#include <csignal>

#ifndef CORVALITH_PROGRAM
#error "CORVALITH_PROGRAM must name the built program"
#endif

namespace {

using Env = std::function<void(QProcessEnvironment&)>;

// Outcome of one run of the built program. status is -1 when the program did not start or was
// killed after the two-minute wait, -2 when it ended by a crash or signal, and otherwise its exit
// code; out and err hold everything it wrote.
struct Result {
    int status = -1;
    QString out;
    QString err;
    // Lines of standard error with blank ones dropped, so a trailing newline adds no empty line
    // and counting lines counts messages.
    QStringList errLines() const { return err.split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
};

// A throwaway place for one run: the working folder, a home and config folder of its own, and TEMP.
class Place {
public:
    // A failing QVERIFY records the failure and returns from the constructor, leaving the four
    // subfolders unmade; the test then fails at its first use of them.
    Place() {
        QVERIFY(dir.isValid());
        for (const char* sub : {"cwd", "home", "config", "temp"})
            QDir().mkpath(path(QLatin1String(sub)));
    }
    // Resolves below the temporary folder, so path("cwd") is the folder each run starts in and
    // every test writes its inputs below it.
    QString path(const QString& relative) const { return dir.filePath(relative); }

    // Runs the program in cwd. Without `env` the run has no display of any kind.
    Result run(const QStringList& arguments, const QByteArray& input = {}, const Env& env = {},
               const QString& outputFile = {}) const {
        QProcess process;
        // When a file is named, standard output goes there instead of the pipe, and result.out
        // stays empty.
        if (!outputFile.isEmpty()) process.setStandardOutputFile(outputFile);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // These three are removed so the run cannot reach a display through the test's own
        // environment; a test that wants one puts it back through env.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        // HOME and XDG_CONFIG_HOME point at this place's own folders, so settings the program
        // might read or write are kept apart from the user's, and TEMP points where the tests
        // check for leftover working files.
        environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("TEMP"), path(QStringLiteral("temp")));
        // The callback runs after the defaults are set, so anything it inserts or removes wins.
        if (env) env(environment);
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(path(QStringLiteral("cwd")));
        process.start(QStringLiteral(CORVALITH_PROGRAM), arguments);
        Result result;
        // A program that cannot be started leaves status at -1 with empty out and err.
        if (!process.waitForStarted(30000)) return result;
        // The input is written and the channel closed at once, so a program reading standard input
        // to its end meets end of file; with no input it meets it straight away.
        process.write(input);
        process.closeWriteChannel();
        // A run still busy after 120 s is killed and reported as status -1, so a hang fails the
        // test instead of stalling it.
        if (!process.waitForFinished(120000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        // A run ended by a signal has no meaningful exit code, so it is reported as -2.
        result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        // Both streams are read only after the program has ended, from what QProcess has buffered.
        result.out = QString::fromLocal8Bit(process.readAllStandardOutput());
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // Every file below `relative`, as paths relative to it, sorted.
    QStringList filesBelow(const QString& relative) const {
        QStringList files;
        // Hidden and System files are listed as well, so dot-named leftovers count; folders
        // themselves are not listed, so an empty folder leaves no trace here.
        QDirIterator it(path(relative), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(path(relative)).relativeFilePath(it.next());
        // Sorted so that comparisons with literal lists do not depend on the order the file system
        // lists entries in.
        files.sort();
        return files;
    }

    // Removed with everything below it when the Place is destroyed, so each test starts empty.
    QTemporaryDir dir;
};

// The fixture's pattern in 32-bit RGB, the form samePicture reads files back in, so a picture
// written and read back compares pixel for pixel.
QImage picture(int width, int height, uint32_t seed) {
    return PngFixture::pattern(width, height, seed).convertToFormat(QImage::Format_RGB32);
}

// Writes `image` as a PNG at `path` (folders made) and answers it.
QImage writePicture(const QString& path, const QImage& image) {
    // The parent folder is made first, so inputs can be placed in folders that do not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failed write only warns; the test goes on and fails later when the result differs.
    if (!PngFixture::writeRgbPng(path, image)) qWarning("cannot write %s", qPrintable(path));
    // Returns the image in memory, not a reading of the file, so it serves as the expected
    // picture.
    return image;
}

// The pictures placed as the join places them, on the canvas background.
QImage composed(const QList<QImage>& pictures, bool vertical) {
    // Along the join the lengths add up and across it the largest side wins: 33 x 20, 40 x 30 and
    // 25 x 50 left to right give 98 x 50, top to bottom 40 x 100.
    QSize size(0, 0);
    for (const QImage& p : pictures)
        size = vertical ? QSize(qMax(size.width(), p.width()), size.height() + p.height())
                        : QSize(size.width() + p.width(), qMax(size.height(), p.height()));
    QImage canvas(size, QImage::Format_RGB32);
    // Space beside a picture smaller across than the widest is left in the canvas background
    // colour, which is what the join is expected to leave there.
    canvas.fill(PictureBox::BackColor);
    int at = 0;
    for (const QImage& p : pictures) {
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                canvas.setPixel(vertical ? x : at + x, vertical ? at + y : y, p.pixel(x, y));
        at += vertical ? p.height() : p.width();
    }
    return canvas;
}

// Frames of `page` as a scrolling capture takes them: `length` rows (columns left to right) from each
// offset, between an app's fixed bars (`startBar` before, `endBar` after; null for none).
QList<QImage> scrollFrames(const QImage& page, bool vertical, const QList<int>& offsets, int length,
                           const QImage& startBar, const QImage& endBar) {
    QList<QImage> frames;
    for (int offset : offsets) {
        // Each frame is the start bar, the slice of the page at offset, and the end bar. With
        // offsets 0, 150, 300 and 400, a length of 200 and a 600 px page, neighbouring slices
        // overlap by 50, 50 and 100 px.
        QList<QImage> parts{startBar,
                            vertical ? page.copy(0, offset, page.width(), length)
                                     : page.copy(offset, 0, length, page.height()),
                            endBar};
        // Null bars compare equal to QImage() and are dropped, so without bars a frame is the
        // slice alone.
        parts.removeAll(QImage());
        frames << composed(parts, vertical);
    }
    return frames;
}

// Empty when the PNG at `path` is `expected` pixel for pixel, else the first difference.
QString samePicture(const QString& path, const QImage& expected) {
    // Read back as 32-bit RGB so that PNGs of any pixel format compare alike; a file that cannot
    // be read gives a null image.
    const QImage result = QImage(path).convertToFormat(QImage::Format_RGB32);
    if (result.isNull()) return QStringLiteral("no picture at ") + path;
    if (result.size() != expected.size())
        return QStringLiteral("%1 x %2, expected %3 x %4")
            .arg(result.width())
            .arg(result.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < result.height(); ++y)
        for (int x = 0; x < result.width(); ++x)
            if ((result.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("pixel (%1,%2) differs").arg(x).arg(y);
    // Differences are found row by row from the top left, so the one reported is the first in that
    // order.
    return QString();
}

// Fingerprint of a file: "missing" when it cannot be opened, else the SHA-256 of its bytes and its
// modification time in milliseconds, so equal fingerprints mean the content was not changed and
// its modification time not moved.
QByteArray fileState(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "missing";
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex() + ' ' +
           QByteArray::number(QFileInfo(path).lastModified().toMSecsSinceEpoch());
}

} // namespace

// Slots with a _data twin run once for each row that twin adds, and QFETCH or QTEST read that
// row's columns by name.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void isConsoleRun_data();
    void isConsoleRun();
    void naturalOrder_data();
    void naturalOrder();
    void sortOrders();
    void sortByModificationTime();
    void openItemsFillsTheList();

    void joinsPixelExact_data();
    void joinsPixelExact();
    void layoutFlags();
    void reducedSize();
    void partFilesAreNamed();
    void batches_data();
    void batches();
    void pagesCutOnPlainLinesWithNothingLost_data();
    void pagesCutOnPlainLinesWithNothingLost();
    void filesFromStandardInput_data();
    void filesFromStandardInput();
    void sortNatural();
    void brokenInput_data();
    void brokenInput();
    void resultsThatCannotBeToldAreAFailure();
    void interruptedJoinLeavesNothing_data();
    void interruptedJoinLeavesNothing();
    void killedJoinIsClearedByTheNext();
    void firstFrameOfAnAnimationIsTold();
    void earlierResultIsReadBeforeItIsReplaced_data();
    void earlierResultIsReadBeforeItIsReplaced();
    void badUsageWritesNothing_data();
    void badUsageWritesNothing();
    void outputNamedByBytesThatAreNotUtf8IsRefused();
    void unwritableOutputFolder_data();
    void unwritableOutputFolder();
    void runsWithoutDisplay_data();
    void runsWithoutDisplay();
    void copyWithoutADisplay_data();
    void copyWithoutADisplay();
    void savedSettingsNeitherUsedNorChanged();
    void helpAndVersion();
    void progressOnlyOnATerminal();
    void outputNames_data();
    void outputNames();
    void resultFileFormats_data();
    void resultFileFormats();
    void tallWebpIsCutAtItsLimit();
    void stitchNamesPairsJoinedAsTheyAre();
    void seamsSetOnTheCommandLine_data();
    void seamsSetOnTheCommandLine();
    void stitchGivesTheScrolledPage_data();
    void stitchGivesTheScrolledPage();
    void watchStitchesShotsAsTheyArrive_data();
    void watchStitchesShotsAsTheyArrive();
    void projectReplaysWhereTheWindowWrote();
};

void TestCommandLine::parse_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error"); // a part of the usage error; empty when the line is good
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("reduce");
    QTest::addColumn<int>("sort");
    QTest::addColumn<bool>("quiet");
    QTest::addColumn<QStringList>("lists");

    using A = CommandLine::Action;
    using S = CommandLine::Sort;
    // An empty list for the columns a row leaves unset.
    const QStringList none;
    // Plain paths with no join option ask for the window and keep the paths as typed.
    QTest::newRow("window with files")
        << QStringList{"a.png", "dir"} << "" << int(A::Window) << QStringList{"a.png", "dir"} << "" << false
        << 0 << int(S::None) << false << none;
    QTest::newRow("join, defaults") << QStringList{"--join", "a.png"} << "" << int(A::Join)
                                    << QStringList{"a.png"} << "" << false << 0 << int(S::None) << false
                                    << none;
    // "-" after --files-from names a list, not a picture, so paths hold only a.png while both
    // lists are kept in the order given.
    QTest::newRow("every option") << QStringList{"--join",       "-o",           "out",    "--vertical",
                                                 "--reduce",     "50",           "--sort", "natural",
                                                 "-q",           "--files-from", "-",      "a.png",
                                                 "--files-from", "list.txt"}
                                  << "" << int(A::Join) << QStringList{"a.png"} << "out" << true << 50
                                  << int(S::Natural) << true << QStringList{"-", "list.txt"};
    QTest::newRow("the last direction counts")
        << QStringList{"--join", "--vertical", "--horizontal", "a"} << "" << int(A::Join) << QStringList{"a"}
        << "" << false << 0 << int(S::None) << false << none;
    // "-qoout" is -q followed by -o, the rest of the word "out" being the value of -o.
    QTest::newRow("short options run together")
        << QStringList{"--join", "-qoout", "a"} << "" << int(A::Join) << QStringList{"a"} << "out" << false
        << 0 << int(S::None) << true << none;
    QTest::newRow("value after =") << QStringList{"--join", "--reduce=1", "--sort=mtime", "--output=o", "a"}
                                   << "" << int(A::Join) << QStringList{"a"} << "o" << false << 1
                                   << int(S::ModificationTime) << false << none;
    // After "--" every argument is a path, even one spelled like an option.
    QTest::newRow("after -- only paths")
        << QStringList{"--join", "--", "--vertical", "-q"} << "" << int(A::Join)
        << QStringList{"--vertical", "-q"} << "" << false << 0 << int(S::None) << false << none;
    QTest::newRow("sort by name") << QStringList{"--join", "--sort", "name", "a"} << "" << int(A::Join)
                                  << QStringList{"a"} << "" << false << 0 << int(S::Name) << false << none;
    // --help wins even after --join, and no paths are kept.
    QTest::newRow("help") << QStringList{"--join", "--help"} << "" << int(A::Help) << none << "" << false << 0
                          << int(S::None) << false << none;
    QTest::newRow("version") << QStringList{"-v"} << "" << int(A::Version) << none << "" << false << 0
                             << int(S::None) << false << none;

    // The columns after error are placeholders: parse() returns once it has checked the error,
    // before reading them.
    auto bad = [&](const char* name, const QStringList& arguments, const char* error) {
        QTest::newRow(name) << arguments << error << 0 << none << "" << false << 0 << 0 << false << none;
    };
    bad("unknown option", {"--join", "--bogus", "a"}, "Unknown option 'bogus'");
    bad("reduce 0", {"--join", "--reduce", "0", "a"}, "1 to 100, not '0'");
    bad("reduce 101", {"--join", "--reduce", "101", "a"}, "1 to 100, not '101'");
    bad("reduce not a number", {"--join", "--reduce", "5x", "a"}, "not '5x'");
    // The value after "=" is checked like a separate one, so "-5" is refused for being out of
    // range, not taken as an option.
    bad("reduce negative", {"--join", "--reduce=-5", "a"}, "not '-5'");
    bad("page length negative", {"--join", "--page-length=-1", "a"}, "--page-length");
    bad("page length past its range", {"--join", "--page-length", "1000001", "a"}, "not '1000001'");
    bad("unknown order", {"--join", "--sort", "random", "a"}, "not 'random'");
    bad("unknown colour space", {"--join", "--colour", "p3", "a"}, "--colour takes keep or srgb, not 'p3'");
    bad("join option without --join", {"--vertical", "a"}, "--vertical works only with --join");
    bad("nothing to join", {"--join"}, "needs the files or folders");
    // A lone "-" is no picture, and the message points to --files-from - for reading names from
    // standard input.
    bad("dash as a picture", {"--join", "-"}, "--files-from -");
    bad("output without folder", {"--join", "a", "-o"}, "Missing value after '-o'");
    bad("quality 0", {"--join", "-o", "x.jpg", "--quality", "0", "a"}, "1 to 100, not '0'");
    bad("quality not a number", {"--join", "-o", "x.webp", "--quality", "high", "a"}, "not 'high'");
    // --quality belongs to a lossy result file; a PNG name or an output folder, whose results
    // outputNames shows to be PNG, is refused.
    bad("quality of a PNG", {"--join", "-o", "x.png", "--quality", "80", "a"}, "JPEG or WebP result");
    bad("quality into a folder", {"--join", "--quality", "80", "-o", "out", "a"}, "JPEG or WebP result");
}

void TestCommandLine::parse() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QString problem;
    const std::optional<CommandLine::Request> request =
        CommandLine::parse(QStringList{QStringLiteral("corvalith")} + arguments, &problem);
    // An error row only checks that nothing was parsed and that the message holds the expected
    // fragment.
    if (!error.isEmpty()) {
        QVERIFY(!request);
        QVERIFY2(problem.contains(error), qPrintable(problem));
        return;
    }
    QVERIFY2(request, qPrintable(problem));
    // QTEST compares against the current row's column of that name.
    QTEST(int(request->action), "action");
    QTEST(request->paths, "paths");
    QTEST(request->outputFolder, "output");
    QTEST(request->join.vertical, "vertical");
    QTEST(request->join.reducePercent, "reduce");
    QTEST(int(request->sort), "sort");
    QTEST(request->quiet, "quiet");
    QTEST(request->fileLists, "lists");
}

void TestCommandLine::isConsoleRun_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("console");
    QTest::newRow("files only") << QStringList{"a.png", "folder"} << false;
    QTest::newRow("join") << QStringList{"a.png", "--join"} << true;
    QTest::newRow("help") << QStringList{"-h"} << true;
    QTest::newRow("version") << QStringList{"--version"} << true;
    // -q alone is enough to make the run a console run.
    QTest::newRow("quiet") << QStringList{"-q", "a"} << true;
    QTest::newRow("output run together") << QStringList{"-qoout", "a"} << true;
    // A join option without --join still counts as a console run, so the usage error can be
    // reported on the console (the parse row "join option without --join").
    QTest::newRow("a join option alone") << QStringList{"--vertical", "a"} << true;
    // Qt's own options such as -platform, -qwindowtitle and -style, with their values, leave the
    // run to the window.
    QTest::newRow("Qt's platform option") << QStringList{"-platform", "offscreen", "a.png"} << false;
    QTest::newRow("Qt's window title option") << QStringList{"-qwindowtitle", "x", "a.png"} << false;
    QTest::newRow("Qt's style option") << QStringList{"-style", "fusion"} << false;
    QTest::newRow("options end at --") << QStringList{"--", "--join"} << false;
}

void TestCommandLine::isConsoleRun() {
    QFETCH(QStringList, arguments);
    // argv is rebuilt the way main receives it: local 8-bit bytes, the program name first.
    QList<QByteArray> bytes{"corvalith"};
    for (const QString& argument : arguments)
        bytes << argument.toLocal8Bit();
    std::vector<char*> argv;
    // argv points into the byte arrays, so bytes must outlive the call below.
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    // A null pointer ends argv, as in main, while the count passed excludes it.
    argv.push_back(nullptr);
    QTEST(CommandLine::isConsoleRun(int(bytes.size()), argv.data()), "console");
}

void TestCommandLine::naturalOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order");
    // Digit runs compare by value: 2 comes before 10 although "1" sorts before "2" as text.
    QTest::newRow("numbers by value") << "img2.png"
                                      << "img10.png" << -1;
    QTest::newRow("case ignored") << "IMG2.png"
                                  << "img10.png" << -1;
    QTest::newRow("letters ignore case") << "apple"
                                         << "Banana" << -1;
    QTest::newRow("shorter first") << "file"
                                   << "file1" << -1;
    QTest::newRow("number before later text") << "x9y"
                                              << "x10a" << -1;
    // A 24-digit run is still found larger than 99, so digit runs must compare without being read
    // into a 64-bit integer.
    QTest::newRow("beyond 64 bits") << "n123456789012345678901234"
                                    << "n99" << 1;
    // 02 and 2 have the same value; the one with fewer leading zeros comes first, so img02 sorts
    // after img2.
    QTest::newRow("leading zeros: same value, fewer zeros first") << "img02"
                                                                  << "img2" << 1;
    // Equal but for case, the tie is broken letter by letter, with "A" before "a".
    QTest::newRow("same but for case: letter by letter") << "A1"
                                                         << "a1" << -1;
    QTest::newRow("equal") << "shot 7.png"
                           << "shot 7.png" << 0;
    // The folder part decides first: a/ before b/ whatever the numbers in the file names.
    QTest::newRow("paths: folder first") << "a/img10.png"
                                         << "b/img2.png" << -1;
    QTest::newRow("digits before letters") << "1a"
                                           << "a1" << -1;
}

void TestCommandLine::naturalOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    // Both directions are checked so the order stays antisymmetric, and only the sign counts, so
    // any magnitude passes.
    const int forward = NaturalOrder::compare(a, b);
    const int backward = NaturalOrder::compare(b, a);
    QCOMPARE((forward > 0) - (forward < 0), order);
    QCOMPARE((backward > 0) - (backward < 0), -order);
    // lessThan must agree with compare.
    QCOMPARE(NaturalOrder::lessThan(a, b), order < 0);
}

void TestCommandLine::sortOrders() {
    const QStringList given{"s/img10.png", "s/IMG2.png", "s/img1.png", "r/z.png", "s/Img2.png", "r/img1.png"};
    QStringList items = given;
    // With no sort the list is left exactly as given.
    JoinInputs::Arrange(items, CommandLine::Sort::None);
    QCOMPARE(items, given);
    // Name and natural are one order: by file name as the window sorts its list, the folder only
    // breaking a tie.
    for (const CommandLine::Sort sort : {CommandLine::Sort::Name, CommandLine::Sort::Natural}) {
        // Expected: the two img1 files (r before s, the folder breaking the tie), IMG2 before Img2
        // (case tie settled letter by letter), img10 by value, and z last.
        items = given;
        JoinInputs::Arrange(items, sort);
        QCOMPARE(items, (QStringList{"r/img1.png", "s/img1.png", "s/IMG2.png", "s/Img2.png", "s/img10.png",
                                     "r/z.png"}));
    }
}

void TestCommandLine::sortByModificationTime() {
    QTemporaryDir dir;
    // Times are set a day back so no file seems newer than the present moment; ages are in seconds
    // before that.
    const QDateTime base = QDateTime::currentDateTimeUtc().addDays(-1);
    QStringList items;
    // Empty files: only their modification times matter. old is oldest (300 s), then middle (20
    // s), then new (1 s).
    for (const auto& [name, age] : {std::pair{"new.png", 1}, {"old.png", 300}, {"middle.png", 20}}) {
        const QString path = dir.filePath(QLatin1String(name));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(base.addSecs(-age), QFileDevice::FileModificationTime));
        items << path;
    }
    // A path that does not exist is put second and is expected last, after every file that has a
    // time.
    items.insert(1, dir.filePath(QStringLiteral("missing.png")));
    JoinInputs::Arrange(items, CommandLine::Sort::ModificationTime);
    QStringList names;
    for (const QString& item : items)
        names << QFileInfo(item).fileName();
    QCOMPARE(names, (QStringList{"old.png", "middle.png", "new.png", "missing.png"}));
}

void TestCommandLine::openItemsFillsTheList() {
    TestSandbox sandbox;
    const QString root = sandbox.makeFolder(QStringLiteral("shots"));
    // From the shots folder only A.PNG, b.png and sub/d.png are expected as rows; c.jpg and
    // ~temp.png are left out, while single.jpg, given by name, is kept.
    for (const char* name :
         {"shots/b.png", "shots/A.PNG", "shots/~temp.png", "shots/c.jpg", "shots/sub/d.png", "single.jpg"}) {
        QFile file(sandbox.path(QLatin1String(name)));
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The working folder is changed so the relative names below resolve in the sandbox, and set
    // back at once after the call.
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(sandbox.path(QString())));
    Form1 form;
    // A relative file, a folder, a missing file: in that order, each a full path.
    CommandLine::OpenItems(
        form, {QStringLiteral("single.jpg"), QStringLiteral("shots/"), QStringLiteral("gone.png")});
    QDir::setCurrent(before);
    QStringList rows;
    // The list's rows are counted from 1.
    for (int i = 1; i <= form.ListView1->count(); ++i)
        rows << form.ListView1->text(i);
    // The rows are expected as full canonical paths, so the sandbox path is made canonical before
    // it is compared.
    const QString top = QDir(sandbox.path(QString())).canonicalPath();
    QCOMPARE(rows, (QStringList{top + "/single.jpg", top + "/shots/A.PNG", top + "/shots/b.png",
                                top + "/shots/sub/d.png", top + "/gone.png"}));
    Q_UNUSED(root);
}

void TestCommandLine::joinsPixelExact_data() {
    QTest::addColumn<QStringList>("direction");
    QTest::addColumn<bool>("vertical");
    QTest::newRow("left to right by default") << QStringList{} << false;
    QTest::newRow("--horizontal") << QStringList{"--horizontal"} << false;
    QTest::newRow("--vertical") << QStringList{"--vertical"} << true;
}

void TestCommandLine::joinsPixelExact() {
    QFETCH(QStringList, direction);
    QFETCH(bool, vertical);
    Place place;
    // Three sizes, none equal on either side, so an order or placement mistake shows in the size
    // or the pixels.
    const QImage a = writePicture(place.path("cwd/shots/a.png"), picture(40, 30, 1));
    const QImage b = writePicture(place.path("cwd/shots/b.png"), picture(25, 50, 2));
    const QImage c = writePicture(place.path("cwd/c.png"), picture(33, 20, 3));
    // A file, then a folder as the folder scan gives it.
    const Result result =
        place.run(QStringList{"--join", "-o", "out"} + direction + QStringList{"c.png", "shots"});
    QCOMPARE(result.err, QString());
    // The result name is printed as the folder was typed, with the default file name joined.png.
    QCOMPARE(result.out, QStringLiteral("out/joined.png\n"));
    QCOMPARE(result.status, 0);
    const QString problem = samePicture(place.path("cwd/out/joined.png"), composed({c, a, b}, vertical));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Nothing else in the output folder, nothing left in the temporary folder.
    QCOMPARE(place.filesBelow("cwd/out"), QStringList{"joined.png"});
    // The join's working files under TEMP are all gone once it ends.
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

// The layout flags mean what the window's Layout options mean.
void TestCommandLine::layoutFlags() {
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), picture(40, 30, 6));
    const QImage b = writePicture(place.path("cwd/b.png"), picture(20, 10, 7));
    const Result result = place.run({"--join", "--vertical", "--align", "center", "--gap", "4", "--margin",
                                     "2", "--background", "#102030", "a.png", "b.png"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // Margin 2 around, a 4 px gap below a, b centred across the 40 px column (10 px room each side).
    QImage expected(44, 48, QImage::Format_RGB32);
    expected.fill(qRgb(0x10, 0x20, 0x30));
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x)
            expected.setPixel(2 + x, 2 + y, a.pixel(x, y));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            expected.setPixel(12 + x, 36 + y, b.pixel(x, y));
    const QString problem = samePicture(place.path("cwd/joined.png"), expected);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Wrapped into rows of one with the smallest height in common: a is scaled to 10 px high.
    const Result rows =
        place.run({"--join", "-o", "rows", "--wrap", "1", "--common-size", "smallest", "a.png", "b.png"});
    QCOMPARE(rows.status, 0);
    QCOMPARE(QImage(place.path("cwd/rows/joined.png")).size(), QSize(20, 20));

    // Captions of 10 px (bands of 15) and frames (2 before, 2 + 2 after): cells 46 x 51 and 26 x 31.
    const Result framed = place.run({"--join", "-o", "framed", "--caption", "%i: %wx%h", "--caption-size",
                                     "10", "--caption-colour", "#FF0000", "--border", "2", "--border-colour",
                                     "#00FF00", "--corner-radius", "1", "--shadow", "1", "a.png", "b.png"});
    QCOMPARE(framed.err, QString());
    const QImage sheet(place.path("cwd/framed/joined.png"));
    // Cells side by side: 46 + 26 = 72 wide, as tall as the taller cell, 51.
    QCOMPARE(sheet.size(), QSize(72, 51));
    // Column 1 lies in a's 2 px border and row 15 is the first below a 15 px caption band, so the
    // border colour is expected there.
    QCOMPARE(sheet.pixel(1, 15), qRgb(0, 255, 0));
}

void TestCommandLine::reducedSize() {
    Place place;
    writePicture(place.path("cwd/a.png"), picture(101, 33, 4));
    writePicture(place.path("cwd/b.png"), picture(10, 60, 5));
    const Result result = place.run({"--join", "--reduce", "50", "a.png", "b.png"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QStringLiteral("joined.png\n"));
    // 101 x 33 at half is 50 x 16 (ties to even), 10 x 60 is 5 x 30.
    QCOMPARE(QImage(place.path("cwd/joined.png")).size(), QSize(55, 30));
}

void TestCommandLine::partFilesAreNamed() {
    Place place;
    // Two pictures 9000 px wide are expected to go into separate parts: a alone, then b with the
    // small c.
    const QImage a = writePicture(place.path("cwd/in/a.png"), picture(9000, 3, 91));
    const QImage b = writePicture(place.path("cwd/in/b.png"), picture(9000, 5, 92));
    const QImage c = writePicture(place.path("cwd/in/c.png"), picture(100, 4, 93));
    // A part file of an earlier join that this one does not write is not reported as written.
    QDir().mkpath(place.path("cwd/out"));
    // An empty file named like a part is left in the output folder beforehand.
    QFile stale(place.path("cwd/out/joined-7.png"));
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.close();
    const Result result = place.run({"--join", "-o", "out", "in"});
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // Only the parts written are listed, and joined-7.png is not among them.
    QCOMPARE(result.out, QStringLiteral("out/joined-1.png\nout/joined-2.png\n"));
    QString problem = samePicture(place.path("cwd/out/joined-1.png"), composed({a}, false));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    problem = samePicture(place.path("cwd/out/joined-2.png"), composed({b, c}, false));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // A join cut into parts writes no unnumbered joined.png.
    QVERIFY(!QFile::exists(place.path("cwd/out/joined.png")));
}

void TestCommandLine::batches_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("broken");                // the list position of a broken picture; 0: none
    QTest::addColumn<QList<QList<int>>>("results"); // the pictures (from 1) of each result, in order
    QTest::addColumn<QString>("names");             // the results' names, as standard output lists them
    // Seven pictures in threes give batches of 3, 3 and 1, numbered with three digits.
    QTest::newRow("seven in threes") << QStringList{"--batch", "3"} << 0
                                     << QList<QList<int>>{{1, 2, 3}, {4, 5, 6}, {7}}
                                     << "out/joined-001.png out/joined-002.png out/joined-003.png";
    // p5 is broken: batch 2 is joined from p4 and p6 alone and still written, and the others are
    // whole.
    QTest::newRow("a failure in batch 2")
        << QStringList{"--batch", "3"} << 5 << QList<QList<int>>{{1, 2, 3}, {4, 6}, {7}}
        << "out/joined-001.png out/joined-002.png out/joined-003.png";
    QTest::newRow("one batch takes all") << QStringList{"--batch", "9", "--vertical"} << 0
                                         << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7}} << "out/joined-001.png";
    // A batch size of 0 is one join with the unnumbered name.
    QTest::newRow("batch 0 is one join")
        << QStringList{"--batch", "0"} << 0 << QList<QList<int>>{{1, 2, 3, 4, 5, 6, 7}} << "out/joined.png";
}

void TestCommandLine::batches() {
    QFETCH(QStringList, options);
    QFETCH(int, broken);
    QFETCH(QList<QList<int>>, results);
    QFETCH(QString, names);
    Place place;
    // A null picture at index 0 so that pictures[n] is picture n, as the rows number them.
    QList<QImage> pictures{QImage()}; // from 1
    QStringList paths;
    for (int n = 1; n <= 7; ++n) {
        paths << QStringLiteral("in/p%1.png").arg(n);
        // Sizes 13 x 19 up to 31 x 13, no two alike, so a misplaced picture changes the result.
        pictures << writePicture(place.path("cwd/" + paths.last()),
                                 picture(10 + 3 * n, 20 - n, uint32_t(40 + n)));
    }
    if (broken) {
        QFile file(place.path("cwd/" + paths[broken - 1]));
        // The broken picture is overwritten with plain text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
    }
    const Result result = place.run(QStringList{"--join", "-o", "out"} + options + paths);
    // Output lines are joined by spaces to match the names column.
    QCOMPARE(result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' ')), names);
    const bool vertical = options.contains(QStringLiteral("--vertical"));
    const QStringList written = names.split(QLatin1Char(' '));
    for (qsizetype k = 0; k < results.size(); ++k) {
        QList<QImage> held;
        for (int n : results[k])
            held << pictures[n];
        const QString problem = samePicture(place.path("cwd/" + written[k]), composed(held, vertical));
        QVERIFY2(problem.isEmpty(), qPrintable(written[k] + ": " + problem));
    }
    // A failure names its batch and its picture; the other batches are whole.
    const QString failure =
        broken ? QStringLiteral("corvalith: batch 2: in/p%1.png: ").arg(broken) : QString();
    QCOMPARE(result.errLines().size(), broken ? 1 : 0);
    QVERIFY2(result.err.startsWith(failure), qPrintable(result.err));
    // Status 1 with a broken input, although every batch was written.
    QCOMPARE(result.status, broken ? 1 : 0);
    // The output folder holds exactly the results listed, no extra or hidden files.
    QCOMPARE(place.filesBelow("cwd/out").size(), written.size());
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

void TestCommandLine::pagesCutOnPlainLinesWithNothingLost_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<int>("firstPage");
    QTest::addColumn<QStringList>("more");
    // A picture 50 lines long, then a picture of 5 lines of one colour (50 to 54), then pictures of
    // 60 and 40 lines. A page of 60 searches lines 51 to 60 and ends where a picture begins, 55,
    // rather than before the last plain line, 54; a page of 53 where the plain picture begins.
    QTest::newRow("top to bottom") << true << 60 << 55 << QStringList{};
    QTest::newRow("left to right") << false << 60 << 55 << QStringList{};
    QTest::newRow("transparent") << true << 60 << 55 << QStringList{"--background", "transparent"};
    QTest::newRow("a picture's start before the limit") << false << 53 << 50 << QStringList{};
    // The pictures total 50 + 5 + 60 + 40 = 155, so a page of 155 holds everything.
    QTest::newRow("one page") << true << 155 << 155 << QStringList{};
}

void TestCommandLine::pagesCutOnPlainLinesWithNothingLost() {
    QFETCH(bool, vertical);
    QFETCH(int, pageLength);
    QFETCH(int, firstPage);
    QFETCH(QStringList, more);
    Place place;
    // Cuts a 30 px wide strip of the given length along the direction of the join.
    const auto along = [&](int length, const QImage& image) {
        return vertical ? image.copy(0, 0, 30, length) : image.copy(0, 0, length, 30);
    };
    // White throughout, so every line of it is plain.
    QImage plain(60, 60, QImage::Format_RGB32);
    plain.fill(qRgb(255, 255, 255));
    const QList<QImage> pictures{along(50, picture(60, 60, 11)), along(5, plain),
                                 along(60, picture(60, 60, 12)), along(40, picture(60, 60, 13))};
    QStringList arguments =
        QStringList{"--join", "-o", "out", "--page-length", QString::number(pageLength)} + more;
    if (vertical) arguments << "--vertical";
    for (int i = 0; i < pictures.size(); ++i) {
        arguments << QStringLiteral("%1.png").arg(i);
        writePicture(place.path("cwd/" + arguments.last()), pictures[i]);
    }
    const Result result = place.run(arguments);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    const QImage whole = composed(pictures, vertical);
    const QStringList written = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QVERIFY(!written.isEmpty());
    // There is exactly one page just when the page length reaches the whole 155.
    QCOMPARE(written.size() == 1, pageLength >= 155);
    // The pages laid end to end are the whole result; none is longer than a page.
    int at = 0;
    for (const QString& name : written) {
        const QImage page = QImage(place.path("cwd/" + name));
        const int length = vertical ? page.height() : page.width();
        // Each page is neither empty nor longer than the page length.
        QVERIFY2(length > 0 && length <= pageLength, qPrintable(name));
        if (at == 0) QCOMPARE(length, firstPage);
        // Each page must match the slice of the whole join that starts where the last one ended,
        // so the pages tile it in order.
        const QString problem =
            samePicture(place.path("cwd/" + name), vertical ? whole.copy(0, at, whole.width(), length)
                                                            : whole.copy(at, 0, length, whole.height()));
        QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));
        at += length;
    }
    // The lengths sum to 155: nothing dropped and nothing repeated.
    QCOMPARE(at, 155);
    QCOMPARE(place.filesBelow("cwd/out").size(), written.size());
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

void TestCommandLine::filesFromStandardInput_data() {
    QTest::addColumn<bool>("nulEnded");
    QTest::newRow("a path a line") << false;
    // find -print0: every name ends in a NUL, and may hold a line break.
    QTest::newRow("each path ended by a NUL") << true;
}

void TestCommandLine::filesFromStandardInput() {
    QFETCH(bool, nulEnded);
    Place place;
    QList<QImage> pictures;
    QByteArray list;
    for (int i = 0; i < 4; ++i) {
        // Names count down p3, p2, p1, p0 while pictures are listed in that order, so the expected
        // join follows the list, not name order; every name holds a space, and in the NUL-ended
        // row p1's holds a line break.
        const QString name =
            (nulEnded && i == 2 ? QStringLiteral("in/p%1\nx.png") : QStringLiteral("in/p%1 x.png"))
                .arg(3 - i);
        pictures << writePicture(place.path("cwd/" + name),
                                 picture(10 + 7 * i, 12 + 5 * i, uint32_t(10 + i)));
        // One path a line, a blank line and a Windows line end among them.
        if (nulEnded)
            list += name.toLocal8Bit() + QByteArray(1, '\0');
        else
            list += name.toLocal8Bit() + (i == 1 ? "\r\n\n" : "\n");
    }
    // "-" reads the list from standard input, fed here as the run's input.
    const Result result = place.run({"--join", "--vertical", "--files-from", "-", "-o", "o"}, list);
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QStringLiteral("o/joined.png\n"));
    const QString problem = samePicture(place.path("cwd/o/joined.png"), composed(pictures, true));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestCommandLine::sortNatural() {
    Place place;
    const QImage one = writePicture(place.path("cwd/s/IMG1.png"), picture(11, 10, 21));
    const QImage two = writePicture(place.path("cwd/s/img2.png"), picture(12, 14, 22));
    const QImage ten = writePicture(place.path("cwd/s/img10.png"), picture(13, 9, 23));
    const QImage twenty = writePicture(place.path("cwd/s/Img20.png"), picture(14, 16, 24));
    // img10.png is named on its own and again by the folder; both copies are kept and sorted into
    // place: IMG1, img2, img10, img10, Img20.
    const Result result = place.run({"--join", "--sort", "natural", "s/img10.png", "s"});
    QCOMPARE(result.status, 0);
    const QString problem =
        samePicture(place.path("cwd/joined.png"), composed({one, two, ten, ten, twenty}, false));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestCommandLine::brokenInput_data() {
    QTest::addColumn<QStringList>("layout");
    QTest::newRow("default join") << QStringList{};
    // A laid-out join keeps its pictures to place them at the end: its failures still name the input.
    QTest::newRow("laid-out join") << QStringList{"--gap", "3", "--background", "transparent"};
}

void TestCommandLine::brokenInput() {
    QFETCH(QStringList, layout);
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), picture(20, 20, 31));
    const QImage c = writePicture(place.path("cwd/c.png"), picture(15, 25, 33));
    // A name with a space, reported later exactly as typed.
    QFile broken(place.path("cwd/b broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nnot really a picture");
    broken.close();
    // A picture whose name is not UTF-8 (Latin-1, as old archives unpack), in a folder: Qt cannot
    // open it, and it must not drop out of the folder's join unseen.
    QDir().mkpath(place.path("cwd/old"));
    QVERIFY(QFile::copy(place.path("cwd/a.png"), place.path("cwd/old/a.png")));
    // The rename goes through raw bytes, so the file's name holds a byte that is not valid UTF-8.
    QVERIFY(::rename(QFile::encodeName(place.path("cwd/old/a.png")).constData(),
                     (QFile::encodeName(place.path("cwd/old")) + "/caf\xe9.png").constData()) == 0);
    // Five inputs: a good picture, a broken one, a missing one, a folder holding only the badly
    // named file, and another good one.
    const Result result = place.run(QStringList{"--join"} + layout +
                                    QStringList{"a.png", "b broken.png", "missing.png", "old", "c.png"});
    // Status 1: some inputs failed, yet the result of the rest is written.
    QCOMPARE(result.status, 1);
    QCOMPARE(result.out, QStringLiteral("joined.png\n"));
    // One line for each failed input, naming it as given, with the converter's own reason.
    const QStringList lines = result.errLines();
    // Three failures, one line each, in the order of the inputs.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[2],
             QString::fromUtf8("corvalith: old/caf\uFFFD.png: cannot be read: Bad file name or number (") +
                 place.path("cwd/old/caf\uFFFD.png") + QStringLiteral(": its name is not valid UTF-8 text)"));
    // The broken file's reason must be more than a bare prefix and must not name the converter's
    // .bmp working file.
    QVERIFY2(lines[0].startsWith(QStringLiteral("corvalith: b broken.png: ")) && lines[0].size() > 30 &&
                 !lines[0].contains(QStringLiteral(".bmp")),
             qPrintable(lines[0]));
    QVERIFY2(lines[1].startsWith(QStringLiteral("corvalith: missing.png: cannot be read: File not found")),
             qPrintable(lines[1]));
    // Without layout options a and c join plain; with a 3 px gap the result is 20 + 3 + 15 = 38
    // wide and as tall as c, 25.
    if (layout.isEmpty()) {
        const QString problem = samePicture(place.path("cwd/joined.png"), composed({a, c}, false));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    } else {
        QCOMPARE(QImage(place.path("cwd/joined.png")).size(), QSize(20 + 3 + 15, 25));
    }
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

void TestCommandLine::resultsThatCannotBeToldAreAFailure() {
    // /dev/full takes no writes: each one fails as if the disk were full.
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QFAIL("this test needs /dev/full");
    Place place;
    writePicture(place.path("cwd/a.png"), picture(8, 8, 61));
    // Standard output goes to /dev/full, so the result's name cannot be printed.
    const Result result = place.run({"--join", "a.png"}, {}, {}, QStringLiteral("/dev/full"));
    // Status 3 when the result cannot be reported, with a message naming standard output.
    QCOMPARE(result.status, 3);
    QVERIFY2(result.err.contains(QStringLiteral("standard output")), qPrintable(result.err));
}

void TestCommandLine::interruptedJoinLeavesNothing_data() {
    QTest::addColumn<int>("signal");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("firstResult"); // written before the signal comes; empty: none waited for
    QTest::addColumn<int>("pictures");        // enough that the join is still busy when the signal comes
    // Each row lists one picture 200 times (20 in the last row) so the join is still running when
    // the signal is sent.
    QTest::newRow("Ctrl+C") << int(SIGINT) << QStringList() << "" << 200;
    QTest::newRow("SIGTERM") << int(SIGTERM) << QStringList() << "" << 200;
    QTest::newRow("SIGHUP, the terminal closed") << int(SIGHUP) << QStringList() << "" << 200;
    // The results written before the signal go as well, and so does the one being encoded.
    QTest::newRow("Ctrl+C while a batch is encoded")
        << int(SIGINT) << QStringList{"--batch", "2"} << "joined-001.png" << 200;
    QTest::newRow("Ctrl+C while a page is encoded")
        << int(SIGINT) << QStringList{"--page-length", "100"} << "joined-1.png" << 20;
}

void TestCommandLine::interruptedJoinLeavesNothing() {
    QFETCH(int, signal);
    QFETCH(QStringList, options);
    QFETCH(QString, firstResult);
    QFETCH(int, pictures);
    Place place;
    // One picture, listed many times.
    writePicture(place.path(QStringLiteral("cwd/in.png")), picture(1200, 900, 90));
    // "out/" with its slash names a folder that the join has to make.
    QStringList arguments = QStringList{"--join", "--vertical", "-o", "out/"} + options;
    for (int i = 0; i < pictures; ++i)
        arguments << QStringLiteral("in.png");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), place.path(QStringLiteral("temp")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(place.path(QStringLiteral("cwd")));
    process.start(QStringLiteral(CORVALITH_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(30000));
    // The join is under way once its working folder holds a converted picture.
    QTRY_VERIFY_WITH_TIMEOUT(place.filesBelow("temp").filter(QStringLiteral(".bmp")).size() > 0, 60000);
    if (!firstResult.isEmpty()) {
        // A composed bitmap without its result beside it is being encoded; every result after the
        // first gives a chance to catch one. Both wait under hidden names until the join is over.
        const QDir out(place.path(QStringLiteral("cwd/out")));
        // Hidden files of this run are named after its process id.
        const QString hidden = QStringLiteral(".corvalith-%1-").arg(process.processId());
        // True while some hidden .bmp has no .png of the same stem beside it: a composed picture
        // whose encoded result is not there yet.
        auto encoding = [&] {
            const QStringList bitmaps =
                out.entryList({hidden + QStringLiteral("*.bmp")}, QDir::Files | QDir::Hidden);
            return std::any_of(bitmaps.begin(), bitmaps.end(), [&out](const QString& bitmap) {
                return !out.exists(bitmap.chopped(3) + QStringLiteral("png"));
            });
        };
        const QDeadlineTimer deadline(60000);
        // Polled each millisecond for up to 60 s until the first result is there under its hidden
        // name and another is being encoded.
        while (!(out.exists(hidden + firstResult) && encoding()) && !deadline.hasExpired())
            QTest::qSleep(1);
        QVERIFY(!deadline.hasExpired());
    }
    ::kill(pid_t(process.processId()), signal);
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // An exit code of 128 plus the signal number, as a shell reports a process ended by that
    // signal: 130 for SIGINT.
    QCOMPARE(process.exitCode(), 128 + signal);
    // No converter outlives the join: none runs from its working folder any more.
    const QByteArray temp = QFile::encodeName(place.path(QStringLiteral("temp")));
    // Every process whose command line names the working folder is a converter still alive.
    for (const QString& pid :
         QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly))
            QVERIFY2(!cmdline.readAll().contains(temp), qPrintable(pid + QStringLiteral(" still runs")));
    }
    QCOMPARE(place.filesBelow("temp"), QStringList{});
    // The output folder the join made is gone too, along with the results already written.
    QVERIFY(!QFileInfo::exists(place.path(QStringLiteral("cwd/out"))));
    // Nothing is printed: no result counts as written.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), QString());
}

void TestCommandLine::firstFrameOfAnAnimationIsTold() {
    Place place;
    // Two frames of one red pixel each.
    const QByteArray frame = QByteArray::fromHex("2c00000000010001000002024401003b").chopped(1);
    QFile gif(place.path("cwd/anim.gif"));
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write(QByteArray::fromHex("47494638396101000100800000ff00000000ff") + frame + frame + ';');
    gif.close();
    const Result result = place.run({"--join", "-o", "out/", "anim.gif"});
    QCOMPARE(result.status, 0);
    // Exactly one notice and status 0: more frames than one is no failure.
    QCOMPARE(result.errLines(),
             QStringList{
                 QStringLiteral("corvalith: anim.gif holds more than one frame; only the first is used.")});
    // The result is the first frame alone, read back from the written PNG.
    QCOMPARE(QImage(place.path("cwd/out/joined.png")).pixel(0, 0), qRgb(255, 0, 0));
}

// Killed outright (kill -9), a join can take nothing away: its converters end with it, and the next
// join takes away its working folder and the hidden files it left beside the results.
void TestCommandLine::killedJoinIsClearedByTheNext() {
    Place place;
    writePicture(place.path(QStringLiteral("cwd/in.png")), picture(1200, 900, 91));
    // Thirty copies of a 900 px tall picture in 100 px pages make many pages to encode.
    QStringList arguments{"--join", "--vertical", "--page-length", "100", "-o", "out/"};
    for (int i = 0; i < 30; ++i)
        arguments << QStringLiteral("in.png");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), place.path(QStringLiteral("temp")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(place.path(QStringLiteral("cwd")));
    process.start(QStringLiteral(CORVALITH_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(30000));
    // Killed while its pages are encoded: hidden pages and the composed picture lie in out/.
    const QDir out(place.path(QStringLiteral("cwd/out")));
    // Waits until more than one hidden PNG lies in out/, so the kill comes while pages are being
    // encoded.
    QTRY_VERIFY_WITH_TIMEOUT(
        out.entryList({QStringLiteral(".corvalith-*.png")}, QDir::Files | QDir::Hidden).size() > 1, 120000);
    ::kill(pid_t(process.processId()), SIGKILL);
    QVERIFY(process.waitForFinished(30000));
    // Something is left behind in out/ for the next join to remove.
    QVERIFY(!out.entryList(QDir::Files | QDir::Hidden).isEmpty());
    // No converter outlives it. One busy writing to a loaded disk ends once the write returns: a
    // failure names each one left, its state and what it waits in.
    const QByteArray temp = QFile::encodeName(place.path(QStringLiteral("temp")));
    // Lists each process whose command line names the working folder, with its state from /proc
    // stat and the kernel function it waits in from wchan.
    auto converters = [&temp] {
        QStringList running;
        for (const QString& pid :
             QDir(QStringLiteral("/proc")).entryList({QStringLiteral("[0-9]*")}, QDir::Dirs)) {
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (!cmdline.open(QIODevice::ReadOnly) || !cmdline.readAll().contains(temp)) continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
            stat.open(QIODevice::ReadOnly);
            wchan.open(QIODevice::ReadOnly);
            running << QStringLiteral("%1 (%2, in %3)")
                           .arg(pid, QString::fromLatin1(stat.readAll().trimmed()),
                                QString::fromLatin1(wchan.readAll()));
        }
        return running;
    };
    // Retried for up to 30 s; on failure the message lists every converter still there.
    QTRY_VERIFY2_WITH_TIMEOUT(converters().isEmpty(), qPrintable(converters().join(QLatin1Char('\n'))),
                              30000);
    writePicture(place.path(QStringLiteral("cwd/small.png")), picture(8, 8, 92));
    // The next join shares the same output folder and TEMP.
    const Result next = place.run({"--join", "-o", "out/", "small.png"});
    QCOMPARE(next.status, 0);
    // Only the new result remains: the hidden pages of the killed join are gone.
    QCOMPARE(place.filesBelow("cwd/out"), QStringList{"joined.png"});
    QCOMPARE(place.filesBelow("temp"), QStringList{});
    // TEMP holds no entry at all, so no empty working folder is left either, which filesBelow
    // would not show.
    QCOMPARE(QDir(place.path("temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestCommandLine::badUsageWritesNothing_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::newRow("unknown option") << QStringList{"--join", "-o", "out", "--bogus", "a.png"}
                                    << "Unknown option";
    QTest::newRow("reduce out of range")
        << QStringList{"--join", "-o", "out", "--reduce", "0", "a.png"} << "--reduce";
    QTest::newRow("unknown order") << QStringList{"--join", "-o", "out", "--sort", "size", "a.png"}
                                   << "--sort";
    QTest::newRow("negative gap") << QStringList{"--join", "-o", "out", "--gap", "-1", "a.png"} << "--gap";
    QTest::newRow("idle without a watch") << QStringList{"--join", "-o", "out", "--idle", "2", "a.png"}
                                          << "--idle and --watch-existing go with --watch";
    QTest::newRow("seam without stitching")
        << QStringList{"--join", "-o", "out", "--seam", "a.png=10", "a.png"} << "--seam goes with --stitch";
    QTest::newRow("watch a missing folder")
        << QStringList{"--join", "-o", "out", "--watch", "nowhere"} << "cannot watch nowhere";
    // A PNG is no saved list, so opening it as one is reported as damage.
    QTest::newRow("damaged saved list") << QStringList{"--join", "-o", "out", "--project", "a.png"}
                                        << "a.png cannot be opened: it is damaged";
    QTest::newRow("margin too large")
        << QStringList{"--join", "-o", "out", "--margin", "10001", "a.png"} << "--margin";
    QTest::newRow("unknown alignment")
        << QStringList{"--join", "-o", "out", "--align", "middle", "a.png"} << "--align";
    QTest::newRow("colour by name") << QStringList{"--join", "-o", "out", "--background", "red", "a.png"}
                                    << "--background";
    QTest::newRow("common size as a word")
        << QStringList{"--join", "-o", "out", "--common-size", "pixels", "a.png"} << "--common-size";
    QTest::newRow("wrap not a number")
        << QStringList{"--join", "-o", "out", "--wrap", "two", "a.png"} << "--wrap";
    QTest::newRow("caption colour by name")
        << QStringList{"--join", "-o", "out", "--caption-colour", "red", "a.png"} << "--caption-colour";
    QTest::newRow("caption size too small")
        << QStringList{"--join", "-o", "out", "--caption-size", "5", "a.png"} << "--caption-size";
    QTest::newRow("shadow too large")
        << QStringList{"--join", "-o", "out", "--shadow", "201", "a.png"} << "--shadow";
    QTest::newRow("batch not a number")
        << QStringList{"--join", "-o", "out", "--batch", "3x", "a.png"} << "--batch";
    QTest::newRow("a result as TIFF") << QStringList{"--join", "-o", "x.tiff", "a.png"}
                                      << "-o x.tiff: a result can be .png, .jpg, .jpeg or .webp, not .tiff";
    QTest::newRow("a result as BMP in a new folder")
        << QStringList{"--join", "-o", "new/x.BMP", "a.png"} << "not .BMP";
    QTest::newRow("option without --join") << QStringList{"-o", "out", "a.png"} << "works only with --join";
    QTest::newRow("no inputs") << QStringList{"--join", "-o", "out"} << "needs the files";
    QTest::newRow("list that cannot be read")
        << QStringList{"--join", "-o", "out", "--files-from", "nolist.txt", "a.png"}
        << "cannot read the list nolist.txt";
    QTest::newRow("list that is a folder")
        << QStringList{"--join", "-o", "out", "--files-from", ".", "a.png"}
        << "cannot read the list .: Path/File access error (. is a folder)";
}

void TestCommandLine::badUsageWritesNothing() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    Place place;
    writePicture(place.path("cwd/a.png"), picture(8, 8, 41));
    const Result result = place.run(arguments);
    // Status 2 for usage errors, and nothing printed on standard output.
    QCOMPARE(result.status, 2);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    // Every usage error points to the help.
    QVERIFY2(result.err.contains(QStringLiteral("corvalith --help")), qPrintable(result.err));
    // Only the input is there: -o out was not made as a folder before the arguments were refused.
    QCOMPARE(place.filesBelow("cwd"), QStringList{"a.png"}); // not even the output folder
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

// Qt reads such a name's bad bytes as U+FFFD: the result would go to a file of another name, and
// two such results would be one. Refused before anything is written.
void TestCommandLine::outputNamedByBytesThatAreNotUtf8IsRefused() {
    Place place;
    writePicture(place.path("cwd/a.png"), picture(8, 8, 71));
    QProcess process;
    process.setWorkingDirectory(place.path("cwd"));
    // The name is made by the shell from raw bytes, so it reaches the program without passing
    // through Qt; "$0" is the program path given after the script.
    process.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"),
                   QStringLiteral("exec \"$0\" --join -o \"$(printf 'res\\351.png')\" a.png"),
                   QStringLiteral(CORVALITH_PROGRAM)});
    QVERIFY(process.waitForFinished(60000));
    // Refused as a usage error, with status 2.
    QCOMPARE(process.exitCode(), 2);
    const QString err = QString::fromUtf8(process.readAllStandardError());
    QVERIFY2(err.contains(QString::fromUtf8("res\uFFFD.png: its name is not valid UTF-8 text")),
             qPrintable(err));
    QCOMPARE(place.filesBelow("cwd"), QStringList{"a.png"});
}

void TestCommandLine::unwritableOutputFolder_data() {
    // Places no one can write, not even the super-user these tests may run as.
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("error");
    // a.png is a regular file, so no folder can be made below it.
    QTest::newRow("below a regular file") << "a.png/out"
                                          << "no output folder can be made there";
    QTest::newRow("the kernel's /proc") << "/proc"
                                        << "corvalith: the output folder /proc is read-only\n";
    QTest::newRow("a new folder in /proc") << "/proc/corvalith-out"
                                           << "no output folder can be made there";
    // A new folder with only a missing input: nothing is written, and the folder must not be left
    // behind.
    QTest::newRow("a new folder, nothing to write into it") << "new/folder"
                                                            << "no result was written";
    // The file system takes the name, but not the longer hidden one the result is written under.
    QTest::newRow("a name the file system just takes") << QString(251, QLatin1Char('a')) + ".png"
                                                       << "is too long: at most";
}

void TestCommandLine::unwritableOutputFolder() {
    QFETCH(QString, output);
    QFETCH(QString, error);
    Place place;
    writePicture(place.path("cwd/a.png"), picture(8, 8, 51));
    // The "new" row gets a missing input, so there is nothing to write into its folder.
    const QString input = output.startsWith(QLatin1String("new")) ? QStringLiteral("missing.png") : "a.png";
    const Result result = place.run({"--join", "-o", output, input});
    // Status 3 for an output that cannot be written, and no result name printed.
    QCOMPARE(result.status, 3);
    QCOMPARE(result.out, QString());
    QVERIFY2(result.err.contains(error), qPrintable(result.err));
    QCOMPARE(place.filesBelow("cwd"), QStringList{"a.png"});
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

void TestCommandLine::runsWithoutDisplay_data() {
    QTest::addColumn<QString>("display"); // empty: not set at all
    QTest::newRow("DISPLAY and WAYLAND_DISPLAY unset") << "";
    // A display number that no server answers on.
    QTest::newRow("DISPLAY naming no server") << ":65000";
}

// The same rows: no display at all, and one that cannot be reached.
void TestCommandLine::copyWithoutADisplay_data() {
    runsWithoutDisplay_data();
}

void TestCommandLine::runsWithoutDisplay() {
    QFETCH(QString, display);
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), picture(9, 7, 61));
    // The callback may set DISPLAY back; a failing QVERIFY in it returns from the callback only
    // but is still recorded.
    const Result result = place.run({"--join", "a.png", "a.png"}, {}, [&](QProcessEnvironment& env) {
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
        QVERIFY(!env.contains(QStringLiteral("QT_QPA_PLATFORM")) &&
                !env.contains(QStringLiteral("WAYLAND_DISPLAY")));
    });
    QCOMPARE(result.err, QString());
    QCOMPARE(result.status, 0);
    // The same picture twice, side by side.
    const QString problem = samePicture(place.path("cwd/joined.png"), composed({a, a}, false));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// --copy without a display to reach still joins, and says that nothing was copied.
void TestCommandLine::copyWithoutADisplay() {
    QFETCH(QString, display);
    Place place;
    writePicture(place.path("cwd/a.png"), picture(12, 9, 81));
    const Result result = place.run({"--join", "--copy", "a.png"}, {}, [&](QProcessEnvironment& env) {
        if (!display.isEmpty()) env.insert(QStringLiteral("DISPLAY"), display);
    });
    // The join is still written and its name printed.
    QCOMPARE(result.out, QStringLiteral("joined.png\n"));
    QVERIFY2(result.err.contains(QStringLiteral("corvalith: --copy needs a display")),
             qPrintable(result.err));
    // Status 1, because the copy asked for was not made.
    QCOMPARE(result.status, 1);
    QCOMPARE(QImage(place.path("cwd/joined.png")).size(), QSize(12, 9));
}

void TestCommandLine::savedSettingsNeitherUsedNorChanged() {
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), picture(20, 10, 71));
    const QImage b = writePicture(place.path("cwd/b.png"), picture(10, 20, 72));
    // The window would join top to bottom at 10 % into "elsewhere".
    QDir().mkpath(place.path("elsewhere"));
    // Placed in the config folder that the run's XDG_CONFIG_HOME points at.
    const QString settings = place.path("config/Tarvelkin.ini");
    QFile file(settings);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(
        QStringLiteral("[Corvalith]\nOption1=0\nOption2=1\nOption6=0\nOption7=1\nSlider2=10\nText1=%1/\n")
            .arg(place.path("elsewhere"))
            .toUtf8());
    file.close();
    // Content and modification time before the run, to show afterwards that the file was neither
    // rewritten nor touched.
    const QByteArray before = fileState(settings);
    const Result result = place.run({"--join", "a.png", "b.png"});
    QCOMPARE(result.status, 0);
    // The join follows the defaults: left to right, full size, in the working folder.
    const QString problem = samePicture(place.path("cwd/joined.png"), composed({a, b}, false));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // Nothing goes into the folder the saved settings name.
    QCOMPARE(place.filesBelow("elsewhere"), QStringList{});
    QCOMPARE(fileState(settings), before);
    // No other file appears beside the settings.
    QCOMPARE(place.filesBelow("config"), QStringList{"Tarvelkin.ini"});
}

void TestCommandLine::helpAndVersion() {
    Place place;
    const Result help = place.run({"--help"});
    QCOMPARE(help.status, 0);
    QCOMPARE(help.err, QString());
    // Every join option's last name appears in the help with "--" before it.
    for (const CommandLine::Option& option : CommandLine::joinOptions())
        QVERIFY2(help.out.contains(QStringLiteral("--") + option.names.last()),
                 qPrintable(option.names.last()));
    const Result version = place.run({"-v"});
    QCOMPARE(version.status, 0);
    // Exactly the version text and a newline; the pattern below requires it to be the program's
    // name and three dotted numbers.
    QCOMPARE(version.out, CommandLine::versionText() + QLatin1Char('\n'));
    QVERIFY(
        version.out.contains(QRegularExpression(QStringLiteral("^corvalith [0-9]+\\.[0-9]+\\.[0-9]+\n$"))));
}

void TestCommandLine::progressOnlyOnATerminal() {
    const QString script = QStandardPaths::findExecutable(QStringLiteral("script"));
    QVERIFY2(!script.isEmpty(),
             "script(1), from the package bsdutils, is needed to give the program a terminal");
    Place place;
    for (int i = 0; i < 4; ++i)
        writePicture(place.path(QStringLiteral("cwd/in/%1.png").arg(i)), picture(6, 6, uint32_t(80 + i)));
    // script runs the program on a terminal of its own and copies what it shows.
    const auto onTerminal = [&](const QString& extra) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TEMP"), place.path("temp"));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(place.path("cwd"));
        // script -q keeps its own messages out, -e passes on the program's exit status, -c gives
        // the command, and /dev/null discards the copy it would save; what the terminal showed
        // comes out on script's standard output.
        process.start(
            script,
            {"-qec", QStringLiteral("'%1' --join %2 -o out in").arg(QStringLiteral(CORVALITH_PROGRAM), extra),
             "/dev/null"});
        process.waitForFinished(120000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    };
    const QString shown = onTerminal(QString());
    // Progress redraws its line after a carriage return and ends at 100 % with all four pictures.
    QVERIFY2(shown.contains(QStringLiteral("\r[")) && shown.contains(QStringLiteral("100% 4/4")),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("out/joined.png")), qPrintable(shown));
    // -q hides the progress but still prints the result's name.
    const QString quiet = onTerminal(QStringLiteral("-q"));
    QVERIFY2(!quiet.contains(QStringLiteral("\r[")) && quiet.contains(QStringLiteral("out/joined.png")),
             qPrintable(quiet));
    // Not a terminal: no progress either (every other run here has pipes).
    const Result piped = place.run({"--join", "-o", "out2", "in"});
    QCOMPARE(piped.err, QString());
}

// -o names a file when its extension is a format's, in any letter case; anything else is a folder.
void TestCommandLine::outputNames_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("format");
    QTest::newRow("jpg") << "x.jpg"
                         << "x.jpg" << int(OutputFormat::Jpeg);
    QTest::newRow("JPEG in a folder") << "out/x.JPEG"
                                      << "out/x.JPEG" << int(OutputFormat::Jpeg);
    QTest::newRow("webp") << "shot.WebP"
                          << "shot.WebP" << int(OutputFormat::Webp);
    QTest::newRow("PNG") << "X.PNG"
                         << "X.PNG" << int(OutputFormat::Png);
    // An extension that no result format has makes -o a folder, which gets PNG results.
    QTest::newRow("another extension: a folder") << "x.d"
                                                 << "" << int(OutputFormat::Png);
    QTest::newRow("a trailing separator: a folder") << "out.png/"
                                                    << "" << int(OutputFormat::Png);
    // An extension on a folder higher up does not count; only the last name does.
    QTest::newRow("an extension in the folder only") << "v1.jpg/out"
                                                     << "" << int(OutputFormat::Png);
    // '@': made as a folder first; a picture's extension is no usage error then.
    QTest::newRow("an existing folder named like a picture") << "@shots.gif"
                                                             << "" << int(OutputFormat::Png);
    QTest::newRow("an existing folder named like a result") << "@shots.png"
                                                            << "" << int(OutputFormat::Png);
}

void TestCommandLine::outputNames() {
    QFETCH(QString, value);
    QFETCH(QString, file);
    QTemporaryDir folders;
    if (value.startsWith(QLatin1Char('@'))) {
        // The '@' is dropped and the folder made under a temporary folder before parsing, so -o
        // names something that already exists.
        value = folders.filePath(value.mid(1));
        QVERIFY(QDir().mkpath(value));
    }
    QString problem;
    const std::optional<CommandLine::Request> request =
        CommandLine::parse({QStringLiteral("corvalith"), QStringLiteral("--join"), QStringLiteral("-o"),
                            value, QStringLiteral("a.png")},
                           &problem);
    QVERIFY2(request, qPrintable(problem));
    QCOMPARE(request->outputFile, file);
    // outputFolder holds the value only when it names no file.
    QCOMPARE(request->outputFolder, file.isEmpty() ? value : QString());
    QTEST(int(request->join.outputOptions.format.kind()), "format");
}

namespace {

// Smooth pictures, which a lossy format keeps close.
QImage gradient(int width, int height, int seed) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 200 / width + seed * 20, y * 255 / height, 90 + seed * 30));
    return image;
}

// The picture of a result file: PNG and JPEG through Qt, WebP through the program itself, which reads
// WebP inputs, joined alone into a PNG.
QImage resultPicture(const Place& place, const QString& file) {
    // For a WebP file the program joins it alone into back/joined.png, which is left in the
    // working folder.
    if (!file.endsWith(QLatin1String("webp"), Qt::CaseInsensitive)) return QImage(place.path("cwd/" + file));
    const Result back = place.run({"--join", "-o", "back", file});
    // A failed conversion gives a null picture, which meanDifference turns into -1.
    return back.status == 0 ? QImage(place.path("cwd/back/joined.png")) : QImage();
}

// The mean difference of the samples of two pictures of the same size; -1 for another size.
double meanDifference(const QImage& a, const QImage& b) {
    if (a.isNull() || a.size() != b.size()) return -1;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    // The mean of absolute channel differences over every pixel, from 0 for identical colours to
    // 255.
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

void TestCommandLine::earlierResultIsReadBeforeItIsReplaced_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size"); // of the result after the join; empty: the earlier file untouched
    // a.jpg is both an input and the result: 20 + 15 = 35 wide and max(10, 12) = 12 high.
    QTest::newRow("an input named as the result")
        << QStringList{"-o", "a.jpg", "a.jpg", "b.png"} << "a.jpg" << 0 << QSize(35, 12);
    QTest::newRow("the folder's result in the list")
        << QStringList{"-o", "out/", "out/joined.png", "b.png"} << "out/joined.png" << 0 << QSize(35, 12);
    // Only a broken input: status 3, and the earlier a.jpg is expected untouched.
    QTest::newRow("a join that fails") << QStringList{"-o", "a.jpg", "broken.png"} << "a.jpg" << 3 << QSize();
    QTest::newRow("a join that fails, into a folder")
        << QStringList{"-o", "out", "broken.png"} << "out/joined.png" << 3 << QSize();
}

// The earlier result stays until the new one is whole: a file named both as an input and as the
// result is joined as it was, and a join that writes nothing leaves it byte for byte.
void TestCommandLine::earlierResultIsReadBeforeItIsReplaced() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, result);
    QFETCH(int, status);
    QFETCH(QSize, size);
    Place place;
    const QImage a = gradient(20, 10, 81);
    // a is written as a JPEG at quality 95 and, below, as out/joined.png, so both rows find an
    // earlier result.
    QVERIFY(a.save(place.path("cwd/a.jpg"), "JPEG", 95));
    writePicture(place.path("cwd/out/joined.png"), a);
    const QImage b = writePicture(place.path("cwd/b.png"), gradient(15, 12, 82));
    QFile broken(place.path("cwd/broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nnot a picture");
    broken.close();
    // The files present before the run, to check afterwards that no file was added or removed.
    const QStringList files = place.filesBelow("cwd");
    const QByteArray before = fileState(place.path("cwd/" + result));
    const Result run = place.run(QStringList{"--join", "-q"} + arguments);
    QCOMPARE(run.status, status);
    QCOMPARE(place.filesBelow("cwd"), files);
    QCOMPARE(place.filesBelow("temp"), QStringList{});
    if (size.isEmpty()) {
        QCOMPARE(fileState(place.path("cwd/" + result)), before);
        return;
    }
    // Run with -q, so standard output holds only the result's name.
    QCOMPARE(run.out, result + '\n');
    const QImage joined = QImage(place.path("cwd/" + result)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(joined.size(), size);
    // The earlier picture on the left, b on the right (within JPEG's error).
    QVERIFY(meanDifference(joined.copy(0, 0, 20, 10), a) < 6.0);
    QVERIFY(meanDifference(joined.copy(20, 0, 15, 12), b) < 6.0);
}

// -o NAME.ext writes that file in that format (parts NAME-1.ext, ...), and nothing else; a transparent
// background written as JPEG is filled with the background colour, and said so once.
void TestCommandLine::resultFileFormats_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<int>("width"); // of each picture: two of 9000 px make two parts
    QTest::addColumn<double>("meanError");
    QTest::addColumn<bool>("notice");
    // The largest mean error allowed: 0.0 for PNG and lossless WebP, more for lossy results.
    QTest::newRow("jpg") << QStringList{"-o", "x.jpg"} << QStringList{"x.jpg"} << 40 << 1.5 << false;
    QTest::newRow("JPEG at a quality, in a new folder") << QStringList{"-o", "new/x.JPEG", "--quality", "60"}
                                                        << QStringList{"new/x.JPEG"} << 40 << 5.0 << false;
    QTest::newRow("PNG in capitals") << QStringList{"-o", "X.PNG"} << QStringList{"X.PNG"} << 40 << 0.0
                                     << false;
    QTest::newRow("webp, lossless") << QStringList{"-o", "x.webp"} << QStringList{"x.webp"} << 40 << 0.0
                                    << false;
    QTest::newRow("webp at a quality")
        << QStringList{"-o", "x.WebP", "--quality", "80"} << QStringList{"x.WebP"} << 40 << 3.0 << false;
    // Two 9000 px wide pictures give two parts, numbered after the file's name.
    QTest::newRow("webp parts") << QStringList{"-o", "x.webp"} << QStringList{"x-1.webp", "x-2.webp"} << 9000
                                << 0.0 << false;
    QTest::newRow("transparent as JPEG") << QStringList{"--background", "transparent", "-o", "x.jpg"}
                                         << QStringList{"x.jpg"} << 40 << 1.5 << true;
}

void TestCommandLine::resultFileFormats() {
    QFETCH(QStringList, options);
    QFETCH(QStringList, written);
    QFETCH(int, width);
    QFETCH(double, meanError);
    QFETCH(bool, notice);
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), gradient(width, 30, 1));
    // b is 21 wide, except in the wide row, where both are 9000 wide.
    const QImage b = writePicture(place.path("cwd/b.png"), gradient(width > 1000 ? width : 21, 50, 2));
    const Result result = place.run(QStringList{"--join", "-q"} + options + QStringList{"a.png", "b.png"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, written.join('\n') + '\n');
    if (notice) {
        QCOMPARE(result.errLines().size(), 1);
        // One notice for the whole join, naming the colour the background was filled with.
        QVERIFY2(result.err.contains("filled with the background colour #F0F0F0"), qPrintable(result.err));
    } else {
        QCOMPARE(result.err, QString());
    }
    // One file is the whole join; two parts are a alone, then b alone.
    const QList<QImage> expected = written.size() == 1
                                       ? QList<QImage>{composed({a, b}, false)}
                                       : QList<QImage>{composed({a}, false), composed({b}, false)};
    for (qsizetype i = 0; i < written.size(); ++i) {
        const double error = meanDifference(resultPicture(place, written[i]), expected[i]);
        QVERIFY2(error >= 0 && error <= meanError, qPrintable(written[i] + ": " + QString::number(error)));
    }
    QStringList files = written;
    files << "a.png"
          << "b.png";
    // Reading a WebP back leaves back/joined.png in the working folder, so it is expected there
    // too.
    if (written.first().endsWith("webp", Qt::CaseInsensitive)) files << "back/joined.png";
    files.sort();
    QCOMPARE(place.filesBelow("cwd"), files);
    QCOMPARE(place.filesBelow("temp"), QStringList{});
}

// Pictures that share nothing are joined as they are, and named on standard error; the exit status
// is the join's own.
void TestCommandLine::stitchNamesPairsJoinedAsTheyAre() {
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), picture(30, 20, 71));
    const QImage b = writePicture(place.path("cwd/b.png"), picture(40, 25, 72));
    const Result result = place.run({"--join", "--vertical", "--stitch", "a.png", "b.png"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QStringLiteral("joined.png\n"));
    // The one line names the pair; the status stays 0.
    QCOMPARE(result.errLines(),
             QStringList{QStringLiteral("corvalith: a.png and b.png: no overlap found; joined as they are")});
    const QString problem = samePicture(place.path("cwd/joined.png"), composed({a, b}, true));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestCommandLine::seamsSetOnTheCommandLine_data() {
    QTest::addColumn<QString>("seam");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("error");
    // An overlap of 6 px joins two 20 px pictures into 20 + 20 - 6 = 34.
    QTest::newRow("an overlap") << "b.png=6" << 0 << 34 << QString();
    // Switched off, they join as they are, 40 high, and the pair is named.
    QTest::newRow("switched off") << "b.png=off" << 0 << 40
                                  << "corvalith: a.png and b.png: seam switched off; joined as they are";
    // a.png comes first, so there is no picture before it to set a seam with: a usage error,
    // status 2, and no result.
    QTest::newRow("not after another picture") << "a.png=6" << 2 << 0 << "--seam names a.png";
    QTest::newRow("not a number") << "b.png=six" << 2 << 0 << "--seam needs PICTURE=PIXELS";
}

// A seam set on the command line holds for its two pictures: the overlap given, or joined as they are.
void TestCommandLine::seamsSetOnTheCommandLine() {
    QFETCH(QString, seam);
    QFETCH(int, status);
    QFETCH(int, height);
    QFETCH(QString, error);
    Place place;
    writePicture(place.path("cwd/a.png"), picture(30, 20, 73));
    writePicture(place.path("cwd/b.png"), picture(30, 20, 74));
    const Result result = place.run({"--join", "--vertical", "--stitch", "--seam", seam, "a.png", "b.png"});
    QCOMPARE(result.status, status);
    QVERIFY2(error.isEmpty() ? result.err.isEmpty() : result.err.contains(error), qPrintable(result.err));
    // With no result the null picture's height is 0, as the error rows expect.
    QCOMPARE(QImage(place.path("cwd/joined.png")).height(), height);
}

void TestCommandLine::stitchGivesTheScrolledPage_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent");
    QTest::newRow("top to bottom, fixed bars once") << true << 0;
    QTest::newRow("left to right") << false << 0;
    QTest::newRow("top to bottom, reduced: the page reduced") << true << 50;
}

// Exact frames of a tall (or wide) page made here, overlapping by 50 to 100 px, give the page back
// pixel for pixel, each fixed bar once. Needs the seam finder.
void TestCommandLine::stitchGivesTheScrolledPage() {
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    Place place;
    // 600 px along the scroll in both rows, with fixed bars only top to bottom: a 20 px header and
    // a 16 px footer.
    const QImage page = vertical ? picture(120, 600, 81) : picture(600, 100, 82);
    const QImage header = vertical ? picture(120, 20, 83) : QImage();
    const QImage footer = vertical ? picture(120, 16, 84) : QImage();
    // Slices at 0, 150, 300 and 400, each 200 long, overlap by 50, 50 and 100 px; top to bottom
    // each frame is 20 + 200 + 16 = 236 tall.
    const QList<QImage> frames = scrollFrames(page, vertical, {0, 150, 300, 400}, 200, header, footer);
    QStringList arguments{"--join", "--stitch", vertical ? "--vertical" : "--horizontal"};
    if (percent > 0) arguments << "--reduce" << QString::number(percent);
    for (int i = 0; i < frames.size(); ++i) {
        writePicture(place.path(QStringLiteral("cwd/f%1.png").arg(i)), frames[i]);
        arguments << QStringLiteral("f%1.png").arg(i);
    }
    const Result result = place.run(arguments);
    QCOMPARE(result.status, 0);
    QCOMPARE(result.err, QString());
    // Expected: each bar once around the whole page, 120 x 636 top to bottom.
    QList<QImage> parts{header, page, footer};
    parts.removeAll(QImage());
    const QImage expected = composed(parts, vertical);
    if (percent == 0) {
        const QString problem = samePicture(place.path("cwd/joined.png"), expected);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        return;
    }
    // The stitched page reduced, within a pixel of rounding.
    const QSize size = QImage(place.path("cwd/joined.png")).size();
    // Width 120 x 50 / 100 = 60 exactly; height about 636 x 50 / 100 = 318, one pixel either way
    // allowed.
    QCOMPARE(size.width(), expected.width() * percent / 100);
    QVERIFY2(qAbs(size.height() - expected.height() * percent / 100) <= 1,
             qPrintable(QString::number(size.height())));
}

// A result longer than WebP takes is cut into pages at its limit, told once, with nothing lost.
void TestCommandLine::tallWebpIsCutAtItsLimit() {
    Place place;
    const QImage a = writePicture(place.path("cwd/a.png"), gradient(20, 10000, 3));
    const QImage b = writePicture(place.path("cwd/b.png"), gradient(20, 10000, 4));
    // 20 x 20000 top to bottom is longer than WebP's 16383 px, so it is cut into two pages.
    const Result result = place.run({"--join", "-q", "--vertical", "-o", "tall.webp", "a.png", "b.png"});
    QCOMPARE(result.status, 0);
    QCOMPARE(result.out, QStringLiteral("tall-1.webp\ntall-2.webp\n"));
    // One line tells of the cut, once for the whole join.
    QCOMPARE(result.errLines().size(), 1);
    const QImage whole = composed({a, b}, true).convertToFormat(QImage::Format_RGB32);
    int at = 0;
    for (const QString name : {"tall-1.webp", "tall-2.webp"}) {
        const QImage page = resultPicture(place, name).convertToFormat(QImage::Format_RGB32);
        QVERIFY2(!page.isNull() && page.height() <= 16383, qPrintable(name));
        // WebP written without --quality is lossless, so every page must match its slice exactly.
        QCOMPARE(meanDifference(page, whole.copy(0, at, 20, page.height())), 0.0);
        at += page.height();
    }
    // Both pages together give back all 20000 rows.
    QCOMPARE(at, 20000);
}

namespace {
// How many inotify watches process `pid` holds (its open watches are in /proc): the watched folder's,
// and one for each new file until it is taken.
int inotifyWatches(qint64 pid) {
    const QDir fds(QStringLiteral("/proc/%1/fdinfo").arg(pid));
    int watches = 0;
    for (const QString& fd : fds.entryList(QDir::Files)) {
        QFile info(fds.filePath(fd));
        // Each open inotify descriptor lists one "inotify wd:" line for each watch it holds.
        if (info.open(QIODevice::ReadOnly)) watches += int(info.readAll().count("inotify wd:"));
    }
    return watches;
}
} // namespace

void TestCommandLine::watchStitchesShotsAsTheyArrive_data() {
    QTest::addColumn<bool>("byCtrlC");
    QTest::newRow("--idle 2") << false;
    QTest::newRow("Ctrl+C") << true;
}

// Shots of a scrolled page put into a watched folder one by one make the stitched page; a picture
// that was there before, and a file that is no picture, are left out.
void TestCommandLine::watchStitchesShotsAsTheyArrive() {
    QFETCH(bool, byCtrlC);
    Place place;
    const QImage page = picture(120, 600, 91);
    const QList<QImage> frames = scrollFrames(page, true, {0, 150, 300, 400}, 200, QImage(), QImage());
    QDir().mkpath(place.path(QStringLiteral("cwd/inbox")));
    // A picture already in the folder before the watch starts, to be left out.
    writePicture(place.path(QStringLiteral("cwd/inbox/before.png")), picture(120, 200, 92));
    for (int i = 0; i < frames.size(); ++i) {
        // Written a second apart, as shots are taken.
        const QString shot = place.path(QStringLiteral("cwd/ready/shot%1.png").arg(i));
        writePicture(shot, frames[i]);
        QFile file(shot);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Modification times one second apart, earliest first, in the page's order.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(i - 10),
                                 QFileDevice::FileModificationTime));
        // A capture tool's hidden file beside each shot, moved in with it.
        writePicture(place.path(QStringLiteral("cwd/ready/.unused%1.png").arg(i)), page);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TEMP"), place.path(QStringLiteral("temp")));
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(place.path(QStringLiteral("cwd")));
    QStringList arguments{"--join", "--watch", "inbox", "--stitch", "--vertical", "-o", "page.png"};
    // Every shot is moved in at once (no picture is encoded between them), and the idle time leaves
    // room for a slow machine to notice them all.
    if (!byCtrlC)
        arguments << "--idle"
                  << "2";
    process.start(QStringLiteral(CORVALITH_PROGRAM), arguments);
    QVERIFY(process.waitForStarted(30000));
    // Waits until the program watches the folder, and nothing else, before any shot is moved in.
    QTRY_COMPARE_WITH_TIMEOUT(inotifyWatches(process.processId()), 1, 30000);
    for (int i = 0; i < frames.size(); ++i) {
        // Moved in whole, in the order of the page; the 10th name sorts before the 2nd.
        const QString name = QStringLiteral("inbox/%1-shot.png").arg(10 - i);
        QVERIFY(QFile::rename(place.path(QStringLiteral("cwd/ready/shot%1.png").arg(i)),
                              place.path("cwd/" + name)));
        QVERIFY(QFile::rename(place.path(QStringLiteral("cwd/ready/.unused%1.png").arg(i)),
                              place.path(QStringLiteral("cwd/inbox/.unused%1.png").arg(i))));
    }
    // A file that is no picture, left out of the stitch.
    QVERIFY(QFile(place.path("cwd/inbox/notes.txt")).open(QIODevice::WriteOnly));
    if (byCtrlC) {
        // The shots seen, then taken once complete: the watch holds the folder's watch alone again.
        QTRY_VERIFY_WITH_TIMEOUT(inotifyWatches(process.processId()) > 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(inotifyWatches(process.processId()), 1, 30000);
        ::kill(pid_t(process.processId()), SIGINT);
    }
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    // Nothing on standard error: every pair was found to overlap and no input was refused.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardError()), QString());
    QCOMPARE(process.exitCode(), 0);
    // Only the result's name is printed.
    QCOMPARE(QString::fromLocal8Bit(process.readAllStandardOutput()), QStringLiteral("page.png\n"));
    const QString problem = samePicture(place.path("cwd/page.png"), page);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

// A saved list replayed from the command line writes where the window would have, in the list's
// format, with the list's options; an option given overrides the list's.
void TestCommandLine::projectReplaysWhereTheWindowWrote() {
    Place place;
    const QImage a = writePicture(place.path("cwd/list/a.png"), picture(30, 20, 93));
    const QImage b = writePicture(place.path("cwd/list/b.png"), picture(20, 10, 94));
    // The saved list records absolute item paths, top to bottom, a folder to write into and a 7 px
    // gap.
    JoinRequest saved;
    saved.items = {place.path("cwd/list/a.png"), place.path("cwd/list/b.png")};
    saved.vertical = true;
    saved.output = place.path("cwd/saved-out/");
    saved.layout.gap = 7;
    ProjectDocument::save(saved, place.path("cwd/list/both.corvalith"));
    // Its folder is moved after saving, so the stored paths no longer lead to the pictures; the
    // replay is still expected to find a and b.
    QVERIFY(QDir().rename(place.path("cwd/list"), place.path("cwd/moved")));

    // --gap 0 overrides the list's 7 px gap, so the result is a above b with nothing between.
    const Result replayed = place.run({"--join", "-q", "--project", "moved/both.corvalith", "--gap", "0"});
    QCOMPARE(replayed.err, QString());
    QCOMPARE(replayed.status, 0);
    // The result is written where the list says, and its name is printed with native separators.
    const QString result = QDir::toNativeSeparators(place.path("cwd/saved-out/joined.png"));
    QCOMPARE(replayed.out, result + QLatin1Char('\n'));
    const QString problem = samePicture(result, composed({a, b}, true));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Captions that only the list asks for are drawn as well: they need fonts, so a run that
    // replays a list has them even when no caption option is typed.
    saved.items = {place.path("cwd/moved/a.png"), place.path("cwd/moved/b.png")};
    saved.layout.caption = LayoutOptions::Caption::Name;
    ProjectDocument::save(saved, place.path("cwd/moved/named.corvalith"));
    // -o named.png overrides the list's output folder.
    const Result named = place.run({"--join", "-q", "--project", "moved/named.corvalith", "-o", "named.png"});
    QCOMPARE(named.err, QString());
    QCOMPARE(named.status, 0);
    const QImage captioned(place.path("cwd/named.png"));
    QCOMPARE(captioned.width(), 30);
    // The pictures' 20 + 10, the list's 7 px gap and at least 8 px of caption for each come to
    // more than 53.
    QVERIFY2(captioned.height() > 20 + 7 + 10 + 2 * 8, qPrintable(QString::number(captioned.height())));
}

// Runs every private slot of TestCommandLine in the order declared, each _data row as a run of its
// own.
QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
