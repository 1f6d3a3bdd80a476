// The off-screen drawing surfaces, in memory and on disk, with and without alpha, and the picture
// files they load and save.
#include "bmp/BmpHeader.h"
#include "bmp/BmpPixels.h"
#include "join/PictureBox.h"
#include "join/ResultPages.h"
#include "platform/BitmapFile.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"
#include "support/FileSizeCap.h"
#include "support/PictureChecks.h"
#include "support/PngFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <utility>

#include <sys/stat.h>

using namespace PictureChecks;

namespace {
// Background colour of every surface. The drawing test further down also pins its value, so a
// change to the constant is noticed.
const QRgb grey = PictureBox::BackColor;

// A loaded bitmap in the byte order the test pictures are made in.
QImage loadRgb(const QString& path) {
    return Pictures::load(path).convertToFormat(QImage::Format_RGB888);
}

// Files of every kind in `folder`, hidden ones included.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

using Script = std::function<void(PictureBox&)>;
using Areas = QList<std::pair<QRect, QRgb>>; // each area of one colour

// Sequences of what the join does to a surface, applied alike in memory and on disk.
const std::vector<std::pair<const char*, Script>>& scripts() {
    // Built once and returned by reference. The data function and the test both index this same
    // list, so a row's number keeps meaning the same script.
    static const std::vector<std::pair<const char*, Script>> all = {
        {"top to bottom, narrow under wide",
         [](PictureBox& box) {
             box.resize(1000, 64);
             box.PaintPicture(PngFixture::pattern(1000, 64, 1), 0, 0);
             box.resize(1000, 64 + 640);
             box.PaintPicture(PngFixture::pattern(10, 640, 2), 0, 64);
         }},
        {"top to bottom, wider pictures later",
         [](PictureBox& box) {
             box.resize(50, 30);
             box.PaintPicture(PngFixture::pattern(50, 30, 3), 0, 0);
             box.resize(81, 70);
             box.PaintPicture(PngFixture::pattern(81, 40, 4).convertToFormat(QImage::Format_RGB888), 0, 30);
             box.resize(203, 100);
             box.PaintPicture(PngFixture::pattern(203, 30, 5), 0, 70);
         }},
        {"left to right, column by column",
         [](PictureBox& box) {
             int width = 0;
             for (int i = 0; i < 300; ++i) {
                 width += 7;
                 box.resize(width, 40);
                 // Every third column is the full 40 rows high and the others are 29, so rows 29
                 // to 39 mix painted and background pixels.
                 box.PaintPicture(solid(7, i % 3 == 0 ? 40 : 29, qRgb(i % 256, 255 - i % 256, 77)), width - 7,
                                  0);
             }
         }},
        {"shrunk, grown and painted over",
         [](PictureBox& box) {
             box.resize(100, 100);
             box.PaintPicture(PngFixture::pattern(100, 100, 6), 0, 0);
             box.resize(40, 30);
             box.resize(100, 100);
             box.PaintPicture(PngFixture::pattern(30, 50, 7), 60, 60);
             box.PaintPicture(PngFixture::pattern(10, 10, 8), 45, 5);
         }},
        {"clipped and stretched",
         [](PictureBox& box) {
             box.resize(20, 20);
             // Painting at negative offsets and across the far edge exercises clipping on both
             // sides. The 40 x 20 picture is stretched into a 5 x 3 rectangle.
             box.PaintPicture(PngFixture::pattern(10, 10, 9), -9, -9);
             box.PaintPicture(PngFixture::pattern(10, 10, 10), 15, 15);
             box.PaintPicture(PngFixture::pattern(40, 20, 11), 2, 4, 5, 3);
         }},
        {"cleared and grown again",
         [](PictureBox& box) {
             box.resize(64, 64);
             box.PaintPicture(PngFixture::pattern(64, 64, 12), 0, 0);
             // Cls and then shrinking and regrowing must leave the old content gone, whichever
             // storage holds the surface.
             box.Cls();
             box.resize(33, 33);
             box.resize(70, 20);
             box.PaintPicture(PngFixture::pattern(20, 20, 13), 50, 0);
         }},
    };
    return all;
}

} // namespace

// Registers the script type with Qt's meta-type system so it can be a column of QTest data rows.
Q_DECLARE_METATYPE(Script)

class TestPictureBox : public QObject {
    Q_OBJECT
    void addGrowingRows();

private slots:
    // Drawing in memory.
    void drawingShowsWhatWasDrawn_data();
    void drawingShowsWhatWasDrawn();
    void refusesWhatCannotBeDrawn();
    void canvasKeepsTransparencyOnlyWhileAsked();
    // Bitmap files: headers, saving, loading.
    void bitmapHeadersSayWhatFollows_data();
    void bitmapHeadersSayWhatFollows();
    void resultPagesReadOnlyWholeBitmaps_data();
    void resultPagesReadOnlyWholeBitmaps();
    void savedBitmapIsA24BitBottomUpFileOfTheContent();
    void saveReplacesAnEarlierFileAndLeavesNothingElse();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void loadPictureSizesTheSurfaceAndFailureLeavesNoPicture();
    void loadsLongStripsPastQtsLimits();
    void loadsOtherPicturesThroughQt();
    void refusesBrokenBitmaps_data();
    void refusesBrokenBitmaps();
    void swappingRedAndBlue_data();
    void swappingRedAndBlue();
    // A surface held on disk.
    void diskHeldSurfaceShowsWhatMemoryShows_data();
    void diskHeldSurfaceShowsWhatMemoryShows();
    void diskHeldSurfaceHasNoNameUntilSavedAndSavesInPlace();
    void diskHeldSurfaceSavesIntoAnotherFolder();
    void failedCopyIntoAnotherFileSystemLeavesNothing_data();
    void failedCopyIntoAnotherFileSystemLeavesNothing();
    void diskHeldSurfaceGrowsTallWithoutMemory();
    void fullDiskRefusesTheGrowthAndKeepsTheSurface();
    void canvasGoesToTheTemporaryFolderThenToMemory_data();
    void canvasGoesToTheTemporaryFolderThenToMemory();
};

// ---------------------------------------------------------------------------------------------
// Drawing in memory

