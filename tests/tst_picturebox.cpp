// The off-screen drawing surfaces and the picture files they load and save.
#include "join/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/PlatformError.h"
#include "support/PngFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {
const QRgb grey = PictureBox::BackColor;

QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Every pixel of `rect` in `image` has `colour`; otherwise the first one that differs is named.
QString regionIs(const QImage& image, const QRect& rect, QRgb colour) {
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(image.pixel(x, y) & 0xFFFFFF, 6, 16);
    return QString();
}
} // namespace

class TestPictureBox : public QObject {
    Q_OBJECT
private slots:
    void startsAtDesignSizeInBackground();
    void resizeKeepsContentAndFillsNewAreaWithBackground();
    void shrinkingThenGrowingShowsBackgroundNotOldContent();
    void clearKeepsSizeAndGivesStorageBack();
    void drawingIsClippedToTheSurface();
    void drawingWithKeepDrawingOffLeavesNothing();
    void stretchedDrawingFillsItsRectangle();
    void growingPictureByPictureKeepsStorageNearTheResult();
    void tallCanvasHoldsOnlyTheBandsDrawnInto();
    void savedBitmapIsA24BitBottomUpFileOfTheContent();
    void loadPictureSizesTheSurfaceAndFailureLeavesNoPicture();
    void loadsLongStripsPastQtsLimits();
    void loadsOtherPicturesThroughQt();
    void refusesBrokenBitmaps_data();
    void refusesBrokenBitmaps();
    void saveIntoMissingFolderFailsAndWritesNothing();
    void saveReplacesAnEarlierFileAndLeavesNothingElse();
    void failedSaveLeavesNoTemporaryFile();
};

void TestPictureBox::startsAtDesignSizeInBackground() {
    PictureBox box(QStringLiteral("pictFinal"), QRect(16, 644, 33, 33));
    QCOMPARE(box.ScaleWidth(), 33);
    QCOMPARE(box.ScaleHeight(), 33);
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 33, 33), grey), QString());
    QCOMPARE(box.storageBytes(), 0);
    QCOMPARE(QColor(grey), QColor(0xF0, 0xF0, 0xF0));
}

void TestPictureBox::resizeKeepsContentAndFillsNewAreaWithBackground() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 10, 10));
    box.setAutoRedraw(true);
    box.PaintPicture(solid(10, 10, qRgb(200, 10, 20)), 0, 0);
    box.resize(25, 70);
    const QImage image = box.image();
    QCOMPARE(image.size(), QSize(25, 70));
    QCOMPARE(regionIs(image, QRect(0, 0, 10, 10), qRgb(200, 10, 20)), QString());
    QCOMPARE(regionIs(image, QRect(10, 0, 15, 70), grey), QString());
    QCOMPARE(regionIs(image, QRect(0, 10, 10, 60), grey), QString());
}

void TestPictureBox::shrinkingThenGrowingShowsBackgroundNotOldContent() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 100, 100));
    box.setAutoRedraw(true);
    box.PaintPicture(solid(100, 100, qRgb(1, 2, 3)), 0, 0);
    box.resize(40, 30);
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 40, 30), qRgb(1, 2, 3)), QString());
    box.resize(100, 100);
    const QImage image = box.image();
    QCOMPARE(regionIs(image, QRect(0, 0, 40, 30), qRgb(1, 2, 3)), QString());
    QCOMPARE(regionIs(image, QRect(40, 0, 60, 100), grey), QString());
    QCOMPARE(regionIs(image, QRect(0, 30, 40, 70), grey), QString());
    QVERIFY_THROWS_EXCEPTION(PlatformError, box.resize(-1, 5));
}

void TestPictureBox::clearKeepsSizeAndGivesStorageBack() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 300, 200));
    box.setAutoRedraw(true);
    box.PaintPicture(solid(300, 200, qRgb(9, 9, 9)), 0, 0);
    QVERIFY(box.storageBytes() >= 300 * 200 * 3);
    box.Cls();
    QCOMPARE(box.ScaleWidth(), 300);
    QCOMPARE(box.ScaleHeight(), 200);
    QCOMPARE(box.storageBytes(), 0);
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 300, 200), grey), QString());
}

