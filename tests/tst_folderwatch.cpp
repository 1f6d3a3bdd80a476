// Watching a folder: only complete files are taken, in the order they arrived, and the window adds
// them to its list, names the folder in its title and lets an open Layout dialog's preview follow.
#include "app/Form1.h"
#include "app/FormFolderWatch.h"
#include "imagelist/AddImages.h"
#include "imagelist/ImageListView.h"
#include "options/LayoutDialog.h"
#include "options/LayoutPreview.h"
#include "platform/FolderWatch.h"
#include "support/JoinRig.h"
#include "support/PngFixture.h"
#include "support/TestSandbox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

#include <cstdio>
#include <unistd.h>

namespace {
QByteArray pngBytes(uint32_t seed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.png"));
    PngFixture::writeRgbPng(path, PngFixture::pattern(40, 30, seed).convertToFormat(QImage::Format_RGB32));
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeWhole(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class FolderWatchTest : public QObject {
    Q_OBJECT
private slots:
    void takesCompleteFilesInArrivalOrder();
    void windowAddsNewShotsWhileWatching();
    void shotsWaitForTheJoinWhichLeavesItsOwnResultOut();
};

void FolderWatchTest::takesCompleteFilesInArrivalOrder() {
    QTemporaryDir dir;
    const QString folder = QDir::toNativeSeparators(dir.path());
    auto in = [&](const char* name) { return QDir::toNativeSeparators(dir.filePath(QLatin1String(name))); };
    QVERIFY(writeWhole(in("before.png"), pngBytes(1)));
    FolderWatch watch(AddImages::PicturePatterns);
    // Long enough that the pieces below, a few milliseconds apart, always come within it.
    watch.setQuietMilliseconds(1500);
    QCOMPARE(watch.start(folder), QStringList{in("before.png")});
    QStringList arrived;
    QList<qint64> sizes;
    connect(&watch, &FolderWatch::fileArrived, this, [&](const QString& path) {
        arrived << path;
        sizes << QFileInfo(path).size();
    });

    const QByteArray first = pngBytes(2);
    QFile writing(in("1.png"));
    QVERIFY(writing.open(QIODevice::WriteOnly));
    QVERIFY(writing.write(first.left(100)) == 100 && writing.flush());
    QTest::qWait(50);
    // Complete while the first is still being written: it waits for the first.
    QVERIFY(writeWhole(in("2.jpg"), pngBytes(3)));
    QVERIFY(writeWhole(in("notes.txt"), "not a picture"));
    // A capture tool's hidden file renamed into place when whole.
    QVERIFY(writeWhole(in(".3.png.part"), pngBytes(4)));
    QVERIFY(QFile::rename(in(".3.png.part"), in("3.PNG")));
    for (qsizetype at = 100; at < first.size(); at += 300) {
        QTest::qWait(50);
        QVERIFY(writing.write(first.mid(at, 300)) >= 0 && writing.flush());
        QVERIFY2(arrived.isEmpty(), qPrintable(arrived.join(QLatin1Char(' '))));
    }
    writing.close();
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 3, 10000);
    QCOMPARE(arrived, QStringList({in("1.png"), in("2.jpg"), in("3.PNG")}));
    QCOMPARE(sizes.first(), qint64(first.size()));
    QVERIFY(!watch.settling());
    // A file that goes away before it is complete is never handed on.
    QVERIFY(writeWhole(in("4.png"), "partial"));
    QVERIFY(QFile::remove(in("4.png")));
    QVERIFY(writeWhole(in("5.png"), pngBytes(5)));
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 4, 10000);
    QCOMPARE(arrived.last(), in("5.png"));
    // One whose name is not UTF-8 cannot be opened, but is handed on under its stand-in, so that the
    // join names it instead of leaving it out unseen.
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/6\xe9.png";
    FILE* raw = std::fopen(latin1.constData(), "wb");
    QVERIFY(raw && std::fputs("x", raw) >= 0 && std::fclose(raw) == 0);
    QTRY_COMPARE_WITH_TIMEOUT(arrived.size(), 5, 10000);
    ::unlink(latin1.constData()); // QTemporaryDir cannot name it either
    QCOMPARE(arrived.last(), QDir::toNativeSeparators(dir.filePath(QString::fromUtf8("6\uFFFD.png"))));
}

void FolderWatchTest::windowAddsNewShotsWhileWatching() {
    TestSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("shots"));
    QCOMPARE(FormFolderWatch::watchingTitle(QDir::homePath() + QStringLiteral("/Pictures/Shots")),
             QStringLiteral("Corvalith \u2014 watching ~/Pictures/Shots"));
    Form1 form;
    form.ListView1->AppendImagePath(QStringLiteral("/earlier.png"));
    FormFolderWatch& watching = *form.folderWatch;
    watching.watch->setQuietMilliseconds(100);
    sandbox.dialogs.folderAnswers << folder;
    watching.watchFolder->trigger();
    QCOMPARE(form.windowTitle(), FormFolderWatch::watchingTitle(folder));
    QCOMPARE(watching.watchFolder->text().remove(QLatin1Char('&')), QStringLiteral("Stop Watching"));

    form.PushButton10_Click();
    QVERIFY(form.layoutDialog);
    const QString shot = QDir::toNativeSeparators(folder + QStringLiteral("/shot.png"));
    QVERIFY(writeWhole(shot, pngBytes(6)));
    QTRY_COMPARE(form.ListView1->texts(), QStringList({QStringLiteral("/earlier.png"), shot}));
    QCOMPARE(form.layoutDialog->preview->pictureCount(), 2);
    form.layoutDialog->close();

    watching.watchFolder->trigger();
    QCOMPARE(form.windowTitle(), QStringLiteral("Corvalith"));
    QCOMPARE(watching.watchFolder->text().remove(QLatin1Char('&')), QStringLiteral("Watch Folder…"));
    QVERIFY(writeWhole(folder + QStringLiteral("/after.png"), pngBytes(7)));
    QTest::qWait(400);
    QCOMPARE(form.ListView1->count(), 2);
}

// A shot that arrives while a join runs is added once it has ended, and a join that writes into the
// watched folder does not add its own result to the list.
void FolderWatchTest::shotsWaitForTheJoinWhichLeavesItsOwnResultOut() {
    JoinRig rig;
    Form1& form = *rig.form;
    const QString first =
        QDir::toNativeSeparators(rig.add(QStringLiteral("a.png"), PngFixture::pattern(30, 20, 8)));
    form.folderWatch->watch->setQuietMilliseconds(100);
    QVERIFY(form.folderWatch->StartWatching(rig.output.path()));
    const QString shot = QDir::toNativeSeparators(rig.outputFile(QStringLiteral("shot.png")));
    bool arrivedDuringTheJoin = false;
    connect(form.ProgressBar1, &QProgressBar::valueChanged, this, [&](int) {
        if (std::exchange(arrivedDuringTheJoin, true)) return;
        QVERIFY(writeWhole(shot, pngBytes(9)));
        QTest::qWait(600); // the shot taken meanwhile, and held back
        QCOMPARE(form.ListView1->texts(), QStringList{first});
    });
    form.PushButton2->click();
    QVERIFY(arrivedDuringTheJoin);
    QCOMPARE(form.LastResult, QStringList{rig.outputFile(QStringLiteral("joined.png"))});
    QTRY_COMPARE(form.ListView1->texts(), QStringList({first, shot}));
    QTest::qWait(600); // time for joined.png to have been taken too
    QCOMPARE(form.ListView1->texts(), QStringList({first, shot}));
}

QTEST_MAIN(FolderWatchTest)
#include "tst_folderwatch.moc"
