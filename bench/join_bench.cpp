// Times Corvalith's real join against ImageMagick and libvips on the same generated inputs, and
// prints (and writes as CSV) each tool's wall time, CPU time, peak memory and output size with the
// ratios to Corvalith, the cost per megapixel as joins grow, and where each target stands.
//
// Usage: join_bench [--quick] [--csv FILE] [--work DIR] [--keep]
//        join_bench inputs FOLDER [--quick]                                (the input pictures only)
//        join_bench join (--across|--down) --out FOLDER --list FILE   (one headless Corvalith join)
#include "BenchInputs.h"
#include "ConverterFloor.h"
#include "HeadlessJoin.h"
#include "ProcessMeter.h"
#include "ScreenPictures.h"
#include "join/ConverterStaging.h"
#include "join/ShellExe.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace {

// The longest single argument to hand another program, under Linux's 128 KB limit.
constexpr qsizetype MaxArgument = 120 * 1024;

// ---- one headless join (the measured Corvalith process) ----

int joinCommand(int argc, char** argv) {
    // Set before the QApplication below is made, so Qt picks the offscreen platform and the join
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool vertical = args.contains(QStringLiteral("--down"));
    // indexOf gives -1 when a flag is absent, and each flag must also be followed by a value:
    // arguments ending in "--list" give list + 1 == size and are rejected with exit 2, as a
    // missing flag is.
    const qsizetype out = args.indexOf(QStringLiteral("--out"));
    const qsizetype list = args.indexOf(QStringLiteral("--list"));
    if (out < 0 || list < 0 || out + 1 >= args.size() || list + 1 >= args.size()) {
        std::fprintf(stderr, "usage: join_bench join (--across|--down) --out FOLDER --list FILE\n");
        return 2;
    }
    QFile listFile(args[list + 1]);
    if (!listFile.open(QIODevice::ReadOnly)) return 2;
    // Read as local 8-bit, which matches how Suite::command writes list.txt with toLocal8Bit.
    // There is one path per line, and blank lines are dropped, so a trailing newline adds no item.
    const QStringList items =
        QString::fromLocal8Bit(listFile.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);

    HeadlessJoin join(items, args[out + 1]);
    const double seconds = join.run(vertical);
    for (const QString& message : join.messages())
        std::fprintf(stderr, "%s\n", qPrintable(message));
    // runTool looks for "join_seconds=" in this output and reads the number up to the next space,
    // so the form of this line must stay as it is.
    std::printf("join_seconds=%.6f images=%lld\n", seconds, static_cast<long long>(items.size()));
    // Exit 1 whenever the join reported any message and 0 only when it reported none; 2 is kept
    // for bad arguments or an unreadable list.
    return join.messages().isEmpty() ? 0 : 1;
}

// ---- the suite ----

struct Workload {
    // id names the output and temp folders and is what find() and the targets look up, e.g. "4".
    QString id;
    QString title;
    QStringList files;
    bool vertical = false;
    // width and height are the size the joined picture must have; runTool rejects a PNG of any
    // other size. For workload 1, six 1920x1080 photos side by side give 11520x1080.
    int width = 0;
    int height = 0;
    // The runs of each tool; runAll keeps the median of each figure over them.
    int repetitions = 1;
    bool opaque = true;     // inputs without transparency: every tool's pixels must agree
    int parts = 0;          // a left-to-right join past the width limit: joined-1.png ... joined-N.png
    QStringList tools = {}; // the tools run; empty: all of them
    bool floor = false;     // measured beside its floor: the converter started as often with nothing to do
    // e.g. 1920 x (1080 x 40) gives 82.9 MP.
    double megapixels() const { return double(width) * height / 1e6; }
    // Three bytes a pixel, RGB with no alpha: 1920x1080 gives 6,220,800.
    qint64 canvasBytes() const { return qint64(width) * height * 3; }
};

// One measured run, or, after runAll, one tool's figures on one workload collapsed from its runs.
struct Row {
    QString workload;
    QString tool;
    // For a tool, set only when the process succeeded and left a PNG of the expected size; for a
    // floor row, when no converter start failed.
    bool ok = false;
    QString note;
    double wall = 0;
    double cpu = 0;
    // Bytes; every MB figure in the table, the CSV and the targets divides it by 1e6.
    qint64 peak = 0;
    qint64 largestProcess = 0;
    qint64 sampledTree = 0;
    // The file size, or the sum of all parts for a join of several strips; stays 0 unless ok.
    qint64 pngBytes = 0;
    double joinSeconds = 0; // Corvalith: JoinImages alone, without the process's start-up
    // Copied from the workload so that growth rows can be turned into cost per MP on their own.
    double megapixels = 0;
};

// Sorts a copy. For an even count it takes the upper of the two middle values: {1.2, 1.5} gives
// 1.5, and {3, 1, 2} gives 2. An empty list gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Width and height from a PNG's IHDR, or nothing when the file is not a PNG.
std::optional<QSize> pngSize(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // 24 bytes hold the 8-byte PNG signature, the IHDR chunk's length and type at 8 to 15, then
    // the width at 16 to 19 and the height at 20 to 23.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return std::nullopt;
    // A big-endian 32-bit read; each byte goes through uchar first so values above 127 do not
    // sign-extend. For example, 00 00 2D 00 gives 11520.
    auto be32 = [&](int at) {
        return int(uchar(head[at])) << 24 | int(uchar(head[at + 1])) << 16 | int(uchar(head[at + 2])) << 8 |
               int(uchar(head[at + 3]));
    };
    return QSize(be32(16), be32(20));
}

QString firstLine(const QString& text) {
    // Keeps an error's first line, cut to 110 characters, so a failed row's note prints on one
    // line.
    return text.trimmed().section(QLatin1Char('\n'), 0, 0).left(110);
}

// Names are tried in order, and each name is searched fully, in the system folders and then in
// PATH, before the next: convert-im6.q16 found anywhere wins over convert in /usr/bin. The result
// is empty when nothing is found, which runTool reports as "not installed".
QString findProgram(const QStringList& names) {
    for (const QString& name : names) {
        // Debian's own binaries first: a wrapper earlier in PATH must not stand in for them.
        for (const QString& folder : {QStringLiteral("/usr/bin"), QStringLiteral("/bin")})
            if (QFileInfo(folder + QLatin1Char('/') + name).isExecutable())
                return folder + QLatin1Char('/') + name;
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty()) return found;
    }
    return {};
}