void TestPictureBox::drawingIsClippedToTheSurface() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 20, 20));
    box.setAutoRedraw(true);
    QImage picture = solid(10, 10, qRgb(0, 0, 255));
    picture.setPixel(0, 0, qRgb(255, 0, 0));
    picture.setPixel(9, 9, qRgb(0, 255, 0));
    box.PaintPicture(picture, -9, -9); // only its bottom-right pixel lands, at (0,0)
    box.PaintPicture(picture, 15, 15); // its top-left 5 x 5 lands
    box.PaintPicture(picture, 40, 0);  // entirely outside
    const QImage image = box.image();
    QCOMPARE(image.pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
    QCOMPARE(image.pixel(15, 15) & 0xFFFFFF, 0xFF0000u);
    QCOMPARE(regionIs(image, QRect(16, 15, 4, 1), qRgb(0, 0, 255)), QString());
    QCOMPARE(regionIs(image, QRect(1, 0, 14, 15), grey), QString());
}

void TestPictureBox::drawingWithKeepDrawingOffLeavesNothing() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 8, 8));
    box.PaintPicture(solid(8, 8, qRgb(50, 60, 70)), 0, 0);
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 8, 8), grey), QString());
    box.setAutoRedraw(true);
    box.PaintPicture(solid(8, 8, qRgb(50, 60, 70)), 0, 0);
    QCOMPARE(regionIs(box.image(), QRect(0, 0, 8, 8), qRgb(50, 60, 70)), QString());
    QVERIFY_THROWS_EXCEPTION(PlatformError, box.PaintPicture(QImage(), 0, 0));
}

void TestPictureBox::stretchedDrawingFillsItsRectangle() {
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 12, 12));
    box.setAutoRedraw(true);
    QImage picture(40, 20, QImage::Format_RGB32);
    picture.fill(qRgb(10, 200, 30));
    box.PaintPicture(picture, 0, 0, 5, 3);
    const QImage image = box.image();
    QCOMPARE(regionIs(image, QRect(0, 0, 5, 3), qRgb(10, 200, 30)), QString());
    QCOMPARE(regionIs(image, QRect(5, 0, 7, 12), grey), QString());
    QCOMPARE(regionIs(image, QRect(0, 3, 5, 9), grey), QString());
}

void TestPictureBox::growingPictureByPictureKeepsStorageNearTheResult() {
    // Left to right, one 7-pixel column at a time: the storage stays within the growth margin of the
    // result instead of being re-laid for every picture at its exact size.
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 0, 0));
    box.setAutoRedraw(true);
    const int pictures = 2000;
    int width = 0;
    for (int i = 0; i < pictures; ++i) {
        width += 7;
        box.resize(width, 30);
        box.PaintPicture(solid(7, 30, qRgb(i % 256, (i / 256) % 256, 77)), width - 7, 0);
    }
    const qint64 result = qint64(width) * PictureBox::BandRows * 3;
    QVERIFY2(box.storageBytes() <= result * 3 / 2 + 3 * PictureBox::BandRows * 3,
             qPrintable(QString::number(box.storageBytes())));
    const QImage image = box.image();
    for (int i = 0; i < pictures; i += 97)
        QCOMPARE(regionIs(image, QRect(i * 7, 0, 7, 30), qRgb(i % 256, (i / 256) % 256, 77)), QString());
}

