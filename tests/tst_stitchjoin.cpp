// Stitched joins through the real engine: the kept parts placed in one strip with margin, background
// and alignment, the reduction applied to the stitched page, and the seams switched off in the window
// applied to their own two pictures whatever the list's order.
#include "app/Form1.h"
#include "app/FormJoinControls.h"
#include "join/modJoinImages.h"
#include "options/LayoutDialog.h"
#include "options/LayoutPreview.h"
#include "options/SeamViewer.h"
#include "support/JoinRig.h"
#include "support/PngFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QtTest>

Q_DECLARE_METATYPE(LayoutOptions)
Q_DECLARE_METATYPE(ScrollStitch::Pair)

namespace {

QImage pattern(int w, int h, uint32_t seed) {
    return PngFixture::pattern(w, h, seed).convertToFormat(QImage::Format_RGB32);
}

// The layout of a stitched join's row (the join stitches).
LayoutOptions stitched(int margin, LayoutOptions::Align align, int gap, int wrap) {
    LayoutOptions options;
    options.margin = margin;
    options.align = align;
    options.background = 0xFF102030;
    options.gap = gap;
    options.wrapAfter = wrap;
    return options;
}

// Opens the Layout dialog of the rig's window, waits for its one seam and clicks it: the viewer.
SeamViewer* openSeamViewer(JoinRig& rig, LayoutDialog*& dialog) {
    rig.form->PushButton10->click();
    dialog = rig.form->findChild<LayoutDialog*>();
    if (!QTest::qWaitFor([&] {
            return dialog->preview->settled() && dialog->preview->seams().size() == 1 &&
                   dialog->preview->seams()[0].compared;
        }))
        return nullptr;
    QTest::mouseClick(dialog->preview, Qt::LeftButton, {},
                      dialog->preview->seams()[0].line.center().toPoint());
    return dialog->findChild<SeamViewer*>();
}

} // namespace

class TestStitchJoin : public QObject {
    Q_OBJECT
private slots:
    void withoutSeamsItIsThePlainStrip_data();
    void withoutSeamsItIsThePlainStrip();
    void switchedOffSeamsStayWithTheirPictures();
    void seamMessagesSayWhy_data();
    void seamMessagesSayWhy();
    void doneNamesTheSeamsToLookAt();
    void overlapsSetByTheUserHold();
    void aSeamIsJudgedAndSetInItsViewer_data();
    void aSeamIsJudgedAndSetInItsViewer();
    void theShiftsThatFitAreOffered();
};

void TestStitchJoin::withoutSeamsItIsThePlainStrip_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("percent");
    QTest::addColumn<LayoutOptions>("options");
    using Align = LayoutOptions::Align;
    QTest::newRow("top to bottom") << true << 0 << stitched(0, Align::Start, 0, 0);
    QTest::newRow("left to right, margin, centred") << false << 0 << stitched(6, Align::Center, 0, 0);
    QTest::newRow("gap and wrap do not apply") << true << 0 << stitched(0, Align::End, 9, 1);
    QTest::newRow("reduced, each picture as the plain join reduces it")
        << true << 50 << stitched(3, Align::Start, 0, 0);
}

// Pictures that share nothing (of different widths, unrelated) are joined as they are: the strip is
// the plain join's, with the margin, background and alignment asked for.
void TestStitchJoin::withoutSeamsItIsThePlainStrip() {
    QFETCH(bool, vertical);
    QFETCH(int, percent);
    QFETCH(LayoutOptions, options);
    JoinRig rig;
    rig.add(QStringLiteral("a.png"), pattern(41, 33, 1));
    rig.add(QStringLiteral("b.png"), pattern(25, 17, 2));
    rig.add(QStringLiteral("c.png"), pattern(41, 9, 3));
    if (percent > 0) {
        rig.form->Option7->setChecked(true);
        rig.form->Slider2->setValue(percent);
    }
    LayoutOptions plain = options;
    plain.gap = 0;
    plain.wrapAfter = 0;
    rig.form->Layout = plain;
    QVERIFY(rig.join(vertical).failures.empty());
    const QImage expected = rig.result();
    QVERIFY(!expected.isNull());

    rig.form->Layout = options;
    rig.form->Stitching.on = true;
    const JoinReport report = rig.join(vertical);
    QVERIFY(report.failures.empty());
    QCOMPARE(rig.result(), expected);
    QCOMPARE(report.seams.size(), 2);
    for (const JoinSeam& seam : report.seams) {
        QCOMPARE(seam.pair.confidence, ScrollStitch::Confidence::None);
        QVERIFY(seam.consoleText().endsWith(QStringLiteral(": no overlap found; joined as they are")));
    }
    QCOMPARE(rig.tempNames(), QStringList());
}