// Built once in suiteCommand and used in order: prepare() fills the workload lists, runAll()
// measures them and fills the row lists, and print() reports those rows, so print and printTargets
// show nothing useful before runAll.
class Suite {
public:
    // self is this executable's path, run again with "join" to measure each Corvalith join in a
    // process of its own. The converters are looked up once here, and an empty path marks that
    // tool as not installed.
    Suite(const QString& self, const QString& work, bool quick, bool tilesOnly)
        : m_self(self), m_work(work), m_quick(quick), m_tilesOnly(tilesOnly),
          m_convert(findProgram({QStringLiteral("convert-im6.q16"), QStringLiteral("convert")})),
          m_vips(findProgram({QStringLiteral("vips")})) {}

    void prepare();
    void runAll();
    void print(const QString& csvPath) const;
    void printTargets() const;

private:
    Row runTool(const Workload& w, const QString& tool, int repetition);
    Row floorRow(const Workload& w) const;
    void addTiles(const QString& inputs);
    QStringList command(const Workload& w, const QString& tool, const QString& output) const;
    QString shortNames(const Workload& w) const;
    QString outputPath(const Workload& w, const QString& tool) const;
    void compare(const Workload& w);
    const Row* find(const QString& workload, const QString& tool) const;

    QString m_self;
    QString m_work;
    bool m_quick;
    bool m_tilesOnly; // workload 6 alone, beside a --quick run that leaves it out
    QString m_convert;
    QString m_vips;
    // Workloads compared across tools; their collapsed rows go to m_rows, the only list find()
    // searches.
    std::vector<Workload> m_workloads;
    std::vector<Workload> m_growth; // Corvalith alone, screenshots top to bottom
    std::vector<Workload> m_strips; // Corvalith alone, photos left to right in one strip and in many
    std::vector<Row> m_rows;
    std::vector<Row> m_growthRows;
    std::vector<Row> m_stripRows;

    friend struct TargetCheck;
    // Keyed "workload/tool", e.g. "2/libvips"; filled by compare() and read in runAll for the
    // row's note.
    std::map<QString, QString> m_samePixels;
    // Load average and /proc/stat counters read at the start and end of runAll, for the lines
    // printed above the table.
    double m_loadBefore = 0;
    double m_loadAfter = 0;
    QList<qint64> m_cpuBefore;
    QList<qint64> m_cpuAfter;
};

double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    // The first field of /proc/loadavg, the one-minute average; -1 when the file cannot be read.
    return file.open(QIODevice::ReadOnly) ? file.readAll().split(' ').value(0).toDouble() : -1;
}

// The first line of /proc/stat: the time all cores spent in each state (user, nice, system, idle,
// iowait, irq, softirq, steal), in clock ticks.
QList<qint64> cpuTimes() {
    QFile file(QStringLiteral("/proc/stat"));
    QList<qint64> times;
    if (!file.open(QIODevice::ReadOnly)) return times;
    // simplified() collapses the double space after "cpu", so field 0 is the label and fields 1 to
    // 8 are the eight counters; a shorter line gives a shorter list.
    const QList<QByteArray> fields = file.readLine().simplified().split(' ');
    for (qsizetype i = 1; i < fields.size() && i <= 8; ++i)
        times.push_back(fields[i].toLongLong());
    return times;
}

// The share of the run's time that a virtual machine's host gave to others (steal): figures from a
// machine that had much of it taken are slower than the program.
double stolenShare(const QList<qint64>& before, const QList<qint64>& after) {
    // -1 when either sample lacks the eight counters or when no ticks passed between them, and
    // print then leaves the steal line out.
    if (before.size() < 8 || after.size() < 8) return -1;
    qint64 total = 0;
    for (qsizetype i = 0; i < 8; ++i)
        total += after[i] - before[i];
    // Index 7 is steal. For example, 10000 ticks in all with 500 of them stolen gives 0.05,
    // printed as 5%.
    return total > 0 ? double(after[7] - before[7]) / double(total) : -1;
}

// As many small pictures as a sprite sheet or a contact sheet of thumbnails takes; ImageMagick needs
// minutes for it and one core adds nothing to W3's answer.
void Suite::addTiles(const QString& inputs) {
    const QStringList tiles =
        BenchInputs::write(BenchInputs::Kind::Tile, 10000, inputs, QStringLiteral("tile"));
    // One repetition, and not opaque, so compare() skips it. The height is 32 per tile: 10000
    // tiles make a 32x320000 picture.
    Workload tilesDown{QStringLiteral("6"),
                       QStringLiteral("10000 tiles 32x32, top to bottom"),
                       tiles,
                       true,
                       32,
                       32 * int(tiles.size()),
                       1,
                       false};
    // Only these two tools run on it; ImageMagick, as said above, and Corvalith-1 are left out.
    tilesDown.tools = QStringList{QStringLiteral("Corvalith"), QStringLiteral("libvips")};
    // runAll measures the converter's floor beside it, which a target compares the wall time
    // against.
    tilesDown.floor = true;
    m_workloads.push_back(tilesDown);
}