// What the join does to a surface in memory, and what it shows and stores afterwards. Each drawing
// starts on a surface of `start` that keeps what is drawn.
void TestPictureBox::drawingShowsWhatWasDrawn_data() {
    // Each row gives the starting size, the drawing script, the size expected afterwards, areas
    // each of one colour, and bounds on the bytes the surface keeps.
    QTest::addColumn<QSize>("start");
    QTest::addColumn<Script>("draw");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Areas>("areas");
    QTest::addColumn<qint64>("minStorage");
    QTest::addColumn<qint64>("maxStorage");
    // An upper bound that never fails, for rows that only need a lower bound or none.
    const qint64 any = std::numeric_limits<qint64>::max();
    const QRgb red = qRgb(200, 10, 20);
    QTest::newRow("new: its form size in background")
        << QSize(33, 33) << Script([](PictureBox&) {}) << QSize(33, 33) << Areas{{{0, 0, 33, 33}, grey}}
        << qint64(0) << qint64(0);
    QTest::newRow("grown: content kept, the new area background")
        << QSize(10, 10) << Script([=](PictureBox& box) {
               box.PaintPicture(solid(10, 10, red), 0, 0);
               box.resize(25, 70);
           })
        << QSize(25, 70) << Areas{{{0, 0, 10, 10}, red}, {{10, 0, 15, 70}, grey}, {{0, 10, 10, 60}, grey}}
        << qint64(0) << any;
    const Script shrink = [](PictureBox& box) {
        box.PaintPicture(solid(100, 100, qRgb(1, 2, 3)), 0, 0);
        box.resize(40, 30);
    };
    QTest::newRow("shrunk: content kept") << QSize(100, 100) << shrink << QSize(40, 30)
                                          << Areas{{{0, 0, 40, 30}, qRgb(1, 2, 3)}} << qint64(0) << any;
    QTest::newRow("shrunk then grown: background, not the old content")
        << QSize(100, 100) << Script([=](PictureBox& box) {
               shrink(box);
               box.resize(100, 100);
           })
        << QSize(100, 100)
        << Areas{{{0, 0, 40, 30}, qRgb(1, 2, 3)}, {{40, 0, 60, 100}, grey}, {{0, 30, 40, 70}, grey}}
        << qint64(0) << any;
    const Script paint = [](PictureBox& box) { box.PaintPicture(solid(300, 200, qRgb(9, 9, 9)), 0, 0); };
    // A painted 300 x 200 surface keeps at least 3 bytes a pixel, 180,000 bytes.
    QTest::newRow("painted: stored") << QSize(300, 200) << paint << QSize(300, 200)
                                     << Areas{{{0, 0, 300, 200}, qRgb(9, 9, 9)}} << qint64(300 * 200 * 3)
                                     << any;
    QTest::newRow("cleared: size kept, storage given back")
        << QSize(300, 200) << Script([=](PictureBox& box) {
               paint(box);
               box.Cls();
           })
        << QSize(300, 200) << Areas{{{0, 0, 300, 200}, grey}} << qint64(0) << qint64(0);
    QTest::newRow("clipped to the surface") << QSize(20, 20) << Script([](PictureBox& box) {
        QImage picture = solid(10, 10, qRgb(0, 0, 255));
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(9, 9, qRgb(0, 255, 0));
        box.PaintPicture(picture, -9, -9); // only its bottom-right pixel lands, at (0,0)
        box.PaintPicture(picture, 15, 15); // its top-left 5 x 5 lands
        box.PaintPicture(picture, 40, 0);  // entirely outside
    }) << QSize(20, 20)
                                            << Areas{{{0, 0, 1, 1}, qRgb(0, 255, 0)},
                                                     {{15, 15, 1, 1}, qRgb(255, 0, 0)},
                                                     {{16, 15, 4, 1}, qRgb(0, 0, 255)},
                                                     {{1, 0, 14, 15}, grey}}
                                            << qint64(0) << any;
    const Script paintWhileOff = [](PictureBox& box) {
        box.setAutoRedraw(false);
        box.PaintPicture(solid(8, 8, qRgb(50, 60, 70)), 0, 0);
    };
    QTest::newRow("drawn while keep drawing is off: nothing")
        << QSize(8, 8) << paintWhileOff << QSize(8, 8) << Areas{{{0, 0, 8, 8}, grey}} << qint64(0) << any;
    QTest::newRow("drawn again with keep drawing on") << QSize(8, 8) << Script([=](PictureBox& box) {
        paintWhileOff(box);
        box.setAutoRedraw(true);
        box.PaintPicture(solid(8, 8, qRgb(50, 60, 70)), 0, 0);
    }) << QSize(8, 8) << Areas{{{0, 0, 8, 8}, qRgb(50, 60, 70)}}
                                                      << qint64(0) << any;
    // The 40 x 20 source is scaled into a 5 x 3 rectangle at the origin, and the rest stays
    // background.
    QTest::newRow("stretched into its rectangle")
        << QSize(12, 12)
        << Script([](PictureBox& box) { box.PaintPicture(solid(40, 20, qRgb(10, 200, 30)), 0, 0, 5, 3); })
        << QSize(12, 12)
        << Areas{{{0, 0, 5, 3}, qRgb(10, 200, 30)}, {{5, 0, 7, 12}, grey}, {{0, 3, 5, 9}, grey}} << qint64(0)
        << any;
    addGrowingRows();
}

// Canvases grown picture by picture: storage held near what the result needs.
void TestPictureBox::addGrowingRows() {
    // Top to bottom with a narrow picture under a wide one: bands hold only what was drawn there.
    const qint64 bands = qint64(1000) * 64 * 3 + qint64(10) * 6400 * 3;
    QTest::newRow("tall: only the bands drawn into are stored") << QSize(0, 0) << Script([](PictureBox& box) {
        box.resize(1000, 64);
        box.PaintPicture(solid(1000, 64, qRgb(1, 1, 1)), 0, 0);
        box.resize(1000, 64 + 6400);
        box.PaintPicture(solid(10, 6400, qRgb(2, 2, 2)), 0, 64);
    }) << QSize(1000, 6464) << Areas{{{10, 64, 990, 6400}, grey}, {{0, 64, 10, 6400}, qRgb(2, 2, 2)}}
                                                                << bands << bands;
    // Left to right, one 7-pixel column at a time: the storage stays within the growth margin of the
    // result instead of being re-laid for every picture at its exact size.
    const auto colour = [](int i) { return qRgb(i % 256, (i / 256) % 256, 77); };
    Areas columns;
    // Every 97th column is sampled, 21 columns from 0 to 1940, each 7 pixels wide at x = 7 * i.
    for (int i = 0; i < 2000; i += 97)
        columns.append({QRect(i * 7, 0, 7, 30), colour(i)});
    // One band of rows across the final 14,000-pixel width at 3 bytes a pixel is what the result
    // needs.
    const qint64 result = qint64(2000) * 7 * PictureBox::BandRows * 3;
    QTest::newRow("wide, picture by picture: storage near the result")
        << QSize(0, 0) << Script([=](PictureBox& box) {
               for (int i = 0; i < 2000; ++i) {
                   box.resize(7 * (i + 1), 30);
                   box.PaintPicture(solid(7, 30, colour(i)), 7 * i, 0);
               }
           })
        << QSize(7 * 2000, 30) << columns << qint64(0) << result * 3 / 2 + 3 * PictureBox::BandRows * 3;
}

