// Scrolling screenshots stitched back into the page they were cut from: a tall page drawn here, cut
// into frames at known scroll offsets under a fixed header and footer, so the right answer is known.
#include "core/ScrollStitch.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>

using Confidence = ScrollStitch::Confidence;

namespace {

// Page width in pixels, and the scroll axis across all shots unless they are turned sideways.
constexpr int kWidth = 480;
// Page length; every drawer stops adding content 130 pixels short of it, so the page ends in
// white.
constexpr int kPageHeight = 2200;
// The app's title bar, drawn at the top of each frame unless NoBars is set.
constexpr int kHeader = 40;
constexpr int kFooter = 30;
// Full frame height; header, page slice and footer are stacked inside it.
constexpr int kFrameHeight = 360;
// Page rows each barred frame shows: 360 - 40 - 30 = 290. Two frames whose offsets differ by less
// than this share rows; "no overlap" uses 290 + 40.
constexpr int kScrolled = kFrameHeight - kHeader - kFooter;

// Bit flags, combined with | and tested with &; Plain is zero, so it adds nothing. Chat, Table and
// Smooth replace the default page; Jpeg and Jpeg75 choose the JPEG quality.
enum Look {
    Plain = 0,
    Clock = 1,
    Scrollbar = 2,
    Cards = 4,
    Jpeg = 8,
    Sideways = 16,
    NoBars = 32,
    Animated = 64,
    Chat = 128,   // bubbles alike but for their words and times, under a title bar and an input bar
    Table = 256,  // rows alike but for their numbers
    Smooth = 512, // soft shapes on a gradient: no edges to go by
    Jpeg75 = 1024
};

const QStringList kWords{"note", "scroll", "page", "the", "window", "of", "list", "and",  "picture", "seam",
                         "row",  "a",      "chat", "to",  "feed",   "is", "card", "with", "message", "band"};

// Draws `count` words with replacement from the generator it is given, so a page built from the
// same seed repeats its text word for word.
QString words(QRandomGenerator& random, int count) {
    QStringList line;
    for (int i = 0; i < count; ++i)
        line << kWords[random.bounded(int(kWords.size()))];
    return line.join(u' ');
}

// Every third bubble (n % 3 == 1) is the user's: shifted right to a third of the width, tinted
// blue, with no avatar. Bubbles have one or two text lines, so 52 or 70 pixels tall, with a
// 10-pixel gap. The time is n % 60 padded to two digits; n = 5 gives "10:05", so neighbouring
// bubbles differ only in words and time.
void drawChat(QPainter& p, QRandomGenerator& random, int width) {
    for (int y = 10, n = 0; y < kPageHeight - 130; ++n) {
        const bool mine = n % 3 == 1;
        const int lines = 1 + random.bounded(2);
        const int height = 34 + 18 * lines;
        const int left = mine ? width / 3 : 56;
        p.setPen(Qt::NoPen);
        p.setBrush(mine ? QColor(210, 235, 255) : QColor(238, 238, 240));
        p.drawRoundedRect(left, y, width * 2 / 3 - 66, height, 12, 12);
        if (!mine) {
            p.setBrush(QColor(200, 120, 90));
            p.drawEllipse(14, y + height - 34, 32, 32);
        }
        p.setPen(Qt::black);
        for (int i = 0; i < lines; ++i)
            p.drawText(left + 12, y + 22 + 18 * i, words(random, 3 + random.bounded(3)));
        p.setPen(QColor(120, 120, 120));
        p.drawText(left + width * 2 / 3 - 120, y + height - 8,
                   QStringLiteral("10:%1").arg(n % 60, 2, 10, QChar(u'0')));
        y += height + 10;
    }
}

// Rows repeat every 30 pixels: a 29-pixel band with alternating shade, then a one-pixel rule. Only
// the label and two numbers change; for n = 3 they are "Part 3", 111 (3·37 % 1000) and 259 (3·53 %
// 700 + 100).
void drawTable(QPainter& p, int width) {
    p.setPen(QColor(60, 60, 60));
    for (int y = 10, n = 1; y < kPageHeight - 130; y += 30, ++n) {
        p.fillRect(30, y, width - 60, 29, n % 2 ? QColor(248, 248, 248) : Qt::white);
        p.drawText(40, y + 20, QStringLiteral("Part %1").arg(n));
        p.drawText(190, y + 20, QString::number(n * 37 % 1000));
        p.drawText(300, y + 20, QString::number(n * 53 % 700 + 100));
        p.fillRect(30, y + 29, width - 60, 1, QColor(200, 200, 200));
    }
}

// A vertical gradient under 40 antialiased blobs whose radial fills fade to transparent, so
// neighbouring rows change gradually and have no sharp edges.
void drawSmooth(QPainter& p, QRandomGenerator& random, int width) {
    QLinearGradient sky(0, 0, 0, kPageHeight);
    sky.setColorAt(0, QColor(250, 230, 200));
    sky.setColorAt(1, QColor(120, 160, 220));
    p.fillRect(0, 0, width, kPageHeight, sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 40; ++i) {
        const QPointF centre(random.bounded(width), random.bounded(kPageHeight));
        const int radius = 60 + random.bounded(120);
        QRadialGradient blob(centre, radius);
        blob.setColorAt(0, QColor::fromHsv(random.bounded(360), 90, 230, 160));
        blob.setColorAt(1, QColor(255, 255, 255, 0));
        p.setBrush(blob);
        p.drawEllipse(centre, radius, radius);
    }
}

// Paragraphs, coloured cards and blank gaps; or, with Cards, a feed of cards alike but for their text;
// or a chat, a table or smooth shapes.
QImage page(quint32 seed, int flags, int width = kWidth) {
    // RGB32 on white; the seeded generator makes the same seed and flags give the same page each
    // time.
    QImage image(width, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    p.setFont(font);
    QRandomGenerator random(seed);
    // Chat, Table and Smooth each draw the whole page and return before the default blocks below.
    if (flags & (Chat | Table | Smooth)) {
        if (flags & Chat) drawChat(p, random, width);
        if (flags & Table) drawTable(p, width);
        if (flags & Smooth) drawSmooth(p, random, width);
        return image;
    }
    // Default page: random blocks until 130 pixels short of the end. Kind 1 is a 110-pixel card
    // plus a 12-pixel gap, kind 3 a blank gap of 60 to 119 pixels, kinds 0 and 2 a paragraph of 3
    // to 6 lines.
    for (int y = 10; y < kPageHeight - 130;) {
        // With Cards every block is a card of one colour, so cards differ only in their words,
        // which still come from the generator.
        const int kind = flags & Cards ? 1 : random.bounded(4);
        if (kind == 1) {
            const QColor colour =
                flags & Cards ? QColor(235, 238, 245) : QColor::fromHsv(random.bounded(360), 60, 240);
            p.fillRect(40, y, width - 80, 110, colour);
            p.setBrush(QColor(90, 140, 200));
            p.drawEllipse(50, y + 10, 36, 36);
            p.drawText(100, y + 28, words(random, 3));
            p.drawText(56, y + 70, words(random, 6));
            p.drawText(56, y + 92, words(random, 5));
            y += 122;
        } else if (kind == 3) {
            y += 60 + random.bounded(60);
        } else {
            const int lines = 3 + random.bounded(4);
            for (int i = 0; i < lines; ++i)
                p.drawText(40, y + 16 + 20 * i, words(random, 4 + random.bounded(5)));
            y += 20 * lines + 12;
        }
    }
    return image;
}

// Swaps the axes pixel by pixel, so a vertical scroll becomes a horizontal one; the Sideways rows
// and the sideways unrelated pair are built with it.
QImage transposed(const QImage& image) {
    QImage out(image.height(), image.width(), image.format());
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(y, x, image.pixel(x, y));
    return out;
}

// What the screen shows scrolled to `offset`: the app's bars around the page, a clock in the header,
// and a scrollbar thumb that follows the offset.
QImage frame(const QImage& source, int offset, int flags, int index) {
    // NoBars gives header and footer zero height, so the page slice fills the whole frame.
    const int header = flags & NoBars ? 0 : kHeader;
    const int footer = flags & NoBars ? 0 : kFooter;
    QImage image(source.width(), kFrameHeight, QImage::Format_RGB32);
    QPainter p(&image);
    // Copies page rows offset up to offset + 290 (360 with NoBars) just below the header; the bars
    // are then painted over the rest.
    p.drawImage(0, header, source, 0, offset, source.width(), kFrameHeight - header - footer);
    if (header) {
        p.fillRect(0, 0, source.width(), header, QColor(40, 60, 110));
        p.setPen(Qt::white);
        p.drawText(16, 26, QStringLiteral("Inbox"));
        // With Clock the header time follows the shot index, so barred frames differ in a place
        // that does not scroll; without it every frame reads "10:00".
        p.drawText(source.width() - 70, 26, QStringLiteral("10:0%1").arg(flags & Clock ? index : 0));
        p.fillRect(0, kFrameHeight - footer, source.width(), footer, QColor(225, 228, 232));
        for (int x = 60; x < source.width(); x += 120)
            p.fillRect(x, kFrameHeight - footer + 8, 14, 14, QColor(80, 80, 90));
    }
    // Both marks sit at fixed page rows (380 and 600), so they move with the content. Clipping
    // keeps them out of the bars, and they alternate between even and odd shots.
    if (flags & Animated) { // an icon that changes colour, a cursor that blinks, both on the page
        p.setClipRect(0, header, source.width(), kFrameHeight - header - footer);
        p.fillRect(300, header + 380 - offset, 24, 24, index % 2 ? QColor(30, 30, 30) : QColor(250, 190, 90));
        if (index % 2) p.fillRect(120, header + 600 - offset, 2, 16, Qt::black);
    }
    // The thumb's top is header + offset·250/2200 in integer division; offset 860 gives 40 + 97 =
    // 137. It moves across shots in a column that does not scroll with the page.
    if (flags & Scrollbar)
        p.fillRect(source.width() - 10, header + offset * (kScrolled - 40) / kPageHeight, 6, 40,
                   Qt::darkGray);
    return image;
}

// Encodes to JPEG in memory at the given quality and decodes again, adding compression noise; the
// RGB32 conversion gives it the same format as the exact shots.
QImage throughJpeg(const QImage& image, int quality) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", quality);
    return QImage::fromData(buffer.data(), "JPG").convertToFormat(QImage::Format_RGB32);
}

QImage oriented(const QImage& image, int flags) {
    return flags & Sideways ? transposed(image) : image;
}

// Passes each shot's index to frame, so clock and animation change from shot to shot; Jpeg75 takes
// precedence when both JPEG flags are set.
QList<QImage> frames(const QImage& source, const QList<int>& offsets, int flags) {
    QList<QImage> shots;
    for (int i = 0; i < offsets.size(); ++i) {
        const QImage shot = oriented(frame(source, offsets[i], flags, i), flags);
        shots.append(flags & (Jpeg | Jpeg75) ? throughJpeg(shot, flags & Jpeg75 ? 75 : 85) : shot);
    }
    return shots;
}

// The page as one tall shot from offsets.first() to offsets.last(): bars of the first and last frame.
QImage scrolledPage(const QImage& source, const QList<int>& offsets, int flags) {
    const int bars = flags & NoBars ? 0 : kHeader + kFooter;
    const int scrolled = kFrameHeight - bars;
    QImage image(source.width(), bars + offsets.last() + scrolled - offsets.first(), QImage::Format_RGB32);
    QPainter p(&image);
    const QImage first = frame(source, offsets.first(), flags, 0);
    const QImage last = frame(source, offsets.last(), flags, int(offsets.size()) - 1);
    // The first frame supplies the header and the last frame the footer; the page copy below then
    // paints over the first frame's footer and the last frame's header.
    p.drawImage(0, 0, first);
    p.drawImage(0, image.height() - kFrameHeight, last);
    // The source span has image.height() - bars rows, from offsets.first() to offsets.last() +
    // scrolled, exactly the rows the shots cover.
    p.drawImage(0, bars ? kHeader : 0, source, 0, offsets.first(), source.width(), image.height() - bars);
    return oriented(image, flags);
}

// Takes spans[i] from shots[i] along the scroll axis and lays the pieces end to end; the length is
// the sum of the span lengths and the cross size comes from the first shot.
QImage stacked(const QList<QImage>& shots, const QList<ScrollStitch::Span>& spans, bool vertical) {
    int length = 0;
    for (const ScrollStitch::Span& span : spans)
        length += span.end - span.start;
    const QSize across = shots.first().size();
    QImage image(vertical ? QSize(across.width(), length) : QSize(length, across.height()),
                 QImage::Format_RGB32);
    QPainter p(&image);
    int at = 0;
    for (qsizetype i = 0; i < shots.size(); ++i) {
        const int size = spans[i].end - spans[i].start;
        if (vertical)
            p.drawImage(0, at, shots[i], 0, spans[i].start, across.width(), size);
        else
            p.drawImage(at, 0, shots[i], spans[i].start, 0, size, across.height());
        at += size;
    }
    return image;
}

// keep takes only the shot sizes, not the pixels.
QList<QSize> sizesOf(const QList<QImage>& shots) {
    QList<QSize> sizes;
    for (const QImage& shot : shots)
        sizes.append(shot.size());
    return sizes;
}

} // namespace

