// Time to find one seam between two 1280x1800 screenshots (a fixed title bar and input bar, the page
// scrolled by about two thirds of a screen), on the easy case and the hard ones: a text document,
// a chat of look-alike bubbles with their times, a table whose rows differ only in their numbers;
// each as exact PNG captures and through JPEG at quality 85. Median of several runs of one core's
// time, against the target of 20 ms per seam (not a test).
// Usage: stitch_bench [RUNS]   (run with QT_QPA_PLATFORM=offscreen)
#include "core/ScrollStitch.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Both shots share this width and height.
constexpr int kWidth = 1280;
constexpr int kHeight = 1800;
// The dark title bar covers rows 0 to 119 of every shot and carries a clock that differs between
// the two, so these rows never match even though they sit in the same place.
constexpr int kHeader = 120;
// The input bar covers the last 96 rows. That leaves 1800 - 120 - 96 = 1584 rows of page in each
// shot.
constexpr int kFooter = 96;
// Scrolling 1100 of those 1584 content rows leaves 484 rows that both shots show. The seam search
// is right only when it reports a step of exactly this value.
constexpr int kScroll = 1100;
constexpr double kTargetMs = 20.0;

const QStringList kWords{"the",  "page",   "scrolls", "and",    "every", "shot",  "shows", "a",
                         "band", "of",     "text",    "window", "with",  "lines", "seam",  "joins",
                         "list", "header", "footer",  "row",    "to",    "feed",  "note",  "picture"};

// Joins `words` entries picked from kWords. The page's generator is seeded with a constant, so the
// same text comes out on every run.
QString sentence(QRandomGenerator& random, int words) {
    QStringList s;
    for (int i = 0; i < words; ++i)
        s << kWords[random.bounded(int(kWords.size()))];
    return s.join(u' ');
}

// Alternates a bold 34-px heading with a justified paragraph of 120 words. Each heading advances y
// by 64, and each paragraph by the height it actually used plus 30. Drawing stops once y is within
// 200 px of the page's end.
void drawDocument(QPainter& p, QRandomGenerator& random, int height) {
    QFont body = QGuiApplication::font();
    body.setPixelSize(22);
    for (int y = 20; y < height - 200;) {
        QFont heading = body;
        heading.setPixelSize(34);
        heading.setBold(true);
        p.setFont(heading);
        p.drawText(QRect(120, y, 1040, 48), Qt::AlignLeft, sentence(random, 4));
        y += 64;
        p.setFont(body);
        QRect used;
        p.drawText(QRect(120, y, 1040, 700), Qt::TextWordWrap | Qt::AlignJustify, sentence(random, 120),
                   &used);
        // `used` is the rectangle the wrapped paragraph really filled, not the 700-px box it was
        // allowed.
        y += used.height() + 30;
    }
}

// Every third bubble (n % 3 == 1) is drawn on the right at x = 480 with no avatar. The others sit
// at x = 120 with a round avatar beside them. A bubble is 94 or 128 px tall (one or two lines),
// followed by an 18-px gap.
void drawChat(QPainter& p, QRandomGenerator& random, int height) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(26);
    p.setFont(font);
    for (int y = 20, n = 0; y < height - 200; ++n) {
        const bool mine = n % 3 == 1;
        // bounded(2) yields 0 or 1, so each bubble has one or two lines.
        const int lines = 1 + random.bounded(2);
        const int tall = 60 + 34 * lines;
        const int left = mine ? 480 : 120;
        p.setPen(Qt::NoPen);
        p.setBrush(mine ? QColor(210, 235, 255) : QColor(238, 238, 240));
        p.drawRoundedRect(left, y, 680, tall, 24, 24);
        if (!mine) {
            p.setBrush(QColor(200, 120, 90));
            p.drawEllipse(30, y + tall - 70, 64, 64);
        }
        p.setPen(Qt::black);
        for (int i = 0; i < lines; ++i)
            p.drawText(left + 24, y + 40 + 34 * i, sentence(random, 3 + random.bounded(4)));
        p.setPen(QColor(120, 120, 120));
        // The times run 10:00 to 10:59 by n % 60, so bubbles 60 apart carry the same label.
        p.drawText(left + 580, y + tall - 14, QStringLiteral("10:%1").arg(n % 60, 2, 10, QChar(u'0')));
        y += tall + 18;
    }
}

// Rows are 54 px apart: a 53-px stripe that alternates shade by n % 2, then a 1-px rule. The
// layout therefore repeats every two rows and only the numbers tell rows apart. For example, row 1
// reads 37, 153, 1091 and row 2 reads 74, 206, 1182.
void drawTable(QPainter& p, int height) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(24);
    p.setFont(font);
    p.setPen(QColor(60, 60, 60));
    for (int y = 20, n = 1; y < height - 200; y += 54, ++n) {
        p.fillRect(60, y, kWidth - 120, 53, n % 2 ? QColor(248, 248, 248) : Qt::white);
        p.drawText(80, y + 36, QStringLiteral("Part %1").arg(n));
        p.drawText(420, y + 36, QString::number(n * 37 % 1000));
        p.drawText(700, y + 36, QString::number(n * 53 % 700 + 100));
        p.drawText(980, y + 36, QString::number(n * 91 % 9000 + 1000));
        p.fillRect(60, y + 53, kWidth - 120, 1, QColor(200, 200, 200));
    }
}