void Suite::prepare() {
    // --tiles-only builds workload 6 alone, with its tiles in the same inputs folder, and no
    // growth or strip series.
    if (m_tilesOnly) return addTiles(m_work + QStringLiteral("/inputs"));
    QElapsedTimer clock;
    clock.start();
    // The screenshot count of the largest top-to-bottom workload, which also bounds the growth
    // series.
    const int screens = m_quick ? 40 : 300;
    const QString inputs = m_work + QStringLiteral("/inputs");
    std::printf("Writing the input pictures into %s ...\n", qPrintable(inputs));
    std::fflush(stdout);
    // Every input is written here, once and before any timing starts; all workloads share these
    // files.
    const QStringList photos =
        BenchInputs::write(BenchInputs::Kind::Photo, 6, inputs, QStringLiteral("photo"));
    const QStringList shots =
        BenchInputs::write(BenchInputs::Kind::Screenshot, screens, inputs, QStringLiteral("screen"));
    const QStringList icons =
        BenchInputs::write(BenchInputs::Kind::Icon, m_quick ? 50 : 200, inputs, QStringLiteral("icon"));
    const QStringList real = ScreenPictures::write(m_quick ? 6 : 12, inputs, QStringLiteral("shot"));
    std::printf("  done in %.1f s\n", double(clock.elapsed()) / 1000);

    // A full run repeats each measurement three times, so runAll's median drops one outlying run.
    const int reps = m_quick ? 1 : 3;
    const int w2 = m_quick ? 10 : 40;
    // Fields in order: id, title, files, vertical, width, height, repetitions, opaque.
    m_workloads.push_back({QStringLiteral("1"), QStringLiteral("6 photos 1920x1080, left to right"), photos,
                           false, 6 * 1920, 1080, reps, true});
    m_workloads.push_back({QStringLiteral("2"),
                           QStringLiteral("%1 screenshots 1920x1080, top to bottom").arg(w2),
                           shots.mid(0, w2), true, 1920, 1080 * w2, reps, true});
    // Icons are not opaque, so their pixels are not compared, and their floor is measured too.
    m_workloads.push_back({QStringLiteral("3"),
                           QStringLiteral("%1 icons 64x64, left to right").arg(icons.size()), icons, false,
                           64 * int(icons.size()), 64, reps, false});
    m_workloads.back().floor = true;
    // Workload 4 runs once even in a full run, where 300 screenshots make 622.1 MP.
    m_workloads.push_back({QStringLiteral("4"),
                           QStringLiteral("%1 screenshots 1920x1080, top to bottom").arg(screens), shots,
                           true, 1920, 1080 * screens, 1, true});
    m_workloads.push_back({QStringLiteral("5"),
                           QStringLiteral("%1 Qt screenshots %2x%3 (pages, windows, dialogs), top to bottom")
                               .arg(real.size())
                               .arg(ScreenPictures::kWidth)
                               .arg(ScreenPictures::kHeight),
                           real, true, ScreenPictures::kWidth, ScreenPictures::kHeight * int(real.size()),
                           reps, true});
    // Workload 6 is left out of a --quick run unless --tiles-only asks for it alone.
    if (!m_quick) addTiles(inputs);
    // With 2,073,600 pixels a screenshot, the full counts 5, 40, 100 and 300 give 10.4, 82.9,
    // 207.4 and 622.1 MP.
    const std::vector<int> counts =
        m_quick ? std::vector<int>{5, 10, 20, 40} : std::vector<int>{5, 40, 100, 300};
    // Sizes of more than ten screenshots run once; smaller ones get the usual repetitions.
    for (int n : counts)
        m_growth.push_back({QStringLiteral("growth-%1").arg(n), QString(), shots.mid(0, n), true, 1920,
                            1080 * n, n <= 10 ? reps : 1, true});
    // Eight photos fill a strip (15360 of 16383 pixels); the ninth starts the next one.
    for (int strips : {1, m_quick ? 3 : 6}) {
        QStringList files;
        // The eight photos of a strip cycle over the six written: file i is photo i % 6.
        for (int i = 0; i < 8 * strips; ++i)
            files << photos[i % photos.size()];
        // parts is 0 for one strip, which writes joined.png; more strips write joined-1.png to
        // joined-N.png, and runTool checks each of them.
        m_strips.push_back({QStringLiteral("strips-%1").arg(strips), QString(), files, false, 8 * 1920, 1080,
                            1, true, strips > 1 ? strips : 0});
    }
}

QString Suite::outputPath(const Workload& w, const QString& tool) const {
    // Each tool gets its own folder under out/<id>/, so one tool's list and parts never meet
    // another's; runAll deletes out/<id> after each workload.
    return m_work + QStringLiteral("/out/%1/%2/joined.png").arg(w.id, tool);
}

// The argument list of one measured process; output is where a single joined picture is expected.
QStringList Suite::command(const Workload& w, const QString& tool, const QString& output) const {
    // Matches both Corvalith and Corvalith-1, which differ only in the environment runTool gives
    // them.
    if (tool.startsWith(QLatin1String("Corvalith"))) {
        // list.txt sits beside the output, one path per line, and joinCommand reads it back.
        const QString list = QFileInfo(output).absolutePath() + QStringLiteral("/list.txt");
        QFile file(list);
        if (file.open(QIODevice::WriteOnly)) file.write(w.files.join(QLatin1Char('\n')).toLocal8Bit());
        return {m_self,
                QStringLiteral("join"),
                w.vertical ? QStringLiteral("--down") : QStringLiteral("--across"),
                QStringLiteral("--out"),
                QFileInfo(output).absolutePath() + QLatin1Char('/'),
                QStringLiteral("--list"),
                list};
    }
    // In convert, -append stacks the pictures top to bottom and +append sets them left to right.
    if (tool == QLatin1String("ImageMagick"))
        return QStringList{m_convert} + w.files +
               QStringList{w.vertical ? QStringLiteral("-append") : QStringLiteral("+append"), output};
    // libvips takes its pictures as one argument, which Linux caps at 128 KB: 10,000 full paths do
    // not fit, so a long list is given as short names in a folder of links (see shortNames).
    QString names = w.files.join(QLatin1Char(' '));
    // For 10,000 pictures the short names 0.png to 9999.png, with their spaces, take 88,889
    // characters, which fits under MaxArgument.
    if (names.size() > MaxArgument) {
        QStringList shortList;
        for (qsizetype i = 0; i < w.files.size(); ++i)
            shortList << QStringLiteral("%1.png").arg(i);
        names = shortList.join(QLatin1Char(' '));
    }
    // arrayjoin with --across N puts N pictures in each row, so 1 stacks them all top to bottom
    // and the file count puts them all in one row.
    return {m_vips, QStringLiteral("arrayjoin"), names,
            output, QStringLiteral("--across"),  QString::number(w.vertical ? 1 : w.files.size())};
}

// The folder of links named 0.png, 1.png, ... to a long list's pictures, made once, in which libvips
// runs; empty where the full paths fit in one argument.
QString Suite::shortNames(const Workload& w) const {
    // The same test as in command(), so the short names and this folder always go together.
    if (w.files.join(QLatin1Char(' ')).size() <= MaxArgument) return QString();
    const QString folder = m_work + QStringLiteral("/short-names-") + w.id;
    // The folder, once made, is reused by later repetitions without the links being checked again.
    if (QDir(folder).exists()) return folder;
    QDir().mkpath(folder);
    // Link i is named i.png, matching the names command() passes.
    for (qsizetype i = 0; i < w.files.size(); ++i)
        QFile::link(w.files.at(i), folder + QStringLiteral("/%1.png").arg(i));
    return folder;
}