void TestPictureBox::drawingShowsWhatWasDrawn() {
    QFETCH(QSize, start);
    QFETCH(Script, draw);
    QFETCH(QSize, size);
    QFETCH(Areas, areas);
    QFETCH(qint64, minStorage);
    QFETCH(qint64, maxStorage);
    // The surface's size is taken from the rectangle's size; its position plays no part in what is
    // checked.
    PictureBox box(QStringLiteral("box"), QRect(QPoint(16, 644), start));
    // Keep-drawing is switched on first, because drawing while it is off is not kept, as the rows
    // above show.
    box.setAutoRedraw(true);
    draw(box);
    QCOMPARE(QSize(box.ScaleWidth(), box.ScaleHeight()), size);
    const QImage image = box.image();
    QCOMPARE(image.size(), size);
    for (const auto& [rect, colour] : areas)
        QCOMPARE(regionIs(image, rect, colour), QString());
    // The actual byte count is printed when it falls outside the row's bounds, to show by how
    // much.
    QVERIFY2(box.storageBytes() >= minStorage && box.storageBytes() <= maxStorage,
             qPrintable(QString::number(box.storageBytes())));
    QCOMPARE(QColor(grey), QColor(0xF0, 0xF0, 0xF0));
}

void TestPictureBox::refusesWhatCannotBeDrawn() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 8, 8));
    box.setAutoRedraw(true);
    // Both refusals throw, and neither may change what the surface holds.
    QVERIFY_THROWS_EXCEPTION(PlatformError, box.resize(-1, 5));
    QVERIFY_THROWS_EXCEPTION(PlatformError, box.PaintPicture(QImage(), 0, 0));
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 8, 8), grey), QString());
}

// The canvas itself: a background of its own, 4 bytes a pixel with alpha kept, a 32-bit bitmap
// that reads back with the same alpha; and back to the default 24-bit grey.
void TestPictureBox::canvasKeepsTransparencyOnlyWhileAsked() {
    QTemporaryDir dir;
    PictureBox canvas(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    QVERIFY(!canvas.keepsAlpha());
    // The background and alpha choice take effect at the next Cls, not at once.
    canvas.setBackground(0x00000000u, true);
    QVERIFY(!canvas.keepsAlpha()); // from the next clearing on
    canvas.setAutoRedraw(true);
    canvas.Cls();
    QVERIFY(canvas.keepsAlpha());
    canvas.resize(70, 140); // more than two bands of rows
    const QImage picture = PngFixture::pattern(20, 100, 9, true).convertToFormat(QImage::Format_ARGB32);
    canvas.PaintPicture(picture, 45, 30);
    QImage expected(70, 140, QImage::Format_ARGB32);
    expected.fill(0x00000000u);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 20; ++x)
            if (x + 45 < 70) expected.setPixel(x + 45, y + 30, picture.pixel(x, y));
    // With alpha kept, the surface shows 4 bytes a pixel.
    QCOMPARE(canvas.image().format(), QImage::Format_RGBA8888);
    QCOMPARE(samePixels(canvas.image().convertToFormat(QImage::Format_ARGB32), expected), QString());
    const QString bitmap = dir.filePath(QStringLiteral("canvas.bmp"));
    canvas.SavePicture(bitmap);
    // 14-byte file header, 124-byte info header, then 70 x 140 pixels of 4 bytes each, with no row
    // padding because each row is a multiple of 4: 39,338 bytes.
    QCOMPARE(QFileInfo(bitmap).size(), qint64(14 + 124 + 70 * 140 * 4));
    const QImage back = Pictures::load(bitmap).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 70; ++x) {
            const QRgb want = expected.pixel(x, y);
            // A fully transparent pixel is checked only for its alpha, since its colour bytes
            // carry no meaning. Every other pixel must come back exactly.
            QVERIFY(qAlpha(want) == 0 ? qAlpha(back.pixel(x, y)) == 0 : back.pixel(x, y) == want);
        }

    // Switching back to the default background without alpha returns to 24-bit storage after the
    // next Cls.
    canvas.setBackground(PictureBox::BackColor, false);
    canvas.Cls();
    QVERIFY(!canvas.keepsAlpha());
    QCOMPARE(canvas.image().format(), QImage::Format_RGB888);
    QCOMPARE(canvas.image().pixel(3, 3), PictureBox::BackColor);
    canvas.SavePicture(bitmap);
    // A 70-pixel row is 210 bytes, padded to 212, so 54 + 212 x 140 = 29,734 bytes.
    QCOMPARE(QFileInfo(bitmap).size(), qint64(54 + 212 * 140)); // 24-bit rows padded to 4 bytes
}

// ---------------------------------------------------------------------------------------------
// Bitmap files

// Every field a reader looks at, for the three kinds of bitmap the program writes, and sizes past
// what the header's 32-bit size fields hold.
void TestPictureBox::bitmapHeadersSayWhatFollows_data() {
    QTest::addColumn<int>("infoSize");
    QTest::addColumn<int>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<int>("bits");
    QTest::addColumn<qint64>("dataSize");
    QTest::addColumn<quint32>("fileSizeField");
    QTest::addColumn<quint32>("dataSizeField");
    // 3 pixels x 3 bytes is 9, padded to 12, times 2 rows gives 24 bytes of data, and 54 + 24 = 78
    // for the file.
    QTest::newRow("24-bit, bottom up") << 40 << 3 << qint64(2) << 24 << qint64(24) << 78u << 24u;
    // A negative height marks top-down rows. Data size is 900 x 200 = 180,000, and the file is 54
    // bytes more.
    QTest::newRow("24-bit, top down")
        << 40 << 300 << qint64(-200) << 24 << qint64(180000) << 180054u << 180000u;
    // 32-bit rows need no padding: 5 x 4 x 7 = 140 bytes, and 14 + 124 + 140 = 278.
    QTest::newRow("32-bit with alpha") << 124 << 5 << qint64(7) << 32 << qint64(140) << 278u << 140u;
    // The data size is chosen so that adding the 54 header bytes lands exactly on the largest
    // 32-bit value.
    QTest::newRow("last size that fits") << 40 << 1 << qint64(1) << 24 << qint64(0xFFFFFFFFLL - 54)
                                         << 0xFFFFFFFFu << quint32(0xFFFFFFFFLL - 54);
    // 65536 x 65536 x 3 is about 12.9 GB, which the 32-bit fields cannot hold. Both size fields
    // are then written as 0, and readers work the size out from width, height and bits.
    QTest::newRow("past 4 GB: worked out from the dimensions")
        << 40 << 65536 << qint64(-65536) << 24 << qint64(65536) * 65536 * 3 << 0u << 0u;
}

