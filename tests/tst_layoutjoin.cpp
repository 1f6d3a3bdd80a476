// Where every picture of a join lands, through the real engine and the staged converter: the default
// placement and each layout option alone and mixed, worked out here by hand; reduced sizes;
// transparency from the inputs to the result; captions and frames; and the parts and pages that a
// result too long for one file is cut into.
#include "app/Form1.h"
#include "core/CellPainter.h"
#include "join/JoinPaths.h"
#include "join/PictureBox.h"
#include "join/modJoinImages.h"
#include "platform/PlatformError.h"
#include "support/JoinRig.h"
#include "support/PictureChecks.h"
#include "support/PngFixture.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QProgressBar>
#include <QRadioButton>
#include <QSlider>
#include <QtTest>

// Registering the type lets the data tables hold `LayoutOptions` in a column and lets `QFETCH`
// read it back per row.
Q_DECLARE_METATYPE(LayoutOptions)

namespace {
// What an area of a result must hold: every pixel of one colour, or some pixel of the caption's
// colour (text, antialiased), or only pixels darker than the background but not black (a shadow).
struct Probe {
    // `captionsAndFrames` reads the kind. A Colour probe demands exact ARGB equality at every
    // pixel of the area. A Text probe passes if a single pixel has alpha above 128 and lies within
    // an RGB distance of 150 of the colour. A Shade probe ignores the colour and checks every
    // pixel's grey against the background's grey and against 64.
    enum Kind { Colour, Text, Shade } kind;
    QRect area;
    // Zero is fully clear black, which is what Colour probes expect in the uncovered areas of a
    // transparent result.
    QRgb colour = 0;
};
} // namespace
// Needed so `captionsAndFrames_data` can declare a column of probe lists.
Q_DECLARE_METATYPE(QList<Probe>)

using Align = LayoutOptions::Align;
using CommonSize = LayoutOptions::CommonSize;
using namespace PictureChecks;

namespace {

// Starts from default options and applies one edit, so a data row can build its option set inline
// within a `<<` chain without naming a variable.
LayoutOptions with(const std::function<void(LayoutOptions&)>& change) {
    LayoutOptions options;
    change(options);
    return options;
}

// Parts are numbered from 1, so a count of 2 gives `joined-1.png` and `joined-2.png`. A single
// oversized picture still gets `joined-1.png` rather than `joined.png`, and a count of 0 gives an
// empty list.
QStringList partNames(int count) {
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << QStringLiteral("joined-%1.png").arg(k);
    return names;
}

} // namespace

// Each slot with a `_data` partner is run once per row of that table, and each run builds a fresh
// `JoinRig`, so no state passes between rows.
class TestLayoutJoin : public QObject {
    Q_OBJECT
private slots:
    // Where the pictures land.
    void layouts_data();
    void layouts();
    void defaultPlacementsGiveTheDefaultBytes_data();
    void defaultPlacementsGiveTheDefaultBytes();
    void sameFileNameInTwoFoldersGivesEachItsOwnPicture_data();
    void sameFileNameInTwoFoldersGivesEachItsOwnPicture();
    void reducedSidesRoundToEvenAndNeverVanish_data();
    void reducedSidesRoundToEvenAndNeverVanish();
    void reducedJoinsUseTheRoundedSizes_data();
    void reducedJoinsUseTheRoundedSizes();
    void captionsAndFrames_data();
    void captionsAndFrames();
    void longCaptionsWrapBeforeTheyAreShortened_data();
    void longCaptionsWrapBeforeTheyAreShortened();
    // Transparency.
    void transparentResultKeepsEveryPicturesAlpha_data();
    void transparentResultKeepsEveryPicturesAlpha();
    void colouredBackgroundFlattensTransparencyOnWhite();
    void theNextDefaultJoinIsUntouched();
    // Parts and pages.
    void widthLimitCutsTheResultIntoParts_data();
    void widthLimitCutsTheResultIntoParts();
    void overflowsAreRefusedNotWrapped();
    void outputPathNaming_data();
    void outputPathNaming();
    void formatSideLimitCutsIntoPagesAndSaysSo_data();
    void formatSideLimitCutsIntoPagesAndSaysSo();
    void tooWideForTheFormatIsRefused_data();
    void tooWideForTheFormatIsRefused();
    void transparentJpegIsFilledAndToldOnce();
};

// ---------------------------------------------------------------------------------------------
// Where the pictures land

