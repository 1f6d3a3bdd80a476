// The main window: its controls in their places, and the start-up sequence.
#include "app/Form1.h"
#include "app/Main.h"
#include "app/SkinFramework.h"
#include "core/NumberedSteps.h"
#include "imagelist/ImageListView.h"
#include "join/PictureBox.h"
#include "platform/PlatformError.h"
#include "support/TestSandbox.h"

#include <QBuffer>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QtTest>

class TestForm1 : public QObject {
    Q_OBJECT
private slots:
    void windowHasItsFixedSize();
    void controlsStandInTheirPlaces_data();
    void controlsStandInTheirPlaces();
    void drawingSurfacesLieBelowTheWindow();
    void tabOrderFollowsTheForm();
    void startUpSetsTitleIconAndColumn();
    void windowIsCentred();
    void withoutSkinOrCursorTheWindowIsWhite();
    void skinColoursWindowFramesAndOptions();
    void brokenSkinFileStillShowsTheWindow();
    void handCursorIsLoadedWhenPresent();
    void handCursorPointsWithItsStoredHotspot();
    void homePageOpensOnlyForSeven_data();
    void homePageOpensOnlyForSeven();
    void fileExistsAnswersFalseOnAnyFailure();
    void errorReportHasItsExactLayout();
};

void TestForm1::windowHasItsFixedSize() {
    TestSandbox sandbox;
    Form1 form;
    // Equal minimum and maximum sizes are what keep the window from being resized. The size is
    // checked in pixels, not twips.
    QCOMPARE(form.size(), QSize(536, 605));
    QCOMPARE(form.minimumSize(), form.maximumSize()); // fixed border: not resizable
    QVERIFY(!(form.windowFlags() & Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags() & Qt::WindowMinimizeButtonHint);
    QCOMPARE(form.font().family(), QStringLiteral("Arial"));
    QVERIFY(form.font().bold());
    QCOMPARE(form.font().pointSizeF(), 9.0);
    // The Start Joining button carries its own larger bold font rather than the form's 9-point
    // one.
    QCOMPARE(form.PushButton2->font().pointSizeF(), 11.25);
    QVERIFY(form.PushButton2->font().bold());
}

// Each row gives a control's object name, the caption its button text or group-box title must
// show, its rectangle in twips, and the object name of its parent widget. The rectangle is
// measured from that parent, so Option1's y of 300 counts from Frame2's top, not from the
// window's.
void TestForm1::controlsStandInTheirPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<QString>("container");
    QTest::newRow("Help") << "PushButton8"
                          << "Help" << QRect(120, 120, 7800, 405) << "Form1";
    QTest::newRow("list") << "ListView1"
                          << "" << QRect(120, 630, 6855, 2535) << "Form1";
    QTest::newRow("Move Up") << "PushButton3"
                             << "Move Up" << QRect(7080, 630, 840, 1200) << "Form1";
    QTest::newRow("Move Down") << "PushButton5"
                               << "Move Down" << QRect(7080, 1950, 840, 1200) << "Form1";
    QTest::newRow("Add files") << "PushButton1"
                               << "Add PNG File(s)" << QRect(120, 3270, 3840, 405) << "Form1";
    QTest::newRow("Add folder") << "PushButton4"
                                << "Add All PNG File(s) In Folder" << QRect(4080, 3270, 3840, 405) << "Form1";
    QTest::newRow("Clear") << "PushButton6"
                           << "Clear List" << QRect(120, 3780, 3840, 405) << "Form1";
    QTest::newRow("Samples") << "PushButton7"
                             << "Load Sample/Example Files" << QRect(4080, 3780, 3840, 405) << "Form1";
    QTest::newRow("Frame2") << "Frame2"
                            << "Picture Formation" << QRect(120, 4260, 7800, 1065) << "Form1";
    QTest::newRow("Option1") << "Option1"
                             << "Left and right (horizontal)" << QRect(240, 300, 3495, 255) << "Frame2";
    QTest::newRow("Option2") << "Option2"
                             << "Up and down (vertical)" << QRect(240, 650, 2295, 255) << "Frame2";
    // Added to the form: in the free part of Frame2, right of its options.
    QTest::newRow("Layout") << "PushButton10"
                            << "Layout…" << QRect(5280, 330, 2280, 405) << "Frame2";
    QTest::newRow("Frame1") << "Frame1"
                            << "Join Images As.." << QRect(120, 5400, 7800, 1635) << "Form1";
    QTest::newRow("Option6") << "Option6"
                             << "Full-sized" << QRect(240, 300, 1335, 255) << "Frame1";
    QTest::newRow("Option7") << "Option7"
                             << "Reduced-size:" << QRect(240, 650, 1935, 255) << "Frame1";
    QTest::newRow("Slider2") << "Slider2"
                             << "" << QRect(240, 960, 7335, 495) << "Frame1";
    QTest::newRow("Frame3") << "Frame3"
                            << "Save Results To This Folder" << QRect(120, 7110, 7800, 810) << "Form1";
    QTest::newRow("Text1") << "Text1"
                           << "" << QRect(240, 300, 6495, 345) << "Frame3";
    QTest::newRow("browse") << "PushButton9"
                            << "..." << QRect(6840, 300, 720, 345) << "Frame3";
    QTest::newRow("Start") << "PushButton2"
                           << "Start Joining" << QRect(120, 8025, 7800, 405) << "Form1";
    QTest::newRow("progress") << "ProgressBar1"
                              << "" << QRect(120, 8550, 7800, 405) << "Form1";
}