// Renders a page three screens tall (5400 px) on white. Both shots are cut from this one picture.
QImage page(const std::function<void(QPainter&, QRandomGenerator&, int)>& draw) {
    QImage image(kWidth, 3 * kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    // A fixed seed gives every run the same page, so timings compare like with like.
    QRandomGenerator random(11);
    draw(p, random, image.height());
    return image;
}

// Copies 1584 page rows starting at `offset` below the title bar, then paints the bars over the
// top and bottom. `clock` sets the last digit of the title-bar time. A quality below 100 passes
// the shot through a JPEG encode and decode.
QImage screenshot(const QImage& source, int offset, int clock, int quality) {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.drawImage(0, kHeader, source, 0, offset, kWidth, kHeight - kHeader - kFooter);
    p.fillRect(0, 0, kWidth, kHeader, QColor(32, 34, 40));
    p.setPen(Qt::white);
    p.drawText(1160, 70, QStringLiteral("10:4%1").arg(clock));
    p.fillRect(0, kHeight - kFooter, kWidth, kFooter, QColor(230, 230, 235));
    p.fillRect(40, kHeight - kFooter + 20, kWidth - 200, kFooter - 40, Qt::white);
    // The scroll thumb's y follows the offset: 120 + 75 = 195 in the first shot and 120 + 350 =
    // 470 in the second. This is a right-edge strip that differs between shots.
    p.fillRect(kWidth - 14, kHeader + offset / 4, 10, 120, Qt::darkGray);
    p.end();
    if (quality >= 100) return image;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    // Decoded back to RGB32, so the PNG and JPEG cases give the search the same pixel format.
    return QImage::fromData(buffer.data(), "JPG").convertToFormat(QImage::Format_RGB32);
}

// Time this thread has run, so that other programs on a busy machine do not count.
double threadMs() {
    // CPU time of the calling thread in milliseconds, from seconds and nanoseconds.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// The median of one core's time for one seam; whether the seam found is the one drawn.
bool measure(const char* name, const QImage& source, int quality, int runs, double& worst) {
    // Offsets 300 and 1400 both leave 1584 rows inside the 5400-row page (1400 + 1584 = 2984). The
    // shots are made once, outside the timed loop.
    const QImage previous = screenshot(source, 300, 1, quality);
    const QImage next = screenshot(source, 300 + kScroll, 2, quality);
    QList<double> cpu;
    ScrollStitch::Pair pair;
    for (int i = 0; i < runs; ++i) {
        const double before = threadMs();
        // Only the last run's result is kept for the check and the printout.
        pair = ScrollStitch::comparePair(previous, next, true);
        cpu.append(threadMs() - before);
    }
    std::sort(cpu.begin(), cpu.end());
    // With the default 15 runs, this is sorted index 7, the middle value. With an even count it
    // takes the upper of the two middle values.
    const double median = cpu[cpu.size() / 2];
    // `worst` keeps the slowest median across every page and quality, for the final verdict.
    worst = std::max(worst, median);
    const bool right = pair.step() == kScroll;
    std::printf("%-10s %-5s %7.2f ms   step found %4d (drawn %d)  %s\n", name,
                quality >= 100 ? "PNG" : "JPEG", median, pair.step(), kScroll,
                pair.confidence == ScrollStitch::Confidence::Sure ? "sure" : "in doubt or not found");
    return right;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // A missing argument gives 15 runs. A zero, negative or non-numeric one becomes 1, because
    // atoi returns 0 for text.
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
    const QList<std::pair<const char*, QImage>> pages{
        {"document", page(drawDocument)},
        {"chat", page(drawChat)},
        {"table", page([](QPainter& p, QRandomGenerator&, int height) { drawTable(p, height); })}};
    std::printf("one seam between two %dx%d screenshots, median of %d runs, one core's time:\n", kWidth,
                kHeight, runs);
    double worst = 0;
    bool allRight = true;
    for (const auto& [name, source] : pages)
        for (int quality : {100, 85})
            allRight = measure(name, source, quality, runs, worst) && allRight;
    std::printf("target: under %.0f ms per seam on one core: %s (slowest %.2f ms); every seam right: %s\n",
                kTargetMs, worst < kTargetMs ? "met" : "NOT met", worst, allRight ? "yes" : "NO");
    // The exit status is 0 whether or not the target is met; the verdict is only printed.
    return 0;
}