// A seam switched off names its two pictures, the earlier one first: the same pictures in another
// order, or other neighbours, keep their seams.
void TestStitchJoin::switchedOffSeamsStayWithTheirPictures() {
    JoinRig rig;
    const QString a = QDir::toNativeSeparators(rig.add(QStringLiteral("a.png"), pattern(30, 20, 4)));
    const QString b = QDir::toNativeSeparators(rig.add(QStringLiteral("b.png"), pattern(30, 20, 5)));
    const QString c = QDir::toNativeSeparators(rig.add(QStringLiteral("c.png"), pattern(30, 20, 6)));
    rig.form->Stitching.on = true;
    rig.form->Stitching.seamsOff = {{b, c}};
    const QList<QStringList> orders{{a, b, c}, {c, b, a}, {b, c, a}};
    const QList<QList<bool>> off{{false, true}, {false, false}, {true, false}};
    for (qsizetype i = 0; i < orders.size(); ++i) {
        JoinRequest request = rig.form->joinRequest();
        request.vertical = true;
        request.items = orders[i];
        FormJoinControls controls(*rig.form);
        const JoinReport report = modJoinImages::JoinImages(controls, request);
        QCOMPARE(report.seams.size(), 2);
        for (qsizetype k = 0; k < 2; ++k) {
            QCOMPARE(report.seams[k].previous, orders[i][k]);
            QCOMPARE(report.seams[k].next, orders[i][k + 1]);
            QCOMPARE(report.seams[k].switchedOff, off[i][k]);
        }
        QCOMPARE(rig.result().size(), QSize(30, 60));
    }
    const JoinSeam offSeam{b, c, {}, true};
    QCOMPARE(offSeam.consoleText(),
             b + QStringLiteral(" and ") + c + QStringLiteral(": seam switched off; joined as they are"));
}

void TestStitchJoin::seamMessagesSayWhy_data() {
    QTest::addColumn<ScrollStitch::Pair>("pair");
    QTest::addColumn<QString>("text");
    using Confidence = ScrollStitch::Confidence;
    using Doubt = ScrollStitch::Doubt;
    const auto pair = [](Confidence confidence, Doubt doubt, int overlap) {
        ScrollStitch::Pair p;
        p.confidence = confidence;
        p.doubt = doubt;
        p.overlap = overlap;
        return p;
    };
    QTest::newRow("sure") << pair(Confidence::Sure, Doubt::None, 270) << QString();
    ScrollStitch::Pair usual = pair(Confidence::Low, Doubt::Equal, 270);
    usual.fitting = {270, 540};
    usual.usualStep = true;
    QTest::newRow("equal fits, the usual step")
        << usual
        << QStringLiteral("a.png and b.png: 270 px or 540 px fit equally; took 270 px, the run's usual step");
    ScrollStitch::Pair most = pair(Confidence::Low, Doubt::Equal, 540);
    most.fitting = {30, 270, 540};
    QTest::newRow("equal fits, no usual step")
        << most
        << QStringLiteral("a.png and b.png: 30 px, 270 px or 540 px fit equally; took 540 px, the one with "
                          "the most in common");
    QTest::newRow("little content") << pair(Confidence::Low, Doubt::LittleContent, 2)
                                    << QStringLiteral("a.png and b.png: overlap of 2 px rests on too little "
                                                      "content to be sure");
    ScrollStitch::Pair differs = pair(Confidence::Low, Doubt::Differs, 300);
    differs.differing = 41;
    QTest::newRow("differs") << differs
                             << QStringLiteral(
                                    "a.png and b.png: overlap of 300 px taken, but 41 of its rows differ");
    ScrollStitch::Pair repeated;
    repeated.repeated = true;
    QTest::newRow("repeated shot") << repeated
                                   << QStringLiteral("a.png and b.png: the same shot twice; b.png left out");
    QTest::newRow("none") << ScrollStitch::Pair()
                          << QStringLiteral("a.png and b.png: no overlap found; joined as they are");
}

