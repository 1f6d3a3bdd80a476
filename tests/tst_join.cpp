// Whole joins through the staged converter: layouts, reduction, the width limit and parts, failures
// of single images, progress, and the Start Joining command around the engine.
#include "app/Form1.h"
#include "app/FormJoinControls.h"
#include "core/FileHelpers.h"
#include "imagelist/ImageListView.h"
#include "join/ConverterReport.h"
#include "join/ConverterStaging.h"
#include "join/JoinPaths.h"
#include "join/PictureBox.h"
#include "join/modJoinImages.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "support/FileSizeCap.h"
#include "support/JoinRig.h"
#include "support/PngFixture.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include <functional>
#include <memory>

namespace {

const QRgb grey = PictureBox::BackColor;
const QString engine = QStringLiteral("in Mosarel11/7/2013.modJoinImages.JoinImages at line ");

QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Pixels that no compression shrinks: its PNG is larger than its bitmap.
QImage noise(int w, int h, uint32_t seed) {
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
}

QImage pattern(int w, int h, uint32_t seed) {
    return PngFixture::pattern(w, h, seed).convertToFormat(QImage::Format_RGB32);
}

// Empty when every pixel of `rect` in `image` has `colour`, else where it first does not.
QString regionIs(const QImage& image, const QRect& rect, QRgb colour) {
    if (!image.rect().contains(rect)) return QStringLiteral("region outside the picture");
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return QStringLiteral("(%1,%2) is %3").arg(x).arg(y).arg(image.pixel(x, y) & 0xFFFFFF, 6, 16);
    return QString();
}

// Empty when `picture` appears pixel for pixel in `image` with its top-left corner at `at`.
QString holds(const QImage& image, QPoint at, const QImage& picture) {
    if (!image.rect().contains(QRect(at, picture.size())))
        return QStringLiteral("picture outside the result");
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((image.pixel(at.x() + x, at.y() + y) & 0xFFFFFF) != (picture.pixel(x, y) & 0xFFFFFF))
                return QStringLiteral("(%1,%2) differs").arg(at.x() + x).arg(at.y() + y);
    return QString();
}

// The window's controls, with every progress value and the moment it was set recorded.
class RecordingControls : public FormJoinControls {
public:
    explicit RecordingControls(Form1& form) : FormJoinControls(form) {}
    QList<double> progress;
    std::function<void(double)> onProgress;
    void setProgress(double percent) override {
        progress << percent;
        if (onProgress) onProgress(percent);
        FormJoinControls::setProgress(percent);
    }
};

} // namespace

class TestJoin : public QObject {
    Q_OBJECT
private slots:
    void twoImagesAreLaidOutWithBackgroundBands_data();
    void twoImagesAreLaidOutWithBackgroundBands();
    void reducedSidesRoundToEvenAndNeverVanish_data();
    void reducedSidesRoundToEvenAndNeverVanish();
    void reducedJoinsUseTheRoundedSizes_data();
    void reducedJoinsUseTheRoundedSizes();
    void widthLimitSplitsOnlyPast16383_data();
    void widthLimitSplitsOnlyPast16383();
    void aPictureWiderThanTheLimitFormsAPartOfItsOwn_data();
    void aPictureWiderThanTheLimitFormsAPartOfItsOwn();
    void threePartsHoldEveryImageOnce();
    void overflowsAreRefusedNotWrapped();
    void sameFileNameInTwoFoldersGivesEachItsOwnPicture();
    void workingCopiesAreExactAndReplaceEarlierOnes_data();
    void workingCopiesAreExactAndReplaceEarlierOnes();
    void copyFailuresNameTheirCause_data();
    void copyFailuresNameTheirCause();
    void workingFilesProbedAndRemoved_data();
    void workingFilesProbedAndRemoved();
    void specialFilesAreReportedNotWaitedFor();
    void missingFileIsReportedAndLeftOut_data();
    void missingFileIsReportedAndLeftOut();
    void brokenImageNeverBorrowsAnotherPicture_data();
    void brokenImageNeverBorrowsAnotherPicture();
    void thousandTinyImagesInReducedMode();
    void progressIsSetBeforeEachImageIsConverted();
    void batchesMoveTheBarOnceAndNameTheirFailures();
    void aJoinKeepsWhatItStartedWith();
    void convertingAheadChangesNothing();
    void earlierResultStaysUntilTheNewOneIsWhole_data();
    void earlierResultStaysUntilTheNewOneIsWhole();
    void missingOutputFolderIsMadeUnlessItCannotBe();
    void resultTheConverterCannotWriteIsReported();
    void bitmapRowsAreJoinedLikeAnyOther();
    void typedFolderWithoutSeparatorMeansThatFolder_data();
    void typedFolderWithoutSeparatorMeansThatFolder();
    void closingTheWindowEndsTheJoinQuietly_data();
    void closingTheWindowEndsTheJoinQuietly();
    void closingWhileTheResultIsEncodedLeavesNothing();
    void fullOutputFolderIsReportedAndLosesNothing();
    void temporaryFilesAfterAJoin();
    void outputPathNaming_data();
    void outputPathNaming();
    void emptyListAnswersNoFilesAdded();
    void startJoiningDisablesAndRestores();
    void closingBoxSaysWhetherAResultWasWritten();
    void closingBoxOpensTheResult_data();
    void closingBoxOpensTheResult();
    void neitherLayoutSelectedJoinsNothingButSaysDone();
};

void TestJoin::twoImagesAreLaidOutWithBackgroundBands_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QRect>("band");
    QTest::newRow("left to right") << false << QSize(160, 80) << QPoint(100, 0) << QRect(0, 50, 100, 30);
    QTest::newRow("top to bottom") << true << QSize(100, 130) << QPoint(0, 50) << QRect(60, 50, 40, 80);
}

void TestJoin::twoImagesAreLaidOutWithBackgroundBands() {
    QFETCH(bool, vertical);
    QFETCH(QSize, canvas);
    QFETCH(QPoint, second);
    QFETCH(QRect, band);
    JoinRig rig;
    const QImage a = pattern(100, 50, 1);
    const QImage b = pattern(60, 80, 2);
    rig.add(QStringLiteral("a.png"), a);
    rig.add(QStringLiteral("b.png"), b);
    rig.join(vertical);

    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(), QStringList{QStringLiteral("joined.png")});
    const QImage result = rig.result();
    QCOMPARE(result.size(), canvas);
    QCOMPARE(holds(result, QPoint(0, 0), a), QString());
    QCOMPARE(holds(result, second, b), QString());
    QCOMPARE(regionIs(result, band, grey), QString());
    QCOMPARE(rig.form->ProgressBar1->value(), 100);
}