// Runs one tool once and fills a Row. A failure goes into the row's note and never stops the
// suite.
Row Suite::runTool(const Workload& w, const QString& tool, int repetition) {
    const QString output = outputPath(w, tool);
    QDir().mkpath(QFileInfo(output).absolutePath());
    // Stops an earlier repetition's picture from passing the size check when this run writes
    // nothing.
    QFile::remove(output);
    // Every run starts from an empty temporary folder, as a first join does.
    const QString temp = m_work + QStringLiteral("/temp-%1-%2-%3").arg(w.id, tool).arg(repetition);
    QDir().mkpath(temp);
    Row row;
    row.workload = w.id;
    row.tool = tool;
    row.megapixels = w.megapixels();
    // A missing tool gives a row with ok false and wall 0, which print shows as "-".
    if ((tool == QLatin1String("ImageMagick") && m_convert.isEmpty()) ||
        (tool == QLatin1String("libvips") && m_vips.isEmpty())) {
        row.note = QStringLiteral("not installed");
        return row;
    }
    std::printf("  %-4s %-11s run %d ... ", qPrintable(w.id), qPrintable(tool), repetition + 1);
    std::fflush(stdout);
    // Corvalith-1 is the same program on one core: one picture converted at a time, the result
    // encoded on one thread.
    QStringList environment{QStringLiteral("TEMP=") + temp};
    if (tool == QLatin1String("Corvalith-1")) environment << QStringLiteral("CORVALITH_WORKERS=1");
    const ProcessMeter::Result r = ProcessMeter::run(
        command(w, tool, output), environment, tool == QLatin1String("libvips") ? shortNames(w) : QString());
    row.wall = r.wallSeconds;
    row.cpu = r.cpuSeconds;
    row.peak = r.peakBytes();
    row.largestProcess = r.largestProcessBytes;
    row.sampledTree = r.sampledTreeBytes;
    std::optional<QSize> size = pngSize(output);
    qint64 partBytes = 0;
    // For a join of strips, each part must exist with the workload's height, and size then takes
    // the expected full size so the check below passes; the first missing or wrong part clears it
    // and ends the loop. For example, strips-3 needs joined-1.png to joined-3.png, each 1080 high.
    for (int k = 1; k <= w.parts; ++k) {
        const QString part = QFileInfo(output).absolutePath() + QStringLiteral("/joined-%1.png").arg(k);
        const std::optional<QSize> partSize = pngSize(part);
        size = partSize && partSize->height() == w.height ? std::optional<QSize>(QSize(w.width, w.height))
                                                          : std::nullopt;
        if (!size) break;
        partBytes += QFileInfo(part).size();
    }
    // The exit is checked before the picture, so a run the meter reports as failed is noted by its
    // exit code even when it left a PNG.
    if (!r.ok()) {
        row.note = QStringLiteral("exit %1: %2").arg(r.exitCode).arg(firstLine(r.stderrText));
    } else if (!size || *size != QSize(w.width, w.height)) {
        row.note = size ? QStringLiteral("wrong size %1x%2").arg(size->width()).arg(size->height())
                        : QStringLiteral("no PNG written");
    } else {
        row.ok = true;
        row.pngBytes = w.parts > 0 ? partBytes : QFileInfo(output).size();
    }
    if (tool.startsWith(QLatin1String("Corvalith"))) {
        const QString text = r.stdoutText;
        const qsizetype at = text.indexOf(QStringLiteral("join_seconds="));
        // 13 is the length of "join_seconds=": "join_seconds=1.250000 images=40" gives 1.25. The
        // value stays 0 when the line is missing.
        if (at >= 0) row.joinSeconds = text.mid(at + 13).section(QLatin1Char(' '), 0, 0).toDouble();
    }
    QDir(temp).removeRecursively();
    std::printf("%s %.2f s (cpu %.2f s)\n", row.ok ? "ok" : "FAILED", row.wall, row.cpu);
    if (!row.ok) std::printf("        %s\n", qPrintable(row.note));
    std::fflush(stdout);
    return row;
}

// Both outputs decoded: the same pixels or not.
void Suite::compare(const Workload& w) {
    // Only opaque inputs up to 100 MP are decoded: workload 4's 300 screenshots (622.1 MP) are
    // skipped, while its 40 in a quick run (82.9 MP) are compared.
    if (!w.opaque || w.megapixels() > 100) return;
    // 0 lifts Qt's image allocation limit, which would otherwise refuse to decode outputs as large
    // as these.
    QImageReader::setAllocationLimit(0);
    const QImage ours =
        QImage(outputPath(w, QStringLiteral("Corvalith"))).convertToFormat(QImage::Format_RGB888);
    // Only outputs still on disk are compared, so this must run before runAll deletes out/<id>; it
    // sees the last repetition's files.
    for (const QString& other :
         {QStringLiteral("Corvalith-1"), QStringLiteral("libvips"), QStringLiteral("ImageMagick")}) {
        const QString path = outputPath(w, other);
        if (!QFileInfo::exists(path)) continue;
        const QImage theirs = QImage(path).convertToFormat(QImage::Format_RGB888);
        // The pixel bytes alone: a file's colour-space chunks (ImageMagick writes gAMA and cHRM)
        // give the decoded image a colour space, which is no difference in the picture.
        bool same = !ours.isNull() && ours.size() == theirs.size();
        // Compares width x 3 bytes a row, since scan lines may be padded past the pixels, and
        // stops at the first differing row. A null image or a size mismatch counts as different.
        for (int y = 0; same && y < ours.height(); ++y)
            same = std::memcmp(ours.constScanLine(y), theirs.constScanLine(y), size_t(ours.width()) * 3) == 0;
        m_samePixels[w.id + QLatin1Char('/') + other] = same ? QStringLiteral("same pixels as Corvalith")
                                                             : QStringLiteral("PIXELS DIFFER from Corvalith");
    }
}