// Each seam in doubt says why, with its overlaps in pixels of the pictures; a sure one says nothing.
void TestStitchJoin::seamMessagesSayWhy() {
    QFETCH(ScrollStitch::Pair, pair);
    QFETCH(QString, text);
    const JoinSeam seam{QStringLiteral("a.png"), QStringLiteral("b.png"), pair, false};
    QCOMPARE(seam.consoleText(), text);
}

// The window's closing message names the seams to look at in the command line's words: a repeated
// shot, left out, and a pair joined as it is.
void TestStitchJoin::doneNamesTheSeamsToLookAt() {
    JoinRig rig;
    const QImage shot = pattern(30, 20, 7);
    const QString a = QDir::toNativeSeparators(rig.add(QStringLiteral("a.png"), shot));
    const QString again = QDir::toNativeSeparators(rig.add(QStringLiteral("again.png"), shot));
    const QString b = QDir::toNativeSeparators(rig.add(QStringLiteral("b.png"), pattern(30, 20, 8)));
    rig.form->Stitching.on = true;
    rig.form->Option2->setChecked(true);
    rig.form->PushButton2->click();
    const QString text = rig.sandbox.dialogs.texts().last();
    QVERIFY2(text.startsWith(QStringLiteral("Done.\n")), qPrintable(text));
    QVERIFY2(
        text.endsWith(QStringLiteral("\n\n%1 and %2: the same shot twice; %2 left out\n%2 and %3: no overlap "
                                     "found; joined as they are")
                          .arg(a, again, b)),
        qPrintable(text));
    QCOMPARE(rig.result().size(), QSize(30, 40));
}

// An overlap the user set holds for its two pictures, sure and unannounced; neighbours meet in its
// middle.
void TestStitchJoin::overlapsSetByTheUserHold() {
    JoinRig rig;
    const QString a = QDir::toNativeSeparators(rig.add(QStringLiteral("a.png"), pattern(30, 20, 41)));
    const QString b = QDir::toNativeSeparators(rig.add(QStringLiteral("b.png"), pattern(30, 20, 53)));
    rig.form->Stitching.on = true;
    rig.form->Stitching.seamOverlaps.insert({a, b}, 6);
    const JoinReport report = rig.join(true);
    QCOMPARE(report.seams.size(), 1);
    QVERIFY(report.seams[0].pair.userSet);
    QCOMPARE(report.seams[0].pair.overlap, 6);
    QCOMPARE(report.seams[0].consoleText(), QString());
    const QImage result = rig.result().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(result.size(), QSize(30, 34));
    QCOMPARE(result.copy(0, 0, 30, 17), pattern(30, 20, 41).copy(0, 0, 30, 17));
    QCOMPARE(result.copy(0, 17, 30, 17), pattern(30, 20, 53).copy(0, 3, 30, 17));
}

// A click on a seam in the Layout preview opens it at full size; the overlap picked or typed there
// shows in the preview at once and makes the join, on OK only: Cancel leaves the window's choice.
void TestStitchJoin::aSeamIsJudgedAndSetInItsViewer_data() {
    QTest::addColumn<bool>("vertical");
    QTest::newRow("top to bottom") << true;
    QTest::newRow("left to right") << false;
}