// The default placement, each option alone, then mixed, in both directions: the three pictures 100x50, 60x80,
// 30x20 at rectangles worked out by hand. Scaled rows use single-colour pictures, whose smooth scaling is
// exact.
void TestLayoutJoin::layouts_data() {
    // `vertical` picks top to bottom. `scaled` picks single-colour inputs. A non-zero `percent`
    // turns on the reduction. `canvas` and `rects` give the expected result size and where each of
    // the three pictures sits in it.
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<int>("percent");
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<QRect>>("rects");

    // Side by side from the top: the width is 100 + 60 + 30 = 190 and the height is the tallest
    // picture, 80.
    QTest::newRow("default, left to right")
        << false << false << 0 << LayoutOptions() << QSize(190, 80)
        << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}};
    QTest::newRow("default, top to bottom")
        << true << false << 0 << LayoutOptions() << QSize(100, 150)
        << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {0, 130, 30, 20}};
    const LayoutOptions center = with([](LayoutOptions& o) { o.align = Align::Center; });
    const LayoutOptions end = with([](LayoutOptions& o) { o.align = Align::End; });
    // Centred in a row 80 high: (80 − 50) / 2 = 15 and (80 − 20) / 2 = 30. The tallest picture
    // stays at 0.
    QTest::newRow("center, left to right")
        << false << false << 0 << center << QSize(190, 80)
        << QList<QRect>{{0, 15, 100, 50}, {100, 0, 60, 80}, {160, 30, 30, 20}};
    // End alignment pushes each picture to the bottom of the row: 80 − 50 = 30 and 80 − 20 = 60.
    QTest::newRow("end, left to right")
        << false << false << 0 << end << QSize(190, 80)
        << QList<QRect>{{0, 30, 100, 50}, {100, 0, 60, 80}, {160, 60, 30, 20}};
    // In a column 100 wide, centring moves the narrower pictures across: (100 − 60) / 2 = 20 and
    // (100 − 30) / 2 = 35.
    QTest::newRow("center, top to bottom")
        << true << false << 0 << center << QSize(100, 150)
        << QList<QRect>{{0, 0, 100, 50}, {20, 50, 60, 80}, {35, 130, 30, 20}};
    QTest::newRow("end, top to bottom") << true << false << 0 << end << QSize(100, 150)
                                        << QList<QRect>{{0, 0, 100, 50}, {40, 50, 60, 80}, {70, 130, 30, 20}};
    const LayoutOptions gap = with([](LayoutOptions& o) { o.gap = 10; });
    // Two gaps of 10 between three pictures widen the canvas to 100 + 10 + 60 + 10 + 30 = 210. No
    // gap is added at the ends.
    QTest::newRow("gap, left to right") << false << false << 0 << gap << QSize(210, 80)
                                        << QList<QRect>{{0, 0, 100, 50}, {110, 0, 60, 80}, {180, 0, 30, 20}};
    QTest::newRow("gap, top to bottom") << true << false << 0 << gap << QSize(100, 170)
                                        << QList<QRect>{{0, 0, 100, 50}, {0, 60, 60, 80}, {0, 150, 30, 20}};
    const LayoutOptions margin = with([](LayoutOptions& o) { o.margin = 5; });
    // The margin pads all four sides. The canvas becomes 190 + 2·5 by 80 + 2·5, and every picture
    // shifts by 5 on both axes.
    QTest::newRow("margin, left to right")
        << false << false << 0 << margin << QSize(200, 90)
        << QList<QRect>{{5, 5, 100, 50}, {105, 5, 60, 80}, {165, 5, 30, 20}};
    QTest::newRow("margin, top to bottom")
        << true << false << 0 << margin << QSize(110, 160)
        << QList<QRect>{{5, 5, 100, 50}, {5, 55, 60, 80}, {5, 135, 30, 20}};
    const LayoutOptions white = with([](LayoutOptions& o) { o.background = 0xFFFFFFFF; });
    // An opaque white background changes only the colour behind the pictures. The rectangles are
    // exactly the default ones.
    QTest::newRow("white background, left to right")
        << false << false << 0 << white << QSize(190, 80)
        << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}};
    QTest::newRow("white background, top to bottom")
        << true << false << 0 << white << QSize(100, 150)
        << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {0, 130, 30, 20}};
    const LayoutOptions smallest = with([](LayoutOptions& o) { o.commonSize = CommonSize::Smallest; });
    const LayoutOptions largest = with([](LayoutOptions& o) { o.commonSize = CommonSize::Largest; });
    // The common height is the smallest one, 20, and widths keep their aspect ratio: 100·20/50 =
    // 40, 60·20/80 = 15 and 30·20/20 = 30, giving 85 in all.
    QTest::newRow("smallest height") << false << true << 0 << smallest << QSize(85, 20)
                                     << QList<QRect>{{0, 0, 40, 20}, {40, 0, 15, 20}, {55, 0, 30, 20}};
    // The common height is the largest one, 80: widths become 100·80/50 = 160, 60 and 30·80/20 =
    // 120, giving 340.
    QTest::newRow("largest height") << false << true << 0 << largest << QSize(340, 80)
                                    << QList<QRect>{{0, 0, 160, 80}, {160, 0, 60, 80}, {220, 0, 120, 80}};
    // Down a column the common side is the width. The smallest, 30, gives heights 50·30/100 = 15,
    // 80·30/60 = 40 and 20, giving 75.
    QTest::newRow("smallest width") << true << true << 0 << smallest << QSize(30, 75)
                                    << QList<QRect>{{0, 0, 30, 15}, {0, 15, 30, 40}, {0, 55, 30, 20}};
    // The largest width, 100, gives heights 80·100/60 = 133.3 and 20·100/30 = 66.7, rounded to 133
    // and 67. The column is then 50 + 133 + 67 = 250 high.
    QTest::newRow("largest width") << true << true << 0 << largest << QSize(100, 250)
                                   << QList<QRect>{{0, 0, 100, 50}, {0, 50, 100, 133}, {0, 183, 100, 67}};
    const LayoutOptions px64 = with([](LayoutOptions& o) {
        o.commonSize = CommonSize::Pixels;
        o.commonSizePixels = 64;
    });
    // A fixed height of 64 gives widths 100·64/50 = 128, 60·64/80 = 48 and 30·64/20 = 96, giving
    // 272.
    QTest::newRow("64 pixels high") << false << true << 0 << px64 << QSize(272, 64)
                                    << QList<QRect>{{0, 0, 128, 64}, {128, 0, 48, 64}, {176, 0, 96, 64}};
    // The 50 % reduction halves every side of the 64-pixel row: 64, 24 and 48 wide by 32 high,
    // giving 136.
    QTest::newRow("64 pixels high, then 50 %")
        << false << true << 50 << px64 << QSize(136, 32)
        << QList<QRect>{{0, 0, 64, 32}, {64, 0, 24, 32}, {88, 0, 48, 32}};
    const LayoutOptions wrap2 = with([](LayoutOptions& o) { o.wrapAfter = 2; });
    // With two pictures per row, the first row is 100 + 60 = 160 wide and 80 high. The third
    // picture starts the next row at y = 80, making the canvas 80 + 20 = 100 high.
    QTest::newRow("rows of two") << false << false << 0 << wrap2 << QSize(160, 100)
                                 << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {0, 80, 30, 20}};
    // With two per column, the first column is 100 wide and 50 + 80 = 130 high. The third picture
    // starts a second column at x = 100.
    QTest::newRow("columns of two") << true << false << 0 << wrap2 << QSize(130, 130)
                                    << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {100, 0, 30, 20}};
    // The first row is 100 + 10 + 60 = 170 wide and 80 high. The first picture centres at 4 + (80
    // − 50) / 2 = 19. The second row starts at 4 + 80 + 10 = 94. The canvas is 170 + 8 by 80 + 10
    // + 20 + 8.
    QTest::newRow("mixed: rows of two, gap, margin, center, white, left to right")
        << false << false << 0 << with([](LayoutOptions& o) {
               o.wrapAfter = 2;
               o.gap = 10;
               o.margin = 4;
               o.align = Align::Center;
               o.background = 0xFFFFFFFF;
           })
        << QSize(178, 118) << QList<QRect>{{4, 19, 100, 50}, {114, 4, 60, 80}, {4, 94, 30, 20}};
    // The first column is 100 wide and 50 + 4 + 80 = 134 high. End alignment puts the 60-wide
    // picture at 3 + 40 = 43. The second column starts at 3 + 100 + 4 = 107, and the canvas is 3 +
    // 100 + 4 + 30 + 3 = 140 square.
    QTest::newRow("mixed: columns of two, gap, margin, end, top to bottom")
        << true << false << 0 << with([](LayoutOptions& o) {
               o.wrapAfter = 2;
               o.gap = 4;
               o.margin = 3;
               o.align = Align::End;
           })
        << QSize(140, 140) << QList<QRect>{{3, 3, 100, 50}, {43, 57, 60, 80}, {107, 3, 30, 20}};
    // The largest height, 80, gives 160, 60 and 120 wide; 50 % turns these into 80, 30 and 60 by
    // 40. Every height is now equal, so end alignment moves nothing. Row two sits at 1 + 40 + 2 =
    // 43, and the canvas is 1 + 80 + 2 + 30 + 1 = 114 by 1 + 40 + 2 + 40 + 1 = 84.
    QTest::newRow("mixed: largest, 50 %, rows of two, gap, margin, end")
        << false << true << 50 << with([](LayoutOptions& o) {
               o.commonSize = CommonSize::Largest;
               o.wrapAfter = 2;
               o.gap = 2;
               o.margin = 1;
               o.align = Align::End;
           })
        << QSize(114, 84) << QList<QRect>{{1, 1, 80, 40}, {83, 1, 30, 40}, {1, 43, 60, 40}};
}

