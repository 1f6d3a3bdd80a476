/*
 * Generates benchmark pictures from a seed and writes batches of them as PNG files on several
 * threads. Numbers, a small 32-bit linear congruential generator, supplies every random choice.
 * paintPhoto fills a region with sky, a wavy horizon, ground, texture and per-pixel grain.
 * screenshot paints flat panels with QPainter, then writes speckled text strokes straight into the
 * bytes and pastes a photo region on top; tile is an icon scaled to half size. write names all
 * files first, then run hands indices to up to four threads through an atomic counter, and turns
 * any failure into one exception after all threads have joined.
 */
#include "BenchInputs.h"

#include <QDir>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// The full picture size. paintPhoto scales coordinates by these even when it paints only a part,
// so a region looks like that crop of a full photo.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A small linear congruential generator: the same numbers on every machine.
class Numbers {
public:
    // The seed is multiplied and offset before use, so neighbouring seeds such as 1 and 2 start
    // from unrelated states; each next() then steps the state with 32-bit unsigned wraparound.
    explicit Numbers(uint32_t seed) : m_state(seed * 2654435761u + 12345u) {}
    uint32_t next() { return m_state = m_state * 1664525u + 1013904223u; }
    // Drops the low 8 bits, which repeat with short periods in this kind of generator, and reduces
    // the upper 24 bits modulo n; n must not be zero.
    uint32_t below(uint32_t n) { return (next() >> 8) % n; }
    // Uses 16 bits of the state, so the result runs from 0 to 1 inclusive in steps of 1/65535.
    double unit() { return double((next() >> 8) & 0xffff) / 65535.0; }

private:
    uint32_t m_state;
};

// Values outside 0..255 are clamped first, so the conversion to uchar never wraps; fractions are
// truncated.
uchar clampByte(double v) {
    return uchar(std::clamp(v, 0.0, 255.0));
}

// Photo-like pixels for the rectangle `area` of a picture of the full size (so that a part looks
// like a crop of a photo).
void paintPhoto(QImage& image, const QRect& area, uint32_t seed) {
    // The first eight draws fix the scene (phase, tilt and the two colours). Every later draw is
    // per-pixel grain, taken in scan order, so a pixel's grain depends on the area painted and not
    // only on the seed.
    Numbers numbers(seed);
    const double phase = numbers.unit() * 6.28;
    const double tilt = 0.5 + numbers.unit();
    const double sky[3] = {90 + 60 * numbers.unit(), 120 + 60 * numbers.unit(), 170 + 60 * numbers.unit()};
    const double ground[3] = {60 + 50 * numbers.unit(), 80 + 50 * numbers.unit(), 40 + 40 * numbers.unit()};
    for (int y = area.top(); y <= area.bottom(); ++y) {
        uchar* row = image.scanLine(y);
        const double fy = double(y) / kHeight;
        for (int x = area.left(); x <= area.right(); ++x) {
            const double fx = double(x) / kWidth;
            // Horizon height as a fraction of the picture height, between about 0.44 and 0.66,
            // waving across x.
            const double horizon =
                0.55 + 0.08 * std::sin(5.0 * fx * tilt + phase) + 0.03 * std::sin(23.0 * fx);
            // Sky-to-ground ramp over about 1/12 of the height: at fy equal to horizon it is 0.5,
            // about 0.042 lower in the picture it reaches 1 (ground), and about 0.042 higher it
            // reaches 0 (sky).
            const double blend = std::clamp((fy - horizon) * 12.0 + 0.5, 0.0, 1.0);
            const double texture = 14 * std::sin(40.0 * fx * fy + phase) * std::cos(0.13 * x - 0.07 * y);
            for (int c = 0; c < 3; ++c) {
                const double base =
                    sky[c] * (1 - blend) * (1.0 - 0.35 * fy) + ground[c] * blend * (1.3 - 0.5 * fy);
                const double shading = 25 * std::sin(6.0 * fx + c + phase) * std::cos(4.0 * fy + 0.5 * c);
                const double grain = 8 * (numbers.unit() - 0.5);
                // RGB888 stores three bytes per pixel, so channel c of pixel x sits at x*3+c in
                // the row. The texture term is stronger on the ground, where blend is near 1.
                row[x * 3 + c] = clampByte(base + shading + texture * (0.3 + blend) + grain);
            }
        }
    }
}