void TestStitchJoin::aSeamIsJudgedAndSetInItsViewer() {
    QFETCH(bool, vertical);
    // Drawn top to bottom; a left-to-right join gets every picture turned on its diagonal.
    const auto across = [vertical](const QImage& image) {
        return vertical ? image : image.transformed(QTransform(0, 1, 1, 0, 0, 0));
    };
    JoinRig rig;
    const QImage page = pattern(40, 100, 61);
    const QString a =
        QDir::toNativeSeparators(rig.add(QStringLiteral("a.png"), across(page.copy(0, 0, 40, 60))));
    const QString b =
        QDir::toNativeSeparators(rig.add(QStringLiteral("b.png"), across(page.copy(0, 30, 40, 60))));
    (vertical ? rig.form->Option2 : rig.form->Option1)->setChecked(true);
    rig.form->Stitching.on = true;
    LayoutDialog* dialog = nullptr;
    SeamViewer* viewer = openSeamViewer(rig, dialog);
    QVERIFY(viewer && viewer->isVisible());
    QVERIFY(viewer->windowTitle().endsWith(QStringLiteral("a.png and b.png")));
    QCOMPARE(viewer->overlapBox->value(), 30);
    QCOMPARE(viewer->shiftBox->currentData().toInt(), 30);
    // Side by side, each row of the previous picture beside the next picture's row at the same height.
    const int left = 40 + 8; // the next picture's column
    const auto besideAlike = [&] {
        const QImage shown = across(viewer->shown());
        return shown.copy(0, SeamViewer::ShownRows - 10, 40, 20) ==
               shown.copy(left, SeamViewer::ShownRows - 10, 40, 20);
    };
    QVERIFY(besideAlike());
    viewer->overlapBox->setValue(20);
    QVERIFY(!besideAlike());
    QCOMPARE(viewer->shiftBox->currentIndex(), -1);
    viewer->shiftBox->setCurrentIndex(0);
    QCOMPARE(viewer->overlapBox->value(), 30);
    viewer->blendBox->click();
    QCOMPARE(across(viewer->shown()).width(), 40);
    viewer->overlapBox->setValue(20);
    viewer->buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog->stitchOptions().seamOverlaps.value({a, b}), 20);
    QCOMPARE(dialog->preview->seams()[0].label(), QStringLiteral("20 px, set"));
    QCOMPARE(dialog->preview->plan().files.value(0), across(page).size());
    dialog->okButton->click();
    QTRY_VERIFY(!rig.form->findChild<LayoutDialog*>());
    rig.join(vertical);
    const QImage result = across(rig.result()).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(result.size(), QSize(40, 100));
    QCOMPARE(result.copy(0, 0, 40, 50), page.copy(0, 0, 40, 50));
    QCOMPARE(result.copy(0, 50, 40, 50), page.copy(0, 40, 40, 50));
    // Joined as they are in the viewer, then Cancel: the overlap set before holds.
    viewer = openSeamViewer(rig, dialog);
    QVERIFY(viewer);
    QCOMPARE(viewer->overlapBox->value(), 20);
    viewer->asIsButton->click();
    QVERIFY(dialog->stitchOptions().seamOff(a, b) && dialog->stitchOptions().seamOverlaps.isEmpty());
    QVERIFY(dialog->preview->seams()[0].switchedOff);
    dialog->cancelButton->click();
    QTRY_VERIFY(!rig.form->findChild<LayoutDialog*>());
    QVERIFY(rig.form->Stitching.seamsOff.isEmpty());
    QCOMPARE(rig.form->Stitching.seamOverlaps.value({a, b}), 20);
}

// A page whose middle repeats every 10 rows fits at several overlaps: each one the search finds is
// offered, and the one picked makes the join.
void TestStitchJoin::theShiftsThatFitAreOffered() {
    JoinRig rig;
    QImage page = pattern(40, 100, 67);
    for (int y = 35; y < 75; ++y)
        std::copy_n(page.constScanLine(y - 10), page.bytesPerLine(), page.scanLine(y));
    const QString a = QDir::toNativeSeparators(rig.add(QStringLiteral("a.png"), page.copy(0, 0, 40, 60)));
    const QString b = QDir::toNativeSeparators(rig.add(QStringLiteral("b.png"), page.copy(0, 30, 40, 60)));
    rig.form->Option2->setChecked(true);
    rig.form->Stitching.on = true;
    LayoutDialog* dialog = nullptr;
    SeamViewer* viewer = openSeamViewer(rig, dialog);
    QVERIFY(viewer);
    QStringList offered;
    for (int i = 0; i < viewer->shiftBox->count(); ++i)
        offered << viewer->shiftBox->itemText(i);
    // Those the seam search found fitting equally, the true one among them.
    QStringList fitting;
    for (int overlap : dialog->preview->seams()[0].found.fitting)
        fitting << QStringLiteral("%1 px").arg(overlap);
    QVERIFY2(fitting.size() >= 2 && fitting.contains(QStringLiteral("30 px")),
             qPrintable(fitting.join(", ")));
    QCOMPARE(offered, fitting);
    viewer->shiftBox->setCurrentIndex(int(fitting.indexOf(QStringLiteral("30 px"))));
    QCOMPARE(viewer->overlapBox->value(), 30);
    viewer->buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog->preview->seams()[0].label(), QStringLiteral("30 px, set"));
    dialog->okButton->click();
    QTRY_VERIFY(!rig.form->findChild<LayoutDialog*>());
    rig.join(true);
    QCOMPARE(rig.result().convertToFormat(QImage::Format_RGB32), page.copy(0, 0, 40, 90));
}

QTEST_MAIN(TestStitchJoin)
#include "tst_stitchjoin.moc"