void TestPictureBox::bitmapHeadersSayWhatFollows() {
    QFETCH(int, infoSize);
    QFETCH(int, width);
    QFETCH(qint64, height);
    QFETCH(int, bits);
    QFETCH(qint64, dataSize);
    QFETCH(quint32, fileSizeField);
    QFETCH(quint32, dataSizeField);
    // A buffer sized for both headers, zeroed so the check below can tell which bytes fill left
    // untouched.
    std::vector<uchar> h(size_t(BmpHeader::FileHeaderSize + infoSize), 0);
    BmpHeader::fill(h.data(), infoSize, width, height, bits, dataSize, BmpHeader::PixelsPerMetre96Dpi);
    const auto u32 = [&](int at) {
        // Fields are read little-endian. The top byte is widened before shifting, so a set high
        // bit is not sign-extended.
        return quint32(h[at] | h[at + 1] << 8 | h[at + 2] << 16 | quint32(h[at + 3]) << 24);
    };
    const auto u16 = [&](int at) { return int(h[at] | h[at + 1] << 8); };
    QCOMPARE(h[0], uchar('B'));
    QCOMPARE(h[1], uchar('M'));
    QCOMPARE(u32(2), fileSizeField);
    QCOMPARE(u32(10), quint32(14 + infoSize)); // the pixels follow the headers at once
    QCOMPARE(u32(14), quint32(infoSize));
    QCOMPARE(qint32(u32(18)), width);
    // The height is compared as a signed 32-bit value, so the negative height of top-down rows
    // survives the round trip.
    QCOMPARE(qint32(u32(22)), qint32(height));
    QCOMPARE(u16(26), 1);
    QCOMPARE(u16(28), bits);
    QCOMPARE(u32(30), 0u); // no compression
    QCOMPARE(u32(34), dataSizeField);
    QCOMPARE(u32(38), 3780u); // 96 dots per inch
    QCOMPARE(u32(42), 3780u);
    // Bytes from 46 on (colour counts and the larger header's extra fields) must stay zero.
    for (size_t i = 46; i < h.size(); ++i)
        QVERIFY2(h[i] == 0, "a field past the resolution was written");
    // What the readers take from it is what was written.
    BmpHeader::Fields fields;
    // BmpHeader::read must accept what fill wrote and give back the same offsets, dimensions,
    // depth and compression.
    QVERIFY(BmpHeader::read(h.data(), h.size(), &fields));
    QCOMPARE(fields.dataOffset, quint32(14 + infoSize));
    QCOMPARE(fields.infoSize, quint32(infoSize));
    QCOMPARE(qint64(fields.width), qint64(width));
    QCOMPARE(qint64(fields.height), qint64(qint32(height)));
    QCOMPARE(int(fields.bitsPerPixel), bits);
    QCOMPARE(fields.compression, BmpHeader::Uncompressed);
}

// A result bitmap is read back for its pages only when it is one the program wrote whole; anything
// else is refused with the bitmap named and the reason, never read as pixels.
void TestPictureBox::resultPagesReadOnlyWholeBitmaps_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reason");
    std::vector<uchar> h(54, 0);
    // A 2 x 2 24-bit header: each row of 6 bytes is padded to 8, so the pixels take 16 bytes.
    BmpHeader::fill(h.data(), 40, 2, 2, 24, 16, BmpHeader::PixelsPerMetre96Dpi);
    const QByteArray header(reinterpret_cast<const char*>(h.data()), 54);
    // No file at all is written for the missing row; an empty byte array means "do not create".
    QTest::newRow("missing") << QByteArray() << int(PlatformError::FileNotFound) << QString();
    QTest::newRow("too short") << QByteArray("BM") << int(PlatformError::InvalidPicture) << "not a bitmap";
    QByteArray eightBit = header + QByteArray(16, 0);
    // Byte 28 holds bits per pixel, so this turns an otherwise whole bitmap into an 8-bit one the
    // program never writes.
    eightBit[28] = 8;
    QTest::newRow("8-bit") << eightBit << int(PlatformError::InvalidPicture) << "not a bitmap it wrote";
    // One byte short of the 16 the header declares is enough to be refused as truncated.
    QTest::newRow("pixels cut short")
        << header + QByteArray(15, 0) << int(PlatformError::InvalidPicture) << "truncated";
    QTest::newRow("whole") << header + QByteArray(16, 0) << 0 << QString();
}

void TestPictureBox::resultPagesReadOnlyWholeBitmaps() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("result.bmp"));
    // An empty byte array leaves the path nonexistent, which the missing row relies on.
    if (!bytes.isEmpty()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    try {
        // A whole bitmap is accepted: no error is expected, two pages are reported for this
        // header, and a page is written as a bitmap larger than a bare header.
        ResultPages pages(path, true, 1);
        QCOMPARE(number, 0);
        QCOMPARE(pages.length(), 2);
        pages.write(0, dir.filePath(QStringLiteral("page.bmp")));
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("page.bmp"))).size() > 54);
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), number);
        // The description names the path, followed by ": " and the reason when the row gives one.
        // For a missing file only the path is required.
        QVERIFY2(error.description().contains(path +
                                              (reason.isEmpty() ? QString() : QStringLiteral(": ") + reason)),
                 qPrintable(error.description()));
    }
}

void TestPictureBox::savedBitmapIsA24BitBottomUpFileOfTheContent() {
    QTemporaryDir dir;
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 5, 3));
    // 5 pixels x 3 bytes is 15 bytes a row, so one padding byte brings each row to 16.
    box.setAutoRedraw(true); // 15-byte rows: one byte of padding each
    QImage picture = PngFixture::pattern(5, 3, 11).convertToFormat(QImage::Format_RGB32);
    box.PaintPicture(picture, 0, 0);
    const QString path = dir.filePath(QStringLiteral("s.bmp"));
    box.SavePicture(path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Three rows of 16 bytes follow the 54 header bytes.
    QCOMPARE(bytes.size(), 54 + 16 * 3);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    const auto u = [&](int at) { return quint8(bytes.at(at)); };
    QCOMPARE(u(28), quint8(24));                                         // bits per pixel
    // A positive height in the header means the rows are stored bottom-up.
    QVERIFY(qint32(u(22) | u(23) << 8 | u(24) << 16 | u(25) << 24) > 0); // bottom-up
    // The first row in the file is the bottom row, blue first.
    const QRgb bottomLeft = picture.pixel(0, 2);
    QCOMPARE(u(54), quint8(qBlue(bottomLeft)));
    QCOMPARE(u(55), quint8(qGreen(bottomLeft)));
    QCOMPARE(u(56), quint8(qRed(bottomLeft)));

    // Qt reads what we wrote the same as we do.
    const QImage ours = loadRgb(path);
    const QImage qts = QImage(path).convertToFormat(QImage::Format_RGB888);
    // The loader returns 24-bit bitmaps in blue-green-red order, so callers convert before
    // comparing with RGB pictures.
    QCOMPARE(Pictures::load(path).format(), QImage::Format_BGR888);
    QCOMPARE(ours, qts);
    QCOMPARE(ours, picture.convertToFormat(QImage::Format_RGB888));
}