void TestJoin::reducedSidesRoundToEvenAndNeverVanish_data() {
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("expected");
    QTest::newRow("25 at 10 %: the single factor lifts 2.5") << 25 << 10 << 3;
    QTest::newRow("15 at 70 %") << 15 << 70 << 10;
    QTest::newRow("10 at 25 %: tie to even") << 10 << 25 << 2;
    QTest::newRow("101 at 50 %: tie to even") << 101 << 50 << 50;
    QTest::newRow("33 at 50 %: tie to even") << 33 << 50 << 16;
    QTest::newRow("35 at 10 %: 3.5 to even") << 35 << 10 << 4;
    QTest::newRow("150 at 1 %") << 150 << 1 << 1;
    QTest::newRow("50 at 1 % keeps a pixel") << 50 << 1 << 1;
    QTest::newRow("1 at 1 % keeps a pixel") << 1 << 1 << 1;
    QTest::newRow("full size at 100 %") << 1920 << 100 << 1920;
    QTest::newRow("largest side at 100 %") << 2147483647 << 100 << 2147483647;
}

void TestJoin::reducedSidesRoundToEvenAndNeverVanish() {
    QFETCH(int, side);
    QFETCH(int, percent);
    QFETCH(int, expected);
    QCOMPARE(JoinPaths::ReducedSide(side, JoinPaths::ReductionFactor(percent)), expected);
}

void TestJoin::reducedJoinsUseTheRoundedSizes_data() {
    QTest::addColumn<int>("percent");
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("second");
    QTest::addColumn<QSize>("reducedFirst");
    QTest::addColumn<QSize>("reducedSecond");
    QTest::newRow("50 %") << 50 << QSize(101, 33) << QSize(40, 60) << QSize(50, 16) << QSize(20, 30);
    QTest::newRow("10 %") << 10 << QSize(25, 25) << QSize(35, 15) << QSize(3, 3) << QSize(4, 2);
    QTest::newRow("1 %") << 1 << QSize(150, 40) << QSize(30, 30) << QSize(1, 1) << QSize(1, 1);
}

void TestJoin::reducedJoinsUseTheRoundedSizes() {
    QFETCH(int, percent);
    QFETCH(QSize, first);
    QFETCH(QSize, second);
    QFETCH(QSize, reducedFirst);
    QFETCH(QSize, reducedSecond);
    for (const bool vertical : {false, true}) {
        JoinRig rig;
        rig.form->Option7->setChecked(true);
        rig.form->Slider2->setValue(percent);
        rig.add(QStringLiteral("a.png"), solid(first.width(), first.height(), qRgb(200, 30, 30)));
        rig.add(QStringLiteral("b.png"), solid(second.width(), second.height(), qRgb(30, 30, 200)));
        rig.join(vertical);
        QCOMPARE(rig.reports(), QStringList());
        const QImage result = rig.result();
        const QPoint at = vertical ? QPoint(0, reducedFirst.height()) : QPoint(reducedFirst.width(), 0);
        const QSize canvas = vertical ? QSize(qMax(reducedFirst.width(), reducedSecond.width()),
                                              reducedFirst.height() + reducedSecond.height())
                                      : QSize(reducedFirst.width() + reducedSecond.width(),
                                              qMax(reducedFirst.height(), reducedSecond.height()));
        QCOMPARE(result.size(), canvas);
        QCOMPARE(regionIs(result, QRect(QPoint(0, 0), reducedFirst), qRgb(200, 30, 30)), QString());
        QCOMPARE(regionIs(result, QRect(at, reducedSecond), qRgb(30, 30, 200)), QString());
        // Nothing of the join's own is left in the temporary folder.
        QCOMPARE(rig.tempNames(), QStringList());
    }
}

void TestJoin::widthLimitSplitsOnlyPast16383_data() {
    QTest::addColumn<int>("lastWidth");
    QTest::addColumn<QStringList>("files");
    QTest::newRow("16383: one strip") << 6383 << QStringList{QStringLiteral("joined.png")};
    QTest::newRow("16384: two parts")
        << 6384 << QStringList{QStringLiteral("joined-1.png"), QStringLiteral("joined-2.png")};
}

void TestJoin::widthLimitSplitsOnlyPast16383() {
    QFETCH(int, lastWidth);
    QFETCH(QStringList, files);
    JoinRig rig;
    const QImage a = pattern(10000, 3, 5);
    const QImage b = pattern(lastWidth, 4, 6);
    rig.add(QStringLiteral("a.png"), a);
    rig.add(QStringLiteral("b.png"), b);
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(), files);
    if (files.size() == 1) {
        const QImage result = rig.result();
        QCOMPARE(result.size(), QSize(16383, 4));
        QCOMPARE(holds(result, QPoint(0, 0), a), QString());
        QCOMPARE(holds(result, QPoint(10000, 0), b), QString());
        QCOMPARE(regionIs(result, QRect(0, 3, 10000, 1), grey), QString());
    } else {
        // The picture that reached the limit starts the next strip at x = 0.
        QCOMPARE(rig.result(QStringLiteral("joined-1.png")), a);
        QCOMPARE(rig.result(QStringLiteral("joined-2.png")), b);
    }
}

void TestJoin::aPictureWiderThanTheLimitFormsAPartOfItsOwn_data() {
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QList<QList<int>>>("parts"); // the images in each part, by index
    QTest::newRow("alone") << QList<int>{20000} << QList<QList<int>>{{0}};
    QTest::newRow("first") << QList<int>{20000, 30, 40} << QList<QList<int>>{{0}, {1, 2}};
    QTest::newRow("middle") << QList<int>{30, 20000, 40} << QList<QList<int>>{{0}, {1}, {2}};
    QTest::newRow("last") << QList<int>{30, 40, 16384} << QList<QList<int>>{{0, 1}, {2}};
}

void TestJoin::aPictureWiderThanTheLimitFormsAPartOfItsOwn() {
    QFETCH(QList<int>, widths);
    QFETCH(QList<QList<int>>, parts);
    JoinRig rig;
    QList<QImage> pictures;
    for (int i = 0; i < widths.size(); ++i) {
        pictures << pattern(widths[i], 2 + i, uint32_t(10 + i));
        rig.add(QStringLiteral("p%1.png").arg(i), pictures.last());
    }
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QStringList expected;
    for (int k = 1; k <= parts.size(); ++k)
        expected << QStringLiteral("joined-%1.png").arg(k);
    QCOMPARE(rig.outputNames(), expected);
    for (int k = 0; k < parts.size(); ++k) {
        const QImage part = rig.result(expected[k]);
        int x = 0;
        int height = 0;
        for (int i : parts[k]) {
            QCOMPARE(holds(part, QPoint(x, 0), pictures[i]), QString());
            x += pictures[i].width();
            height = qMax(height, pictures[i].height());
        }
        QCOMPARE(part.size(), QSize(x, height));
    }
}

void TestJoin::threePartsHoldEveryImageOnce() {
    JoinRig rig;
    QList<QImage> pictures;
    for (int i = 0; i < 7; ++i) {
        pictures << solid(6000, 3 + i % 3, qRgb(40 * i, 255 - 30 * i, 7));
        rig.add(QStringLiteral("s%1.png").arg(i), pictures.last());
    }
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.outputNames(),
             (QStringList{QStringLiteral("joined-1.png"), QStringLiteral("joined-2.png"),
                          QStringLiteral("joined-3.png"), QStringLiteral("joined-4.png")}));
    // 6000 + 6000 fits, a third does not: parts of two, two, two and one.
    for (int k = 0; k < 4; ++k) {
        const QImage part = rig.result(QStringLiteral("joined-%1.png").arg(k + 1));
        const int first = 2 * k;
        const int count = k < 3 ? 2 : 1;
        int height = 0;
        for (int j = 0; j < count; ++j) {
            QCOMPARE(holds(part, QPoint(6000 * j, 0), pictures[first + j]), QString());
            height = qMax(height, pictures[first + j].height());
        }
        QCOMPARE(part.size(), QSize(6000 * count, height));
    }
}

