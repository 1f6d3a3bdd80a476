// Time to find one seam between two 1920x1080 screenshots of a scrolled text page (a fixed header and
// footer, the page scrolled by about two thirds of a screen), median of several runs, against the
// target of 20 ms per seam on one core (not a test).
// Usage: stitch_bench [RUNS]   (run with QT_QPA_PLATFORM=offscreen)
#include "core/ScrollStitch.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kHeader = 64;
constexpr int kFooter = 40;
constexpr int kScroll = 700;
constexpr double kTargetMs = 20.0;

const QStringList kWords{"the",  "page",   "scrolls", "and",    "every", "shot",  "shows", "a",
                         "band", "of",     "text",    "window", "with",  "lines", "seam",  "joins",
                         "list", "header", "footer",  "row",    "to",    "feed",  "note",  "picture"};

// A browser-like page: paragraphs of justified text with headings, a code block now and then.
QImage page() {
    QImage image(kWidth, 3 * kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont body = QGuiApplication::font();
    body.setPixelSize(18);
    QRandomGenerator random(11);
    const auto sentence = [&](int words) {
        QStringList s;
        for (int i = 0; i < words; ++i)
            s << kWords[random.bounded(int(kWords.size()))];
        return s.join(u' ');
    };
    for (int y = 20; y < image.height() - 200;) {
        QFont heading = body;
        heading.setPixelSize(30);
        heading.setBold(true);
        p.setFont(heading);
        p.drawText(QRect(240, y, 1440, 44), Qt::AlignLeft, sentence(4));
        y += 60;
        p.setFont(body);
        QRect used;
        p.drawText(QRect(240, y, 1440, 600), Qt::TextWordWrap | Qt::AlignJustify, sentence(150), &used);
        y += used.height() + 24;
        p.fillRect(240, y, 1440, 80, QColor(246, 248, 250));
        p.drawText(QRect(260, y + 10, 1400, 60), Qt::AlignLeft, sentence(10));
        y += 110;
    }
    return image;
}

QImage screenshot(const QImage& source, int offset, int clock) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.drawImage(0, kHeader, source, 0, offset, kWidth, kHeight - kHeader - kFooter);
    p.fillRect(0, 0, kWidth, kHeader, QColor(32, 34, 40));
    p.setPen(Qt::white);
    p.drawText(1800, 40, QStringLiteral("10:4%1").arg(clock));
    p.fillRect(0, kHeight - kFooter, kWidth, kFooter, QColor(230, 230, 235));
    p.fillRect(kWidth - 14, kHeader + offset / 4, 10, 120, Qt::darkGray);
    return image;
}

// Time this thread has run, so that other programs on a busy machine do not count.
double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QImage source = page();
    const QImage previous = screenshot(source, 300, 1);
    const QImage next = screenshot(source, 300 + kScroll, 2);
    QList<double> cpu;
    QList<double> wall;
    ScrollStitch::Pair pair;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        const double before = threadMs();
        timer.start();
        pair = ScrollStitch::comparePair(previous, next, true);
        wall.append(double(timer.nsecsElapsed()) / 1e6);
        cpu.append(threadMs() - before);
    }
    std::sort(cpu.begin(), cpu.end());
    std::sort(wall.begin(), wall.end());
    const double median = cpu[cpu.size() / 2];
    const int scrolled = kHeight - pair.startBar - pair.endBar - pair.overlap;
    std::printf("one seam between two %dx%d screenshots, median of %d runs: %.2f ms of one core's time "
                "(%.2f ms on the clock)\n",
                kWidth, kHeight, runs, median, wall[wall.size() / 2]);
    std::printf(
        "found: start bar %d, end bar %d, overlap %d, page scrolled by %d (drawn: %d), confidence %d\n",
        pair.startBar, pair.endBar, pair.overlap, scrolled, kScroll, int(pair.confidence));
    std::printf("target: under %.0f ms per seam on one core: %s\n", kTargetMs,
                median < kTargetMs ? "met" : "NOT met");
    return 0;
}
