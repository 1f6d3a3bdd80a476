// PNG size and time of nconvert against ImageMagick and libvips on screenshot-like pictures drawn
// with Qt (text pages, a window, flat tiles) and on the photo strip of the join benchmark's first
// workload (not a test). Usage: screenshot_bench [WORK_DIR]   (run with QT_QPA_PLATFORM=offscreen)
#include "BenchInputs.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

const QStringList kWords = {"the",   "picture", "joins",  "rows",   "of",       "text",    "window",  "and",
                            "a",     "button",  "colour", "screen", "browser",  "page",    "line",    "with",
                            "every", "core",    "file",   "size",   "smaller",  "than",    "before",  "is",
                            "on",    "list",    "flat",   "area",   "settings", "options", "network", "to"};

QString sentence(uint32_t& state, int words) {
    QString s;
    for (int i = 0; i < words; ++i) {
        state = state * 1664525u + 1013904223u;
        s += kWords[int((state >> 8) % uint32_t(kWords.size()))] + QLatin1Char(' ');
    }
    return s;
}

// One browser-like page: headings, justified paragraphs, a link colour, a code block, a rule.
QImage page(uint32_t seed) {
    QImage image(1280, 2000, QImage::Format_RGB888);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(0, 0, 1280, 56, QColor(245, 246, 248));
    p.fillRect(0, 56, 1280, 1, QColor(210, 212, 216));
    QFont body = QGuiApplication::font();
    body.setPixelSize(16);
    QFont heading = body;
    heading.setPixelSize(28);
    heading.setBold(true);
    uint32_t state = seed;
    int y = 90;
    while (y < 1900) {
        p.setFont(heading);
        p.setPen(QColor(20, 20, 30));
        p.drawText(QRect(160, y, 960, 40), Qt::AlignLeft, sentence(state, 4));
        y += 56;
        p.setFont(body);
        for (int para = 0; para < 3 && y < 1900; ++para) {
            p.setPen(para == 1 ? QColor(26, 13, 171) : QColor(40, 40, 40));
            const QRect box(160, y, 960, 400);
            const QString text = sentence(state, 60 + int(state % 40));
            QRect used;
            p.drawText(box, Qt::TextWordWrap | Qt::AlignJustify, text, &used);
            y += used.height() + 20;
        }
        p.fillRect(160, y, 960, 90, QColor(246, 248, 250));
        p.setFont(QFont(QStringLiteral("monospace"), 11));
        p.setPen(QColor(60, 60, 90));
        p.drawText(QRect(176, y + 10, 930, 80), Qt::AlignLeft,
                   sentence(state, 8) + "\n" + sentence(state, 6));
        y += 120;
    }
    return image;
}

// A desktop window: title bar, tool buttons, a side list, a table, antialiased labels.
QImage window() {
    QImage image(1280, 800, QImage::Format_RGB888);
    image.fill(QColor(250, 250, 251));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(0, 0, 1280, 34, QColor(48, 52, 60));
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 1280, 34), Qt::AlignCenter, QStringLiteral("Documents - Files"));
    uint32_t state = 7;
    for (int b = 0; b < 9; ++b) {
        p.setPen(QColor(180, 184, 190));
        p.setBrush(b == 2 ? QColor(61, 174, 233) : QColor(236, 237, 240));
        p.drawRoundedRect(QRectF(10 + b * 96, 44, 88, 30), 5, 5);
        p.setPen(QColor(30, 30, 30));
        p.drawText(QRect(10 + b * 96, 44, 88, 30), Qt::AlignCenter, sentence(state, 1));
    }
    p.fillRect(0, 84, 240, 716, QColor(239, 240, 242));
    for (int row = 0; row < 22; ++row) {
        if (row == 4) p.fillRect(0, 96 + row * 30, 240, 30, QColor(61, 174, 233));
        p.setBrush(QColor::fromHsv(row * 37 % 360, 140, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(14, 104 + row * 30, 14, 14));
        p.setPen(row == 4 ? Qt::white : QColor(30, 30, 30));
        p.drawText(QRect(38, 96 + row * 30, 200, 30), Qt::AlignVCenter, sentence(state, 2));
    }
    for (int row = 0; row < 23; ++row) {
        const int y = 96 + row * 30;
        p.fillRect(250, y, 1020, 30, row % 2 ? QColor(244, 245, 247) : Qt::white);
        p.setPen(QColor(30, 30, 30));
        for (int column = 0; column < 4; ++column)
            p.drawText(QRect(260 + column * 250, y, 240, 30), Qt::AlignVCenter,
                       sentence(state, column ? 1 : 3));
    }
    return image;
}

// Flat 32x32 tiles of a few colours, with one-pixel joints.
QImage tiles() {
    QImage image(1024, 512, QImage::Format_RGB888);
    image.fill(QColor(200, 200, 200));
    QPainter p(&image);
    uint32_t state = 3;
    for (int y = 0; y < 512; y += 32)
        for (int x = 0; x < 1024; x += 32) {
            state = state * 1664525u + 1013904223u;
            p.fillRect(x, y, 31, 31, QColor::fromHsv(int((state >> 8) % 8) * 45, 150, 220));
        }
    return image;
}

QImage stacked(const QList<QImage>& parts, bool leftToRight) {
    int w = 0, h = 0;
    for (const QImage& part : parts) {
        w = leftToRight ? w + part.width() : std::max(w, part.width());
        h = leftToRight ? std::max(h, part.height()) : h + part.height();
    }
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
    double best = 1e9;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(600000) || process.exitCode() != 0) return -1;
        best = std::min(best, timer.nsecsElapsed() / 1e9);
    }
    return best;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir temporary;
    const QString dir = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    QDir().mkpath(dir);
    QList<QImage> photos;
    for (uint32_t seed = 1; seed <= 6; ++seed)
        photos << BenchInputs::photo(seed);
    const QList<std::pair<QString, QImage>> inputs = {
        {QStringLiteral("pages"), stacked({page(1), page(2), page(3), page(4)}, false)},
        {QStringLiteral("window"), window()},
        {QStringLiteral("tiles"), tiles()},
        {QStringLiteral("tile"), tiles().copy(0, 0, 31, 31)},
        {QStringLiteral("mixed"), stacked({window(), BenchInputs::photo(9), page(5)}, false)},
        {QStringLiteral("photos"), stacked(photos, true)},
    };
    const bool haveVips = !QStandardPaths::findExecutable(QStringLiteral("vips")).isEmpty();
    std::printf("%-7s %11s | %10s %7s | %10s %7s | %10s %7s\n", "picture", "size", "nconvert", "MB/s",
                "ImageMagick", "MB/s", "libvips", "MB/s");
    for (const auto& [name, image] : inputs) {
        const QString bmp = dir + "/" + name + ".bmp";
        image.save(bmp);
        const double megabytes = image.width() * image.height() * 3 / 1e6;
        const int runs = megabytes > 20 ? 2 : 3;
        const QString ours = dir + "/" + name + ".png";
        const QString magick = dir + "/" + name + "-magick.png";
        const QString vips = dir + "/" + name + "-vips.png";
        const double t1 = run(QStringLiteral(NCONVERT_PATH), {"-out", "png", bmp}, runs);
        const double t2 = run(QStringLiteral("convert"), {bmp, magick}, runs);
        const double t3 = haveVips ? run(QStringLiteral("vips"), {"copy", bmp, vips}, runs) : -1;
        if (QImage(ours).convertToFormat(QImage::Format_RGB888) != image)
            std::printf("%s: nconvert's PNG does not decode to the picture\n", qPrintable(name));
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