void TestLayoutJoin::layouts() {
    QFETCH(bool, vertical);
    QFETCH(bool, scaled);
    QFETCH(int, percent);
    QFETCH(LayoutOptions, options);
    QFETCH(QSize, canvas);
    QFETCH(QList<QRect>, rects);
    JoinRig rig;
    rig.form->Layout = options;
    // A zero percent leaves the reduction controls untouched, so the join runs at full size.
    if (percent) {
        rig.form->Option7->setChecked(true);
        rig.form->Slider2->setValue(percent);
    }
    const QList<QImage> pictures =
        scaled ? QList<QImage>{solid(100, 50, qRgb(200, 30, 30)), solid(60, 80, qRgb(30, 30, 200)),
                               solid(30, 20, qRgb(20, 160, 20))}
               : QList<QImage>{pattern(100, 50, 1), pattern(60, 80, 2), pattern(30, 20, 3)};
    for (int i = 0; i < 3; ++i)
        rig.add(QStringLiteral("p%1.png").arg(i), pictures[i]);
    rig.join(vertical);
    // An empty report list means the join recorded no failure for any picture.
    QCOMPARE(rig.reports(), QStringList());
    // A single output under the plain name shows that none of these canvases was cut into parts.
    QCOMPARE(rig.outputNames(), QStringList{QStringLiteral("joined.png")});
    // `samePixels` is compared with an empty string, so a match passes and any non-empty text is
    // printed as the reason for the mismatch.
    QCOMPARE(samePixels(rig.resultWithAlpha(), expectedPicture(canvas, options.background, pictures, rects)),
             QString());
    // The progress bar must be full once the join returns.
    QCOMPARE(rig.form->ProgressBar1->value(), 100);
}

// A layout that is not the default one but places every picture as the default join does (one row
// or column holding them all, or a common side every picture already has) goes through the laid-out
// engine; its files must be the default join's, byte for byte.
void TestLayoutJoin::defaultPlacementsGiveTheDefaultBytes_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent"); // 0: full size
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<LayoutOptions>("layout");
    // The odd 33 × 21 picture makes the 50 % and 10 % runs hit rounding, so both engines must
    // round the same way.
    const QList<QSize> three{{100, 50}, {60, 80}, {33, 21}};
    // Three pictures per line equals the picture count, so the options differ from the default
    // while still placing everything in one line.
    const LayoutOptions oneLine = with([](LayoutOptions& o) { o.wrapAfter = 3; });
    for (const bool vertical : {false, true})
        for (const int percent : {0, 50, 10}) {
            QTest::addRow("%s, %s", vertical ? "top to bottom" : "left to right",
                          percent ? qPrintable(QStringLiteral("reduced %1 %").arg(percent)) : "full size")
                << vertical << percent << three << oneLine;
        }
    // All heights are 4, so the largest common height scales nothing. The 36300-pixel total is
    // also cut into parts, so the bytes of each part are compared.
    QTest::newRow("left to right past the width limit")
        << false << 0 << QList<QSize>{{9000, 4}, {7000, 4}, {300, 4}, {20000, 4}}
        << with([](LayoutOptions& o) { o.commonSize = CommonSize::Largest; });
}

void TestLayoutJoin::defaultPlacementsGiveTheDefaultBytes() {
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    QFETCH(QList<QSize>, sizes);
    QFETCH(LayoutOptions, layout);
    // Without this guard, a row whose options were the default would compare the default engine
    // with itself and prove nothing.
    QVERIFY(!layout.isDefault());
    // Index 0 holds the default join's files and index 1 the laid-out join's, in output order.
    QList<QByteArray> files[2];
    QStringList names[2];
    for (int run = 0; run < 2; ++run) {
        JoinRig rig;
        // Only the second run gets the layout; everything else, the reduction included, is the
        // same in both runs.
        if (run == 1) rig.form->Layout = layout;
        if (percent) {
            rig.form->Option7->setChecked(true);
            rig.form->Slider2->setValue(percent);
        }
        for (int i = 0; i < sizes.size(); ++i)
            rig.add(QStringLiteral("p%1.png").arg(i),
                    pattern(sizes[i].width(), sizes[i].height(), uint32_t(i + 7)));
        rig.join(vertical);
        QCOMPARE(rig.reports(), QStringList());
        names[run] = rig.outputNames();
        for (const QString& name : names[run])
            files[run] << rig.bytes(name);
    }
    // This stops the loop below from passing vacuously when no file was written.
    QVERIFY(!names[0].isEmpty());
    QCOMPARE(names[1], names[0]);
    // The names were already compared, so the indices line up file for file.
    for (int i = 0; i < files[0].size(); ++i)
        QVERIFY2(files[1][i] == files[0][i], qPrintable(names[0][i] + QStringLiteral(" differs")));
}

// Two files of one name in two folders: each is joined with its own pixels.
void TestLayoutJoin::sameFileNameInTwoFoldersGivesEachItsOwnPicture_data() {
    QTest::addColumn<LayoutOptions>("layout");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QRect>("second");
    // By default the blue picture follows the red at x = 20, giving a 50 × 10 canvas. One per row
    // stacks them instead: a canvas as wide as the wider picture, 30, and 10 + 10 = 20 high.
    QTest::newRow("default") << LayoutOptions() << QSize(50, 10) << QRect(20, 0, 30, 10);
    QTest::newRow("rows of one") << with([](LayoutOptions& o) { o.wrapAfter = 1; }) << QSize(30, 20)
                                 << QRect(0, 10, 30, 10);
}

void TestLayoutJoin::sameFileNameInTwoFoldersGivesEachItsOwnPicture() {
    QFETCH(LayoutOptions, layout);
    QFETCH(QSize, canvas);
    QFETCH(QRect, second);
    JoinRig rig;
    rig.form->Layout = layout;
    const QImage red = solid(20, 10, qRgb(255, 0, 0));
    const QImage blue = solid(30, 10, qRgb(0, 0, 255));
    // Both inputs share the name `x.png`. If they were told apart only by name, the second
    // rectangle would show red.
    rig.add(QStringLiteral("one/x.png"), red);
    rig.add(QStringLiteral("two/x.png"), blue);
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(samePixels(rig.resultWithAlpha(), expectedPicture(canvas, PictureBox::BackColor, {red, blue},
                                                               {{0, 0, 20, 10}, second})),
             QString());
}

void TestLayoutJoin::reducedSidesRoundToEvenAndNeverVanish_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expected");
    // The factor is computed once by `ReductionFactor` and multiplied in. The expected sides are
    // what that single factor yields: nominally 2.5 here, yet 3 rather than the 2 an exact tie to
    // even would give.
    QTest::newRow("25 at 10 %: the single factor lifts 2.5") << 25 << 10 << 3;
    // Nominally 10.5, which lands on 10.
    QTest::newRow("15 at 70 %") << 15 << 70 << 10;
    QTest::newRow("10 at 25 %: tie to even") << 10 << 25 << 2;
    QTest::newRow("101 at 50 %: tie to even") << 101 << 50 << 50;
    QTest::newRow("33 at 50 %: tie to even") << 33 << 50 << 16;
    QTest::newRow("35 at 10 %: 3.5 to even") << 35 << 10 << 4;
    // Nominally 1.5, yet the expected side is 1. The row fixes what the single factor actually
    // produces.
    QTest::newRow("150 at 1 %") << 150 << 1 << 1;
    // Nominally 0.5, which would round to 0. A reduced side is kept at least 1 pixel so no picture
    // vanishes.
    QTest::newRow("50 at 1 % keeps a pixel") << 50 << 1 << 1;
    QTest::newRow("1 at 1 % keeps a pixel") << 1 << 1 << 1;
    QTest::newRow("full size at 100 %") << 1920 << 100 << 1920;
    // The largest `int` at 100 % must come back unchanged, with no overflow in the product or the
    // conversion back.
    QTest::newRow("largest side at 100 %") << 2147483647 << 100 << 2147483647;
}