class TestStitch : public QObject {
    Q_OBJECT
private slots:
    // Each row gives a seed-7 page, the flags and the scroll offsets, and whether every
    // non-repeated seam must come out Sure.
    void framesGiveThePage_data();
    void framesGiveThePage();
    void equalFitsTakeTheUsualStep();
    void joinedAsTheyAreTheBarsShowOnce();
    void unrelatedPairsJoinAsTheyAre_data();
    void unrelatedPairsJoinAsTheyAre();
};

void TestStitch::framesGiveThePage_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<bool>("sure");
    // Steps of 170, 180, 180, 70 and 260 rows, each under 290, so every neighbouring pair shares
    // rows.
    const QList<int> offsets{0, 170, 350, 530, 600, 860};
    QTest::newRow("exact shots") << int(Plain) << offsets << true;
    QTest::newRow("clock changes in the header") << int(Clock) << offsets << true;
    // The 690 to 700 step leaves only 10 rows of scroll between two frames.
    QTest::newRow("no bars") << int(NoBars) << QList<int>{300, 420, 690, 700, 960} << true;
    QTest::newRow("look-alike cards") << int(Cards | Clock) << QList<int>{0, 130, 370, 610, 860} << true;
    QTest::newRow("sideways") << int(Sideways | Clock) << offsets << true;
    QTest::newRow("JPEG") << int(Jpeg) << offsets << true;
    QTest::newRow("JPEG, clock and moving scrollbar") << int(Jpeg | Clock | Scrollbar) << offsets << true;
    QTest::newRow("animated icon, blinking cursor") << int(Animated | Jpeg) << offsets << true;
    QTest::newRow("moving scrollbar") << int(Scrollbar) << QList<int>{0, 250, 500, 510, 760} << true;
    QTest::newRow("JPEG look-alike cards") << int(Jpeg | Cards) << QList<int>{0, 130, 370, 610, 860} << true;
    QTest::newRow("JPEG sideways") << int(Jpeg | Sideways | Scrollbar) << offsets << true;
    const QList<int> chat{0, 250, 500, 510, 760, 1001, 1250, 1500};
    QTest::newRow("chat") << int(Chat | Clock) << chat << true;
    QTest::newRow("chat, steady steps")
        << int(Chat | Clock) << QList<int>{0, 200, 400, 600, 800, 1000} << true;
    QTest::newRow("JPEG chat") << int(Chat | Clock | Jpeg) << chat << true;
    QTest::newRow("JPEG q75 chat") << int(Chat | Jpeg75) << chat << true;
    const QList<int> table{0, 60, 150, 240, 390, 660, 930};
    QTest::newRow("table") << int(Table | Clock) << table << true;
    QTest::newRow("JPEG table") << int(Table | Jpeg) << QList<int>{0, 60, 150, 240, 390, 600, 850} << true;
    QTest::newRow("irregular steps") << int(Clock) << QList<int>{0, 37, 250, 251, 400, 650, 700, 960} << true;
    QTest::newRow("smooth content sideways") << int(Smooth | Sideways) << offsets << true;
    // Equal neighbouring offsets make identical shots; framesGiveThePage expects those pairs to be
    // flagged repeated.
    QTest::newRow("repeated shot") << int(Clock) << QList<int>{0, 170, 170, 350, 350, 350, 530} << true;
    QTest::newRow("JPEG repeated shot") << int(Clock | Jpeg) << QList<int>{0, 170, 170, 350} << true;
    // Two rows in common are too few to be sure of, but they are the right two.
    QTest::newRow("2-row overlap") << int(Plain) << QList<int>{22, 22 + kScrolled - 2} << false;
}