void TestPictureBox::tallCanvasHoldsOnlyTheBandsDrawnInto() {
    // Top to bottom with a narrow picture under a wide one: bands hold only what was drawn there.
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 0, 0));
    box.setAutoRedraw(true);
    box.resize(1000, 64);
    box.PaintPicture(solid(1000, 64, qRgb(1, 1, 1)), 0, 0);
    box.resize(1000, 64 + 6400);
    box.PaintPicture(solid(10, 6400, qRgb(2, 2, 2)), 0, 64);
    QCOMPARE(box.storageBytes(), qint64(1000) * 64 * 3 + qint64(10) * 6400 * 3);
    const QImage image = box.image();
    QCOMPARE(regionIs(image, QRect(10, 64, 990, 6400), grey), QString());
    QCOMPARE(regionIs(image, QRect(0, 64, 10, 6400), qRgb(2, 2, 2)), QString());
}

void TestPictureBox::savedBitmapIsA24BitBottomUpFileOfTheContent() {
    QTemporaryDir dir;
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 5, 3));
    box.setAutoRedraw(true); // 15-byte rows: one byte of padding each
    QImage picture = PngFixture::pattern(5, 3, 11).convertToFormat(QImage::Format_RGB32);
    box.PaintPicture(picture, 0, 0);
    const QString path = dir.filePath(QStringLiteral("s.bmp"));
    box.SavePicture(path);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(bytes.size(), 54 + 16 * 3);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    const auto u = [&](int at) { return quint8(bytes.at(at)); };
    QCOMPARE(u(28), quint8(24));                                         // bits per pixel
    QVERIFY(qint32(u(22) | u(23) << 8 | u(24) << 16 | u(25) << 24) > 0); // bottom-up
    // The first row in the file is the bottom row, blue first.
    const QRgb bottomLeft = picture.pixel(0, 2);
    QCOMPARE(u(54), quint8(qBlue(bottomLeft)));
    QCOMPARE(u(55), quint8(qGreen(bottomLeft)));
    QCOMPARE(u(56), quint8(qRed(bottomLeft)));

    // Qt reads what we wrote the same as we do.
    const QImage ours = Pictures::load(path);
    const QImage qts = QImage(path).convertToFormat(QImage::Format_RGB888);
    QCOMPARE(ours.format(), QImage::Format_RGB888);
    QCOMPARE(ours, qts);
    QCOMPARE(ours, picture.convertToFormat(QImage::Format_RGB888));
}

void TestPictureBox::loadPictureSizesTheSurfaceAndFailureLeavesNoPicture() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.bmp"));
    Pictures::saveBmp(path, solid(31, 17, qRgb(7, 8, 9)));
    PictureBox creator(QStringLiteral("Creator"), QRect(0, 0, 41, 43));
    creator.LoadPicture(path);
    QCOMPARE(creator.ScaleWidth(), 31);
    QCOMPARE(creator.ScaleHeight(), 17);
    QCOMPARE(creator.Picture().pixel(30, 16) & 0xFFFFFF, 0x070809u);

    QVERIFY_THROWS_EXCEPTION(PlatformError, creator.LoadPicture(dir.filePath(QStringLiteral("none.bmp"))));
    QVERIFY(creator.Picture().isNull());
}

void TestPictureBox::loadsLongStripsPastQtsLimits() {
    // 16383 x 2000 is past Qt's default allocation limit at 4 bytes a pixel.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("strip.bmp"));
    const int w = 16383;
    const int h = 2000;
    std::vector<uchar> row(size_t(w) * 3);
    Pictures::saveBmp(path, w, h, [&](int y) {
        for (int x = 0; x < w; ++x) {
            row[size_t(3 * x)] = uchar(x);
            row[size_t(3 * x + 1)] = uchar(y);
            row[size_t(3 * x + 2)] = uchar(x >> 8);
        }
        return row.data();
    });
    const QImage image = Pictures::load(path);
    QCOMPARE(image.size(), QSize(w, h));
    for (const QPoint p : {QPoint(0, 0), QPoint(w - 1, 0), QPoint(1234, 1999), QPoint(w - 1, h - 1)})
        QCOMPARE(image.pixel(p) & 0xFFFFFF, QRgb(uchar(p.x()) << 16 | uchar(p.y()) << 8 | uchar(p.x() >> 8)));
}

