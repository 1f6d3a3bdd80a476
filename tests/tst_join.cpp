// Whole joins through the staged converter, as the user meets them: failures of single pictures and
// of the output, reported by their step and never losing a file; what a join leaves behind; the
// progress; and the Start Joining command around the engine. Where the pictures land is in
// tst_layoutjoin.
#include "app/Form1.h"
#include "app/FormJoinControls.h"
#include "core/FileHelpers.h"
#include "imagelist/ImageListView.h"
#include "join/ConverterReport.h"
#include "join/ConverterStaging.h"
#include "join/PictureBox.h"
#include "join/modJoinImages.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "support/FileSizeCap.h"
#include "support/JoinRig.h"
#include "support/PictureChecks.h"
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

Q_DECLARE_METATYPE(LayoutOptions)

using namespace PictureChecks;

namespace {

const QRgb grey = PictureBox::BackColor;
const QString engine = QStringLiteral("in Mosarel11/7/2013.modJoinImages.JoinImages at line ");

// Pixels that no compression shrinks: its PNG is larger than its bitmap.
QImage noise(int w, int h, uint32_t seed) {
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, random.generate() | 0xFF000000u);
    return image;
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

// The window's controls, with every progress value recorded, and a hook at each progress value and
// at each question whether to go on.
class RecordingControls : public FormJoinControls {
public:
    explicit RecordingControls(Form1& form) : FormJoinControls(form) {}
    QList<double> progress;
    std::function<void(double)> onProgress;
    std::function<void()> onAsked;
    void setProgress(double percent) override {
        progress << percent;
        if (onProgress) onProgress(percent);
        FormJoinControls::setProgress(percent);
    }
    bool stopRequested() const override {
        if (onAsked) onAsked();
        return FormJoinControls::stopRequested();
    }
};

} // namespace

class TestJoin : public QObject {
    Q_OBJECT
private slots:
    // Failures: each told once at its step, the picture left out, nothing of the user's lost.
    void missingFileIsReportedAndLeftOut_data();
    void missingFileIsReportedAndLeftOut();
    void brokenImageNeverBorrowsAnotherPicture_data();
    void brokenImageNeverBorrowsAnotherPicture();
    void specialFilesAreReportedNotWaitedFor();
    void fullOutputFolderIsReportedAndLosesNothing();
    void missingOutputFolderIsMadeUnlessItCannotBe();
    void resultTheConverterCannotWriteIsReported();
    void earlierResultStaysUntilTheNewOneIsWhole_data();
    void earlierResultStaysUntilTheNewOneIsWhole();
    void closingTheWindowEndsTheJoinQuietly_data();
    void closingTheWindowEndsTheJoinQuietly();
    void closingWhileTheResultIsEncodedLeavesNothing();
    // Working files: nothing left behind.
    void workingFilesProbedAndRemoved_data();
    void workingFilesProbedAndRemoved();
    void temporaryFilesAfterAJoin();
    void bitmapRowsAreJoinedLikeAnyOther();
    // Progress, and what a running join keeps.
    void progressIsSetBeforeEachImageIsConverted_data();
    void progressIsSetBeforeEachImageIsConverted();
    void thousandTinyImagesInReducedMode();
    void batchesMoveTheBarOnceAndNameTheirFailures();
    void aJoinKeepsWhatItStartedWith();
    void convertingAheadChangesNothing();
    // Start Joining in the window.
    void emptyListAnswersNoFilesAdded();
    void startJoiningDisablesAndRestores();
    void closingBoxSaysWhetherAResultWasWritten();
    void closingBoxOpensTheResult_data();
    void closingBoxOpensTheResult();
    void neitherLayoutSelectedJoinsNothingButSaysDone();
    void typedFolderWithoutSeparatorMeansThatFolder_data();
    void typedFolderWithoutSeparatorMeansThatFolder();
};

// ---------------------------------------------------------------------------------------------
// Failures

// A file that cannot be copied is reported at its step and left out, and the layout closes up over
// it; nothing stale in the temporary folder takes its place, and what was there stays untouched.
void TestJoin::missingFileIsReportedAndLeftOut_data() {
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<bool>("staleCopies");
    QTest::addColumn<LayoutOptions>("layout");
    QTest::addColumn<QSize>("canvas");
    QTest::addColumn<QList<QRect>>("rects"); // of the first and the third picture
    const QList<QRect> plain{{0, 0, 30, 20}, {30, 0, 40, 25}};
    QTest::newRow("full size") << false << false << LayoutOptions() << QSize(70, 25) << plain;
    QTest::newRow("full size, stale copies in the temporary folder")
        << false << true << LayoutOptions() << QSize(70, 25) << plain;
    QTest::newRow("reduced, stale copies in the temporary folder")
        << true << true << LayoutOptions() << QSize(70, 25) << plain;
    LayoutOptions endWithGap;
    endWithGap.align = LayoutOptions::Align::End;
    endWithGap.gap = 3;
    QTest::newRow("laid out, stale copies in the temporary folder")
        << false << true << endWithGap << QSize(73, 25) << QList<QRect>{{0, 5, 30, 20}, {33, 0, 40, 25}};
}