void TestJoin::overflowsAreRefusedNotWrapped() {
    QCOMPARE(JoinPaths::AddToRunningSize(2147483000, 647), 2147483647);
    QVERIFY_THROWS_EXCEPTION(PlatformError, JoinPaths::AddToRunningSize(2147483000, 648));
    QCOMPARE(JoinPaths::NextPartNumber(32766), 32767);
    try {
        JoinPaths::NextPartNumber(32767);
        QFAIL("the part counter passed 32767");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), int(PlatformError::Overflow));
    }
}

void TestJoin::sameFileNameInTwoFoldersGivesEachItsOwnPicture() {
    JoinRig rig;
    const QImage red = solid(20, 10, qRgb(255, 0, 0));
    const QImage blue = solid(30, 10, qRgb(0, 0, 255));
    rig.add(QStringLiteral("one/x.png"), red);
    rig.add(QStringLiteral("two/x.png"), blue);
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(50, 10));
    QCOMPARE(holds(result, QPoint(0, 0), red), QString());
    QCOMPARE(holds(result, QPoint(20, 0), blue), QString());
}

void TestJoin::workingCopiesAreExactAndReplaceEarlierOnes_data() {
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("earlierCopy");
    QTest::newRow("empty file") << qint64(0) << false;
    QTest::newRow("one byte over an earlier, bigger copy") << qint64(1) << true;
    QTest::newRow("several MB") << qint64(3 * 1024 * 1024 + 17) << false;
    QTest::newRow("several MB over an earlier copy") << qint64(3 * 1024 * 1024 + 17) << true;
}

// The join's copy into the temporary folder: the same bytes and permissions as the source, an
// earlier file of that name replaced, nothing else left in the folder.
void TestJoin::workingCopiesAreExactAndReplaceEarlierOnes() {
    QFETCH(qint64, size);
    QFETCH(bool, earlierCopy);
    QTemporaryDir from;
    QTemporaryDir to;
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 131 + i / 7) & 0xFF);
    const QString source = from.filePath(QStringLiteral("p.png"));
    QFile file(source);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), size);
    file.close();
    QVERIFY(QFile::setPermissions(source,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    const QString copy = to.filePath(QStringLiteral("p.png"));
    if (earlierCopy) {
        QFile earlier(copy);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write(QByteArray(int(size) + 4096, 'x'));
    }

    FileSystem::copyFile(source, copy);
    QFile result(copy);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), bytes);
    QCOMPARE(QFileInfo(copy).permissions() & 0x0FFF, QFileInfo(source).permissions() & 0x0FFF);
    QCOMPARE(QDir(to.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList{QStringLiteral("p.png")});
}

void TestJoin::copyFailuresNameTheirCause_data() {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<int>("number");
    QTest::newRow("missing source") << "missing.png"
                                    << "out/copy.png" << int(PlatformError::FileNotFound);
    QTest::newRow("missing destination folder") << "p.png"
                                                << "out/none/copy.png" << int(PlatformError::PathNotFound);
    QTest::newRow("source is a folder") << "folder"
                                        << "out/copy.png" << int(PlatformError::PermissionDenied);
}

void TestJoin::copyFailuresNameTheirCause() {
    QFETCH(QString, source);
    QFETCH(QString, destination);
    QFETCH(int, number);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("out")));
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    QVERIFY(PngFixture::writeRgbPng(dir.filePath(QStringLiteral("p.png")), solid(3, 3, qRgb(1, 2, 3))));
    try {
        FileSystem::copyFile(dir.filePath(source), dir.filePath(destination));
        QFAIL("the copy did not fail");
    } catch (const PlatformError& error) {
        QCOMPARE(error.number(), number);
    }
    QCOMPARE(QDir(dir.filePath(QStringLiteral("out"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
             QStringList());
}

// What the join asks of each working file: whether a file is there (a folder is not one, a link is
// followed), and its removal, which tells a missing file from one that cannot be removed.
void TestJoin::workingFilesProbedAndRemoved_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("there");
    QTest::addColumn<int>("removal"); // 0: removed
    QTest::newRow("file") << "p.png" << true << 0;
    QTest::newRow("link to a file") << "link.png" << true << 0;
    QTest::newRow("link to nothing") << "dangling.png" << false << 0;
    QTest::newRow("missing") << "missing.png" << false << int(PlatformError::FileNotFound);
    QTest::newRow("inside a file") << "p.png/x.bmp" << false << int(PlatformError::FileNotFound);
    QTest::newRow("folder") << "folder" << false << int(PlatformError::PermissionDenied);
}

void TestJoin::workingFilesProbedAndRemoved() {
    QFETCH(QString, name);
    QFETCH(bool, there);
    QFETCH(int, removal);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("folder")));
    QVERIFY(PngFixture::writeRgbPng(dir.filePath(QStringLiteral("p.png")), solid(3, 3, qRgb(1, 2, 3))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("p.png")), dir.filePath(QStringLiteral("link.png"))));
    QVERIFY(
        QFile::link(dir.filePath(QStringLiteral("gone.png")), dir.filePath(QStringLiteral("dangling.png"))));
    const QString path = dir.filePath(name);
    QCOMPARE(FileHelpers::FileThere(path), there);
    int number = 0;
    try {
        FileSystem::removeFile(path);
    } catch (const PlatformError& error) {
        number = error.number();
    }
    QCOMPARE(number, removal);
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), name == QLatin1String("folder"));
    // A link goes, never what it points to.
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("p.png"))) || name == QLatin1String("p.png"));
}