// The bitmap is written under a temporary name and renamed: an earlier file of that name is
// replaced whole, and no temporary file stays behind.
void TestPictureBox::saveReplacesAnEarlierFileAndLeavesNothingElse() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("joined.bmp"));
    // Writing a larger bitmap first shows that the second save replaces the file whole rather than
    // overwriting its start.
    Pictures::saveBmp(path, solid(300, 200, qRgb(1, 2, 3))); // a bigger file first
    const QImage picture = PngFixture::pattern(7, 5, 3).convertToFormat(QImage::Format_RGB888);
    Pictures::saveBmp(path, picture);
    // 7 pixels x 3 bytes is 21, padded to 24, times 5 rows plus the 54 header bytes.
    QCOMPARE(QFileInfo(path).size(), qint64(54 + 24 * 5));
    QCOMPARE(loadRgb(path), picture);
    // Only the named bitmap remains, with no temporary file from the write-and-rename.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("joined.bmp")});
    // A newly made file gets the usual permissions, not the owner-only ones of a temporary file.
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadOwner);
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

// A save that cannot be put in place fails, and neither a partial bitmap nor its temporary file
// is left: into a missing folder, or over a folder of the name that holds a file.
void TestPictureBox::failedSaveWritesNothing_data() {
    // Each row gives the target name, the expected error number and the folder's entries
    // afterwards.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("number");
    QTest::addColumn<QStringList>("after"); // the folder's entries afterwards
    QTest::newRow("into a missing folder")
        << "no/such/x.bmp" << int(PlatformError::PathNotFound) << QStringList();
    // A folder of the target's name, holding a file, cannot be replaced by the rename. Both the
    // folder and its file must survive.
    QTest::newRow("over a folder") << "joined.bmp" << int(PlatformError::PathFileAccessError)
                                   << QStringList{QStringLiteral("joined.bmp")};
}

void TestPictureBox::failedSaveWritesNothing() {
    QFETCH(QString, name);
    QFETCH(int, number);
    QFETCH(QStringList, after);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    const QString inside = dir.filePath(QStringLiteral("joined.bmp/keep.txt"));
    // Only the "over a folder" row has expected entries, so only it creates the folder and its
    // file.
    if (!after.isEmpty()) {
        QVERIFY(QDir().mkpath(path));
        QFile file(inside);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 40, 30));
    box.setAutoRedraw(true);
    try {
        box.SavePicture(path);
        QFAIL("a bitmap was saved");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), number);
    }
    // No partial bitmap and no temporary file are left in either case.
    QCOMPARE(entries(dir.path()), after);
    QCOMPARE(QFileInfo::exists(inside), !after.isEmpty());
}

void TestPictureBox::loadPictureSizesTheSurfaceAndFailureLeavesNoPicture() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    Pictures::saveBmp(path, solid(31, 17, qRgb(7, 8, 9)));
    PictureBox creator(QStringLiteral("Creator"), QRect(0, 0, 41, 43));
    creator.LoadPicture(path);
    // Loading gives the surface the picture's size, replacing the 41 x 43 it was made with.
    QCOMPARE(creator.ScaleWidth(), 31);
    QCOMPARE(creator.ScaleHeight(), 17);
    QCOMPARE(creator.Picture().pixel(30, 16) & 0xFFFFFF, 0x070809u);

    QVERIFY_THROWS_EXCEPTION(PlatformError, creator.LoadPicture(dir.filePath(QStringLiteral("none.bmp"))));
    // After a failed load the surface holds no picture rather than the earlier one.
    QVERIFY(creator.Picture().isNull());
}

void TestPictureBox::loadsLongStripsPastQtsLimits() {
    // 16383 x 2000 is past Qt's default allocation limit at 4 bytes a pixel.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strip.bmp"));
    const int w = 16383;
    const int h = 2000;
    // One row buffer is reused for every row; the callback fills it for row y and returns it.
    std::vector<uchar> row(size_t(w) * 3);
    Pictures::saveBmp(path, w, h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            // Bytes are given red, green, blue: red is x's low byte, green is y's low byte, blue
            // is x's high byte. The check below reads them back in that order.
            row[size_t(3 * x)] = uchar(x);
            row[size_t(3 * x + 1)] = uchar(y);
            row[size_t(3 * x + 2)] = uchar(x >> 8);
        }
        return row.data();
    });
    const QImage image = Pictures::load(path);
    QCOMPARE(image.size(), QSize(w, h));
    // The two top corners, one interior pixel and the bottom-right corner cover both ends of both
    // axes.
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(1234, 1999), QPoint(w - 1, h - 1)})
        QCOMPARE(image.pixel(p) & 0xFFFFFF, QRgb(uchar(p.x()) << 16 | uchar(p.y()) << 8 | uchar(p.x() >> 8)));
}

void TestPictureBox::loadsOtherPicturesThroughQt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    const QImage picture = PngFixture::pattern(23, 9, 5);
    // The PNG path goes through Qt's reader rather than the bitmap code.
    QVERIFY(PngFixture::writeRgbPng(path, picture));
    const QImage loaded = Pictures::load(path);
    QCOMPARE(loaded.size(), QSize(23, 9));
    QCOMPARE(loaded.pixel(22, 8) & 0xFFFFFF, picture.pixel(22, 8) & 0xFFFFFF);
}