void run(int count, const std::function<void(int)>& make) {
    std::atomic<int> nextIndex{0};
    std::atomic<bool> failed{false};
    // Between one and four workers; hardware_concurrency may return 0, which the max lifts to one.
    const int threads = int(std::max(1u, std::min(4u, std::thread::hardware_concurrency())));
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            // Each worker claims the next index from the shared counter until all are claimed or
            // some item has failed. Items already running still finish.
            for (int i = nextIndex++; i < count && !failed; i = nextIndex++) {
                try {
                    make(i);
                } catch (...) {
                    // An exception leaving a std::thread function would terminate the program, so
                    // it is only recorded here and reported once after the join.
                    failed = true;
                }
            }
        });
    // The workers capture the locals by reference, which holds only because every worker is joined
    // before run returns.
    for (std::thread& worker : workers)
        worker.join();
    if (failed) throw std::runtime_error("could not write the benchmark's input pictures");
}

} // namespace

QImage BenchInputs::photo(uint32_t seed) {
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    paintPhoto(image, image.rect(), seed);
    return image;
}

QImage BenchInputs::screenshot(uint32_t seed) {
    Numbers numbers(seed);
    QImage image(kWidth, kHeight, QImage::Format_RGB888);
    // The hue comes from the seed. The accent marks tool button seed mod 8 and side-bar entry seed
    // mod 20; for example, seed 10013 marks button 5 and entry 13.
    const QColor accent = QColor::fromHsv(int(numbers.below(360)), 120, 200);
    QPainter painter(&image);
    painter.fillRect(image.rect(), QColor(255, 255, 255));
    painter.fillRect(0, 0, kWidth, 40, QColor(40, 44, 52));             // title bar
    painter.fillRect(0, 40, 300, kHeight - 40, QColor(236, 238, 242));  // side bar
    painter.fillRect(300, 40, kWidth - 300, 36, QColor(248, 248, 250)); // tool bar
    painter.fillRect(300, 76, kWidth - 300, 1, QColor(200, 200, 200));
    for (int b = 0; b < 8; ++b) // tool buttons
        painter.fillRect(312 + b * 44, 46, 32, 24, b == int(seed % 8) ? accent : QColor(225, 227, 232));
    for (int item = 0; item < 20; ++item) // side bar entries
        painter.fillRect(16, 60 + item * 30, 120 + int(numbers.below(140)), 10,
                         item == int(seed % 20) ? accent : QColor(150, 152, 160));
    // The painter is finished before the text strokes are written straight into the image bytes.
    painter.end();

    // Text lines of glyph strokes, and one picture area.
    const int pictureLeft = 1250 + int(numbers.below(100));
    // The picture area's top-left lies in 1250..1349 by 400..599, so its 520x380 rectangle ends at
    // most at x 1868 and y 978, inside the image.
    const int pictureTop = 400 + int(numbers.below(200));
    const QRect picture(pictureLeft, pictureTop, 520, 380);
    for (int line = 0; line < 40; ++line) {
        const int top = 100 + line * 24;
        if (top + 14 > kHeight) break;
        int x = 330;
        // A text line whose 14-pixel band meets the picture's rows stops 30 pixels left of it.
        // Other lines end at a random x between 1461 and 1860.
        const int end = (top + 14 >= picture.top() && top <= picture.bottom())
                            ? picture.left() - 30
                            : kWidth - 60 - int(numbers.below(400));
        while (x < end) {
            const int glyph = 5 + int(numbers.below(5));
            for (int gy = 0; gy < 13; ++gy) {
                uchar* row = image.scanLine(top + gy);
                // Each pixel of a glyph cell 13 rows high is darkened with chance 1/4, so the
                // strokes are speckles and not readable letters.
                for (int gx = 0; gx < glyph; ++gx)
                    if (numbers.below(4) == 0) std::fill_n(row + (x + gx) * 3, 3, uchar(30));
            }
            // Advances by the glyph width plus a 2-pixel gap, and with chance 1/7 by a further 8
            // pixels as a word space.
            x += glyph + 2 + (numbers.below(7) == 0 ? 8 : 0);
        }
    }
    // Painted last, so the photo patch covers any strokes beneath it; it is drawn from seed + 1000
    // rather than from seed.
    paintPhoto(image, picture, seed + 1000);
    return image;
}