void TestPictureBox::loadsOtherPicturesThroughQt() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    const QImage picture = PngFixture::pattern(23, 9, 5);
    QVERIFY(PngFixture::writeRgbPng(path, picture));
    const QImage loaded = Pictures::load(path);
    QCOMPARE(loaded.size(), QSize(23, 9));
    QCOMPARE(loaded.pixel(22, 8) & 0xFFFFFF, picture.pixel(22, 8) & 0xFFFFFF);
}

void TestPictureBox::refusesBrokenBitmaps_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("number");
    QByteArray good;
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("g.bmp"));
        Pictures::saveBmp(path, solid(4, 4, qRgb(1, 2, 3)));
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) good = file.readAll();
    }
    QTest::newRow("truncated rows") << good.left(good.size() - 20) << int(PlatformError::InvalidPicture);
    QByteArray zeroWidth = good;
    zeroWidth[18] = 0;
    QTest::newRow("zero width") << zeroWidth << int(PlatformError::InvalidPicture);
    QTest::newRow("not a picture") << QByteArray("hello, world") << int(PlatformError::InvalidPicture);
    QTest::newRow("empty file") << QByteArray() << int(PlatformError::InvalidPicture);
}

void TestPictureBox::refusesBrokenBitmaps() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, number);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("b.bmp"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    try {
        Pictures::load(path);
        QFAIL("a broken picture loaded");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), number);
    }
    try {
        Pictures::load(dir.filePath(QStringLiteral("missing.bmp")));
        QFAIL("a missing picture loaded");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), int(PlatformError::FileNotFound));
    }
}

void TestPictureBox::saveIntoMissingFolderFailsAndWritesNothing() {
    QTemporaryDir dir;
    PictureBox box(QStringLiteral("box"), QRect(0, 0, 4, 4));
    box.setAutoRedraw(true);
    const QString path = dir.filePath(QStringLiteral("no/such/x.bmp"));
    try {
        box.SavePicture(path);
        QFAIL("saved into a missing folder");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), int(PlatformError::PathNotFound));
    }
    QVERIFY(!QFile::exists(path));
}

// The bitmap is written under a temporary name and renamed: an earlier file of that name is
// replaced whole, and no temporary file stays behind.
void TestPictureBox::saveReplacesAnEarlierFileAndLeavesNothingElse() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("joined.bmp"));
    Pictures::saveBmp(path, solid(300, 200, qRgb(1, 2, 3))); // a bigger file first
    const QImage picture = PngFixture::pattern(7, 5, 3).convertToFormat(QImage::Format_RGB888);
    Pictures::saveBmp(path, picture);
    QCOMPARE(QFileInfo(path).size(), qint64(54 + 24 * 5));
    QCOMPARE(Pictures::load(path), picture);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("joined.bmp")});
    // A newly made file gets the usual permissions, not the owner-only ones of a temporary file.
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::ReadOwner);
    QVERIFY(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

// A save that cannot be put in place fails, and neither a partial bitmap nor its temporary file
// is left: here the name belongs to a folder that holds a file.
void TestPictureBox::failedSaveLeavesNoTemporaryFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("joined.bmp"));
    QVERIFY(QDir().mkpath(path));
    QFile inside(path + QStringLiteral("/keep.txt"));
    QVERIFY(inside.open(QIODevice::WriteOnly));
    inside.close();
    try {
        Pictures::saveBmp(path, solid(40, 30, qRgb(1, 1, 1)));
        QFAIL("a bitmap replaced a folder");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), int(PlatformError::PathFileAccessError));
    }
    QVERIFY(QFileInfo(path).isDir());
    QVERIFY(QFileInfo::exists(inside.fileName()));
    QCOMPARE(
        QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
        QStringList{QStringLiteral("joined.bmp")});
}

QTEST_MAIN(TestPictureBox)
#include "tst_picturebox.moc"
