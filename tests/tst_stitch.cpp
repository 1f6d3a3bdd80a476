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

constexpr int kWidth = 480;
constexpr int kPageHeight = 2200;
constexpr int kHeader = 40;
constexpr int kFooter = 30;
constexpr int kFrameHeight = 360;
constexpr int kScrolled = kFrameHeight - kHeader - kFooter;

enum Look {
    Plain = 0,
    Clock = 1,
    Scrollbar = 2,
    Cards = 4,
    Jpeg = 8,
    Sideways = 16,
    NoBars = 32,
    Animated = 64
};

const QStringList kWords{"note", "scroll", "page", "the", "window", "of", "list", "and",  "picture", "seam",
                         "row",  "a",      "chat", "to",  "feed",   "is", "card", "with", "message", "band"};

QString words(QRandomGenerator& random, int count) {
    QStringList line;
    for (int i = 0; i < count; ++i)
        line << kWords[random.bounded(int(kWords.size()))];
    return line.join(u' ');
}

// Paragraphs, coloured cards and blank gaps; or, with Cards, a feed of cards alike but for their text.
QImage page(quint32 seed, int flags, int width = kWidth) {
    QImage image(width, kPageHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    QFont font = QGuiApplication::font();
    font.setPixelSize(14);
    p.setFont(font);
    QRandomGenerator random(seed);
    for (int y = 10; y < kPageHeight - 130;) {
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
    const int header = flags & NoBars ? 0 : kHeader;
    const int footer = flags & NoBars ? 0 : kFooter;
    QImage image(source.width(), kFrameHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.drawImage(0, header, source, 0, offset, source.width(), kFrameHeight - header - footer);
    if (header) {
        p.fillRect(0, 0, source.width(), header, QColor(40, 60, 110));
        p.setPen(Qt::white);
        p.drawText(16, 26, QStringLiteral("Inbox"));
        p.drawText(source.width() - 70, 26, QStringLiteral("10:0%1").arg(flags & Clock ? index : 0));
        p.fillRect(0, kFrameHeight - footer, source.width(), footer, QColor(225, 228, 232));
        for (int x = 60; x < source.width(); x += 120)
            p.fillRect(x, kFrameHeight - footer + 8, 14, 14, QColor(80, 80, 90));
    }
    if (flags & Animated) { // an icon that changes colour, a cursor that blinks, both on the page
        p.setClipRect(0, header, source.width(), kFrameHeight - header - footer);
        p.fillRect(300, header + 380 - offset, 24, 24, index % 2 ? QColor(30, 30, 30) : QColor(250, 190, 90));
        if (index % 2) p.fillRect(120, header + 600 - offset, 2, 16, Qt::black);
    }
    if (flags & Scrollbar)
        p.fillRect(source.width() - 10, header + offset * (kScrolled - 40) / kPageHeight, 6, 40,
                   Qt::darkGray);
    return image;
}

QImage throughJpeg(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 85);
    return QImage::fromData(buffer.data(), "JPG").convertToFormat(QImage::Format_RGB32);
}

QImage oriented(const QImage& image, int flags) {
    return flags & Sideways ? transposed(image) : image;
}

QList<QImage> frames(const QImage& source, const QList<int>& offsets, int flags) {
    QList<QImage> shots;
    for (int i = 0; i < offsets.size(); ++i) {
        const QImage shot = oriented(frame(source, offsets[i], flags, i), flags);
        shots.append(flags & Jpeg ? throughJpeg(shot) : shot);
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
    p.drawImage(0, 0, first);
    p.drawImage(0, image.height() - kFrameHeight, last);
    p.drawImage(0, bars ? kHeader : 0, source, 0, offsets.first(), source.width(), image.height() - bars);
    return oriented(image, flags);
}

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
    void framesGiveThePage_data();
    void framesGiveThePage();
    void unrelatedPairsJoinAsTheyAre_data();
    void unrelatedPairsJoinAsTheyAre();
};

void TestStitch::framesGiveThePage_data() {
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("offsets");
    const QList<int> offsets{0, 170, 350, 530, 600, 860};
    QTest::newRow("exact shots") << int(Plain) << offsets;
    QTest::newRow("clock changes in the header") << int(Clock) << offsets;
    QTest::newRow("no bars") << int(NoBars) << QList<int>{300, 420, 690, 700, 960};
    QTest::newRow("look-alike cards") << int(Cards | Clock) << QList<int>{0, 130, 370, 610, 860};
    QTest::newRow("sideways") << int(Sideways | Clock) << offsets;
    QTest::newRow("JPEG") << int(Jpeg) << offsets;
    QTest::newRow("JPEG, clock and moving scrollbar") << int(Jpeg | Clock | Scrollbar) << offsets;
    QTest::newRow("animated icon, blinking cursor") << int(Animated | Jpeg) << offsets;
    QTest::newRow("moving scrollbar") << int(Scrollbar) << QList<int>{0, 250, 500, 510, 760};
    QTest::newRow("JPEG look-alike cards") << int(Jpeg | Cards) << QList<int>{0, 130, 370, 610, 860};
    QTest::newRow("JPEG sideways") << int(Jpeg | Sideways | Scrollbar) << offsets;
}

// Exact shots give the scrolled page pixel for pixel; lossy shots, or shots with a moving scrollbar,
// give it at its exact size. Every seam is found.
void TestStitch::framesGiveThePage() {
    QFETCH(int, flags);
    QFETCH(QList<int>, offsets);
    const bool vertical = !(flags & Sideways);
    const QImage source = page(7, flags);
    const QList<QImage> shots = frames(source, offsets, flags);
    QList<ScrollStitch::Pair> pairs;
    for (qsizetype i = 1; i < shots.size(); ++i) {
        pairs.append(ScrollStitch::comparePair(shots[i - 1], shots[i], vertical));
        QVERIFY2(pairs.last().confidence != Confidence::None, qPrintable(QStringLiteral("seam %1").arg(i)));
    }
    const QImage stitched = stacked(shots, ScrollStitch::keep(sizesOf(shots), pairs, vertical), vertical);
    const QImage expected = scrolledPage(source, offsets, flags);
    QCOMPARE(stitched.size(), expected.size());
    if (!(flags & (Jpeg | Scrollbar | Animated))) QCOMPARE(stitched, expected);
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
    QTest::newRow("no overlap") << frame(text, 0, Plain, 0) << frame(text, kScrolled + 40, Plain, 1) << true;
    const QImage cards = page(7, Cards);
    QTest::newRow("cards next to each other")
        << frame(cards, 610, Plain, 0) << frame(cards, 610 + kScrolled, Plain, 1) << true;
    QTest::newRow("the same shot") << frame(text, 0, Clock, 0) << frame(text, 0, Clock, 1) << true;
    QImage gap = text.copy();
    gap.fill(Qt::white);
    QPainter(&gap).drawImage(0, 0, text, 0, 0, kWidth, 300);
    QPainter(&gap).drawImage(0, 560, text, 0, 560, kWidth, 300);
    QTest::newRow("only blank space shared")
        << frame(gap, 100, Plain, 0) << frame(gap, 320, Plain, 1) << true;
}

// Pairs that show no shared content are found as such, and joined whole.
void TestStitch::unrelatedPairsJoinAsTheyAre() {
    QFETCH(QImage, previous);
    QFETCH(QImage, next);
    QFETCH(bool, vertical);
    const ScrollStitch::Pair pair = ScrollStitch::comparePair(previous, next, vertical);
    QCOMPARE(pair.confidence, Confidence::None);
    const QList<ScrollStitch::Span> spans =
        ScrollStitch::keep({previous.size(), next.size()}, {pair}, vertical);
    const int length = vertical ? previous.height() : previous.width();
    QCOMPARE(spans, (QList<ScrollStitch::Span>{{0, length}, {0, vertical ? next.height() : next.width()}}));
}

QTEST_MAIN(TestStitch)
#include "tst_stitch.moc"
