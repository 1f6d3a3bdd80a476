// A stitched join of 40 phone screenshots of a scrolling feed against the plain join of the same
// files: both times, and whether the stitched join takes at most 1.5 times the plain one.
//
// Usage: stitch_join_bench [--runs N]              (the comparison; the best of N runs each, default 3)
//        stitch_join_bench shots FOLDER COUNT WIDTH HEIGHT STEP   (only writes the screenshots)
#include "HeadlessJoin.h"
#include "ScrollingShots.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kShots = 40;
constexpr QSize kPhone(1080, 2340);
constexpr int kStep = 1200; // the feed scrolls this far between shots: 740 px shared
constexpr double kTarget = 1.5;

double bestOf(int runs, const QStringList& shots, const QString& out, const LayoutOptions& layout,
              const StitchOptions& stitching = {}) {
    double best = 1e30;
    for (int run = 0; run < runs; ++run) {
        HeadlessJoin join(shots, out);
        join.setLayout(layout);
        join.setStitching(stitching);
        best = std::min(best, join.run(true));
        for (const QString& message : join.messages())
            std::fprintf(stderr, "%s\n", qPrintable(message));
    }
    return best;
}

int shotsOnly(const QStringList& args) {
    if (args.size() != 7) {
        std::fprintf(stderr, "usage: stitch_join_bench shots FOLDER COUNT WIDTH HEIGHT STEP\n");
        return 2;
    }
    QDir().mkpath(args[2]);
    const QStringList written =
        ScrollingShots::write(args[3].toInt(), QSize(args[4].toInt(), args[5].toInt()), args[6].toInt(),
                              args[2], QStringLiteral("shot"));
    for (const QString& path : written)
        std::printf("%s\n", qPrintable(path));
    return written.isEmpty() ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QImageReader::setAllocationLimit(0); // the joined strips are far larger than Qt reads by default
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("shots")) return shotsOnly(args);
    const qsizetype runsAt = args.indexOf(QStringLiteral("--runs"));
    const int runs = runsAt > 0 ? std::max(1, args.value(runsAt + 1).toInt()) : 3;

    QTemporaryDir work;
    std::printf("writing %d screenshots of %dx%d...\n", kShots, kPhone.width(), kPhone.height());
    std::fflush(stdout);
    const QStringList shots =
        ScrollingShots::write(kShots, kPhone, kStep, work.path(), QStringLiteral("shot"));
    if (shots.size() != kShots) return 1;
    const QString out = work.filePath(QStringLiteral("out")) + QDir::separator();

    StitchOptions stitch;
    stitch.on = true;
    // For reference: a laid-out join that places every picture once all are read, as stitching does.
    LayoutOptions laidOut;
    laidOut.background = 0xFFFFFFFF;
    const double plain = bestOf(runs, shots, out, LayoutOptions());
    const QSize plainSize = QImage(out + QStringLiteral("joined.png")).size();
    const double placedLater = bestOf(runs, shots, out, laidOut);
    const double stitched = bestOf(runs, shots, out, LayoutOptions(), stitch);
    const QSize stitchedSize = QImage(out + QStringLiteral("joined.png")).size();
    const double ratio = stitched / plain;
    std::printf("plain join:    %.3f s, %dx%d\n", plain, plainSize.width(), plainSize.height());
    std::printf("laid-out join: %.3f s (white background, for reference)\n", placedLater);
    std::printf("stitched join: %.3f s, %dx%d\n", stitched, stitchedSize.width(), stitchedSize.height());
    std::printf("stitched at most %.1fx the plain join: %s (%.2fx)\n", kTarget,
                ratio <= kTarget ? "met" : "NOT met", ratio);
    return 0;
}