void TestLayoutJoin::reducedSidesRoundToEvenAndNeverVanish() {
    QFETCH(int, side);
    QFETCH(int, percent);
    QFETCH(int, expected);
    // The two calls are chained as the join would chain them, so the test covers the factor and
    // the rounding together.
    QCOMPARE(JoinPaths::ReducedSide(side, JoinPaths::ReductionFactor(percent)), expected);
}

void TestLayoutJoin::reducedJoinsUseTheRoundedSizes_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<QSize>("reducedFirst");
    QTest::addColumn<QSize>("reducedSecond");
    // Each input side rounds exactly as in the previous test: 101 → 50, 33 → 16, 40 → 20 and 60 →
    // 30.
    QTest::newRow("50 %") << 50 << QSize(101, 33) << QSize(40, 60) << QSize(50, 16) << QSize(20, 30);
    // At 10 %, 25 → 3, 35 → 4 and 15 → 2, matching the single-factor results above.
    QTest::newRow("10 %") << 10 << QSize(25, 25) << QSize(35, 15) << QSize(3, 3) << QSize(4, 2);
    // Every side falls below 1 at 1 % and is held at 1, giving two 1 × 1 pictures.
    QTest::newRow("1 %") << 1 << QSize(150, 40) << QSize(30, 30) << QSize(1, 1) << QSize(1, 1);
}

void TestLayoutJoin::reducedJoinsUseTheRoundedSizes() {
    QFETCH(int, percent);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(QSize, reducedFirst);
    QFETCH(QSize, reducedSecond);
    const QImage a = solid(first.width(), first.height(), qRgb(200, 30, 30));
    const QImage b = solid(second.width(), second.height(), qRgb(30, 30, 200));
    // Both directions run with a fresh rig each time, so the second join cannot see the first
    // one's files.
    for (const bool vertical : {false, true}) {
        JoinRig rig;
        rig.form->Option7->setChecked(true);
        rig.form->Slider2->setValue(percent);
        rig.add(QStringLiteral("a.png"), a);
        rig.add(QStringLiteral("b.png"), b);
        rig.join(vertical);
        QCOMPARE(rig.reports(), QStringList());
        const QRect firstRect(QPoint(0, 0), reducedFirst);
        // The second picture follows the first along the join's direction. At 50 % across, it
        // starts at x = 50, and the union gives a 70 × 30 canvas.
        const QRect secondRect(vertical ? QPoint(0, reducedFirst.height()) : QPoint(reducedFirst.width(), 0),
                               reducedSecond);
        QCOMPARE(samePixels(rig.resultWithAlpha(),
                            expectedPicture(firstRect.united(secondRect).size(), PictureBox::BackColor,
                                            {a, b}, {firstRect, secondRect})),
                 QString());
        // Nothing of the join's own is left in the temporary folder.
        QCOMPARE(rig.tempNames(), QStringList());
    }
}

// Two pictures, red 120 x 40 "alpha.png" and blue 80 x 60 "b.png", left to right, with captions and
// frames: where the plan puts each part, the result holds it. Every area is worked out by hand.
void TestLayoutJoin::captionsAndFrames_data() {
    using Caption = LayoutOptions::Caption;
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<Probe>>("probes");
    // Opaque white, so the uncovered areas of the first two rows are checked against a fixed
    // colour.
    const QRgb white = 0xFFFFFFFF;
    const QRgb red = qRgb(200, 30, 30);
    const QRgb blue = qRgb(30, 30, 200);
    // Bands of 21: cells 120 x 61 and 80 x 81; "alpha.png" in 14 px is far shorter than 100 px.
    QTest::newRow("file names, left") << with([&](LayoutOptions& o) {
        o.caption = Caption::Name;
        o.background = white;
    }) << QSize(200, 81) << QList<Probe>{{Probe::Colour, {0, 0, 120, 40}, red},
                                         {Probe::Colour, {120, 0, 80, 60}, blue},
                                         {Probe::Text, {0, 40, 120, 21}, 0xFF000000},
                                         {Probe::Colour, {100, 40, 20, 21}, white},
                                         {Probe::Colour, {0, 61, 120, 20}, white},
                                         {Probe::Text, {120, 60, 80, 21}, 0xFF000000}};
    // Border 3 and shadow 4 (3 before, 3 + 8 after), bands of 30: cells 134 x 84 (centred 10 down)
    // and 94 x 104. The framed red picture spans (0,10)-(125,55); its shadow reaches row 63.
    QTest::newRow("numbers centred, border, shadow")
        << with([&](LayoutOptions& o) {
               o.caption = Caption::Number;
               o.captionSize = 20;
               o.align = LayoutOptions::Align::Center;
               o.border = 3;
               o.borderColour = 0xFF00A000;
               o.shadow = 4;
               o.background = white;
           })
        << QSize(228, 104)
        << QList<Probe>{
               {Probe::Colour, {3, 13, 120, 40}, red},      {Probe::Colour, {0, 13, 3, 40}, 0xFF00A000},
               {Probe::Colour, {137, 3, 80, 60}, blue},     {Probe::Colour, {134, 3, 3, 60}, 0xFF00A000},
               {Probe::Shade, {10, 57, 110, 4}, 0},         {Probe::Colour, {0, 0, 134, 10}, white},
               {Probe::Text, {48, 64, 30, 30}, 0xFF000000}, {Probe::Colour, {0, 64, 40, 30}, white},
               {Probe::Colour, {90, 64, 36, 30}, white}};
    // Bands of 15: cells 120 x 55 (at the bottom, 20 down) and 80 x 75; the rounded corners stay
    // clear; the text sits right.
    QTest::newRow("transparent, rounded, stems right")
        << with([&](LayoutOptions& o) {
               o.caption = Caption::Stem;
               o.captionSize = 10;
               o.captionColour = 0xFF0000FF;
               o.align = LayoutOptions::Align::End;
               o.cornerRadius = 12;
               o.transparent = true;
           })
        << QSize(200, 75)
        << QList<Probe>{{Probe::Colour, {0, 20, 2, 2}, 0},      {Probe::Colour, {118, 58, 2, 2}, 0},
                        {Probe::Colour, {12, 32, 96, 16}, red}, {Probe::Text, {60, 60, 60, 15}, 0xFF0000FF},
                        {Probe::Colour, {0, 60, 60, 15}, 0},    {Probe::Colour, {0, 0, 120, 20}, 0}};
}