void Suite::runAll() {
    m_loadBefore = loadAverage();
    m_cpuBefore = cpuTimes();
    // The tools of every workload whose own list is empty; rows come out in this order.
    const QStringList tools{QStringLiteral("Corvalith"), QStringLiteral("Corvalith-1"),
                            QStringLiteral("ImageMagick"), QStringLiteral("libvips")};
    for (const Workload& w : m_workloads) {
        std::printf("Workload %s: %s (%.1f MP)\n", qPrintable(w.id), qPrintable(w.title), w.megapixels());
        std::map<QString, std::vector<Row>> runs;
        const QStringList used = w.tools.isEmpty() ? tools : w.tools;
        for (int rep = 0; rep < w.repetitions; ++rep) {
            for (const QString& tool : used) {
                // A tool that failed once fails again: do not pay for it twice.
                if (rep > 0 && !runs[tool].back().ok) continue;
                runs[tool].push_back(runTool(w, tool, rep));
            }
            // The floor is measured once for each repetition, after the tools.
            if (w.floor) runs[QStringLiteral("floor")].push_back(floorRow(w));
        }
        compare(w);
        for (const QString& tool : used + (w.floor ? QStringList{QStringLiteral("floor")} : QStringList())) {
            const std::vector<Row>& all = runs[tool];
            // Starts from the last run, so ok, note and pngBytes are that run's, while timings and
            // peaks are medians. Each field's median is taken on its own and may come from a
            // different run.
            Row row = all.back();
            // Given a pointer to a member such as &Row::wall, returns that field's median over the
            // runs; integer fields go through double and back.
            auto pick = [&](auto member) {
                std::vector<double> values;
                for (const Row& r : all)
                    values.push_back(double(r.*member));
                return median(values);
            };
            row.wall = pick(&Row::wall);
            row.cpu = pick(&Row::cpu);
            row.joinSeconds = pick(&Row::joinSeconds);
            row.peak = qint64(pick(&Row::peak));
            row.largestProcess = qint64(pick(&Row::largestProcess));
            row.sampledTree = qint64(pick(&Row::sampledTree));
            const QString same = m_samePixels[w.id + QLatin1Char('/') + tool];
            // The pixel verdict replaces the note only for a run that succeeded and was compared;
            // a failed run keeps its error.
            if (row.ok && !same.isEmpty()) row.note = same;
            m_rows.push_back(row);
        }
        // The outputs are deleted only after compare() has read them.
        QDir(m_work + QStringLiteral("/out/") + w.id).removeRecursively();
    }
    std::printf("Cost growth: Corvalith, screenshots top to bottom\n");
    for (const Workload& w : m_growth) {
        // The workloads above already measured some of these sizes.
        const Row* done = nullptr;
        for (const Workload& earlier : m_workloads)
            if (earlier.vertical && earlier.files == w.files)
                done = find(earlier.id, QStringLiteral("Corvalith"));
        if (done) {
            m_growthRows.push_back(*done);
            continue;
        }
        std::vector<Row> runs;
        for (int rep = 0; rep < w.repetitions; ++rep)
            runs.push_back(runTool(w, QStringLiteral("Corvalith"), rep));
        // Unlike the workloads, the whole run with the median wall time is kept, so its figures
        // belong to one run; with a single run it is that run.
        std::sort(runs.begin(), runs.end(), [](const Row& a, const Row& b) { return a.wall < b.wall; });
        m_growthRows.push_back(runs[runs.size() / 2]);
        QDir(m_work + QStringLiteral("/out/") + w.id).removeRecursively();
    }
    std::printf("Strips: Corvalith, photos left to right\n");
    for (const Workload& w : m_strips) {
        // Each strip workload runs once.
        m_stripRows.push_back(runTool(w, QStringLiteral("Corvalith"), 0));
        QDir(m_work + QStringLiteral("/out/") + w.id).removeRecursively();
    }
    m_loadAfter = loadAverage();
    m_cpuAfter = cpuTimes();
}

// The converter started as often as the workload has pictures, with nothing to convert, one per core
// at once as the join runs them: the floor under that join, measured in the same run.
Row Suite::floorRow(const Workload& w) const {
    // TEMP is pointed at a folder of its own for this process before the converter is staged; the
    // folder and the staged converter are both removed after measuring.
    const QString temp = m_work + QStringLiteral("/temp-floor");
    QDir().mkpath(temp);
    qputenv("TEMP", QFile::encodeName(temp));
    ConverterStaging::Stage(ConverterStaging::LoadResource());
    // The cores are also the number of converter starts run at once.
    const int cores = QThread::idealThreadCount();
    std::printf("  %-4s %-11s ... ", qPrintable(w.id), "floor");
    std::fflush(stdout);
    const ConverterFloor::Result r = ConverterFloor::measure(
        ShellExe::QuoteArgument(ConverterStaging::StagedPath()), int(w.files.size()), cores);
    ConverterStaging::RemoveStaged();
    QDir(temp).removeRecursively();
    std::printf("%.2f s (cpu %.2f s)\n", r.wallSeconds, r.cpuSeconds);
    Row row;
    row.workload = w.id;
    row.tool = QStringLiteral("floor");
    // Succeeds when every start succeeded; no PNG, size or pixel check applies to a floor.
    row.ok = r.failedStarts == 0;
    row.wall = r.wallSeconds;
    row.cpu = r.cpuSeconds;
    row.megapixels = w.megapixels();
    row.note = r.failedStarts ? QStringLiteral("%1 converter starts failed").arg(r.failedStarts)
                              : QStringLiteral("%1 converter starts, nothing converted, %2 at once")
                                    .arg(w.files.size())
                                    .arg(cores);
    return row;
}

// The first row with that workload and tool, or null. The pointer is into m_rows and stays valid
// only while m_rows does not grow.
const Row* Suite::find(const QString& workload, const QString& tool) const {
    for (const Row& row : m_rows)
        if (row.workload == workload && row.tool == tool) return &row;
    return nullptr;
}

// ---- the targets, as data ----

// What a target measures; every figure must stay within the target's bound.
enum class Measure {
    WallRatio,      // Corvalith's wall time / the other tool's, on one workload
    CpuRatio,       // Corvalith's CPU time / the other tool's
    PeakMB,         // Corvalith's peak memory of the whole process tree, MB
    PeakRatio,      // Corvalith's peak / the other tool's
    PngRatio,       // Corvalith's PNG bytes / the other tool's
    GrowthCostFlat, // join ms per MP, largest / smallest over the growth series
    GrowthPeakFlat, // peak memory, largest / smallest over the growth series
    StripPeakFlat,  // peak memory of the join of most strips / of the one-strip join
};