void TestForm1::controlsStandInTheirPlaces() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QString, container);
    TestSandbox sandbox;
    Form1 form;
    auto* widget = form.findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->parentWidget()->objectName(), container);
    // Each twip field is converted on its own with Form1::tw, so any rounding happens per
    // coordinate and per size rather than on a converted corner. The widget's geometry must match
    // the result exactly.
    const QRect expected(Form1::tw(twips.x()), Form1::tw(twips.y()), Form1::tw(twips.width()),
                         Form1::tw(twips.height()));
    QCOMPARE(widget->geometry(), expected);
    // Only buttons and group boxes have their caption checked, so the empty captions of the list,
    // slider, text box and progress bar rows are never read. Every control, captioned or not, must
    // carry a non-empty accessible name.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) QCOMPARE(button->text(), caption);
    if (auto* frame = qobject_cast<QGroupBox*>(widget)) QCOMPARE(frame->title(), caption);
    QVERIFY(!widget->accessibleName().isEmpty());
}

void TestForm1::drawingSurfacesLieBelowTheWindow() {
    TestSandbox sandbox;
    Form1 form;
    // The three drawing surfaces lie at or below the window's height, where the fixed-size window
    // never shows them. pictFinal's rectangle is also pinned exactly.
    for (PictureBox* box : {form.pictFinal, form.newpic, form.Creator})
        QVERIFY2(box->formRect().top() >= form.height(), qPrintable(box->name()));
    QCOMPARE(form.pictFinal->formRect(), QRect(16, 644, 33, 33));
    QCOMPARE(form.ListView1->toolTip(),
             QStringLiteral(
                 "Drag and drop files here. Double-click item to remove it. Move bar to right and out of "
                 "window to reveal full names."));
    QCOMPARE(form.Slider2->minimum(), 1);
    QCOMPARE(form.Slider2->maximum(), 100);
}