void TestJoin::missingFileIsReportedAndLeftOut() {
    QFETCH(bool, reduced);
    QFETCH(bool, staleCopies);
    QFETCH(LayoutOptions, layout);
    QFETCH(QSize, canvas);
    QFETCH(QList<QRect>, rects);
    JoinRig rig;
    rig.form->Layout = layout;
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

    QCOMPARE(JoinRig::lines(report), QList<int>{156});
    const JoinFailure& failure = report.failures.front();
    QCOMPARE(failure.kind, JoinFailure::Kind::Input);
    QCOMPARE(failure.position, 2);
    QCOMPARE(failure.item, QDir::toNativeSeparators(gone));
    QVERIFY2(failure.description.startsWith(QStringLiteral("File not found")),
             qPrintable(failure.description));
    QCOMPARE(rig.reports().size(), 1);
    QCOMPARE(samePixels(rig.resultWithAlpha(), expectedPicture(canvas, grey, {a, c}, rects)), QString());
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

    QCOMPARE(JoinRig::lines(report), (QList<int>{line, line}));
    QCOMPARE(report.failures.front().kind, JoinFailure::Kind::Input);
    QCOMPARE(report.failures.front().item, broken);
    // The converter said why in a record of its own, about each picture.
    for (const JoinFailure& failure : report.failures)
        QCOMPARE(failure.converterKind, std::optional(ConverterReport::Kind::Picture));
    // The report names the user's own file, not a working copy.
    const QString& description = report.failures.front().description;
    QVERIFY2(description.startsWith(QStringLiteral("Invalid picture (") + broken + QStringLiteral(": ")),
             qPrintable(description));
    const QImage result = rig.result();
    QCOMPARE(result, b);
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

// A pipe with no writer, or a device that never ends, named like a picture: the join must not wait
// on it, not even to look for a colour profile (first in the list, before any picture settles the
// colours). Each is one failure at its line, and the pictures after it are joined.
void TestJoin::specialFilesAreReportedNotWaitedFor() {
    JoinRig rig;
    const QImage a = pattern(5, 4, 1);
    const QImage b = pattern(3, 6, 2);
    const QString fifo = rig.inputs.filePath(QStringLiteral("pipe.png"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    rig.form->ListView1->AppendImagePath(QDir::toNativeSeparators(fifo));
    const QString device = rig.inputs.filePath(QStringLiteral("zero.png"));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), device));
    rig.form->ListView1->AppendImagePath(QDir::toNativeSeparators(device));
    rig.add(QStringLiteral("a.png"), a);
    rig.add(QStringLiteral("b.png"), b);

    const JoinReport report = rig.join(false);

    QCOMPARE(JoinRig::lines(report), (QList<int>{156, 156}));
    QCOMPARE(report.failures.front().item, QDir::toNativeSeparators(fifo));
    QCOMPARE(report.failures.back().item, QDir::toNativeSeparators(device));
    const QImage result = rig.result();
    QCOMPARE(result.size(), QSize(8, 6));
    QCOMPARE(holds(result, QPoint(0, 0), a), QString());
    QCOMPARE(holds(result, QPoint(5, 0), b), QString());
    QVERIFY(!QFileInfo::exists(rig.tempFile(QStringLiteral("pipe.png"))));
    QVERIFY(!QFileInfo::exists(rig.tempFile(QStringLiteral("zero.png"))));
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

    QCOMPARE(JoinRig::lines(report), (QList<int>{210, 254}));
    QVERIFY2(report.failures.front().description.startsWith(QStringLiteral("Disk full")),
             qPrintable(report.failures.front().description));
    QCOMPARE(report.failures.back().kind, JoinFailure::Kind::Result);
    QVERIFY2(report.failures.back().description.contains(QStringLiteral("the converter could not write ") +
                                                         rig.outputFolder() + QStringLiteral("joined.png")),
             qPrintable(report.failures.back().description));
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
    const JoinReport report = rig.join(false);
    QCOMPARE(JoinRig::lines(report), QList<int>{108});
    QCOMPARE(report.failures.front().kind, JoinFailure::Kind::OutputFolder);
    QCOMPARE(rig.reports().size(), 1);
    QVERIFY(report.wroteNothing());
    QCOMPARE(rig.tempNames(), QStringList());

    // Typed without its separator a missing folder is a prefix, and is not made: it is missing, not
    // read-only.
    rig.form->Text1->setText(rig.outputFolder() + QStringLiteral("gone") + separator + QStringLiteral("sub"));
    const JoinReport prefixed = rig.join(false);
    QCOMPARE(JoinRig::lines(prefixed), QList<int>{110});
    QVERIFY2(
        rig.reports().last().contains(QStringLiteral("gone does not exist; typed with a final / it is made")),
        qPrintable(rig.reports().last()));
    QVERIFY(prefixed.wroteNothing());
}