// One entry of kTargets. workload and other are null for the growth and strip measures, which use
// no single workload.
struct Target {
    const char* goal;
    Measure measure;
    const char* workload; // the workload measured (ratios and peaks)
    const char* other;    // the tool compared with
    double bound;
    bool strict; // the figure must stay below the bound, not merely at it
    const char* unit;
};

// Entries give goal, measure, workload, other tool, bound, strict and unit. For example, 1 / 1.6 =
// 0.625: W4's wall time must be at most 0.625 of Corvalith-1's.
const Target kTargets[] = {
    {"W4 peak memory at most 256 MB", Measure::PeakMB, "4", nullptr, 256, false, " MB"},
    {"W4 peak memory below libvips' (ours / theirs)", Measure::PeakRatio, "4", "libvips", 1, true, "x"},
    {"peak memory flat from 10 to 600 MP (max / min)", Measure::GrowthPeakFlat, nullptr, nullptr, 1.25, false,
     "x"},
    {"strips: peak memory flat in the number of strips (most / one)", Measure::StripPeakFlat, nullptr,
     nullptr, 1.15, false, "x"},
    {"W1 at most 0.55x libvips' wall time (ours / theirs)", Measure::WallRatio, "1", "libvips", 0.55, false,
     "x"},
    {"W2 at most 0.55x libvips' wall time (ours / theirs)", Measure::WallRatio, "2", "libvips", 0.55, false,
     "x"},
    {"W4 at most 0.55x libvips' wall time (ours / theirs)", Measure::WallRatio, "4", "libvips", 0.55, false,
     "x"},
    {"W3 at or under ImageMagick's time (our wall / theirs)", Measure::WallRatio, "3", "ImageMagick", 1,
     false, "x"},
    {"W3 within 1.2x of its floor (our wall / the floor's)", Measure::WallRatio, "3", "floor", 1.2, false,
     "x"},
    {"W6 within 1.2x of its floor (our wall / the floor's)", Measure::WallRatio, "6", "floor", 1.2, false,
     "x"},
    {"W6 peak memory below libvips' (ours / theirs)", Measure::PeakRatio, "6", "libvips", 1, true, "x"},
    {"cost per MP flat from 10 to 600 MP (join ms/MP max / min)", Measure::GrowthCostFlat, nullptr, nullptr,
     1.3, false, "x"},
    {"W1 at least 5x faster than ImageMagick (our wall / theirs)", Measure::WallRatio, "1", "ImageMagick",
     0.2, false, "x"},
    {"W1 PNG at most 1.05x ImageMagick's", Measure::PngRatio, "1", "ImageMagick", 1.05, false, "x"},
    {"W1 PNG at most 0.5x libvips'", Measure::PngRatio, "1", "libvips", 0.5, false, "x"},
    {"W5 PNG at most ImageMagick's", Measure::PngRatio, "5", "ImageMagick", 1, false, "x"},
    {"W5 PNG at most 1.1x libvips'", Measure::PngRatio, "5", "libvips", 1.1, false, "x"},
    {"W4 at least 1.6x faster than Corvalith-1 (all cores / one)", Measure::WallRatio, "4", "Corvalith-1",
     1 / 1.6, false, "x"},
    {"W4 CPU at most 1.15x Corvalith-1's", Measure::CpuRatio, "4", "Corvalith-1", 1.15, false, "x"},
};

// value is what printTargets compares with the bound; detail, when set, prints on an extra line.
struct Figure {
    double value;
    QString detail;
};

// Largest / smallest of the figures of the rows that succeeded; nothing with fewer than two.
std::optional<Figure> spread(const std::vector<Row>& rows, const std::function<double(const Row&)>& figure,
                             const char* what) {
    // Rows that failed are skipped. Figures print with two decimals below 10 and none from 10 up.
    std::vector<double> values;
    QStringList shown;
    for (const Row& row : rows) {
        if (!row.ok) continue;
        values.push_back(figure(row));
        shown << QString::number(values.back(), 'f', values.back() < 10 ? 2 : 0);
    }
    if (values.size() < 2) return std::nullopt;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    // For example, peaks of 200 and 230 MB give 1.15, with the detail "MB: 200, 230".
    return Figure{*high / *low,
                  QStringLiteral("%1: %2").arg(QLatin1String(what), shown.join(QStringLiteral(", ")))};
}