void TestForm1::tabOrderFollowsTheForm() {
    TestSandbox sandbox;
    Form1 form;
    const QList<QWidget*> expected{form.ListView1,   form.Option2,     form.Option1,     form.PushButton3,
                                   form.PushButton5, form.Option6,     form.Option7,     form.Slider2,
                                   form.PushButton1, form.PushButton4, form.PushButton2, form.PushButton6,
                                   form.PushButton7, form.PushButton8, form.Text1,       form.PushButton9};
    // The walk starts at ListView1 and follows the focus chain. It skips any widget that takes no
    // focus or is not in the expected list, so only the relative order of the listed controls is
    // checked and frames in between are ignored.
    QWidget* widget = form.ListView1;
    for (qsizetype i = 1; i < expected.size(); ++i) {
        widget = widget->nextInFocusChain();
        while (widget->focusPolicy() == Qt::NoFocus || !expected.contains(widget))
            widget = widget->nextInFocusChain();
        QCOMPARE(widget, expected.at(i));
    }
}

void TestForm1::startUpSetsTitleIconAndColumn() {
    TestSandbox sandbox;
    Form1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Corvalith"));
    // The title, column header and icon are all in place straight after construction, while the
    // form has not yet been shown.
    QVERIFY(!form.isVisible()); // all of this happens before the window is first shown
    QCOMPARE(form.ListView1->headerItem()->text(0), QStringLiteral("PNG File(s)"));
    QCOMPARE(form.ListView1->columnCount(), 1);
    QCOMPARE(form.ListView1->header()->sectionSize(0), 400);
    QCOMPARE(form.ListView1->count(), 0);
    QVERIFY(!form.windowIcon().isNull());
    // Besides not being null, the icon must offer a 256×256 size.
    QVERIFY(form.windowIcon().availableSizes().contains(QSize(256, 256)));
}

void TestForm1::windowIsCentred() {
    TestSandbox sandbox;
    Form1 form;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Centring uses the frame geometry. With a screen 1920 wide and a frame 550 wide, x must be
    // (1920 − 550) / 2 = 685, give or take one pixel for rounding.
    QVERIFY(qAbs(form.x() - (screen.width() - form.frameGeometry().width()) / 2) <= 1);
    QVERIFY(qAbs(form.y() - (screen.height() - form.frameGeometry().height()) / 2) <= 1);

    // A window larger than the screen gets negative coordinates; nothing is clamped.
    QWidget big;
    // The widget is 200 wider and 100 taller than the screen, so the centring sums give −200 / 2 =
    // −100 and −100 / 2 = −50. CenterForm keeps both values as they are.
    big.resize(screen.width() + 200, screen.height() + 100);
    Main::CenterForm(&big);
    QCOMPARE(big.x(), -100);
    QCOMPARE(big.y(), -50);
}