// Exact shots give the scrolled page pixel for pixel; lossy shots, or shots with a moving scrollbar,
// give it at its exact size. Every seam is found, and where the run is right none is in doubt.
void TestStitch::framesGiveThePage() {
    QFETCH(int, flags);
    QFETCH(QList<int>, offsets);
    QFETCH(bool, sure);
    // Sideways shots were transposed, so their scroll runs along x.
    const bool vertical = !(flags & Sideways);
    const QImage source = page(7, flags);
    const QList<QImage> shots = frames(source, offsets, flags);
    QList<ScrollStitch::Pair> pairs;
    for (qsizetype i = 1; i < shots.size(); ++i) {
        pairs.append(ScrollStitch::comparePair(shots[i - 1], shots[i], vertical));
        const ScrollStitch::Pair& pair = pairs.last();
        const QString seam =
            QStringLiteral("seam %1: overlap %2, doubt %3").arg(i).arg(pair.overlap).arg(int(pair.doubt));
        // A pair is repeated exactly when both shots have the same offset, whatever the content.
        QCOMPARE(pair.repeated, offsets[i] == offsets[i - 1]);
        QVERIFY2(pair.repeated || pair.confidence != Confidence::None, qPrintable(seam));
        if (sure && !pair.repeated) QVERIFY2(pair.confidence == Confidence::Sure, qPrintable(seam));
    }
    // settle runs over all pairs before keep, so doubtful seams can be set from the run's sure
    // ones.
    ScrollStitch::settle(pairs);
    const QImage stitched = stacked(shots, ScrollStitch::keep(sizesOf(shots), pairs, vertical), vertical);
    const QImage expected = scrolledPage(source, offsets, flags);
    QCOMPARE(stitched.size(), expected.size());
    // Pixel equality holds only when shots are lossless and nothing changes inside the page area;
    // JPEG, the scrollbar and the animation change pixels, so only the size is checked.
    if (!(flags & (Jpeg | Jpeg75 | Scrollbar | Animated))) QCOMPARE(stitched, expected);
}