void TestPictureBox::refusesBrokenBitmaps_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("written"); // else there is no such file
    QTest::addColumn<int>("number");
    QByteArray good;
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.bmp"));
        Pictures::saveBmp(path, solid(4, 4, qRgb(1, 2, 3)));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) good = file.readAll();
    }
    // Cutting 20 bytes off the end leaves rows missing, which must be refused rather than padded.
    QTest::newRow("truncated rows") << good.left(good.size() - 20) << true
                                    << int(PlatformError::InvalidPicture);
    QByteArray zeroWidth = good;
    // Byte 18 is the low byte of the width; the 4-pixel width fits in it, so zeroing it gives a
    // zero width.
    zeroWidth[18] = 0;
    QTest::newRow("zero width") << zeroWidth << true << int(PlatformError::InvalidPicture);
    QTest::newRow("not a picture") << QByteArray("hello, world") << true
                                   << int(PlatformError::InvalidPicture);
    // An existing empty file is an invalid picture, not a missing file.
    QTest::newRow("empty file") << QByteArray() << true << int(PlatformError::InvalidPicture);
    QTest::newRow("missing file") << QByteArray() << false << int(PlatformError::FileNotFound);
}

void TestPictureBox::refusesBrokenBitmaps() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, written);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.bmp"));
    QFile file(path);
    if (written) {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
    }
    try {
        Pictures::load(path);
        QFAIL("a broken picture loaded");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), number);
    }
}

void TestPictureBox::swappingRedAndBlue_data() {
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("inPlace");
    // Whole groups of four, every remainder, and one pixel alone.
    for (const int pixels : {0, 1, 3, 4, 5, 7, 8, 13, 1000})
        for (const bool inPlace : {false, true})
            QTest::addRow("%d pixels%s", pixels, inPlace ? ", in place" : "") << pixels << inPlace;
}

void TestPictureBox::swappingRedAndBlue() {
    QFETCH(int, pixels);
    QFETCH(bool, inPlace);
    // One byte more than the pixels need acts as a guard, so a write past the last pixel is caught
    // below.
    std::vector<uchar> in(size_t(pixels) * 3 + 1);
    for (size_t i = 0; i < in.size(); ++i)
        in[i] = uchar(i * 37 + 11);
    // Out of place, the output starts filled with 0xEE so untouched bytes stand out. In place, the
    // output starts as a copy of the input.
    std::vector<uchar> out = inPlace ? in : std::vector<uchar>(in.size(), 0xEE);
    // In place, the same buffer is passed as both source and destination.
    BmpPixels::swapRedBlue(inPlace ? out.data() : in.data(), out.data(), pixels);
    for (int p = 0; p < pixels; ++p) {
        QCOMPARE(out[size_t(3 * p)], in[size_t(3 * p + 2)]);
        QCOMPARE(out[size_t(3 * p + 1)], in[size_t(3 * p + 1)]);
        QCOMPARE(out[size_t(3 * p + 2)], in[size_t(3 * p)]);
    }
    // The guard byte must keep its start value: the input's last byte in place, 0xEE otherwise.
    QCOMPARE(out.back(), inPlace ? in.back() : uchar(0xEE)); // nothing past the pixels
}

// ---------------------------------------------------------------------------------------------
// A surface held on disk

void TestPictureBox::diskHeldSurfaceShowsWhatMemoryShows_data() {
    QTest::addColumn<int>("script");
    // One row per script, named by the script and carrying its index into the shared list.
    for (size_t i = 0; i < scripts().size(); ++i)
        QTest::newRow(scripts()[i].first) << int(i);
}

void TestPictureBox::diskHeldSurfaceShowsWhatMemoryShows() {
    QFETCH(int, script);
    QTemporaryDir dir;
    PictureBox memory(QStringLiteral("memory"), QRect(0, 0, 33, 33));
    PictureBox disk(QStringLiteral("disk"), QRect(0, 0, 33, 33));
    // The disk surface is asked to keep its pixels in a file next to this path; the memory surface
    // is not.
    disk.keepBeside(dir.filePath(QStringLiteral("joined.bmp")));
    // The same Cls and script run on both surfaces, so any difference comes from where the pixels
    // are kept.
    for (PictureBox* box : {&memory, &disk}) {
        box->setAutoRedraw(true);
        box->Cls();
        scripts()[size_t(script)].second(*box);
    }
    QVERIFY(disk.keptOnDisk());
    QVERIFY(!memory.keptOnDisk());
    // Memory for the disk surface stays within the file's window, whatever the picture's size.
    QVERIFY(disk.storageBytes() <= BitmapFile::WindowBytes);
    // At least one 3-byte-a-pixel row of the final width is in the file.
    QVERIFY(disk.fileBytes() >= qint64(disk.ScaleWidth()) * 3);
    QCOMPARE(disk.ScaleWidth(), memory.ScaleWidth());
    QCOMPARE(disk.ScaleHeight(), memory.ScaleHeight());
    QCOMPARE(samePixels(disk.image(), memory.image()), QString());

    // Both saves read back as the same picture.
    const QString fromDisk = dir.filePath(QStringLiteral("joined.bmp"));
    const QString fromMemory = dir.filePath(QStringLiteral("memory.bmp"));
    disk.SavePicture(fromDisk);
    memory.SavePicture(fromMemory);
    // The disk save and the memory save must load as equal images.
    QCOMPARE(Pictures::load(fromDisk), Pictures::load(fromMemory));
    QCOMPARE(QImage(fromDisk).convertToFormat(QImage::Format_RGB888), memory.image());
    QCOMPARE(QFileInfo(fromDisk).size(),
             54 + (qint64(memory.ScaleWidth()) * 3 + 3) / 4 * 4 * memory.ScaleHeight());
}