void TestJoin::resultTheConverterCannotWriteIsReported() {
    // A folder of that name: the result is written, but cannot take its place.
    JoinRig rig;
    QVERIFY(QDir().mkpath(rig.outputFile(QStringLiteral("joined.png"))));
    rig.add(QStringLiteral("a.png"), solid(4, 4, qRgb(1, 2, 3)));
    const JoinReport report = rig.join(false);
    QCOMPARE(JoinRig::lines(report), QList<int>{260});
    QCOMPARE(report.failures.front().kind, JoinFailure::Kind::Result);
    QVERIFY2(report.failures.front().description.contains(rig.outputFolder() + QStringLiteral("joined.png")),
             qPrintable(report.failures.front().description));
    QVERIFY(report.wroteNothing());
    QVERIFY(QFileInfo(rig.outputFile(QStringLiteral("joined.png"))).isDir());
    // Neither the composed picture nor the hidden result is left behind.
    QCOMPARE(rig.outputNames(), QStringList());
}

void TestJoin::earlierResultStaysUntilTheNewOneIsWhole_data() {
    QTest::addColumn<QString>("join");
    QTest::addColumn<QStringList>("after"); // the output folder's files after the join
    QTest::newRow("failed: its only picture is gone")
        << "failed" << QStringList{"joined-1.png", "joined.png"};
    QTest::newRow("stopped: the window closed") << "stopped" << QStringList{"joined-1.png", "joined.png"};
    QTest::newRow("joined.png itself in the list") << "itself" << QStringList{"joined.png"};
    // A picture named like a part is the user's: joined, it stays.
    QTest::newRow("joined-1.png in the list") << "part" << QStringList{"joined-1.png", "joined.png"};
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
    } else if (join == QLatin1String("itself") || join == QLatin1String("part")) {
        rig.form->ListView1->AppendImagePath(rig.outputFolder() + (join == QLatin1String("part")
                                                                       ? QStringLiteral("joined-1.png")
                                                                       : QStringLiteral("joined.png")));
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
    } else if (join == QLatin1String("itself") || join == QLatin1String("part")) {
        QCOMPARE(rig.reports(), QStringList());
        QCOMPARE(holds(rig.result(), QPoint(0, 0), earlier), QString());
        QCOMPARE(holds(rig.result(), QPoint(5, 0), b), QString());
    } else {
        QCOMPARE(rig.result(QStringLiteral("joined-2.png")), b);
    }
}

// Closing the window mid-join ends the join at once, default or laid out, whether the pictures were
// still being converted or already being placed: no box, no result, no part file, neither the
// converter nor a working file left behind.
void TestJoin::closingTheWindowEndsTheJoinQuietly_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<LayoutOptions>("layout");
    QTest::addColumn<int>("closeAt"); // the picture whose turn closes the window; 0: once placing began
    LayoutOptions laidOut;
    laidOut.wrapAfter = 1;
    laidOut.transparent = true;
    QTest::newRow("across, after a part was written") << false << LayoutOptions() << 3;
    QTest::newRow("down, at the first image") << true << LayoutOptions() << 1;
    QTest::newRow("laid out, during the passes") << false << laidOut << 2;
    QTest::newRow("laid out, while placing") << false << laidOut << 0;
}