// Seams where several shifts fit equally take the step of the run's sure seams, and say so.
void TestStitch::equalFitsTakeTheUsualStep() {
    // Builds a pair with only the fields settle reads here; scrolled is fixed at 810, and a
    // non-empty fitting list marks the doubt as Equal.
    const auto pair = [](Confidence confidence, int overlap, QList<int> fitting = {}) {
        ScrollStitch::Pair p;
        p.confidence = confidence;
        p.overlap = overlap;
        p.scrolled = 810;
        p.fitting = fitting;
        p.doubt = fitting.isEmpty() ? ScrollStitch::Doubt::None : ScrollStitch::Doubt::Equal;
        return p;
    };
    // The sure seams have overlaps 540, 540 and 100; the test expects 540 to be the usual step.
    QList<ScrollStitch::Pair> pairs{pair(Confidence::Sure, 540), pair(Confidence::Low, 270, {270, 540}),
                                    pair(Confidence::Sure, 540), pair(Confidence::Sure, 100),
                                    pair(Confidence::Low, 100, {100, 560})};
    ScrollStitch::settle(pairs);
    // The doubtful seam's candidates are 270 and 540, and settle takes 540; the confidence stays
    // Low.
    QCOMPARE(pairs[1].overlap, 540);
    QVERIFY(pairs[1].usualStep);
    QCOMPARE(pairs[1].confidence, Confidence::Low);
    // Nearest the usual step, but not on it.
    QCOMPARE(pairs[4].overlap, 560);
    QVERIFY(!pairs[4].usualStep);
    // Without sure seams nothing is changed.
    QList<ScrollStitch::Pair> alone{pair(Confidence::Low, 270, {270, 540})};
    ScrollStitch::settle(alone);
    QCOMPARE(alone[0].overlap, 270);
    QVERIFY(!alone[0].usualStep);
}