// A pipe with no writer, or a device that never ends, named like a picture: the copy must not wait
// on it. Each is one failed copy at its line, and the pictures around it are joined.
void TestJoin::specialFilesAreReportedNotWaitedFor() {
    JoinRig rig;
    const QImage a = pattern(5, 4, 1);
    const QImage b = pattern(3, 6, 2);
    rig.add(QStringLiteral("a.png"), a);
    const QString fifo = rig.inputs.filePath(QStringLiteral("pipe.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    rig.form->ListView1->AppendImagePath(QDir::toNativeSeparators(fifo));
    const QString device = rig.inputs.filePath(QStringLiteral("zero.png"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    rig.form->ListView1->AppendImagePath(QDir::toNativeSeparators(device));
    rig.add(QStringLiteral("b.png"), b);

    const JoinReport report = rig.join(false);

    QCOMPARE(JoinRig::steps(report), (QList<int>{156, 156}));
    QCOMPARE(report.failures[0].item, QDir::toNativeSeparators(fifo));
    QCOMPARE(report.failures[1].item, QDir::toNativeSeparators(device));
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(8, 6));
    QCOMPARE(holds(result, QPoint(0, 0), a), QString());
    QCOMPARE(holds(result, QPoint(5, 0), b), QString());
    QVERIFY(!QFileInfo::exists(rig.tempFile(QStringLiteral("pipe.png"))));
    QVERIFY(!QFileInfo::exists(rig.tempFile(QStringLiteral("zero.png"))));
}

void TestJoin::missingFileIsReportedAndLeftOut_data() {
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("staleCopies");
    QTest::newRow("full size") << false << false;
    QTest::newRow("full size, stale copies in the temporary folder") << false << true;
    QTest::newRow("reduced, stale copies in the temporary folder") << true << true;
}

void TestJoin::missingFileIsReportedAndLeftOut() {
    QFETCH(bool, reduced);
    QFETCH(bool, staleCopies);
    JoinRig rig;
    rig.form->Option7->setChecked(reduced);
    rig.form->Slider2->setValue(100);
    const QImage a = pattern(30, 20, 1);
    const QImage c = pattern(40, 25, 3);
    rig.add(QStringLiteral("a.png"), a);
    const QString gone = rig.add(QStringLiteral("gone.png"), solid(50, 50, qRgb(255, 0, 255)));
    rig.add(QStringLiteral("c.png"), c);
    QVERIFY(QFile::remove(gone));
    if (staleCopies) {
        // What an earlier join of another "gone.png" left behind.
        QVERIFY(
            PngFixture::writeRgbPng(rig.tempFile(QStringLiteral("gone.png")), solid(9, 9, qRgb(0, 255, 0))));
        QVERIFY(PngFixture::writeBmp(rig.tempFile(QStringLiteral("gone.bmp")), solid(9, 9, qRgb(0, 255, 0)),
                                     PngFixture::BmpKind::Rgb24));
        QVERIFY(PngFixture::writeBmp(rig.tempFile(QStringLiteral("002.bmp")), solid(9, 9, qRgb(0, 255, 0)),
                                     PngFixture::BmpKind::Rgb24));
    }
    const JoinReport report = rig.join(false);

    QCOMPARE(JoinRig::steps(report), QList<int>{156});
    QCOMPARE(report.failures[0].kind, JoinFailure::Kind::Input);
    QCOMPARE(report.failures[0].position, 2);
    QVERIFY(rig.reports().first().startsWith(QStringLiteral("File not found")));
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(70, 25));
    QCOMPARE(holds(result, QPoint(0, 0), a), QString());
    QCOMPARE(holds(result, QPoint(30, 0), c), QString());
    QCOMPARE(regionIs(result, QRect(0, 20, 30, 5), grey), QString());
    // What was there before stays untouched; nothing of this join's is added.
    QCOMPARE(rig.tempNames(), staleCopies ? (QStringList{"002.bmp", "gone.bmp", "gone.png"}) : QStringList());
}

void TestJoin::brokenImageNeverBorrowsAnotherPicture_data() {
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<int>("line");
    // Reported where the converter fails, with its reason, however the picture was to be loaded.
    QTest::newRow("full size") << false << 170;
    QTest::newRow("reduced") << true << 170;
}

void TestJoin::brokenImageNeverBorrowsAnotherPicture() {
    QFETCH(bool, reduced);
    QFETCH(int, line);
    JoinRig rig;
    rig.form->Option7->setChecked(reduced);
    rig.form->Slider2->setValue(100);
    // Creator still holds a picture from an earlier join; the first image cannot be converted.
    const QString earlier = rig.tempFile(QStringLiteral("earlier.bmp"));
    QVERIFY(PngFixture::writeBmp(earlier, solid(11, 11, qRgb(0, 255, 0)), PngFixture::BmpKind::Rgb24));
    rig.form->Creator->LoadPicture(earlier);
    QVERIFY(PngFixture::writeBmp(rig.tempFile(QStringLiteral("broken.bmp")), solid(12, 12, qRgb(0, 255, 0)),
                                 PngFixture::BmpKind::Rgb24));
    const QString broken = rig.inputs.filePath(QStringLiteral("broken.png"));
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a picture");
    file.close();
    rig.form->ListView1->AppendImagePath(broken);
    const QImage b = pattern(13, 7, 4);
    rig.add(QStringLiteral("b.png"), b);
    const QString alsoBroken = rig.inputs.filePath(QStringLiteral("also.png"));
    QVERIFY(QFile::copy(broken, alsoBroken));
    rig.form->ListView1->AppendImagePath(alsoBroken);
    const JoinReport report = rig.join(true);

    QCOMPARE(JoinRig::steps(report), (QList<int>{line, line}));
    // The converter said why, in a record of its own, about each picture.
    for (const JoinFailure& failure : report.failures) {
        QCOMPARE(failure.kind, JoinFailure::Kind::Input);
        QCOMPARE(failure.converterKind, std::optional(ConverterReport::Kind::Picture));
        QCOMPARE(failure.converterResult, 1);
    }
    QCOMPARE(report.failures[0].item, broken);
    QCOMPARE(report.failures[1].item, alsoBroken);
    // The report names the user's own file, not a working copy.
    QVERIFY2(
        rig.reports().first().startsWith(QStringLiteral("Invalid picture (") + broken + QStringLiteral(": ")),
        qPrintable(rig.reports().first()));
    const QImage result = rig.result();
    QCOMPARE(result, b);
}

void TestJoin::thousandTinyImagesInReducedMode() {
    JoinRig rig;
    rig.form->Option7->setChecked(true);
    rig.form->Slider2->setValue(50);
    for (int i = 1; i <= 1000; ++i)
        rig.add(QStringLiteral("t%1.png").arg(i, 4, 10, QLatin1Char('0')),
                solid(2, 4, qRgb(i % 256, i / 256, 99)));
    RecordingControls controls(*rig.form);
    rig.join(controls, false);

    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(controls.progress.size(), 1000);
    for (int n = 1; n <= 1000; ++n)
        QCOMPARE(controls.progress[n - 1], double(n) / 1000.0 * 100.0);
    QCOMPARE(rig.form->ProgressBar1->value(), 100);
    // 1 x 2 each; the thousandth reduced bitmap is 000.bmp and 001.bmp is the first image's.
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(1000, 2));
    for (int i = 1; i <= 1000; ++i)
        QCOMPARE(result.pixel(i - 1, 1) & 0xFFFFFF, qRgb(i % 256, i / 256, 99) & 0xFFFFFF);
    QCOMPARE(rig.tempNames(), QStringList());
}

// Seven pictures in threes, the fifth gone: the bar moves as for one join of seven, the report names
// the batch, and the second batch holds the rest of its pictures.
void TestJoin::batchesMoveTheBarOnceAndNameTheirFailures() {
    JoinRig rig;
    QStringList paths;
    for (int n = 1; n <= 7; ++n)
        paths << rig.add(QStringLiteral("p%1.png").arg(n), solid(n, 2, qRgb(n, 0, 0)));
    QVERIFY(QFile::remove(paths[4]));
    rig.form->Output.batchSize = 3;
    RecordingControls controls(*rig.form);
    const JoinReport report = rig.join(controls, false);
    QCOMPARE(controls.progress.size(), 7);
    for (int n = 1; n <= 7; ++n)
        QVERIFY2(qFuzzyCompare(controls.progress[n - 1], n / 7.0 * 100.0), qPrintable(QString::number(n)));
    QCOMPARE(rig.outputNames(), (QStringList{"joined-001.png", "joined-002.png", "joined-003.png"}));
    QCOMPARE(rig.result(QStringLiteral("joined-002.png")).size(), QSize(4 + 6, 2));
    QCOMPARE(rig.reports().size(), 1);
    QVERIFY2(rig.reports().first().startsWith(QStringLiteral("Batch 2: ")),
             qPrintable(rig.reports().first()));
    QCOMPARE(report.failures.size(), size_t(1));
    QCOMPARE(report.failures.front().position, 5);
    QCOMPARE(report.failures.front().batch, 2);
    QCOMPARE(rig.tempNames(), QStringList());
}

void TestJoin::progressIsSetBeforeEachImageIsConverted() {
    JoinRig rig;
    for (int i = 1; i <= 4; ++i)
        rig.add(QStringLiteral("i%1.png").arg(i), solid(5, 5, qRgb(10 * i, 0, 0)));
    RecordingControls controls(*rig.form);
    QStringList seen;
    controls.onProgress = [&](double percent) {
        // Set before this image is placed; by then the ones before it have been placed and their
        // working files are gone (the pictures after it may be on their way).
        const int n = int(controls.progress.size());
        QDirIterator files(rig.temp.path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList earlier;
        while (files.hasNext()) {
            const QString name = QFileInfo(files.next()).fileName();
            if (name.startsWith(QLatin1Char('i')) && name.mid(1, 1).toInt() < n) earlier << name;
        }
        seen << QStringLiteral("%1:%2:%3").arg(percent).arg(n).arg(earlier.join(QLatin1Char(',')));
    };
    QList<int> bar;
    connect(rig.form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) { bar << value; });
    rig.join(controls, false);
    QCOMPARE(seen, (QStringList{"25:1:", "50:2:", "75:3:", "100:4:"}));
    QCOMPARE(bar, (QList<int>{25, 50, 75, 100}));
}

void TestJoin::aJoinKeepsWhatItStartedWith() {
    JoinRig rig;
    rig.form->Option7->setChecked(true);
    rig.form->Slider2->setValue(50);
    for (int i = 1; i <= 4; ++i)
        rig.add(QStringLiteral("i%1.png").arg(i), solid(40, 40, qRgb(0, 60 * i, 0)));
    // While the join runs the user moves the slider, picks full size, removes a row and then clears
    // the list: the join goes on with the list and the size it started with.
    connect(rig.form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
        if (value == 25) rig.form->Slider2->setValue(25);
        if (value == 50) rig.form->Option6->setChecked(true);
        if (value == 75) rig.form->ListView1->removeRow(4);
        if (value == 100) rig.form->ListView1->clearRows();
    });
    const JoinReport report = rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QVERIFY(report.failures.empty());
    QCOMPARE(report.written, QStringList{rig.outputFile(QStringLiteral("joined.png"))});
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(4 * 20, 20));
    for (int i = 1; i <= 4; ++i)
        QCOMPARE(regionIs(result, QRect(20 * (i - 1), 0, 20, 20), qRgb(0, 60 * i, 0)), QString());
}