void TestJoin::closingTheWindowEndsTheJoinQuietly() {
    QFETCH(bool, vertical);
    QFETCH(LayoutOptions, layout);
    QFETCH(int, closeAt);
    JoinRig rig;
    rig.form->show();
    rig.form->Layout = layout;
    const int pictures = 5;
    for (int i = 0; i < pictures; ++i)
        rig.add(QStringLiteral("w%1.png").arg(i), pattern(9000, 3, uint32_t(i)));
    if (closeAt > 0) {
        // A picture after the close, which would be reported.
        rig.add(QStringLiteral("missing-later.png"), pattern(3, 3, 9));
        QFile::remove(rig.inputs.filePath(QStringLiteral("missing-later.png")));
    }
    RecordingControls controls(*rig.form);
    controls.onProgress = [&](double) {
        if (controls.progress.size() == closeAt) rig.form->close();
    };
    // After the last pass the first question decides whether to place at all; the third comes once
    // the placing has begun.
    int asked = 0;
    controls.onAsked = [&] {
        if (closeAt == 0 && controls.progress.size() == pictures && ++asked == 3) rig.form->close();
    };
    rig.join(controls, vertical);
    QCOMPARE(controls.progress.size(), closeAt > 0 ? closeAt : pictures); // no picture after the close
    QVERIFY(rig.form->Closing());
    QCOMPARE(rig.sandbox.dialogs.messages.size(), 0);
    QCOMPARE(rig.outputNames(), QStringList());
    QCOMPARE(rig.tempNames(), QStringList());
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

// ---------------------------------------------------------------------------------------------
// Working files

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

// The converter reads each picture where it is: a bitmap item is joined like any other, and the
// user's files, read-only ones too, stay exactly as they were, with nothing written beside them.
void TestJoin::bitmapRowsAreJoinedLikeAnyOther() {
    JoinRig rig;
    const QImage a = pattern(5, 4, 3);
    const QImage b = pattern(3, 6, 4);
    rig.add(QStringLiteral("a.png"), a);
    const QString bmp = rig.inputs.filePath(QStringLiteral("b.bmp"));
    QVERIFY(b.save(bmp, "BMP"));
    rig.form->ListView1->AppendImagePath(QDir::toNativeSeparators(bmp));
    const QDir inputs(rig.inputs.path());
    QMap<QString, QPair<QByteArray, QDateTime>> before;
    for (const QString& name : inputs.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        QVERIFY(
            QFile::setPermissions(inputs.filePath(name), QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QFile file(inputs.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        before.insert(name, {file.readAll(), QFileInfo(file).lastModified()});
    }
    for (bool reduced : {false, true}) {
        rig.form->Option7->setChecked(reduced);
        rig.form->Slider2->setValue(100);
        rig.join(false);
        QCOMPARE(rig.reports(), QStringList());
        const QImage result = rig.result();
        QCOMPARE(result.size(), QSize(8, 6));
        QCOMPARE(holds(result, QPoint(0, 0), a), QString());
        QCOMPARE(holds(result, QPoint(5, 0), b), QString());
        QCOMPARE(
            inputs.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot),
            QStringList(before.keys()));
        for (const QString& name : before.keys()) {
            QFile file(inputs.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), before[name].first);
            QCOMPARE(QFileInfo(file).lastModified(), before[name].second);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Progress

void TestJoin::progressIsSetBeforeEachImageIsConverted_data() {
    QTest::addColumn<LayoutOptions>("layout");
    QTest::addColumn<int>("percent"); // 0: full size
    QTest::addColumn<QSize>("canvas");
    LayoutOptions laidOut;
    laidOut.margin = 1;
    laidOut.transparent = true;
    QTest::newRow("default") << LayoutOptions() << 0 << QSize(40, 10);
    QTest::newRow("laid out, reduced") << laidOut << 50 << QSize(22, 7);
}

void TestJoin::progressIsSetBeforeEachImageIsConverted() {
    QFETCH(LayoutOptions, layout);
    QFETCH(int, percent);
    QFETCH(QSize, canvas);
    JoinRig rig;
    rig.form->Layout = layout;
    if (percent) {
        rig.form->Option7->setChecked(true);
        rig.form->Slider2->setValue(percent);
    }
    for (int i = 1; i <= 4; ++i)
        rig.add(QStringLiteral("i%1.png").arg(i), pattern(10, 10, uint32_t(i)));
    RecordingControls controls(*rig.form);
    QStringList seen;
    controls.onProgress = [&](double done) {
        // Set before this image is placed; by then the ones before it have been placed and their
        // working files are gone (the pictures after it may be on their way).
        const int n = int(controls.progress.size());
        QDirIterator files(rig.temp.path(), QDir::Files, QDirIterator::Subdirectories);
        QStringList earlier;
        while (files.hasNext()) {
            const QString name = QFileInfo(files.next()).fileName();
            if (name.startsWith(QLatin1Char('i')) && name.mid(1, 1).toInt() < n) earlier << name;
        }
        seen << QStringLiteral("%1:%2:%3").arg(done).arg(n).arg(earlier.join(QLatin1Char(',')));
    };
    QList<int> bar;
    connect(rig.form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int value) { bar << value; });
    rig.join(controls, false);
    QCOMPARE(rig.reports(), QStringList());
    QCOMPARE(seen, (QStringList{"25:1:", "50:2:", "75:3:", "100:4:"}));
    QCOMPARE(bar, (QList<int>{25, 50, 75, 100}));
    QCOMPARE(rig.outputNames(), QStringList{QStringLiteral("joined.png")});
    QCOMPARE(rig.resultWithAlpha().size(), canvas);
    // Nothing is left behind: not the copies, the converter, the bitmaps or the kept pictures.
    QCOMPARE(rig.tempNames(), QStringList());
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

// ---------------------------------------------------------------------------------------------
// Start Joining in the window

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

QTEST_MAIN(TestJoin)
#include "tst_join.moc"