struct TargetCheck {
    // A friend of Suite, so it reads the growth and strip rows directly. It returns nothing when a
    // figure cannot be formed, and printTargets shows that as "not measured".
    static std::optional<Figure> measure(const Suite& suite, const Target& target) {
        const Row* ours = target.workload
                              ? suite.find(QLatin1String(target.workload), QStringLiteral("Corvalith"))
                              : nullptr;
        const Row* theirs = target.workload && target.other
                                ? suite.find(QLatin1String(target.workload), QLatin1String(target.other))
                                : nullptr;
        // Ratios of time and size need both runs to have succeeded.
        const bool pair = ours && ours->ok && theirs && theirs->ok;
        switch (target.measure) {
        case Measure::WallRatio:
            if (!pair) return std::nullopt;
            // e.g. 2.10 s against 4.00 s gives 0.525, which meets a 0.55 bound.
            return Figure{ours->wall / theirs->wall,
                          QStringLiteral("%1 s against %2 s (cpu %3 s against %4 s)")
                              .arg(ours->wall, 0, 'f', 2)
                              .arg(theirs->wall, 0, 'f', 2)
                              .arg(ours->cpu, 0, 'f', 2)
                              .arg(theirs->cpu, 0, 'f', 2)};
        case Measure::PeakMB:
            if (!ours || !ours->ok) return std::nullopt;
            // Decimal megabytes, 1e6 bytes each, against the 256 bound.
            return Figure{double(ours->peak) / 1e6, QString()};
        case Measure::PeakRatio:
            // A tool that failed still had a peak until it failed.
            if (!ours || !ours->ok || !theirs || theirs->peak <= 0) return std::nullopt;
            return Figure{double(ours->peak) / double(theirs->peak),
                          QStringLiteral("%1 MB against %2 MB")
                              .arg(double(ours->peak) / 1e6, 0, 'f', 0)
                              .arg(double(theirs->peak) / 1e6, 0, 'f', 0)};
        case Measure::CpuRatio:
            if (!pair) return std::nullopt;
            return Figure{ours->cpu / theirs->cpu, QStringLiteral("cpu %1 s against %2 s")
                                                       .arg(ours->cpu, 0, 'f', 2)
                                                       .arg(theirs->cpu, 0, 'f', 2)};
        case Measure::PngRatio:
            if (!pair) return std::nullopt;
            // Both runs succeeded, so both byte counts were set.
            return Figure{double(ours->pngBytes) / double(theirs->pngBytes), QString()};
        case Measure::GrowthCostFlat:
            // Join time alone, without process start-up, per MP: 0.5 s at 10.4 MP is 48.1 ms/MP.
            return spread(
                suite.m_growthRows, [](const Row& r) { return r.joinSeconds * 1000 / r.megapixels; },
                "ms/MP");
        case Measure::GrowthPeakFlat:
            return spread(
                suite.m_growthRows, [](const Row& r) { return double(r.peak) / 1e6; }, "MB");
        case Measure::StripPeakFlat:
            // Holds the one-strip join first and the join of most strips last, in prepare's order.
            if (suite.m_stripRows.size() < 2 || !suite.m_stripRows.front().ok || !suite.m_stripRows.back().ok)
                return std::nullopt;
            // The strip count comes from the workload id: "strips-6" gives "6".
            return Figure{double(suite.m_stripRows.back().peak) / double(suite.m_stripRows.front().peak),
                          QStringLiteral("%1 MB with %2 strips, %3 MB with one")
                              .arg(double(suite.m_stripRows.back().peak) / 1e6, 0, 'f', 0)
                              .arg(suite.m_stripRows.back().workload.section(QLatin1Char('-'), 1))
                              .arg(double(suite.m_stripRows.front().peak) / 1e6, 0, 'f', 0)};
        }
        // Reached only for a Measure value the switch does not list.
        return std::nullopt;
    }
};

QString ratio(double value, double reference) {
    // "-" when either figure is 0 or below, as for a tool not installed; ratio(4.0, 2.0) gives
    // "2.00".
    return value > 0 && reference > 0 ? QString::number(value / reference, 'f', 2) : QStringLiteral("-");
}

void Suite::print(const QString& csvPath) const {
    std::printf("\nLoad average %.1f before, %.1f after, on %d cores. Times are medians of the runs.\n",
                m_loadBefore, m_loadAfter, QThread::idealThreadCount());
    // -1 means the counters were unavailable, and the steal line is then left out.
    const double stolen = stolenShare(m_cpuBefore, m_cpuAfter);
    if (stolen >= 0)
        std::printf("The host took %.0f%% of the cores' time during the runs (steal).\n", 100 * stolen);
    std::printf("%-3s %-12s %8s %7s %8s %7s %9s %12s %7s  %s\n", "wl", "tool", "wall s", "x Corv", "cpu s",
                "x Corv", "peak MB", "PNG bytes", "x Corv", "note");
    QFile csv(csvPath);
    // An empty path or a file that will not open means no CSV; the stream is still made but never
    // written to.
    const bool writeCsv = !csvPath.isEmpty() && csv.open(QIODevice::WriteOnly | QIODevice::Truncate);
    QTextStream out(&csv);
    if (writeCsv)
        out << "workload,tool,ok,wall_s,time_ratio_to_corvalith,cpu_s,peak_mb,largest_process_mb,sampled_"
               "tree_mb,"
               "png_bytes,size_ratio_to_corvalith,megapixels,join_s,cpu_ratio_to_corvalith,note\n";
    // One line per row of m_rows, workload by workload in the order runAll measured them.
    for (const Row& row : m_rows) {
        const Row* ours = find(row.workload, QStringLiteral("Corvalith"));
        // A run that failed after taking time still shows its figures; a row with ok false and
        // zero wall time, such as a tool not installed, shows "-".
        const bool measured = row.ok || row.wall > 0;
        // The tool's figure over Corvalith's, so above 1 means Corvalith is faster, and
        // Corvalith's own row reads 1.00.
        const QString timeRatio =
            ours && ours->ok && measured ? ratio(row.wall, ours->wall) : QStringLiteral("-");
        const QString cpuRatio =
            ours && ours->ok && measured ? ratio(row.cpu, ours->cpu) : QStringLiteral("-");
        // Needs this row to have succeeded, since pngBytes stays 0 otherwise.
        const QString sizeRatio = ours && ours->ok && row.ok
                                      ? ratio(double(row.pngBytes), double(ours->pngBytes))
                                      : QStringLiteral("-");
        std::printf("%-3s %-12s %8s %7s %8s %7s %9s %12s %7s  %s\n", qPrintable(row.workload),
                    qPrintable(row.tool), measured ? qPrintable(QString::number(row.wall, 'f', 2)) : "-",
                    qPrintable(timeRatio), measured ? qPrintable(QString::number(row.cpu, 'f', 2)) : "-",
                    qPrintable(cpuRatio),
                    measured ? qPrintable(QString::number(double(row.peak) / 1e6, 'f', 0)) : "-",
                    row.ok && row.pngBytes > 0 ? qPrintable(QString::number(row.pngBytes)) : "-",
                    qPrintable(sizeRatio), qPrintable(row.note));
        if (writeCsv) {
            QString note = row.note;
            // Quotes are doubled inside the quoted field, so commas and quotes in a note do not
            // split the CSV line.
            note.replace(QLatin1Char('"'), QLatin1String("\"\""));
            // The ratio columns hold the same "-" or two-decimal strings the table prints.
            out << row.workload << ',' << row.tool << ',' << (row.ok ? 1 : 0) << ',' << row.wall << ','
                << timeRatio << ',' << row.cpu << ',' << double(row.peak) / 1e6 << ','
                << double(row.largestProcess) / 1e6 << ',' << double(row.sampledTree) / 1e6 << ','
                << row.pngBytes << ',' << sizeRatio << ',' << row.megapixels << ',' << row.joinSeconds << ','
                << cpuRatio << ",\"" << note << "\"\n";
        }
    }
    std::printf("(x Corv: the tool's figure divided by Corvalith's; above 1 means Corvalith is faster or "
                "smaller.)\n");

    std::printf("\nCost growth (Corvalith, screenshots top to bottom):\n%10s %8s %8s %10s %12s %8s\n",
                "megapixels", "wall s", "join s", "wall ms/MP", "join ms/MP", "peak MB");
    for (const Row& row : m_growthRows) {
        // Join time alone per MP: 2.0 s at 207.4 MP gives 9.64 ms/MP.
        const double perMp = row.joinSeconds * 1000 / row.megapixels;
        std::printf("%10.1f %8.2f %8.2f %10.2f %12.2f %8.0f  %s\n", row.megapixels, row.wall, row.joinSeconds,
                    row.wall * 1000 / row.megapixels, perMp, double(row.peak) / 1e6, row.ok ? "" : "FAILED");
        if (writeCsv)
            out << "growth,"
                << "Corvalith," << (row.ok ? 1 : 0) << ',' << row.wall << ",-," << row.cpu << ','
                << double(row.peak) / 1e6 << ',' << double(row.largestProcess) / 1e6 << ','
                << double(row.sampledTree) / 1e6 << ',' << row.pngBytes << ",-," << row.megapixels << ','
                << row.joinSeconds << ",-,\"\"\n";
    }

    std::printf("\nStrips (Corvalith, photos left to right, 8 to a strip):\n%10s %8s %8s\n", "strips",
                "wall s", "peak MB");
    for (const Row& row : m_stripRows) {
        // "strips-3" prints as 3.
        std::printf("%10s %8.2f %8.0f  %s\n", qPrintable(row.workload.section(QLatin1Char('-'), 1)), row.wall,
                    double(row.peak) / 1e6, row.ok ? "" : qPrintable(row.note));
        if (writeCsv)
            out << row.workload << ",Corvalith," << (row.ok ? 1 : 0) << ',' << row.wall << ",-," << row.cpu
                << ',' << double(row.peak) / 1e6 << ',' << double(row.largestProcess) / 1e6 << ','
                << double(row.sampledTree) / 1e6 << ',' << row.pngBytes << ",-," << row.megapixels << ','
                << row.joinSeconds << ",-,\"\"\n";
    }

    printTargets();
    if (writeCsv) std::printf("\nWritten: %s\n", qPrintable(QFileInfo(csvPath).absoluteFilePath()));
}