void TestLayoutJoin::captionsAndFrames() {
    QFETCH(LayoutOptions, options);
    QFETCH(QSize, canvas);
    QFETCH(QList<Probe>, probes);
    JoinRig rig;
    rig.form->Layout = options;
    rig.add(QStringLiteral("alpha.png"), solid(120, 40, qRgb(200, 30, 30)));
    rig.add(QStringLiteral("b.png"), solid(80, 60, qRgb(30, 30, 200)));
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    const QImage result = rig.resultWithAlpha();
    QCOMPARE(result.size(), canvas);
    // A transparent result has clear black behind the pictures, which the Shade probe compares
    // against.
    const QRgb background = options.transparent ? 0 : options.background;
    for (const Probe& probe : probes) {
        const QString where = QStringLiteral("area %1,%2 %3x%4")
                                  .arg(probe.area.x())
                                  .arg(probe.area.y())
                                  .arg(probe.area.width())
                                  .arg(probe.area.height());
        bool found = false;
        // `QRect::bottom()` and `right()` are the last pixel rows and columns inside the
        // rectangle, so the loops use `<=`.
        for (int y = probe.area.top(); y <= probe.area.bottom(); ++y)
            for (int x = probe.area.left(); x <= probe.area.right(); ++x) {
                const QRgb p = result.pixel(x, y);
                // A Manhattan RGB distance that ignores alpha. Only Text probes use it.
                const int distance = std::abs(qRed(p) - qRed(probe.colour)) +
                                     std::abs(qGreen(p) - qGreen(probe.colour)) +
                                     std::abs(qBlue(p) - qBlue(probe.colour));
                // Exact equality means any antialiasing, blending or rounding inside a Colour area
                // fails the test, so those areas are chosen clear of edges.
                if (probe.kind == Probe::Colour)
                    QVERIFY2(
                        p == probe.colour,
                        qPrintable(
                            where +
                            QStringLiteral(": %1 at %2,%3").arg(p, 8, 16, QLatin1Char('0')).arg(x).arg(y)));
                // The grey must lie below the background's but above 64, so a black shadow fails
                // as well as an unshaded one.
                if (probe.kind == Probe::Shade)
                    QVERIFY2(qGray(p) < qGray(background) && qGray(p) > 64, qPrintable(where));
                // One matching pixel anywhere in the area is enough. This tolerates antialiased
                // glyph edges and the unknown exact glyph placement.
                found = found || (probe.kind == Probe::Text && qAlpha(p) > 128 && distance < 150);
            }
        if (probe.kind == Probe::Text) QVERIFY2(found, qPrintable(where + QStringLiteral(": no text")));
    }
}

// A caption wider than its band goes onto a second line, both lines in a size that fits the band's
// height; only what still does not fit loses its middle. The preview draws captions by the same rule.
void TestLayoutJoin::longCaptionsWrapBeforeTheyAreShortened_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("whole"); // every character drawn
    // A short name keeps one line at the full caption size.
    QTest::newRow("fits") << "alpha.png" << 1 << true;
    QTest::newRow("two lines") << "holiday at the lake.png" << 2 << true;
    // The name has no spaces, yet it still splits onto two lines with every character kept.
    QTest::newRow("one long word") << "4-bad-picture-transparent.png" << 2 << true;
    // About 160 characters of repeated words plus the file name: too long even for two smaller
    // lines, so some of the middle must go.
    QTest::newRow("too long for two")
        << QString(QStringLiteral("a very long caption ").repeated(8)) + "end.png" << 2 << false;
}

void TestLayoutJoin::longCaptionsWrapBeforeTheyAreShortened() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    QFETCH(bool, whole);
    LayoutOptions options;
    options.caption = LayoutOptions::Caption::Name;
    options.captionSize = 20;
    // A band 120 wide and as high as the options' caption band, which is the height both lines
    // must fit into.
    const QRectF band(0, 0, 120, options.captionBand());
    const CellPainter::CaptionLines caption = CellPainter::captionLines(band, text, options);
    QCOMPARE(caption.lines.size(), lines);
    const QFontMetricsF metrics(caption.font);
    // The half-pixel slack absorbs fractional font metrics.
    QVERIFY(metrics.lineSpacing() * lines <= band.height() + 0.5);
    for (const QString& line : caption.lines)
        QVERIFY2(metrics.horizontalAdvance(line) <= band.width() + 0.5, qPrintable(line));
    // For a single line the font must keep the requested size. For more lines the value is
    // compared with itself, leaving the next check to require a smaller size.
    QCOMPARE(caption.font.pixelSize(), lines == 1 ? options.captionSize : caption.font.pixelSize());
    QVERIFY(lines == 1 || caption.font.pixelSize() < options.captionSize);
    const QString drawn = caption.lines.join(QString());
    if (whole) {
        // Spaces are removed from both sides before comparing, since a line break may drop or move
        // the space it breaks at.
        QCOMPARE(QString(drawn).remove(QLatin1Char(' ')), QString(text).remove(QLatin1Char(' ')));
    } else {
        QVERIFY(caption.lines.first().startsWith(QStringLiteral("a very long")));
        // U+2026 is the horizontal ellipsis. The last line must carry it and still end with the
        // file name, so the extension stays visible.
        QVERIFY2(caption.lines.last().contains(QChar(0x2026)) &&
                     caption.lines.last().endsWith(QStringLiteral("end.png")),
                 qPrintable(caption.lines.last()));
    }
}

// ---------------------------------------------------------------------------------------------
// Transparency

// Semi-transparent inputs on a transparent background: an RGBA result in which every picture keeps
// its own alpha, and everything between and around them has alpha 0.
void TestLayoutJoin::transparentResultKeepsEveryPicturesAlpha_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<LayoutOptions>("options");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<QRect>>("rects");
    const LayoutOptions transparent = with([](LayoutOptions& o) { o.transparent = true; });
    QTest::newRow("left to right") << false << transparent << QSize(190, 80)
                                   << QList<QRect>{{0, 0, 100, 50}, {100, 0, 60, 80}, {160, 0, 30, 20}};
    QTest::newRow("top to bottom") << true << transparent << QSize(100, 150)
                                   << QList<QRect>{{0, 0, 100, 50}, {0, 50, 60, 80}, {0, 130, 30, 20}};
    // The row is 100 + 6 + 60 + 6 + 30 plus two margins of 2, giving 206. Centring in the 80-high
    // row puts the first picture at 2 + 15 = 17 and the third at 2 + 30 = 32.
    QTest::newRow("centred with gap and margin, left to right") << false << with([](LayoutOptions& o) {
        o.transparent = true;
        o.align = Align::Center;
        o.gap = 6;
        o.margin = 2;
    }) << QSize(206, 84) << QList<QRect>{{2, 17, 100, 50}, {108, 2, 60, 80}, {174, 32, 30, 20}};
    // These are the same rectangles as the opaque columns-of-two case with end alignment; only the
    // background differs.
    QTest::newRow("columns of two, end, top to bottom") << true << with([](LayoutOptions& o) {
        o.transparent = true;
        o.wrapAfter = 2;
        o.align = Align::End;
    }) << QSize(130, 130) << QList<QRect>{{0, 0, 100, 50}, {40, 50, 60, 80}, {100, 0, 30, 20}};
}