void TestJoin::convertingAheadChangesNothing() {
    JoinRig rig;
    rig.form->Option7->setChecked(true);
    rig.form->Slider2->setValue(60);
    // Good pictures with failures scattered among them: missing files and files that are no picture.
    // All have the same name, in folders of their own: pictures on their way at once must not share
    // working files.
    for (int i = 1; i <= 14; ++i) {
        const QString name = QStringLiteral("p%1/shot.png").arg(i, 2, 10, QLatin1Char('0'));
        const QString path = rig.add(name, pattern(10 + i, 20 - i, uint32_t(i)));
        if (i % 4 == 0) QVERIFY(QFile::remove(path));
        if (i % 5 == 0) {
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
            broken.write("no picture");
        }
    }
    QByteArray results[2];
    QStringList reports[2];
    for (const int workers : {1, 4}) {
        rig.sandbox.dialogs.messages.clear();
        JoinRequest request = rig.form->joinRequest();
        request.workers = workers;
        FormJoinControls controls(*rig.form);
        const JoinReport report = modJoinImages::JoinImages(controls, request);
        QCOMPARE(int(report.failures.size()), 5);
        results[workers > 1] = rig.bytes(QStringLiteral("joined.png"));
        reports[workers > 1] = rig.reports();
        QCOMPARE(rig.tempNames(), QStringList());
    }
    QVERIFY(!results[0].isEmpty());
    QCOMPARE(results[1], results[0]);
    QCOMPARE(reports[1], reports[0]);
}

void TestJoin::earlierResultStaysUntilTheNewOneIsWhole_data() {
    QTest::addColumn<QString>("join");
    QTest::addColumn<QStringList>("after"); // the output folder's files after the join
    QTest::newRow("failed: its only picture is gone")
        << "failed" << QStringList{"joined-1.png", "joined.png"};
    QTest::newRow("stopped: the window closed") << "stopped" << QStringList{"joined-1.png", "joined.png"};
    QTest::newRow("joined.png itself in the list") << "itself" << QStringList{"joined.png"};
    QTest::newRow("in parts, fewer than before") << "parts" << QStringList{"joined-1.png", "joined-2.png"};
}

// Until a join has its whole result, the earlier one stays byte for byte, and an input of the
// result's name is read before it is replaced; once it has, nothing of the earlier join is left.
void TestJoin::earlierResultStaysUntilTheNewOneIsWhole() {
    QFETCH(QString, join);
    QFETCH(QStringList, after);
    JoinRig rig;
    rig.form->show();
    const QImage earlier = pattern(5, 7, 3);
    QVERIFY(PngFixture::writeRgbPng(rig.outputFile(QStringLiteral("joined.png")), earlier));
    QVERIFY(PngFixture::writeRgbPng(rig.outputFile(QStringLiteral("joined-1.png")), earlier));
    if (join == QLatin1String("parts"))
        QVERIFY(PngFixture::writeRgbPng(rig.outputFile(QStringLiteral("joined-3.png")), earlier));
    const QByteArray before = rig.bytes(QStringLiteral("joined.png"));
    const QImage b = pattern(9000, 4, 8);
    RecordingControls controls(*rig.form);
    if (join == QLatin1String("failed")) {
        QVERIFY(QFile::remove(rig.add(QStringLiteral("gone.png"), b)));
    } else if (join == QLatin1String("itself")) {
        rig.form->ListView1->AppendImagePath(rig.outputFolder() + QStringLiteral("joined.png"));
        rig.add(QStringLiteral("b.png"), b);
    } else {
        rig.add(QStringLiteral("a.png"), b);
        rig.add(QStringLiteral("b.png"), b);
    }
    if (join == QLatin1String("stopped"))
        controls.onProgress = [&](double) {
            if (controls.progress.size() == 2) rig.form->close();
        };
    const JoinReport report = rig.join(controls, false);
    QCOMPARE(rig.outputNames(), after);
    if (join == QLatin1String("failed") || join == QLatin1String("stopped")) {
        QVERIFY(report.wroteNothing());
        QCOMPARE(rig.bytes(QStringLiteral("joined.png")), before);
    } else if (join == QLatin1String("itself")) {
        QCOMPARE(rig.reports(), QStringList());
        QCOMPARE(holds(rig.result(), QPoint(0, 0), earlier), QString());
        QCOMPARE(holds(rig.result(), QPoint(5, 0), b), QString());
    } else {
        QCOMPARE(rig.result(QStringLiteral("joined-2.png")), b);
    }
}

