// PNG size and time of nconvert against ImageMagick and libvips on screenshots drawn by Qt (article
// pages, a file manager's window, a settings dialog, flat tiles) and on the photo strip of the join
// benchmark's first workload (not a test). Usage: screenshot_bench [WORK_DIR]
#include "BenchInputs.h"
#include "ScreenPictures.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Parts are joined in a row or in a column: in a row the widths add and the tallest height is
// kept, so parts of 100 x 50 and 80 x 70 make 180 x 70, with the second part drawn at x = 100.
QImage stacked(const QList<QImage>& parts, bool leftToRight) {
    int w = 0, h = 0;
    for (const QImage& part : parts) {
        w = leftToRight ? w + part.width() : std::max(w, part.width());
        h = leftToRight ? std::max(h, part.height()) : h + part.height();
    }
    // Three bytes per pixel, the same format the decoded PNG is compared in and the size in
    // megabytes is computed from.
    QImage image(w, h, QImage::Format_RGB888);
    QPainter p(&image);
    int at = 0;
    for (const QImage& part : parts) {
        p.drawImage(leftToRight ? QPoint(at, 0) : QPoint(0, at), part);
        at += leftToRight ? part.width() : part.height();
    }
    return image;
}

// Best of `runs` wall times of one command, in seconds; -1 when it fails.
double run(const QString& program, const QStringList& arguments, int runs) {
    // The fastest run is kept, since slower ones mostly measure other load on the machine.
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(program, arguments);
        // A run that takes over 600 000 ms (ten minutes) or exits non-zero makes the whole result
        // -1, and no further runs are made.
        if (!process.waitForFinished(600000) || process.exitCode() != 0) return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen"); // real widgets, on no screen
    QApplication app(argc, argv);
    QTemporaryDir temporary;
    // A directory given as the first argument is used and its files are kept; without one, the
    // temporary directory and everything in it is removed on exit.
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(dir);
    QList<QImage> photos;
    // Six photos from seeds 1 to 6 are joined side by side into the photo strip.
    for (uint32_t seed = 1; seed <= 6; ++seed)
        photos << BenchInputs::photo(seed);
    const QList<std::pair<QString, QImage>> inputs = {
        {QStringLiteral("pages"), stacked({ScreenPictures::articlePage(1), ScreenPictures::articlePage(2),
                                           ScreenPictures::articlePage(3), ScreenPictures::articlePage(4)},
                                          false)},
        {QStringLiteral("window"), ScreenPictures::fileWindow(1)},
        {QStringLiteral("dialog"), ScreenPictures::settingsDialog(1)},
        {QStringLiteral("tiles"), ScreenPictures::flatTiles()},
        {QStringLiteral("tile"), ScreenPictures::flatTiles().copy(0, 0, 31, 31)},
        {QStringLiteral("mixed"),
         stacked({ScreenPictures::fileWindow(2), BenchInputs::photo(9), ScreenPictures::articlePage(5)},
                 false)},
        {QStringLiteral("photos"), stacked(photos, true)},
    };
    // Without a vips program its column shows size -1 and 0.0 MB/s.
    const bool haveVips = !QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty();
    std::printf("%-7s %11s | %10s %7s | %10s %7s | %10s %7s\n", "picture", "size", "nconvert", "MB/s",
                "ImageMagick", "MB/s", "libvips", "MB/s");
    for (const auto& [name, image] : inputs) {
        const QString bmp = dir + "/" + name + ".bmp";
        image.save(bmp);
        // Raw RGB size: a 1920 x 1080 picture counts 6.22 MB, and pictures over 20 MB get two runs
        // instead of three.
        const double megabytes = image.width() * image.height() * 3 / 1e6;
        const int runs = megabytes > 20 ? 2 : 3;
        const QString ours = dir + "/" + name + ".png";
        const QString magick = dir + "/" + name + "-magick.png";
        const QString vips = dir + "/" + name + "-vips.png";
        // nconvert gets no output path; the check below reads its PNG from the name with .png in
        // the same directory.
        const double t1 = run(QStringLiteral(NCONVERT_PATH), {"-out", "png", bmp}, runs);
        const double t2 = run(QStringLiteral("convert"), {bmp, magick}, runs);
        const double t3 = haveVips ? run(QStringLiteral("vips"), {"copy", bmp, vips}, runs) : -1;
        // A missing or undecodable PNG gives a null image, which compares unequal, so a failed
        // nconvert run also prints this line.
        if (QImage(ours).convertToFormat(QImage::Format_RGB888) != image)
            std::printf("%s: nconvert's PNG does not decode to the picture\n", qPrintable(name));
        // A failed command shows size -1 and rate 0.0; otherwise the rate is megabytes over the
        // best time, so 6.22 MB in 0.5 s shows 12.4.
        auto cell = [&](const QString& path, double t) {
            std::printf(" | %10lld %7.1f", t < 0 ? -1LL : QFileInfo(path).size(),
                        t < 0 ? 0.0 : megabytes / t);
        };
        std::printf("%-7s %5dx%-5d", qPrintable(name), image.width(), image.height());
        cell(ours, t1);
        cell(magick, t2);
        cell(vips, t3);
        std::printf("\n");
    }
    return 0;
}