void TestLayoutJoin::transparentResultKeepsEveryPicturesAlpha() {
    QFETCH(bool, vertical);
    QFETCH(LayoutOptions, options);
    QFETCH(QSize, canvas);
    QFETCH(QList<QRect>, rects);
    JoinRig rig;
    rig.form->Layout = options;
    QList<QImage> pictures;
    const QList<QSize> sizes{{100, 50}, {60, 80}, {30, 20}};
    for (int i = 0; i < 3; ++i) {
        pictures << PngFixture::pattern(sizes[i].width(), sizes[i].height(), uint32_t(20 + i), true)
                        .convertToFormat(QImage::Format_ARGB32);
        rig.add(QStringLiteral("a%1.png").arg(i), pictures.last(), true);
    }
    // The inputs really are semi-transparent: some pixels neither opaque nor clear.
    int partly = 0;
    // Counts pixels of the first picture whose alpha is strictly between 0 and 255. More than 100
    // such pixels ensures partial alpha is exercised, not just on/off.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 100; ++x)
            partly += qAlpha(pictures[0].pixel(x, y)) > 0 && qAlpha(pictures[0].pixel(x, y)) < 255;
    QVERIFY(partly > 100);
    rig.join(vertical);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(), QStringList{QStringLiteral("joined.png")});
    const QByteArray png = rig.bytes(QStringLiteral("joined.png"));
    // A PNG's colour type is at byte 25. That is the 8-byte signature, then 4 bytes of chunk
    // length, 4 of `IHDR`, 4 of width, 4 of height and 1 of bit depth. Value 6 means truecolour
    // with alpha.
    QCOMPARE(int(uchar(png[25])), 6); // IHDR colour type: RGBA
    QImage expected(canvas, QImage::Format_ARGB32);
    // The expected canvas starts fully clear, so gaps and margins must come out with alpha 0.
    expected.fill(0x00000000u);
    for (int i = 0; i < 3; ++i)
        for (int y = 0; y < pictures[i].height(); ++y)
            for (int x = 0; x < pictures[i].width(); ++x)
                expected.setPixel(rects[i].x() + x, rects[i].y() + y, pictures[i].pixel(x, y));
    // Colour where alpha is 0 carries nothing; compare the visible picture and alpha exactly.
    const QImage result = rig.resultWithAlpha();
    QCOMPARE(result.size(), canvas);
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const QRgb got = result.pixel(x, y);
            const QRgb want = expected.pixel(x, y);
            // Where the expected alpha is 0, any colour is accepted as long as the alpha is 0.
            // Elsewhere the colour and alpha must match exactly.
            const bool same = qAlpha(want) == 0 ? qAlpha(got) == 0 : got == want;
            QVERIFY2(same, qPrintable(QStringLiteral("(%1,%2) is %3, expected %4")
                                          .arg(x)
                                          .arg(y)
                                          .arg(got, 8, 16, QLatin1Char('0'))
                                          .arg(want, 8, 16, QLatin1Char('0'))));
        }
}

// On a coloured background a picture's own transparency is blended onto white first, as in the
// default join; only the areas no picture covers take the colour.
void TestLayoutJoin::colouredBackgroundFlattensTransparencyOnWhite() {
    JoinRig rig;
    // An opaque colour with a margin of 3: the 4 × 2 picture yields a 10 × 8 result.
    rig.form->Layout.background = 0xFF204060;
    rig.form->Layout.margin = 3;
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(255, 0, 0, 255));
    // A fully clear red pixel must come out pure white, not red and not the background colour.
    picture.setPixel(1, 0, qRgba(255, 0, 0, 0));
    picture.setPixel(2, 0, qRgba(0, 0, 255, 128));
    picture.setPixel(3, 0, qRgba(10, 20, 30, 51));
    picture.setPixel(0, 1, qRgba(0, 0, 0, 1));
    picture.setPixel(1, 1, qRgba(0, 255, 0, 254));
    picture.setPixel(2, 1, qRgba(90, 90, 90, 90));
    picture.setPixel(3, 1, qRgba(1, 2, 3, 200));
    rig.add(QStringLiteral("alpha.png"), picture, true);
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    const QImage result = rig.resultWithAlpha();
    QCOMPARE(result.size(), QSize(10, 8));
    // Alpha-weighted blending onto white, rounded to nearest by the +127. For (0, 0, 255, 128),
    // red becomes (0 + 255·127 + 127) / 255 = 127 and blue becomes (255·128 + 255·127 + 127) / 255
    // = 255.
    auto onWhite = [](int c, int a) { return (c * a + 255 * (255 - a) + 127) / 255; };
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 10; ++x) {
            // The picture occupies x 3–6 and y 3–4. Everything else is margin and must hold the
            // background colour exactly.
            const bool inside = x >= 3 && x < 7 && y >= 3 && y < 5;
            QRgb want = 0xFF204060;
            if (inside) {
                const QRgb c = picture.pixel(x - 3, y - 3);
                want = qRgb(onWhite(qRed(c), qAlpha(c)), onWhite(qGreen(c), qAlpha(c)),
                            onWhite(qBlue(c), qAlpha(c)));
            }
            QCOMPARE(result.pixel(x, y), want);
        }
}

void TestLayoutJoin::theNextDefaultJoinIsUntouched() {
    JoinRig rig;
    const QImage a = pattern(12, 7, 1);
    rig.add(QStringLiteral("a.png"), a);
    // A transparent layout with margin 4 makes the 12 × 7 picture a 20 × 15 result, confirming the
    // laid-out path ran first.
    rig.form->Layout.transparent = true;
    rig.form->Layout.margin = 4;
    rig.join(false);
    QCOMPARE(rig.resultWithAlpha().size(), QSize(20, 15));
    const QByteArray laidOut = rig.bytes(QStringLiteral("joined.png"));
    // Returns to default options on the same rig, so any setting left behind by the laid-out join
    // would show in the second result.
    rig.form->Layout = LayoutOptions();
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QVERIFY(rig.bytes(QStringLiteral("joined.png")) != laidOut);
    QCOMPARE(samePixels(rig.resultWithAlpha(), a.convertToFormat(QImage::Format_ARGB32)), QString());
    const int colourType = uchar(rig.bytes(QStringLiteral("joined.png"))[25]);
    // Colour type 2 is RGB and 3 is palette. Either means the file carries no alpha channel.
    QVERIFY2(colourType == 2 || colourType == 3, "no alpha channel, as by default"); // RGB or palette
    // The preview picture must also drop the laid-out join's alpha and background.
    QVERIFY(!rig.form->pictFinal->keepsAlpha());
    QCOMPARE(rig.form->pictFinal->background(), PictureBox::BackColor);
}

// ---------------------------------------------------------------------------------------------
// Parts and pages