void TestJoin::missingOutputFolderIsMadeUnlessItCannotBe() {
    JoinRig rig;
    const QChar separator = QDir::separator();
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(1, 2, 3)));
    // A folder named with its separator is made, parents and all, and receives the result.
    const QString missing =
        rig.outputFolder() + QStringLiteral("new") + separator + QStringLiteral("deeper") + separator;
    rig.form->Text1->setText(missing);
    rig.form->PushButton2->click();
    QCOMPARE(rig.reports(), QStringList());
    QVERIFY(rig.sandbox.dialogs.texts().last().startsWith(QStringLiteral("Done.\n\nWritten in ")));
    QCOMPARE(QImage(missing + QStringLiteral("joined.png")).size(), QSize(4, 4));

    // One that cannot be made is reported once; nothing is converted for a result with no place.
    QVERIFY(PngFixture::writeRgbPng(rig.outputFile(QStringLiteral("blocker")), solid(1, 1, qRgb(0, 0, 0))));
    rig.form->Text1->setText(rig.outputFolder() + QStringLiteral("blocker") + separator +
                             QStringLiteral("out") + separator);
    rig.sandbox.dialogs.messages.clear();
    rig.form->PushButton2->click();
    QCOMPARE(rig.reportLines(), QStringList{QStringLiteral("108")});
    QCOMPARE(rig.sandbox.dialogs.texts().last(), QStringLiteral("Nothing was written."));
    QCOMPARE(rig.form->ProgressBar1->value(), 0);
    QCOMPARE(rig.tempNames(), QStringList());
}

void TestJoin::resultTheConverterCannotWriteIsReported() {
    // A folder of that name: the result is written, but cannot take its place.
    JoinRig rig;
    QVERIFY(QDir().mkpath(rig.outputFile(QStringLiteral("joined.png"))));
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(1, 2, 3)));
    rig.form->PushButton2->click();
    QCOMPARE(rig.reportLines(), QStringList{QStringLiteral("260")});
    QVERIFY2(rig.reports().first().contains(rig.outputFolder() + QStringLiteral("joined.png")),
             qPrintable(rig.reports().first()));
    QCOMPARE(rig.sandbox.dialogs.messages.last().text, QStringLiteral("Nothing was written."));
    QVERIFY(QFileInfo(rig.outputFile(QStringLiteral("joined.png"))).isDir());
    // Neither the composed picture nor the hidden result is left behind.
    QCOMPARE(rig.outputNames(), QStringList());
}

void TestJoin::bitmapRowsAreJoinedLikeAnyOther() {
    JoinRig rig;
    const QImage a = pattern(5, 4, 3);
    const QImage b = pattern(3, 6, 4);
    rig.add(QStringLiteral("a.png"), a);
    const QString bmp = rig.inputs.filePath(QStringLiteral("b.bmp"));
    QVERIFY(b.save(bmp, "BMP"));
    rig.form->ListView1->AppendImagePath(QDir::toNativeSeparators(bmp));
    for (bool reduced : {false, true}) {
        rig.form->Option7->setChecked(reduced);
        rig.form->Slider2->setValue(100);
        rig.join(false);
        QCOMPARE(rig.reports(), QStringList());
        const QImage result = rig.result();
        QCOMPARE(result.size(), QSize(8, 6));
        QCOMPARE(holds(result, QPoint(0, 0), a), QString());
        QCOMPARE(holds(result, QPoint(5, 0), b), QString());
        QVERIFY(QFile::exists(bmp)); // the user's own file is untouched
    }
}

void TestJoin::typedFolderWithoutSeparatorMeansThatFolder_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("existing folder") << "out"
                                     << "out/joined.png";
    QTest::newRow("with its separator") << "out/"
                                        << "out/joined.png";
    QTest::newRow("a prefix in a folder") << "out/shot-"
                                          << "out/shot-joined.png";
    QTest::newRow("no such folder: a prefix") << "outx"
                                              << "outxjoined.png";
}

void TestJoin::typedFolderWithoutSeparatorMeansThatFolder() {
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    JoinRig rig;
    QVERIFY(QDir(rig.output.path()).mkpath(QStringLiteral("out")));
    // A result of the same name beside the folder is not the one to replace.
    QFile beside(rig.outputFile(QStringLiteral("outjoined.png")));
    QVERIFY(beside.open(QIODevice::WriteOnly));
    beside.write("not ours");
    beside.close();
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(9, 8, 7)));
    rig.form->Text1->setText(QDir::toNativeSeparators(rig.output.filePath(typed)));
    rig.form->PushButton2->click();
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(QImage(rig.outputFile(expected)).convertToFormat(QImage::Format_RGB32),
             solid(4, 4, qRgb(9, 8, 7)));
    if (expected != QStringLiteral("outjoined.png")) {
        QVERIFY(beside.open(QIODevice::ReadOnly));
        QCOMPARE(beside.readAll(), QByteArray("not ours"));
    }
}

// Closing the window mid-join ends the join at once: no box, no result, no part file, no converter.
void TestJoin::closingTheWindowEndsTheJoinQuietly_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("closeAt"); // the image whose turn closes the window
    QTest::newRow("across, after a part was written") << false << 3;
    QTest::newRow("down, at the first image") << true << 1;
}

void TestJoin::closingTheWindowEndsTheJoinQuietly() {
    QFETCH(bool, vertical);
    QFETCH(int, closeAt);
    JoinRig rig;
    rig.form->show();
    for (int i = 0; i < 5; ++i)
        rig.add(QStringLiteral("w%1.png").arg(i), pattern(9000, 3, uint32_t(i)));
    rig.add(QStringLiteral("missing-later.png"), pattern(3, 3, 9));
    QFile::remove(rig.inputs.filePath(QStringLiteral("missing-later.png"))); // would be reported
    RecordingControls controls(*rig.form);
    controls.onProgress = [&](double) {
        if (controls.progress.size() == closeAt) rig.form->close();
    };
    rig.join(controls, vertical);
    QCOMPARE(controls.progress.size(), closeAt); // no image after the close was started
    QCOMPARE(rig.sandbox.dialogs.messages.size(), 0);
    QCOMPARE(rig.outputNames(), QStringList());
    QVERIFY(!QFile::exists(ConverterStaging::StagedPath()));
}