QImage BenchInputs::icon(uint32_t seed) {
    Numbers numbers(seed);
    // ARGB32 filled transparent, so only the shape and the strokes are opaque. The outline pen is
    // darker again than the gradient's bottom colour.
    QImage image(64, 64, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor top = QColor::fromHsv(int(numbers.below(360)), 160 + int(numbers.below(80)), 230);
    const QColor bottom = top.darker(150);
    QLinearGradient fill(0, 4, 0, 60);
    fill.setColorAt(0, top);
    fill.setColorAt(1, bottom);
    painter.setBrush(fill);
    painter.setPen(QPen(bottom.darker(130), 2));
    // seed mod 3 picks a circle, a rounded square or a shield; the shield path is mirror-symmetric
    // about x = 32.
    switch (seed % 3) {
    case 0:
        painter.drawEllipse(QRectF(5, 5, 54, 54));
        break;
    case 1:
        painter.drawRoundedRect(QRectF(6, 6, 52, 52), 10, 10);
        break;
    default: {
        QPainterPath shield;
        shield.moveTo(32, 4);
        shield.lineTo(58, 14);
        shield.quadTo(56, 46, 32, 60);
        shield.quadTo(8, 46, 6, 14);
        shield.closeSubpath();
        painter.drawPath(shield);
    }
    }
    painter.setPen(QPen(QColor(255, 255, 255, 230), 4, Qt::SolidLine, Qt::RoundCap));
    // Three white round-capped strokes whose ends lie anywhere in 18..45 on both axes.
    for (int stroke = 0; stroke < 3; ++stroke)
        painter.drawLine(QPointF(18 + numbers.below(28), 18 + numbers.below(28)),
                         QPointF(18 + numbers.below(28), 18 + numbers.below(28)));
    return image;
}

QImage BenchInputs::tile(uint32_t seed) {
    // Halves each side of icon(seed) with smooth filtering, keeping its transparency.
    return icon(seed).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QStringList BenchInputs::write(Kind kind, int count, const QString& folder, const QString& prefix) {
    QDir().mkpath(folder);
    QStringList paths;
    // All paths are built before any worker starts, so the workers only read the list and each
    // writes only its own file. Numbers are zero-padded to three digits; for example, i = 6 gives
    // prefix-007.png.
    for (int i = 0; i < count; ++i)
        paths << QDir(folder).filePath(
            QStringLiteral("%1-%2.png").arg(prefix).arg(i + 1, 3, 10, QLatin1Char('0')));
    // A failed save throws inside a worker, which stops further pictures. run then throws after
    // the join, and files already written stay on disk.
    run(count, [&](int i) {
        // Each kind has its own seed range, 10000 apart; for example, the first Icon uses seed
        // 20001. Ranges of two kinds meet only when count exceeds 10000.
        const uint32_t seed = uint32_t(i + 1) + (kind == Kind::Photo        ? 0u
                                                 : kind == Kind::Screenshot ? 10000u
                                                 : kind == Kind::Icon       ? 20000u
                                                                            : 30000u);
        const QImage image = kind == Kind::Photo        ? photo(seed)
                             : kind == Kind::Screenshot ? screenshot(seed)
                             : kind == Kind::Icon       ? icon(seed)
                                                        : tile(seed);
        // zlib level 2, as quick screenshot tools write: the default level would take most of the
        // set-up time, and every tool decodes the same files.
        if (!image.save(paths[i], "PNG", 75)) throw std::runtime_error("save");
    });
    return paths;
}