void TestForm1::withoutSkinOrCursorTheWindowIsWhite() {
    TestSandbox sandbox;
    Form1 form;
    // With neither a skin file nor a cursor file in the program folder, the window, its frames and
    // its options stay white. No skin call is logged, no style sheet is set and no message box
    // appears.
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form.Frame1->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form.Option7->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(!form.MouseIcon.has_value());
    QVERIFY(form.SkinFramework1->log().isEmpty());
    QVERIFY(form.styleSheet().isEmpty());
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestForm1::skinColoursWindowFramesAndOptions() {
    TestSandbox sandbox;
    // The skin is looked up at x/o.cjs under the program folder. Its text ends up in the window's
    // style sheet, as the italic rule checked at the end shows.
    QDir().mkpath(sandbox.programFolder() + QStringLiteral("/x"));
    const QString skin = sandbox.programFolder() + QStringLiteral("/x/o.cjs");
    QFile file(skin);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("#PushButton2 { font-style: italic; }");
    file.close();

    Form1 form;
    const QColor buttonFace = QApplication::palette().color(QPalette::Button);
    // With a skin present, the window, frames and options take the application's button colour
    // instead of white.
    QCOMPARE(form.palette().color(QPalette::Window), buttonFace);
    for (QWidget* w : QList<QWidget*>{form.Frame1, form.Frame2, form.Frame3, form.Option1, form.Option2,
                                      form.Option6, form.Option7})
        QCOMPARE(w->palette().color(QPalette::Window), buttonFace);
    // Push buttons, list, slider, text box and progress bar keep their own colours.
    QCOMPARE(form.PushButton2->palette().color(QPalette::Button),
             QApplication::palette(form.PushButton2).color(QPalette::Button));
    // The skin object's log must hold exactly these entries in this order, with the first one
    // carrying the skin's full path.
    QCOMPARE(form.SkinFramework1->log(),
             (QStringList{QStringLiteral("2(%1,)").arg(skin), QStringLiteral("1=1"), QStringLiteral("5=true"),
                          QStringLiteral("10=true"), QStringLiteral("3(window)")}));
    QVERIFY(form.styleSheet().contains(QStringLiteral("italic")));
}

void TestForm1::brokenSkinFileStillShowsTheWindow() {
    TestSandbox sandbox;
    // Making the skin path a folder and filling the cursor file with junk makes both loads fail.
    // The form must still come up with its title, a white background and no cursor, and it must
    // show no message.
    QDir().mkpath(sandbox.programFolder() + QStringLiteral("/x/o.cjs/inner")); // a folder, not a file
    QFile cursor(sandbox.programFolder() + QStringLiteral("/HAND-M.CUR"));
    QVERIFY(cursor.open(QIODevice::WriteOnly));
    cursor.write("not a cursor at all");
    cursor.close();
    Form1 form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Corvalith"));
    QVERIFY(!form.MouseIcon.has_value());
    QCOMPARE(form.palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestForm1::handCursorIsLoadedWhenPresent() {
    TestSandbox sandbox;
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30, 255));
    // ICO is tried first and PNG is the fallback, so a readable picture exists under the cursor's
    // file name either way.
    QVERIFY(picture.save(sandbox.programFolder() + QStringLiteral("/HAND-M.CUR"), "ICO") ||
            picture.save(sandbox.programFolder() + QStringLiteral("/HAND-M.CUR"), "PNG"));
    Form1 form;
    QVERIFY(form.MouseIcon.has_value());
    QCOMPARE(form.MouseIcon->pixmap().size(), QSize(32, 32));
    // Loading the picture does not change the pointer itself.
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

void TestForm1::handCursorPointsWithItsStoredHotspot() {
    TestSandbox sandbox;
    // A cursor file: an icon file whose type is 2 and whose entry carries the hotspot (7, 3).
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(QColor(10, 20, 30, 255));
    QBuffer buffer;
    QVERIFY(buffer.open(QIODevice::WriteOnly));
    QVERIFY(picture.save(&buffer, "ICO"));
    QByteArray bytes = buffer.data();
    // In the ICO layout, bytes 2–3 hold the file type (1 for icons, 2 for cursors). Bytes 10–13 of
    // the first directory entry hold two little-endian 16-bit fields, which a cursor file reads as
    // the hotspot's x and y; here they become 7 and 3.
    bytes[2] = 2;
    bytes[10] = 7;
    bytes[11] = 0;
    bytes[12] = 3;
    bytes[13] = 0;
    QFile file(sandbox.programFolder() + QStringLiteral("/HAND-M.CUR"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    Form1 form;
    QVERIFY(form.MouseIcon.has_value());
    QCOMPARE(form.MouseIcon->hotSpot(), QPoint(7, 3));
}

void TestForm1::homePageOpensOnlyForSeven_data() {
    QTest::addColumn<double>("draw");
    QTest::addColumn<bool>("opens");
    // The row names show how a draw maps to a number from 1 to 100: the whole part of draw × 100,
    // plus one. So 0.0599 gives 5 + 1 = 6 and 0.06 gives 7, and only 7 opens the home page.
    QTest::newRow("0.00 gives 1") << 0.0 << false;
    QTest::newRow("0.0599 gives 6") << 0.0599 << false;
    QTest::newRow("0.06 gives 7") << 0.06 << true;
    QTest::newRow("0.0699 gives 7") << 0.0699 << true;
    QTest::newRow("0.07 gives 8") << 0.07 << false;
    QTest::newRow("0.9999 gives 100") << 0.9999 << false;
}

void TestForm1::homePageOpensOnlyForSeven() {
    QFETCH(double, draw);
    QFETCH(bool, opens);
    TestSandbox sandbox;
    sandbox.random.value = draw;
    Form1 form;
    // Building the form makes exactly one random draw whatever its value, and the home page
    // address is opened once, only for the draw that gives 7.
    QCOMPARE(sandbox.random.draws, 1);
    QCOMPARE(sandbox.shell.urls.size(), opens ? 1 : 0);
    if (opens) QCOMPARE(sandbox.shell.urls.first(), Main::HomePageAddress());
}

void TestForm1::fileExistsAnswersFalseOnAnyFailure() {
    TestSandbox sandbox;
    const QString file = sandbox.path(QStringLiteral("present.txt"));
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    QVERIFY(Main::FileExists(file));
    // FileExists answers false, without throwing, for a missing file, for a path that goes through
    // a file as if it were a folder, for an empty string and for a path under a root that does not
    // exist.
    QVERIFY(!Main::FileExists(sandbox.path(QStringLiteral("absent.txt"))));
    QVERIFY(!Main::FileExists(sandbox.path(QStringLiteral("present.txt/below"))));
    QVERIFY(!Main::FileExists(QString()));
    QVERIFY(!Main::FileExists(QStringLiteral("/no/such/drive/at/all")));
}

void TestForm1::errorReportHasItsExactLayout() {
    TestSandbox sandbox;
    // NumberedSteps runs each step under a line number. When a step throws a PlatformError, it
    // reports the error with the procedure name given here and that number.
    NumberedSteps steps(nullptr, QStringLiteral("Form1.PushButton6_Click"));
    int ran = 0;
    // A step returns false when its body throws and true when its body runs through.
    QVERIFY(!steps(104, [] { throw PlatformError(PlatformError::FileNotFound); }));
    QVERIFY(steps(106, [&] { ++ran; }));
    QVERIFY(steps.test(108, []() -> bool { throw PlatformError(PlatformError::PermissionDenied); }));
    QCOMPARE(ran, 1);
    // The two thrown steps count as two failures and each raises its own message box; the step
    // that ran raises none.
    QCOMPARE(steps.failures(), 2);
    QCOMPARE(sandbox.dialogs.messages.size(), 2);
    const auto& first = sandbox.dialogs.messages.first();
    // The report puts CR LF after the error description and a bare CR CR before the closing
    // sentence. The text is compared character for character, so any change to the layout breaks
    // this check.
    QCOMPARE(first.text,
             QStringLiteral("File not found\r\nin Mosarel11/7/2013.Form1.PushButton6_Click at line "
                            "104\r\rPlease email screenshot of this message to ") +
                 NumberedSteps::supportAddress());
    QCOMPARE(first.caption, QStringLiteral("Application Error"));
    QCOMPARE(first.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(first.icon, Dialogs::Icon::Exclamation);
    QVERIFY(sandbox.dialogs.messages.at(1).text.startsWith(QStringLiteral("Permission denied\r\n")));
    QVERIFY(sandbox.dialogs.messages.at(1).text.contains(QStringLiteral(" at line 108\r\r")));

    // In Quiet mode a failing step still returns false but raises no message, so the message count
    // stays at two.
    NumberedSteps quiet(nullptr, QStringLiteral("Form1.x"), NumberedSteps::Mode::Quiet);
    QVERIFY(!quiet(1, [] { throw PlatformError(PlatformError::Overflow); }));
    QCOMPARE(sandbox.dialogs.messages.size(), 2);
}

QTEST_MAIN(TestForm1)
#include "tst_form1.moc"