// Closed while the result is encoded, the window ends the converter: no box and no result, not even
// the composed bitmap the converter was given.
void TestJoin::closingWhileTheResultIsEncodedLeavesNothing() {
    JoinRig rig;
    rig.form->show();
    for (uint32_t i = 0; i < 3; ++i)
        rig.add(QStringLiteral("n%1.png").arg(i), noise(1500, 1500, i + 1));
    // The composed bitmap lies in the output folder, hidden, only while its result is encoded.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!QDir(rig.output.path())
                 .entryList({QStringLiteral(".corvalith-*.bmp")}, QDir::Files | QDir::Hidden)
                 .isEmpty())
            rig.form->close();
    });
    watch.start(1);
    RecordingControls controls(*rig.form);
    rig.join(controls, true);
    QVERIFY(rig.form->Closing());
    QCOMPARE(rig.sandbox.dialogs.messages.size(), 0);
    QCOMPARE(rig.outputNames(), QStringList());
    QVERIFY(!QFile::exists(ConverterStaging::StagedPath()));
}

// The output folder runs out of room while the canvas grows: the picture that does not fit is
// reported as "Disk full" where the canvas grows, the result that cannot be written where it is
// converted. The join leaves no file of its own in the output folder, and every input as it was.
void TestJoin::fullOutputFolderIsReportedAndLosesNothing() {
    JoinRig rig;
    QStringList inputs;
    for (uint32_t i = 0; i < 3; ++i)
        inputs << rig.add(QStringLiteral("n%1.png").arg(i), noise(64, 64, i + 1));
    QList<QByteArray> before;
    for (const QString& input : inputs) {
        QFile file(input);
        QVERIFY(file.open(QIODevice::ReadOnly));
        before << file.readAll();
    }
    // Room for the canvas of two pictures (a 64 x 128 bitmap) and nothing larger, from the first
    // picture on (the converter staged before it is larger).
    const qint64 twoPictures = 54 + 64 * 3 * 128;
    std::unique_ptr<FileSizeCap> cap;
    RecordingControls controls(*rig.form);
    controls.onProgress = [&](double) {
        if (!cap) cap = std::make_unique<FileSizeCap>(rlim_t(twoPictures));
    };
    const JoinReport report = rig.join(controls, true);
    cap.reset();

    QCOMPARE(JoinRig::steps(report), (QList<int>{210, 254}));
    QCOMPARE(report.failures[1].kind, JoinFailure::Kind::Result);
    QVERIFY2(rig.reports().first().startsWith(QStringLiteral("Disk full")),
             qPrintable(rig.reports().first()));
    QVERIFY(rig.reports().last().contains(QStringLiteral("the converter could not write ") +
                                          rig.outputFolder() + QStringLiteral("joined.png")));
    QCOMPARE(QDir(rig.output.path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
    for (qsizetype i = 0; i < inputs.size(); ++i) {
        QFile file(inputs[i]);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before[i]);
    }
    QCOMPARE(rig.form->pictFinal->fileBytes(), 0);

    // With room again the same list joins whole.
    rig.sandbox.dialogs.messages.clear();
    rig.join(true);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.result().size(), QSize(64, 192));
    QCOMPARE(holds(rig.result(), QPoint(0, 128), noise(64, 64, 3)), QString());
}

void TestJoin::temporaryFilesAfterAJoin() {
    JoinRig rig;
    // A join works in a folder of its own: a converter file left in the temporary folder by an
    // older program is neither run nor touched, and the join leaves nothing else behind.
    QFile stale(ConverterStaging::StagedPath());
    QVERIFY(stale.open(QIODevice::WriteOnly));
    stale.write("stale");
    stale.close();
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(1, 2, 3)));
    rig.add(QStringLiteral("b.v2.png"), solid(4, 4, qRgb(3, 2, 1)));
    rig.join(false);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(rig.tempNames(), QStringList{QFileInfo(stale).fileName()});
    QCOMPARE(rig.outputNames(), QStringList{QStringLiteral("joined.png")});
    QCOMPARE(rig.result().size(), QSize(8, 4));
    QCOMPARE(rig.form->pictFinal->ScaleWidth(), 8);
    QCOMPARE(rig.form->pictFinal->storageBytes(), 0); // cleared
}

void TestJoin::outputPathNaming_data() {
    QTest::addColumn<QString>("copy");
    QTest::addColumn<QString>("bitmap");
    const QString s = QDir::separator();
    QTest::newRow("extension") << "/t" + s + "a.png"
                               << "/t" + s + "a.bmp";
    QTest::newRow("two dots") << "/t" + s + "a.b.png"
                              << "/t" + s + "a.b.bmp";
    QTest::newRow("no dot in the name, one in the folder") << "/t.d" + s + "name"
                                                           << "/t.d" + s + "name.bmp";
    QTest::newRow("trailing dot") << "/t" + s + "x."
                                  << "/t" + s + "x.bmp";
}

void TestJoin::outputPathNaming() {
    QFETCH(QString, copy);
    QFETCH(QString, bitmap);
    QCOMPARE(JoinPaths::FullSizeBitmapPath(copy), bitmap);
    const QString s = QDir::separator();
    QCOMPARE(JoinPaths::ReducedBitmapPath("/t", 7, bitmap), "/t" + s + "007.bmp");
    QCOMPARE(JoinPaths::ReducedBitmapPath("/t", 1234, bitmap), "/t" + s + "234.bmp");
    QString base;
    QString extension;
    JoinPaths::SplitOutputPath("/my.pictures" + s + "joined.bmp", &base, &extension);
    QCOMPARE(base, "/my.pictures" + s + "joined");
    QCOMPARE(extension, QStringLiteral("bmp"));
    QCOMPARE(JoinPaths::PartBitmapPath(base, 12, extension), "/my.pictures" + s + "joined-12.bmp");
    QVERIFY_THROWS_EXCEPTION(PlatformError, JoinPaths::SplitOutputPath("/nodot", &base, &extension));
}