void Suite::printTargets() const {
    std::printf("\nTargets (figure, bound, verdict):\n");
    for (const Target& target : kTargets) {
        const std::optional<Figure> figure = TargetCheck::measure(*this, target);
        const QString bound = (target.strict ? QStringLiteral("< ") : QStringLiteral("<= ")) +
                              QString::number(target.bound, 'g', 4) + QLatin1String(target.unit);
        if (!figure) {
            std::printf("  %-62s %14s  %-10s %s\n", target.goal, "-", qPrintable(bound), "not measured");
            continue;
        }
        // A strict target fails exactly at its bound: a peak ratio of exactly 1 is not met.
        const bool met = target.strict ? figure->value < target.bound : figure->value <= target.bound;
        std::printf("  %-62s %14s  %-10s %s\n", target.goal,
                    qPrintable(QString::number(figure->value, 'f', 2) + QLatin1String(target.unit)),
                    qPrintable(bound), met ? "met" : "NOT met");
        // The detail goes on an indented line under its target.
        if (!figure->detail.isEmpty()) std::printf("  %62s %s\n", "", qPrintable(figure->detail));
    }
}

int suiteCommand(int argc, char** argv) {
    // The screenshots of workload 5 are real widgets: a QApplication, on no screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool quick = args.contains(QStringLiteral("--quick"));
    const bool keep = args.contains(QStringLiteral("--keep"));
    // The argument after a flag, or empty when the flag is absent or last: a trailing "--csv"
    // gives no CSV.
    auto value = [&](const QString& name) {
        const qsizetype at = args.indexOf(name);
        return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
    };
    const QString csv = value(QStringLiteral("--csv"));
    const QString base = value(QStringLiteral("--work"));
    // QTemporaryDir replaces XXXXXX with random characters, so two runs never share a work folder.
    QTemporaryDir work((base.isEmpty() ? QDir::tempPath() : base) +
                       QStringLiteral("/corvalith-bench-XXXXXX"));
    if (!work.isValid()) {
        std::fprintf(stderr, "cannot make a work folder\n");
        return 1;
    }
    // Without --keep, the folder and every input in it are removed when work goes out of scope,
    // after print.
    work.setAutoRemove(!keep);
    // --tiles-only runs workload 6 alone.
    Suite suite(QCoreApplication::applicationFilePath(), work.path(), quick,
                args.contains(QStringLiteral("--tiles-only")));
    // The order is required: runAll measures what prepare built, and print reports what runAll
    // measured.
    suite.prepare();
    suite.runAll();
    suite.print(csv);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Checked first: runTool starts each measured Corvalith join by running this executable with
    // "join".
    if (argc > 1 && std::string_view(argv[1]) == "join") return joinCommand(argc, argv);
    // A folder must follow "inputs"; "inputs" with nothing after it falls through to the suite.
    if (argc > 2 &&
        std::string_view(argv[1]) == "inputs") { // the input pictures alone, to try things by hand
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const bool quick = app.arguments().contains(QStringLiteral("--quick"));
        // The same counts and prefixes as prepare, so trying things by hand uses the suite's
        // inputs; the tiles are written only without --quick.
        BenchInputs::write(BenchInputs::Kind::Photo, 6, app.arguments()[2], QStringLiteral("photo"));
        BenchInputs::write(BenchInputs::Kind::Screenshot, quick ? 40 : 300, app.arguments()[2],
                           QStringLiteral("screen"));
        BenchInputs::write(BenchInputs::Kind::Icon, quick ? 50 : 200, app.arguments()[2],
                           QStringLiteral("icon"));
        ScreenPictures::write(quick ? 6 : 12, app.arguments()[2], QStringLiteral("shot"));
        if (!quick)
            BenchInputs::write(BenchInputs::Kind::Tile, 10000, app.arguments()[2], QStringLiteral("tile"));
        return 0;
    }
    return suiteCommand(argc, argv);
}