// While it grows the file has no name, so nothing shows in the folder; a save names it there and
// writes only the header. What the surface shows afterwards no longer changes the saved file.
void TestPictureBox::diskHeldSurfaceHasNoNameUntilSavedAndSavesInPlace() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("joined.bmp"));
    PictureBox box(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    box.keepBeside(path);
    box.setAutoRedraw(true);
    box.Cls();
    box.resize(300, 200);
    const QImage first = PngFixture::pattern(300, 200, 21);
    box.PaintPicture(first, 0, 0);
    QVERIFY(box.keptOnDisk());
    // 300 x 200 x 3 = 180,000 bytes are held in the file.
    QVERIFY(box.fileBytes() >= 300 * 200 * 3);
    // The growing file has no name in the folder, so nothing shows there before a save.
    QCOMPARE(entries(dir.path()), QStringList());

    Pictures::saveBmp(path, solid(5, 5, qRgb(1, 1, 1))); // an earlier file of the name is replaced
    // The save gives the held file this name, replacing the earlier file, and writes only the
    // header.
    box.SavePicture(path);
    QCOMPARE(entries(dir.path()), QStringList{QStringLiteral("joined.bmp")});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(54);
    QCOMPARE(header.left(2), QByteArray("BM"));
    const auto u = [&](int at) { return quint8(header.at(at)); };
    // A save from the disk surface is top-down, with the height written negative, unlike bitmaps
    // saved from memory.
    QCOMPARE(qint32(u(22) | u(23) << 8 | u(24) << 16 | u(25) << 24), -200); // top-down
    // 300 pixels x 3 is 900 bytes a row with no padding, so the file is 54 + 180,000 bytes.
    QCOMPARE(qint32(u(2) | u(3) << 8 | u(4) << 16 | u(5) << 24), 54 + 900 * 200);
    file.close();
    QCOMPARE(loadRgb(path), first.convertToFormat(QImage::Format_RGB888));

    // Drawing on after the save leaves the saved file as it was.
    box.resize(300, 260);
    box.PaintPicture(solid(300, 260, qRgb(3, 4, 5)), 0, 0);
    // After the save the surface no longer writes into the named file, so later drawing leaves it
    // as it was.
    QCOMPARE(loadRgb(path), first.convertToFormat(QImage::Format_RGB888));
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 300, 260), qRgb(3, 4, 5)), QString());
    const QString second = dir.filePath(QStringLiteral("joined-2.bmp"));
    box.SavePicture(second);
    QCOMPARE(regionIs(Pictures::load(second), QRect(0, 0, 300, 260), qRgb(3, 4, 5)), QString());

    // Clearing gives the disk space back and leaves the saved files alone.
    box.Cls();
    // Cls releases the held file's space, and both saved files stay as they were.
    QCOMPARE(box.fileBytes(), 0);
    QCOMPARE(entries(dir.path()),
             (QStringList{QStringLiteral("joined-2.bmp"), QStringLiteral("joined.bmp")}));
    // The saved file keeps owner write permission; it is not left read-only.
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

// A save elsewhere (another folder, or another file system when there is one at hand) copies.
void TestPictureBox::diskHeldSurfaceSavesIntoAnotherFolder() {
    QTemporaryDir home;
    // /dev/shm is used when it is writable, so the copy path may cross file systems. Otherwise the
    // default temporary location gives another folder.
    QTemporaryDir elsewhere(
        QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/pbXXXXXX") : QString());
    QVERIFY(elsewhere.isValid());
    PictureBox box(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    box.keepBeside(home.filePath(QStringLiteral("joined.bmp")));
    box.setAutoRedraw(true);
    box.Cls();
    box.resize(77, 5);
    box.PaintPicture(PngFixture::pattern(70, 5, 31), 0, 0);
    const QString path = elsewhere.filePath(QStringLiteral("out.bmp"));
    // The earlier file is set to 0640, and the save must keep that mode while replacing the
    // content.
    Pictures::saveBmp(path, solid(5, 5, qRgb(1, 1, 1))); // replaced, keeping its permissions
    QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
    box.SavePicture(path);
    QCOMPARE(loadRgb(path), box.image());
    struct stat saved {};
    QVERIFY(::stat(QFile::encodeName(path).constData(), &saved) == 0);
    QCOMPARE(saved.st_mode & 07777, 0640u);
    // Copying elsewhere leaves nothing named in the surface's own folder.
    QCOMPARE(entries(home.path()), QStringList());
    QCOMPARE(entries(elsewhere.path()), QStringList{QStringLiteral("out.bmp")});
    try {
        // A later failed save reports the missing folder as PathNotFound.
        box.SavePicture(home.filePath(QStringLiteral("no/such/x.bmp")));
        QFAIL("saved into a missing folder");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), int(PlatformError::PathNotFound));
    }
}

void TestPictureBox::failedCopyIntoAnotherFileSystemLeavesNothing_data() {
    QTest::addColumn<bool>("canvasShortened");
    QTest::newRow("the canvas cannot be read to its end") << true;
    QTest::newRow("the copy cannot be written to its end") << false;
}

// A copy that fails half-way (past its first chunk) reports it and leaves neither a partial file
// nor an open descriptor.
void TestPictureBox::failedCopyIntoAnotherFileSystemLeavesNothing() {
    QFETCH(bool, canvasShortened);
    QTemporaryDir home;
    QTemporaryDir elsewhere(QStringLiteral("/dev/shm/pbXXXXXX"));
    struct stat homeInfo {
    }, elsewhereInfo{};
    // The test is skipped unless /dev/shm exists and lies on another device than the temporary
    // folder, since only then does publishing copy instead of rename.
    if (!elsewhere.isValid() || ::stat(QFile::encodeName(home.path()).constData(), &homeInfo) != 0 ||
        ::stat(QFile::encodeName(elsewhere.path()).constData(), &elsewhereInfo) != 0 ||
        homeInfo.st_dev == elsewhereInfo.st_dev)
        QSKIP("needs /dev/shm on a file system other than the temporary folder's");
    const int width = 1000, rows = 4000; // 12 MB, three chunks of the copy
    BitmapFile canvas(home.path(), {1, 2, 3});
    // 1000 pixels x 3 bytes x 4000 rows is 12,000,000 bytes of pixels.
    canvas.setGeometry(width, rows, width);
    const QString first = home.filePath(QStringLiteral("joined.bmp"));
    canvas.publish(first, width); // every row is in the file now, which `first` names too
    // 6 << 20 is 6,291,456 bytes, about half of the pixel data and past the first chunk of the
    // copy.
    const qint64 failAt = 6 << 20;
    std::unique_ptr<FileSizeCap> cap;
    // One row cuts the source file short so the copy's read fails. The other caps file size so the
    // copy's write fails at the same offset.
    if (canvasShortened)
        QVERIFY(QFile::resize(first, failAt));
    else
        cap = std::make_unique<FileSizeCap>(rlim_t(failAt));
    // Counts this process's open descriptors through /proc, so a descriptor left open by the
    // failed copy shows as one more.
    const auto descriptors = [] {
        return QDir(QStringLiteral("/proc/self/fd"))
            .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
            .size();
    };
    // Counted before the publish, so only descriptors the failed copy leaves open change the
    // count.
    const qsizetype before = descriptors();
    try {
        canvas.publish(elsewhere.filePath(QStringLiteral("out.bmp")), width);
        QFAIL("a copy past what it could read or write was published");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(),
                 int(canvasShortened ? PlatformError::PathFileAccessError : PlatformError::DiskFull));
    }
    // The size cap is lifted before the checks, so it does not affect them.
    cap.reset();
    // No partial out.bmp may remain in the target folder.
    QCOMPARE(entries(elsewhere.path()), QStringList());
    QCOMPARE(descriptors(), before);
}