void TestJoin::emptyListAnswersNoFilesAdded() {
    JoinRig rig;
    rig.form->PushButton2->click();
    QCOMPARE(rig.sandbox.dialogs.messages.size(), 1);
    const RecordingDialogs::Message& m = rig.sandbox.dialogs.messages.first();
    QCOMPARE(m.text, QStringLiteral("No files added."));
    QCOMPARE(m.caption, QStringLiteral("Corvalith"));
    QCOMPARE(m.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(m.icon, Dialogs::Icon::None);
    QVERIFY(rig.form->PushButton2->isEnabled());
    QCOMPARE(rig.form->MousePointer(), Form1::Pointer::Default);
    QCOMPARE(rig.outputNames(), QStringList());
    QVERIFY(!QFile::exists(ConverterStaging::StagedPath()));
}

void TestJoin::startJoiningDisablesAndRestores() {
    JoinRig rig;
    rig.form->Option2->setChecked(true);
    const QImage a = pattern(7, 5, 1);
    const QImage b = pattern(3, 4, 2);
    rig.add(QStringLiteral("a.png"), a);
    rig.add(QStringLiteral("b.png"), b);
    QStringList during;
    connect(rig.form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) {
        during << QStringLiteral("%1 %2 %3")
                      .arg(value)
                      .arg(rig.form->PushButton2->isEnabled() ? "enabled" : "disabled")
                      .arg(rig.form->MousePointer() == Form1::Pointer::Busy ? "busy" : "not busy");
    });
    QStringList atDone;
    rig.sandbox.dialogs.onMessage = [&](const RecordingDialogs::Message& m) {
        atDone << m.text << (rig.form->MousePointer() == Form1::Pointer::Busy ? "busy" : "not busy");
    };
    rig.form->PushButton2->click();
    QCOMPARE(during, (QStringList{"50 disabled busy", "100 disabled busy"}));
    QCOMPARE(atDone.size(), 2);
    QVERIFY(atDone.first().startsWith(QStringLiteral("Done.\n")));
    QCOMPARE(atDone.last(), QStringLiteral("busy"));
    const RecordingDialogs::Message& m = rig.sandbox.dialogs.messages.last();
    QCOMPARE(m.caption, QStringLiteral("Corvalith"));
    QCOMPARE(m.icon, Dialogs::Icon::None);
    QVERIFY(rig.form->PushButton2->isEnabled());
    QCOMPARE(rig.form->MousePointer(), Form1::Pointer::Default);
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(7, 9));
    QCOMPARE(holds(result, QPoint(0, 0), a), QString());
    QCOMPARE(holds(result, QPoint(0, 5), b), QString());
    QCOMPARE(regionIs(result, QRect(3, 5, 4, 4), grey), QString());
}

void TestJoin::closingBoxSaysWhetherAResultWasWritten() {
    JoinRig rig;
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(1, 2, 3)));
    const QString gone = rig.add(QStringLiteral("gone.png"), solid(4, 4, qRgb(2, 2, 2)));
    QVERIFY(QFile::remove(gone));
    // A result with a picture left out is still done: the report told what is missing.
    rig.form->PushButton2->click();
    QCOMPARE(rig.sandbox.dialogs.texts().size(), 2);
    QVERIFY(rig.sandbox.dialogs.texts().first().contains(engine + QStringLiteral("156\r\r")));
    // It names the result, where it is, and how many pictures it holds.
    QCOMPARE(
        rig.sandbox.dialogs.texts().last(),
        QStringLiteral("Done.\n\nWritten in %1:\njoined.png\n\n1 of 2 pictures were joined; 1 was left out.")
            .arg(QDir::toNativeSeparators(rig.output.path())));
    QCOMPARE(rig.sandbox.dialogs.messages.last().buttons, Dialogs::Buttons::OkOpenShow);
    QCOMPARE(rig.form->ProgressBar1->value(), 100);
    // Without any result it is not: one box says so, titled as the others, and the bar goes back.
    rig.form->ListView1->removeRow(1);
    rig.sandbox.dialogs.messages.clear();
    rig.form->PushButton2->click();
    QCOMPARE(rig.sandbox.dialogs.texts().size(), 2);
    QCOMPARE(rig.sandbox.dialogs.messages.last().text, QStringLiteral("Nothing was written."));
    QCOMPARE(rig.sandbox.dialogs.messages.last().caption, QStringLiteral("Corvalith"));
    QCOMPARE(rig.form->ProgressBar1->value(), 0);
    QVERIFY(rig.form->PushButton2->isEnabled());
    QCOMPARE(rig.form->MousePointer(), Form1::Pointer::Default);
    QVERIFY(!QFile::exists(ConverterStaging::StagedPath()));
    QCOMPARE(rig.tempNames(), QStringList());
}

void TestJoin::closingBoxOpensTheResult_data() {
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<int>("answerNumber");
    QTest::addColumn<QString>("failure");
    QTest::newRow("OK") << 0 << int(Dialogs::Answer::Ok) << QString();
    QTest::newRow("open") << 0 << int(Dialogs::Answer::Open) << QString();
    QTest::newRow("show in folder") << 0 << int(Dialogs::Answer::ShowInFolder) << QString();
    QTest::newRow("open fails") << 0 << int(Dialogs::Answer::Open) << QStringLiteral("no viewer here");
    QTest::newRow("show fails") << 0 << int(Dialogs::Answer::ShowInFolder)
                                << QStringLiteral("no file manager");
    QTest::newRow("batches, open") << 1 << int(Dialogs::Answer::Open) << QString();
}

void TestJoin::closingBoxOpensTheResult() {
    QFETCH(int, batchSize);
    QFETCH(int, answerNumber);
    const auto answer = Dialogs::Answer(answerNumber);
    QFETCH(QString, failure);
    JoinRig rig;
    rig.form->Output.batchSize = batchSize;
    for (int i = 1; i <= 5; ++i)
        rig.add(QStringLiteral("p%1.png").arg(i), solid(4, 4, qRgb(i, 2, 3)));
    rig.sandbox.dialogs.answers << answer;
    rig.sandbox.shell.failure = failure;
    rig.form->PushButton2->click();
    const QString first =
        rig.outputFile(batchSize ? QStringLiteral("joined-001.png") : QStringLiteral("joined.png"));
    // Many results are named by the first and the last, and counted.
    const QString written = batchSize ? QStringLiteral("joined-001.png to joined-005.png (5 files)")
                                      : QStringLiteral("joined.png");
    QCOMPARE(rig.sandbox.dialogs.messages.first().text,
             QStringLiteral("Done.\n\nWritten in %1:\n%2")
                 .arg(QDir::toNativeSeparators(rig.output.path()), written));
    QCOMPARE(rig.sandbox.dialogs.messages.first().buttons, Dialogs::Buttons::OkOpenShow);
    QCOMPARE(rig.sandbox.shell.openedFiles,
             answer == Dialogs::Answer::Open ? QStringList{first} : QStringList());
    QCOMPARE(rig.sandbox.shell.shownInFolder,
             answer == Dialogs::Answer::ShowInFolder ? QStringList{first} : QStringList());
    // A failure is told with the reason, never passed over.
    QCOMPARE(rig.sandbox.dialogs.messages.size(), failure.isEmpty() ? 1 : 2);
    if (!failure.isEmpty()) {
        QVERIFY2(rig.sandbox.dialogs.messages.last().text.contains(failure),
                 qPrintable(rig.sandbox.dialogs.messages.last().text));
        QVERIFY(rig.sandbox.dialogs.messages.last().text.contains(QDir::toNativeSeparators(first)));
    }
}

void TestJoin::neitherLayoutSelectedJoinsNothingButSaysDone() {
    JoinRig rig;
    Form1::setOptionValue(rig.form->Option1, false);
    Form1::setOptionValue(rig.form->Option2, false);
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(1, 2, 3)));
    rig.form->PushButton2->click();
    QCOMPARE(rig.sandbox.dialogs.texts(), QStringList{QStringLiteral("Done.")});
    QCOMPARE(rig.outputNames(), QStringList());
    QCOMPARE(rig.form->ProgressBar1->value(), 0);
    QVERIFY(rig.form->PushButton2->isEnabled());
}

QTEST_MAIN(TestJoin)
#include "tst_join.moc"