// A seam switched off joins the scrolled parts as they are, without the bars in the middle of the
// page; a pair that shares nothing keeps every row.
void TestStitch::joinedAsTheyAreTheBarsShowOnce() {
    // The chat page is framed with bars (flags Plain) at offsets 0 and 250, so 40 rows are shared
    // and both bars are present.
    const QList<QImage> shots = frames(page(7, Chat), {0, 250}, Plain);
    const ScrollStitch::Pair pair = ScrollStitch::comparePair(shots[0], shots[1], true);
    QCOMPARE(pair.confidence, Confidence::Sure);
    QVERIFY(pair.startBar >= kHeader && pair.endBar >= kFooter);
    // The fourth argument switches off the one seam. The first shot is then cut above its footer
    // and the second starts below its header, so each bar appears once and the shared rows appear
    // twice.
    const QList<ScrollStitch::Span> spans = ScrollStitch::keep(sizesOf(shots), {pair}, true, {true});
    QCOMPARE(spans,
             (QList<ScrollStitch::Span>{{0, kFrameHeight - pair.endBar}, {pair.startBar, kFrameHeight}}));
}

void TestStitch::unrelatedPairsJoinAsTheyAre_data() {
    QTest::addColumn<QImage>("previous");
    QTest::addColumn<QImage>("next");
    QTest::addColumn<bool>("vertical");
    const QImage text = page(7, Plain);
    QTest::newRow("unrelated pages") << frame(text, 300, Plain, 0) << frame(page(8, Plain), 400, Plain, 1)
                                     << true;
    QTest::newRow("unrelated sideways")
        << transposed(frame(text, 0, Plain, 0)) << transposed(frame(page(9, Plain), 100, Plain, 1)) << false;
    QTest::newRow("different widths")
        << frame(text, 0, Plain, 0) << frame(page(7, Plain, kWidth + 40), 100, Plain, 1) << true;
    // Offset 330 starts 40 rows beyond the first frame's last row, so nothing is shared.
    QTest::newRow("no overlap") << frame(text, 0, Plain, 0) << frame(text, kScrolled + 40, Plain, 1) << true;
    const QImage cards = page(7, Cards);
    // The second frame starts where the first ends (610 + 290), so the look-alike cards are never
    // the same rows.
    QTest::newRow("cards next to each other")
        << frame(cards, 610, Plain, 0) << frame(cards, 610 + kScrolled, Plain, 1) << true;
    // A copy of the page with only rows 0–299 and 560–859 kept and white in between.
    QImage gap = text.copy();
    gap.fill(Qt::white);
    QPainter(&gap).drawImage(0, 0, text, 0, 0, kWidth, 300);
    QPainter(&gap).drawImage(0, 560, text, 0, 560, kWidth, 300);
    // Frames at 0 and 290 show adjacent table rows, alike except for their numbers.
    QTest::newRow("table rows without a shared number")
        << frame(page(7, Table), 0, Plain, 0) << frame(page(7, Table), kScrolled, Plain, 1) << true;
    // Frames at 100 and 320 share page rows 320 to 389, all in the blank band, so the only overlap
    // is white.
    QTest::newRow("only blank space shared")
        << frame(gap, 100, Plain, 0) << frame(gap, 320, Plain, 1) << true;
}

// Pairs that show no shared content are found as such, and joined whole.
void TestStitch::unrelatedPairsJoinAsTheyAre() {
    QFETCH(QImage, previous);
    QFETCH(QImage, next);
    QFETCH(bool, vertical);
    // Each pair must come out with no confidence at all.
    const ScrollStitch::Pair pair = ScrollStitch::comparePair(previous, next, vertical);
    QCOMPARE(pair.confidence, Confidence::None);
    const QList<ScrollStitch::Span> spans =
        ScrollStitch::keep({previous.size(), next.size()}, {pair}, vertical);
    // Each shot keeps its whole length along the scroll axis, from 0, with no rows dropped at the
    // seam.
    const int length = vertical ? previous.height() : previous.width();
    QCOMPARE(spans, (QList<ScrollStitch::Span>{{0, length}, {0, vertical ? next.height() : next.width()}}));
}

QTEST_MAIN(TestStitch)
#include "tst_stitch.moc"