// A result wider than 16383 pixels is cut into parts, each holding whole pictures side by side
// from x = 0: the picture that would pass the limit starts the next part, and a picture wider than
// the limit forms a part of its own.
void TestLayoutJoin::widthLimitCutsTheResultIntoParts_data() {
    using Parts = QList<QList<int>>; // the pictures in each part, by index
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<LayoutOptions>("layout");
    QTest::addColumn<QList<QSize>>("sizes");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Parts>("parts");
    const LayoutOptions plain;
    // 10000 + 6383 is exactly 16383, still within the limit, so the result stays one file under
    // the plain name.
    QTest::newRow("16383 wide: one result") << false << plain << QList<QSize>{{10000, 3}, {6383, 4}}
                                            << QStringList{QStringLiteral("joined.png")} << Parts{{0, 1}};
    // One pixel more, 16384, passes the limit, so the second picture starts its own part.
    QTest::newRow("16384 wide: two parts")
        << false << plain << QList<QSize>{{10000, 3}, {6384, 4}} << partNames(2) << Parts{{0}, {1}};
    // A lone picture wider than the limit is still written as a numbered part, not under the plain
    // name.
    QTest::newRow("wider than the limit, alone")
        << false << plain << QList<QSize>{{20000, 2}} << partNames(1) << Parts{{0}};
    // The 20000-wide picture fills part 1 alone. The two small pictures that follow share part 2.
    QTest::newRow("wider than the limit, first")
        << false << plain << QList<QSize>{{20000, 2}, {30, 3}, {40, 4}} << partNames(2) << Parts{{0}, {1, 2}};
    // The oversized picture in the middle separates the small ones, giving three parts.
    QTest::newRow("wider than the limit, in the middle")
        << false << plain << QList<QSize>{{30, 2}, {20000, 3}, {40, 4}} << partNames(3)
        << Parts{{0}, {1}, {2}};
    // Exactly 16384 already counts as wider than the limit and goes alone.
    QTest::newRow("wider than the limit, last")
        << false << plain << QList<QSize>{{30, 2}, {40, 3}, {16384, 4}} << partNames(2) << Parts{{0, 1}, {2}};
    QList<QSize> seven;
    for (int i = 0; i < 7; ++i)
        seven << QSize(6000, 3 + i % 3);
    // Two pictures of 6000 make 12000, which fits; a third would make 18000, which does not. So
    // seven pictures pair up, leaving one.
    QTest::newRow("seven of 6000: parts of two, two, two and one")
        << false << plain << seven << partNames(4) << Parts{{0, 1}, {2, 3}, {4, 5}, {6}};
    // 10000 + 10 + 6373 = 16383 fits exactly. Adding the next gap and the 5-wide picture would
    // reach 16398, so that picture starts part 2.
    QTest::newRow("laid out with a gap: 10000 + 10 + 6373 fits")
        << false << with([](LayoutOptions& o) { o.gap = 10; }) << QList<QSize>{{10000, 3}, {6373, 4}, {5, 2}}
        << partNames(2) << Parts{{0, 1}, {2}};
    // Columns rightward split between whole columns; a transparent background stays so in parts.
    QTest::newRow("columns of one, transparent, top to bottom") << true << with([](LayoutOptions& o) {
        o.wrapAfter = 1;
        o.transparent = true;
    }) << QList<QSize>{{10000, 3}, {6384, 2}} << partNames(2) << Parts{{0}, {1}};
}

void TestLayoutJoin::widthLimitCutsTheResultIntoParts() {
    QFETCH(bool, vertical);
    QFETCH(LayoutOptions, layout);
    QFETCH(QList<QSize>, sizes);
    QFETCH(QStringList, names);
    QFETCH(QList<QList<int>>, parts);
    JoinRig rig;
    rig.form->Layout = layout;
    QList<QImage> pictures;
    for (int i = 0; i < sizes.size(); ++i) {
        pictures << pattern(sizes[i].width(), sizes[i].height(), uint32_t(10 + i));
        rig.add(QStringLiteral("p%1.png").arg(i), pictures.last());
    }
    rig.join(vertical);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(), names);
    for (int k = 0; k < parts.size(); ++k) {
        QList<QImage> held;
        QList<QRect> rects;
        int x = 0;
        int height = 0;
        for (const int i : parts[k]) {
            // Each part restarts at x = 0, and a gap is added only between pictures within the
            // same part.
            x += rects.isEmpty() ? 0 : layout.gap;
            rects << QRect(QPoint(x, 0), pictures[i].size());
            held << pictures[i];
            x += pictures[i].width();
            // A part is as high as its tallest picture, with everything top-aligned as in the
            // default placement.
            height = qMax(height, pictures[i].height());
        }
        const QRgb background = layout.transparent ? 0u : layout.background;
        QCOMPARE(
            samePixels(rig.resultWithAlpha(names[k]), expectedPicture({x, height}, background, held, rects)),
            QString());
    }
}

void TestLayoutJoin::overflowsAreRefusedNotWrapped() {
    // 2147483000 + 647 reaches `INT_MAX` exactly and is allowed. One more must throw rather than
    // wrap to a negative size.
    QCOMPARE(JoinPaths::AddToRunningSize(2147483000, 647), 2147483647);
    QVERIFY_THROWS_EXCEPTION(PlatformError, JoinPaths::AddToRunningSize(2147483000, 648));
    // The part counter may step up to 32767 but not past it.
    QCOMPARE(JoinPaths::NextPartNumber(32766), 32767);
    try {
        JoinPaths::NextPartNumber(32767);
        QFAIL("the part counter passed 32767");
    } catch (const PlatformError& error) {
        // The error's number identifies an overflow specifically, not any other platform error.
        QCOMPARE(error.number(), int(PlatformError::Overflow));
    }
}

void TestLayoutJoin::outputPathNaming_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("bitmap");
    // The native separator is used so the expected paths match on every platform.
    const QString s = QDir::separator();
    // Only the extension is replaced by `.bmp`.
    QTest::newRow("extension") << "/t" + s + "a.png"
                               << "/t" + s + "a.bmp";
    // Only the last dot of the name starts the extension.
    QTest::newRow("two dots") << "/t" + s + "a.b.png"
                              << "/t" + s + "a.b.bmp";
    // A dot in the folder is not taken as the extension, so `.bmp` is appended to the bare name.
    QTest::newRow("no dot in the name, one in the folder") << "/t.d" + s + "name"
                                                           << "/t.d" + s + "name.bmp";
    // A trailing dot is treated as an empty extension, giving `x.bmp` rather than `x..bmp`.
    QTest::newRow("trailing dot") << "/t" + s + "x."
                                  << "/t" + s + "x.bmp";
}

void TestLayoutJoin::outputPathNaming() {
    QFETCH(QString, copy);
    QFETCH(QString, bitmap);
    QCOMPARE(JoinPaths::FullSizeBitmapPath(copy), bitmap);
    const QString s = QDir::separator();
    // The number is written as three digits with leading zeros, and larger numbers keep their last
    // three digits: 7 → `007`, 1234 → `234`. The bitmap path given as the third argument does not
    // appear in the result.
    QCOMPARE(JoinPaths::ReducedBitmapPath("/t", 7, bitmap), "/t" + s + "007.bmp");
    QCOMPARE(JoinPaths::ReducedBitmapPath("/t", 1234, bitmap), "/t" + s + "234.bmp");
    QString base;
    QString extension;
    // The split uses the last dot of the file name. The dot in `my.pictures` stays in the base.
    JoinPaths::SplitOutputPath("/my.pictures" + s + "joined.bmp", &base, &extension);
    QCOMPARE(base, "/my.pictures" + s + "joined");
    QCOMPARE(extension, QStringLiteral("bmp"));
    QCOMPARE(JoinPaths::PartBitmapPath(base, 12, extension), "/my.pictures" + s + "joined-12.bmp");
    // A path with no dot at all is refused with an exception instead of yielding an empty
    // extension.
    QVERIFY_THROWS_EXCEPTION(PlatformError, JoinPaths::SplitOutputPath("/nodot", &base, &extension));
}