// A very tall canvas costs disk, not memory (beyond the rows kept at hand); its last row lands at
// the end of the file.
void TestPictureBox::diskHeldSurfaceGrowsTallWithoutMemory() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("joined.bmp"));
    PictureBox box(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    box.keepBeside(path);
    box.setAutoRedraw(true);
    box.Cls();
    // A width of 3 pixels is 9 bytes, padded to 12 a row, so 8,000,000 rows take 96,000,000 bytes
    // of file.
    const int height = 8'000'000; // 96 MB of rows
    // The first row is painted at width 2; widening to 3 leaves that row's third pixel background.
    box.resize(2, 1);
    box.PaintPicture(solid(2, 1, qRgb(10, 20, 30)), 0, 0);
    box.resize(3, height);
    box.PaintPicture(solid(3, 1, qRgb(40, 50, 60)), 0, height - 1);
    // Memory stays within the window despite the 96 MB picture.
    QVERIFY2(box.storageBytes() <= BitmapFile::WindowBytes, qPrintable(QString::number(box.storageBytes())));
    QVERIFY(box.fileBytes() >= qint64(height) * 12);
    box.SavePicture(path);
    QFile file(path);
    QCOMPARE(file.size(), 54 + qint64(height) * 12);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.seek(54));
    // The first row holds the two pixels of the first paint, one background pixel and three
    // padding bytes.
    QCOMPARE(file.read(12), QByteArray("\x1e\x14\x0a\x1e\x14\x0a\xf0\xf0\xf0\0\0\0", 12));
    QVERIFY(file.seek(54 + 12 * 1'000'000));
    // A row far into the middle holds only background and padding, because nothing was painted
    // there.
    QCOMPARE(file.read(12), QByteArray("\xf0\xf0\xf0\xf0\xf0\xf0\xf0\xf0\xf0\0\0\0", 12));
    QVERIFY(file.seek(54 + qint64(height - 1) * 12));
    // The last row holds the three pixels of the second paint.
    QCOMPARE(file.read(12), QByteArray("\x3c\x32\x28\x3c\x32\x28\x3c\x32\x28\0\0\0", 12));
}

// Growth that the disk cannot hold fails there, as "Disk full", and the surface keeps its size and
// content, so a later save still writes what was placed. Once there is room again it grows.
void TestPictureBox::fullDiskRefusesTheGrowthAndKeepsTheSurface() {
    QTemporaryDir dir;
    PictureBox box(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    box.keepBeside(dir.filePath(QStringLiteral("joined.bmp")));
    box.setAutoRedraw(true);
    box.Cls();
    box.resize(100, 100);
    const QImage picture = PngFixture::pattern(100, 100, 41);
    box.PaintPicture(picture, 0, 0);
    {
        // A cap of 100,000 bytes: the 100 x 100 surface needs 30,000, while either larger size
        // needs 300,000.
        const FileSizeCap cap(100'000);
        // Growth is refused in both directions, taller and wider, under the cap.
        for (const QSize size : {QSize(100, 1000), QSize(1000, 100)}) {
            try {
                box.resize(size.width(), size.height());
                QFAIL("grew past a full disk");
            } catch (const PlatformError& error) {
                QCOMPARE(error.number(), int(PlatformError::DiskFull));
                QVERIFY(error.description().startsWith(QStringLiteral("Disk full")));
            }
            // Each refused growth leaves the size and the drawn content as they were.
            QCOMPARE(box.ScaleWidth(), 100);
            QCOMPARE(box.ScaleHeight(), 100);
            QCOMPARE(box.image(), picture.convertToFormat(QImage::Format_RGB888));
        }
        // A save is still possible under the cap, and it writes the content placed before the
        // refused growth.
        box.SavePicture(dir.filePath(QStringLiteral("joined.bmp")));
        QCOMPARE(loadRgb(dir.filePath(QStringLiteral("joined.bmp"))),
                 picture.convertToFormat(QImage::Format_RGB888));
    }
    // With the cap lifted the same growth succeeds and the new rows can be painted.
    box.resize(100, 1000);
    box.PaintPicture(solid(100, 900, qRgb(7, 7, 7)), 0, 100);
    QCOMPARE(regionIs(box.image(), QRect(0, 100, 100, 900), qRgb(7, 7, 7)), QString());
}

void TestPictureBox::canvasGoesToTheTemporaryFolderThenToMemory_data() {
    QTest::addColumn<bool>("tempTakesFiles");
    QTest::newRow("the temporary folder holds it") << true;
    QTest::newRow("memory holds it") << false;
}

// Where the folder of the saves takes no file (here it is missing), the temporary folder holds the
// canvas, and where that takes none either, memory does. The save reports the missing folder.
void TestPictureBox::canvasGoesToTheTemporaryFolderThenToMemory() {
    QFETCH(bool, tempTakesFiles);
    QTemporaryDir dir;
    QTemporaryDir temp;
    // The folder of this path does not exist, so the canvas cannot be held beside it.
    const QString path = dir.filePath(QStringLiteral("missing/joined.bmp"));
    const QByteArray savedTemp = qgetenv("TEMP");
    // TEMP points at a real temporary folder in one row and at a missing one in the other, so
    // memory has to hold the canvas there.
    qputenv("TEMP",
            QFile::encodeName(tempTakesFiles ? temp.path() : dir.filePath(QStringLiteral("no-temp"))));
    PictureBox box(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    box.keepBeside(path);
    box.setAutoRedraw(true);
    box.Cls();
    box.resize(40, 40);
    box.PaintPicture(solid(40, 40, qRgb(1, 2, 3)), 0, 0);
    // TEMP is restored before any check, because a failed check returns from the test and would
    // leave it changed for later tests.
    if (savedTemp.isNull())
        qunsetenv("TEMP");
    else
        qputenv("TEMP", savedTemp);
    QCOMPARE(box.keptOnDisk(), tempTakesFiles);
    // Only a canvas held in the temporary folder has file bytes for the 40 x 40 x 3 = 4,800 bytes
    // painted.
    QCOMPARE(box.fileBytes() >= 40 * 40 * 3, tempTakesFiles);
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 40, 40), qRgb(1, 2, 3)), QString());
    try {
        box.SavePicture(path);
        QFAIL("saved into a missing folder");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), int(PlatformError::PathNotFound));
    }
    // After the failed save neither folder shows any file, since the held canvas has no name.
    QCOMPARE(entries(dir.path()), QStringList());
    QCOMPARE(entries(temp.path()), QStringList());
    // A save into a folder that exists copies the canvas there.
    box.SavePicture(dir.filePath(QStringLiteral("joined.bmp")));
    // A save into an existing folder writes the canvas there, from either the temporary file or
    // memory.
    QCOMPARE(regionIs(Pictures::load(dir.filePath(QStringLiteral("joined.bmp"))), QRect(0, 0, 40, 40),
                      qRgb(1, 2, 3)),
             QString());
}

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