void TestLayoutJoin::formatSideLimitCutsIntoPagesAndSaysSo_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<LayoutOptions>("layout");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("told");
    QTest::addColumn<bool>("rows"); // cut into pages of rows, else of columns
    const LayoutOptions gap = with([](LayoutOptions& o) { o.gap = 7; });
    // 30 + 7 + 45 + 7 + 30 = 119 lines with the gaps: a format taking 60 cuts them into three pages.
    QTest::newRow("down, laid out") << true << 0 << gap
                                    << QStringList{"joined-1.png", "joined-2.png", "joined-3.png"} << true
                                    << true;
    // Across in the default layout the result is 30 + 45 + 30 = 105 wide, beyond 60, so it is cut
    // into two pages of columns.
    QTest::newRow("across, default layout")
        << false << 0 << LayoutOptions() << QStringList{"joined-1.png", "joined-2.png"} << true << false;
    // A shorter page length of the user's own cuts without a notice.
    QTest::newRow("own page length") << true << 50 << LayoutOptions()
                                     << QStringList{"joined-1.png", "joined-2.png", "joined-3.png"} << false
                                     << true;
    // Left to right in rows of one: the result grows downward (45 x 105), and is cut by rows.
    QTest::newRow("across, wrapped into rows")
        << false << 0 << with([](LayoutOptions& o) { o.wrapAfter = 1; })
        << QStringList{"joined-1.png", "joined-2.png"} << true << true;
}

void TestLayoutJoin::formatSideLimitCutsIntoPagesAndSaysSo() {
    QFETCH(bool, vertical);
    QFETCH(int, pageLength);
    QFETCH(LayoutOptions, layout);
    QFETCH(QStringList, names);
    QFETCH(bool, told);
    QFETCH(bool, rows);
    JoinRig rig;
    // The rig limits the format to 60 pixels per side, so these small pictures are enough to force
    // pages.
    rig.formatSideLimit = 60;
    rig.form->Layout = layout;
    rig.form->Output.pageLength = pageLength;
    const QList<QImage> pictures{pattern(30, 30, 1), pattern(45, 45, 2), pattern(30, 30, 3)};
    for (int i = 0; i < pictures.size(); ++i)
        rig.add(QStringLiteral("%1.png").arg(i), pictures[i]);
    rig.join(vertical);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(), names);
    // A notice appears only when the format's limit, not the user's page length, did the cutting.
    QCOMPARE(rig.sandbox.dialogs.messages.size(), told ? 1 : 0);
    // Laid end to end, the pages are the unpaged result.
    rig.form->Output.pageLength = 0;
    rig.formatSideLimit = 0;
    JoinRig whole;
    whole.form->Layout = rig.form->Layout;
    // `Output` is copied after its page length has been cleared, so the reference join uses the
    // same settings without paging.
    whole.form->Output = rig.form->Output;
    for (int i = 0; i < pictures.size(); ++i)
        whole.add(QStringLiteral("%1.png").arg(i), pictures[i]);
    whole.join(vertical);
    const QImage expected = whole.resultWithAlpha();
    int at = 0;
    for (const QString& name : names) {
        const QImage page = rig.resultWithAlpha(name);
        const int length = rows ? page.height() : page.width();
        // No page may exceed the user's page length, or else the format's 60.
        QVERIFY(length <= (pageLength > 0 ? pageLength : 60));
        // Each page must equal the next slice of the unpaged result. `at` advances by each page's
        // length, so the pages neither overlap nor skip lines.
        QCOMPARE(samePixels(page, rows ? expected.copy(0, at, expected.width(), length)
                                       : expected.copy(at, 0, length, expected.height())),
                 QString());
        at += length;
    }
    // The pages together must cover the whole result along the cut direction.
    QCOMPARE(at, rows ? expected.height() : expected.width());
    QCOMPARE(rig.tempNames(), QStringList());
}

// A result wider than its format takes across its direction is not cut into a broken or cropped
// file: nothing is converted, the failure says why, and nothing is left in the output folder.
void TestLayoutJoin::tooWideForTheFormatIsRefused_data() {
    QTest::addColumn<int>("count");
    // One 70-wide picture going down is 70 pixels across, beyond the 60 the format allows. Cutting
    // into pages along the direction cannot help with that.
    QTest::newRow("short enough") << 1;
    // Two pictures stack to 80 down, enough to page, but the 70-pixel width across still cannot be
    // cut.
    QTest::newRow("long enough for pages") << 2;
}

void TestLayoutJoin::tooWideForTheFormatIsRefused() {
    QFETCH(int, count);
    JoinRig rig;
    rig.formatSideLimit = 60;
    for (int i = 0; i < count; ++i)
        rig.add(QStringLiteral("%1.png").arg(i), pattern(70, 40, i));
    // Joined top to bottom, so the 70-pixel width is the side across the direction.
    const JoinReport report = rig.join(true);
    // The refusal is a single failure for the whole join, not one per picture.
    QCOMPARE(report.failures.size(), size_t(1));
    QVERIFY2(report.failures[0].description.contains(QStringLiteral("70 px across")),
             qPrintable(report.failures[0].description));
    QCOMPARE(rig.outputNames(), QStringList());
}

// A transparent result written as JPEG, in two parts: its margin filled with the background colour,
// and one information box for the whole join.
void TestLayoutJoin::transparentJpegIsFilledAndToldOnce() {
    JoinRig rig;
    rig.form->Layout.transparent = true;
    rig.form->Layout.margin = 16; // whole blocks of JPEG's 8 x 8 of the background
    rig.form->Output.format = OutputFormat::Jpeg;
    // Two 9000-wide pictures plus margins pass 16383, so each lands in its own part. Each part is
    // 9000 + 2·16 = 9032 by 6 + 2·16 = 38.
    rig.add(QStringLiteral("a.png"), solid(9000, 6, qRgb(200, 30, 30)));
    rig.add(QStringLiteral("b.png"), solid(9000, 6, qRgb(30, 30, 200)));
    // Told of once the result is in place, by the name it has there.
    QStringList inPlace;
    // Records the output names at the moment the notice is shown. This proves the parts already
    // carry their final names by then.
    rig.sandbox.dialogs.onMessage = [&](const RecordingDialogs::Message&) { inPlace = rig.outputNames(); };
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(), (QStringList{"joined-1.jpg", "joined-2.jpg"}));
    QCOMPARE(inPlace, rig.outputNames());
    QCOMPARE(rig.sandbox.dialogs.messages.size(), 1);
    QCOMPARE(rig.sandbox.dialogs.messages[0].icon, Dialogs::Icon::Information);
    QVERIFY2(
        rig.sandbox.dialogs.messages[0].text.contains(QStringLiteral(" of joined-1.jpg was filled with the "
                                                                     "background colour #F0F0F0")),
        qPrintable(rig.sandbox.dialogs.messages[0].text));
    const QList<QRgb> colours{qRgb(200, 30, 30), qRgb(30, 30, 200)};
    for (int part = 1; part <= 2; ++part) {
        const QImage result = rig.result(QStringLiteral("joined-%1.jpg").arg(part));
        QCOMPARE(result.size(), QSize(9032, 38));
        // (0, 0) lies in the margin and must hold the fill colour. (4500, 19) is the middle of the
        // picture, at 16 + 6 / 2 = 19 down.
        for (const auto& [at, want] : {std::pair{QPoint(0, 0), qRgb(0xF0, 0xF0, 0xF0)},
                                       std::pair{QPoint(4500, 19), colours[part - 1]}}) {
            const QRgb got = result.pixel(at);
            // A tolerance of 4 on red and blue allows for JPEG's lossy compression.
            QVERIFY2(qAbs(qRed(got) - qRed(want)) <= 4 && qAbs(qBlue(got) - qBlue(want)) <= 4,
                     qPrintable(QString::number(got, 16)));
        }
    }
}

QTEST_MAIN(TestLayoutJoin)
#include "tst_layoutjoin.moc"
