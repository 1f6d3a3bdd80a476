// The samples command, the help text and the pointer rules of the main window.
#include "app/Form1.h"
#include "app/Main.h"
#include "imagelist/ImageListView.h"
#include "platform/DesktopShell.h"
#include "platform/EventLoop.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

// Registers Form1::Pointer with Qt's meta-type system so that it can serve as a QTest data column
// and be read back with QFETCH in pointerRules.
Q_DECLARE_METATYPE(Form1::Pointer)

namespace {

// The exact question the samples command asks. It is compared character for character in several
// tests, so any change to the dialog's wording must be made here as well.
const QString SamplesQuestion =
    QStringLiteral("Would you like this software to open the folder where these sample files are stored (so "
                   "that you can view them before working with them)?");

// Creates or truncates the file at path and writes the bytes unchecked. If it cannot be opened,
// the current test fails with the path as its message.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    file.write(bytes);
}

// Builds the expected samples location: the sandbox's program folder, the native separator, then
// Samples. The Yes answer opens this path with one more trailing separator.
QString samplesFolder(const TestSandbox& sandbox) {
    return sandbox.programFolder() + QDir::separator() + QStringLiteral("Samples");
}

// A shell that cannot open anything.
class FailingShell : public Shell {
public:
    // Counts every call of any kind, so a test can prove the shell was reached exactly once.
    int calls = 0;
    void openUrl(const QString&) override { ++calls; }
    // Always throws FileNotFound carrying the folder, which lets a test see how the window reports
    // a shell that cannot open the samples folder.
    void openFolder(QWidget*, const QString& folder) override {
        ++calls;
        throw PlatformError(PlatformError::FileNotFound, folder);
    }
    void openFile(QWidget*, const QString&) override { ++calls; }
    void showInFolder(QWidget*, const QString&) override { ++calls; }
};

QString reportLocation(const QString& text) {
    const qsizetype at = text.indexOf(QStringLiteral("\r\nin Mosarel11/7/2013."));
    if (at < 0) return QString();
    const qsizetype end = text.indexOf(QStringLiteral("\r\r"), at);
    return text.mid(at + 2, end - at - 2);
}

} // namespace

class TestSamples : public QObject {
    Q_OBJECT
private slots:
    void twoClicksGiveEverySampleTwice();
    void missingOrEmptyFolderStillAsks_data();
    void missingOrEmptyFolderStillAsks();
    void answerDecidesWhetherTheFolderOpens_data();
    void answerDecidesWhetherTheFolderOpens();
    void failingStepsAreReportedAndSkipped();
    void desktopOpenerSaysWhyNothingOpened_data();
    void desktopOpenerSaysWhyNothingOpened();
    void helpTextIsExact();
    void helpFailureIsReported();
    void pointerRules_data();
    void pointerRules();
    void pointerWalkShowsHandAndDefault();
    void busyPointerIsNeverReplaced();
};

// The list starts with one unrelated path, so the test also proves that clicking appends to the
// list rather than replacing it.
void TestSamples::twoClicksGiveEverySampleTwice() {
    TestSandbox sandbox;
    const QString folder = samplesFolder(sandbox);
    // The subfolder and the file inside it must not show up, which proves the scan does not
    // recurse.
    QDir().mkpath(folder + QStringLiteral("/more"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Only this file is a real PNG; the others hold plain text, so the expected list shows that
    // file contents and extensions are not checked.
    QVERIFY(picture.save(folder + QStringLiteral("/b-river.png"), "PNG"));
    writeFile(folder + QStringLiteral("/A notes.txt"), "not a picture");
    writeFile(folder + QStringLiteral("/.hidden.png"), "hidden");
    writeFile(folder + QStringLiteral("/more/inner.png"), "in a subfolder");

    Form1 form;
    form.ListView1->AppendImagePath(QStringLiteral("/somewhere/first.png"));
    form.PushButton7->click();
    form.PushButton7->click();

    // Every file, hidden ones too, whatever its kind; no subfolders; in name order, twice.
    const QString sep = QDir::separator();
    // Expected order: a dot sorts before an uppercase A, and that before a lowercase b. So
    // ".hidden.png", "A notes.txt", "b-river.png" is consistent with an ordering by character code
    // rather than a case-folded one.
    const QStringList once{folder + sep + QStringLiteral(".hidden.png"),
                           folder + sep + QStringLiteral("A notes.txt"),
                           folder + sep + QStringLiteral("b-river.png")};
    QCOMPARE(form.ListView1->texts(), QStringList{QStringLiteral("/somewhere/first.png")} + once + once);

    // One question per click, asked even though the list grew both times; no answers were queued
    // for either question.
    QCOMPARE(sandbox.dialogs.messages.size(), 2);
    for (const RecordingDialogs::Message& message : sandbox.dialogs.messages) {
        QCOMPARE(message.text, SamplesQuestion);
        QCOMPARE(message.caption, QStringLiteral("Corvalith"));
        QCOMPARE(message.buttons, Dialogs::Buttons::YesNo);
        QCOMPARE(message.icon, Dialogs::Icon::None);
    }
    QVERIFY(sandbox.shell.folders.isEmpty()); // answered No twice
}

// Both rows expect the same outcome: an absent folder and an empty one are treated alike.
void TestSamples::missingOrEmptyFolderStillAsks_data() {
    QTest::addColumn<bool>("folderExists");
    QTest::newRow("missing") << false;
    QTest::newRow("empty") << true;
}

void TestSamples::missingOrEmptyFolderStillAsks() {
    QFETCH(bool, folderExists);
    TestSandbox sandbox;
    // For the missing row nothing is created, so the scan must cope with a folder that does not
    // exist.
    if (folderExists) QVERIFY(QDir().mkpath(samplesFolder(sandbox)));

    Form1 form;
    form.ListView1->AppendImagePath(QStringLiteral("/somewhere/kept.png"));
    sandbox.dialogs.answers << Dialogs::Answer::Yes;
    form.PushButton7->click();

    // Nothing is added, yet the earlier entry survives and the question still comes. Yes then
    // opens the folder path, even when that folder does not exist.
    QCOMPARE(form.ListView1->texts(), QStringList{QStringLiteral("/somewhere/kept.png")});
    QCOMPARE(sandbox.dialogs.texts(), QStringList{SamplesQuestion});
    QCOMPARE(sandbox.shell.folders, QStringList{samplesFolder(sandbox) + QDir::separator()});
}

void TestSamples::answerDecidesWhetherTheFolderOpens_data() {
    QTest::addColumn<Dialogs::Answer>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("Yes") << Dialogs::Answer::Yes << true;
    QTest::newRow("No") << Dialogs::Answer::No << false;
}

// A single sample file guarantees the list changes, so the test can check that the answer affects
// only the folder opening and never the list.
void TestSamples::answerDecidesWhetherTheFolderOpens() {
    QFETCH(Dialogs::Answer, answer);
    QFETCH(bool, opens);
    TestSandbox sandbox;
    QDir().mkpath(samplesFolder(sandbox));
    writeFile(samplesFolder(sandbox) + QStringLiteral("/one.png"), "1");

    Form1 form;
    sandbox.dialogs.answers << answer;
    form.PushButton7->click();

    // The samples stay in the list either way.
    QCOMPARE(form.ListView1->texts(),
             QStringList{samplesFolder(sandbox) + QDir::separator() + QStringLiteral("one.png")});
    const QStringList expected =
        opens ? QStringList{samplesFolder(sandbox) + QDir::separator()} : QStringList{};
    QCOMPARE(sandbox.shell.folders, expected);
    // The folder is opened through openFolder, never as a URL.
    QVERIFY(sandbox.shell.urls.isEmpty());
    QCOMPARE(sandbox.dialogs.messages.size(), 1);
}

void TestSamples::failingStepsAreReportedAndSkipped() {
    TestSandbox sandbox;
    QDir().mkpath(samplesFolder(sandbox));
    writeFile(samplesFolder(sandbox) + QStringLiteral("/one.png"), "1");

    // The question itself fails: reported at its step, and nothing is opened.
    {
        // Each block builds its own Form1 but shares one sandbox, so recorded messages and shell
        // calls add up across blocks unless cleared.
        Form1 form;
        // The hook throws only for messages with the application's caption, so the question fails
        // while the later error report, which has a different caption, is still recorded.
        sandbox.dialogs.onMessage = [](const RecordingDialogs::Message& message) {
            if (message.caption == QLatin1String("Corvalith"))
                throw PlatformError(PlatformError::PermissionDenied, QStringLiteral("question"));
        };
        form.PushButton7->click();
        // Cleared right after the click, so the hook cannot affect the second block.
        sandbox.dialogs.onMessage = nullptr;
        // The sample was added before the question failed, so the list keeps it.
        QCOMPARE(form.ListView1->count(), 1);
        QCOMPARE(sandbox.dialogs.messages.size(), 2);
        const RecordingDialogs::Message& report = sandbox.dialogs.messages.at(1);
        QCOMPARE(report.caption, QStringLiteral("Application Error"));
        QCOMPARE(report.icon, Dialogs::Icon::Exclamation);
        QCOMPARE(reportLocation(report.text),
                 QStringLiteral("in Mosarel11/7/2013.Form1.PushButton7_Click at line 106"));
        QVERIFY(sandbox.shell.folders.isEmpty());
    }

    // The shell fails to open the folder: reported at its step.
    sandbox.dialogs.messages.clear();
    FailingShell shell;
    // Swaps the global shell for one that throws. It is set back before the function returns,
    // since this local object is destroyed at that point.
    Services::setShell(&shell);
    {
        Form1 form;
        sandbox.dialogs.answers << Dialogs::Answer::Yes;
        form.PushButton7->click();
        // The shell was reached once, then its exception became the second message. The expected
        // location differs from the first block, which shows the report names the failing step.
        QCOMPARE(shell.calls, 1);
        QCOMPARE(sandbox.dialogs.messages.size(), 2);
        QCOMPARE(sandbox.dialogs.messages.at(0).text, SamplesQuestion);
        QCOMPARE(reportLocation(sandbox.dialogs.messages.at(1).text),
                 QStringLiteral("in Mosarel11/7/2013.Form1.PushButton7_Click at line 108"));
    }
    Services::setShell(&sandbox.shell);
}

// The desktop's opener (xdg-open) as the samples' Yes, Open and Show in Folder use it: its failure
// comes back with its own reason, so that the window can tell it; a missing opener is told too.
void TestSamples::desktopOpenerSaysWhyNothingOpened_data() {
    // The test builds a fake xdg-open from this script.
    QTest::addColumn<QString>("script"); // xdg-open's body; empty: no xdg-open at all
    QTest::addColumn<QString>("told");   // a part of the failure's description; empty: opened
    QTest::newRow("opened") << "exit 0"
                            << "";
    QTest::newRow("no program for it")
        << "echo \"xdg-open: no method available for opening '$1'\" >&2; exit 3"
        << "xdg-open: no method available for opening 'file://";
    // With nothing on stderr, the description must fall back to the exit code.
    QTest::newRow("failed without a word") << "exit 4"
                                           << "xdg-open ended with code 4";
    QTest::newRow("no xdg-open") << ""
                                 << "xdg-open, which hands files to the desktop's programs, is not installed";
}

void TestSamples::desktopOpenerSaysWhyNothingOpened() {
    QFETCH(QString, script);
    QFETCH(QString, told);
    // The temporary directory holds the fake opener and is also the folder being opened. It is
    // removed when the test ends.
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    if (!script.isEmpty()) {
        QFile opener(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        // The shebang names /bin/sh by absolute path, so the script runs even though PATH no
        // longer includes /bin.
        opener.write(("#!/bin/sh\n" + script + "\n").toUtf8());
        opener.close();
        QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    // PATH is narrowed to the temporary directory alone, so for the empty script no xdg-open can
    // be found anywhere.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    QString failure;
    DesktopShell shell;
    try {
        shell.openFolder(nullptr, bin.path());
    } catch (const PlatformError& error) {
        failure = error.description();
    }
    // Restored before any comparison, because a failing QCOMPARE returns at once and would
    // otherwise leave PATH changed for later tests.
    qputenv("PATH", path);
    // An empty expectation means the opener succeeded and no error may come back.
    if (told.isEmpty())
        QCOMPARE(failure, QString());
    else
        QVERIFY2(failure.contains(told), qPrintable(failure));
}

void TestSamples::helpTextIsExact() {
    TestSandbox sandbox;
    Form1 form;
    // Help shows its text and opens nothing.
    form.PushButton8->click();

    QCOMPARE(sandbox.dialogs.messages.size(), 1);
    const RecordingDialogs::Message& help = sandbox.dialogs.messages.first();
    const QString expected =
        QStringLiteral("If the software does not produce results, make sure that the Qt 6 libraries it needs "
                       "are installed (its Debian package brings them in) and that the output folder can be "
                       "written. The package, the manual (man corvalith) and the README are at: "
                       "https://tarvelkin.org/corvalith") +
        QChar(13) + QChar(13) +
        QStringLiteral("Questions? Please contact Team Tarvelkin at https://tarvelkin.org/contact");
    // Comparing UTF-8 bytes makes any difference in a character, including look-alike ones, show
    // up in the failure.
    QCOMPARE(help.text.toUtf8(), expected.toUtf8());
    // The paragraphs must be split by two carriage returns, never by line feeds.
    QVERIFY(!help.text.contains(QChar(10)));
    QCOMPARE(help.caption, QStringLiteral("Corvalith"));
    QCOMPARE(help.buttons, Dialogs::Buttons::Ok);
    QCOMPARE(help.icon, Dialogs::Icon::None);

    // Both addresses belong to the maker's site.
    const QString host = QUrl(Main::HomePageAddress()).host();
    // Each paragraph ends with an address. The last space-separated word is parsed and must be
    // https on the same host as the home page address.
    const QStringList parts = help.text.split(QStringLiteral("\r\r"));
    QCOMPARE(parts.size(), 2);
    for (const QString& part : parts) {
        const QUrl address(part.section(QLatin1Char(' '), -1));
        QVERIFY2(address.isValid() && address.scheme() == QLatin1String("https"), qPrintable(part));
        QCOMPARE(address.host(), host);
    }
    QVERIFY(sandbox.shell.urls.isEmpty());
}

void TestSamples::helpFailureIsReported() {
    TestSandbox sandbox;
    Form1 form;
    // Making the help message throw checks that the window's error handling catches it. The report
    // is still shown as a second message, naming the help button's click handler.
    sandbox.dialogs.onMessage = [](const RecordingDialogs::Message& message) {
        if (message.caption == QLatin1String("Corvalith"))
            throw PlatformError(PlatformError::PermissionDenied, QStringLiteral("help"));
    };
    form.PushButton8->click();
    sandbox.dialogs.onMessage = nullptr;
    QCOMPARE(sandbox.dialogs.messages.size(), 2);
    QCOMPARE(reportLocation(sandbox.dialogs.messages.at(1).text),
             QStringLiteral("in Mosarel11/7/2013.Form1.PushButton8_Click at line 100"));
}

// Pointer rules, with the mouse moved over a shown window as a user would.
void TestSamples::pointerRules_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QPoint>("twips"); // inside the control
    QTest::addColumn<Form1::Pointer>("before");
    QTest::addColumn<Form1::Pointer>("after");
    // PushButton1 to PushButton10 each get two rows. From Default, hovering shows the hand
    // (Custom); from Busy, hovering changes nothing.
    for (int n = 1; n <= 10; ++n) { // the nine buttons and Layout…
        const QString name = QStringLiteral("PushButton%1").arg(n);
        QTest::addRow("hand over %s", qPrintable(name))
            << name << QPoint(300, 150) << Form1::Pointer::Default << Form1::Pointer::Custom;
        QTest::addRow("busy kept over %s", qPrintable(name))
            << name << QPoint(300, 150) << Form1::Pointer::Busy << Form1::Pointer::Busy;
    }
    // Points are in twips, relative to the named control. rule marks areas that turn the hand back
    // to Default; areas without a rule must leave Custom alone.
    const struct {
        const char* control;
        QPoint twips;
        bool rule;
    } areas[] = {
        {"Form1", QPoint(45, 45), true},       // the window background beside Help
        {"Form1", QPoint(7000, 3000), true},   // between the list and Move Down
        {"Frame1", QPoint(5000, 400), true},   // the frame itself, right of its options
        {"Frame2", QPoint(4500, 500), true},   // between its options and Layout…
        {"Frame2", QPoint(6000, 900), true},   // below Layout…
        {"Frame3", QPoint(3000, 700), false},  // no rule of its own
        {"Option1", QPoint(300, 100), false},  // inside Frame2
        {"Option6", QPoint(300, 100), false},  // inside Frame1
        {"Slider2", QPoint(3000, 250), false}, // inside Frame1
        {"ProgressBar1", QPoint(3000, 200), false},
    };
    // Every area also gets a busy row, so the busy pointer is never replaced, whether or not the
    // area has a rule.
    for (const auto& area : areas) {
        const QString name = QLatin1String(area.control);
        QTest::addRow("%s at %d,%d", area.control, area.twips.x(), area.twips.y())
            << name << area.twips << Form1::Pointer::Custom
            << (area.rule ? Form1::Pointer::Default : Form1::Pointer::Custom);
        QTest::addRow("busy kept over %s at %d,%d", area.control, area.twips.x(), area.twips.y())
            << name << area.twips << Form1::Pointer::Busy << Form1::Pointer::Busy;
    }
}

void TestSamples::pointerRules() {
    QFETCH(QString, control);
    QFETCH(QPoint, twips);
    QFETCH(Form1::Pointer, before);
    QFETCH(Form1::Pointer, after);
    TestSandbox sandbox;
    Form1 form;
    // The window must be shown and exposed, or the synthetic mouse moves are not delivered as
    // enter and move events.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget* widget = control == QLatin1String("Form1") ? &form : form.findChild<QWidget*>(control);
    QVERIFY(widget);
    // Form1::tw converts twips to pixels in the same way the form lays out its controls, so the
    // points follow the layout.
    const QPoint point(Form1::tw(twips.x()), Form1::tw(twips.y()));
    QVERIFY(widget->rect().contains(point));
    // The point lies on the control itself, not on one of its children.
    QCOMPARE(form.childAt(widget->mapTo(&form, point)) ? form.childAt(widget->mapTo(&form, point)) : &form,
             widget);

    // Qt drops a move to where the pointer already is, so come from a neighbouring pixel.
    QVERIFY(widget->rect().contains(point - QPoint(1, 1)));
    QTest::mouseMove(widget, point - QPoint(1, 1));
    // Set after the first move, so whatever that move triggered cannot overwrite the starting
    // state being tested.
    form.setMousePointer(before);
    QTest::mouseMove(widget, point);
    QCOMPARE(form.MousePointer(), after);
    // Maps each pointer state to its expected Qt shape: Busy is the wait cursor, Custom is the
    // pointing hand, and Default is the arrow.
    const Qt::CursorShape shape = after == Form1::Pointer::Busy     ? Qt::WaitCursor
                                  : after == Form1::Pointer::Custom ? Qt::PointingHandCursor
                                                                    : Qt::ArrowCursor;
    QCOMPARE(form.cursor().shape(), shape);
    // The window's pointer is what shows over the control.
    QCOMPARE(widget->cursor().shape(), shape);
}

void TestSamples::pointerWalkShowsHandAndDefault() {
    TestSandbox sandbox;
    // A PNG written under the cursor file's name. Once it loads, the hand state shows as a bitmap
    // cursor rather than Qt's pointing hand, which is why the walk expects BitmapCursor.
    QImage hand(32, 32, QImage::Format_ARGB32);
    hand.fill(Qt::black);
    QVERIFY(hand.save(sandbox.programFolder() + QStringLiteral("/HAND-M.CUR"), "PNG"));
    Form1 form;
    QVERIFY(form.MouseIcon.has_value());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // Unlike pointerRules, the walk gives points in pixels of each widget. It alternates buttons
    // with plain areas, so every step checks both the change to the hand and the change back.
    struct Step {
        QWidget* over;
        QPoint at;
        Qt::CursorShape shape;
    };
    const Step walk[] = {
        {&form, QPoint(3, 3), Qt::ArrowCursor},
        {form.PushButton8, QPoint(40, 10), Qt::BitmapCursor}, // onto Help: the hand picture
        {form.PushButton8, QPoint(60, 12), Qt::BitmapCursor},
        {&form, QPoint(3, 3), Qt::ArrowCursor},
        {form.PushButton7, QPoint(40, 10), Qt::BitmapCursor},
        {form.Frame2, QPoint(300, 30), Qt::ArrowCursor},
        {form.PushButton10, QPoint(40, 10), Qt::BitmapCursor},
        {form.Frame2, QPoint(400, 62), Qt::ArrowCursor},
        {form.PushButton3, QPoint(20, 20), Qt::BitmapCursor},
        {form.Frame1, QPoint(333, 27), Qt::ArrowCursor},
    };
    int step = 0;
    for (const Step& s : walk) {
        ++step;
        QTest::mouseMove(s.over, s.at);
        // The step number in the message shows where the walk broke off.
        QVERIFY2(form.cursor().shape() == s.shape, qPrintable(QStringLiteral("step %1").arg(step)));
    }
    // The walk ends over Frame1, which has a rule, so the state must be Default again.
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
}

void TestSamples::busyPointerIsNeverReplaced() {
    // A folder scan shows the busy pointer and lets the window handle events after every file; moves
    // over buttons, frames and the background meanwhile keep the hourglass, and the scan's own
    // restore still works.
    TestSandbox sandbox;
    // Eight files, so the scan takes enough turns for the timed moves to land while it is still
    // going.
    const QString folder = sandbox.makeFolder(QStringLiteral("pictures"));
    for (int i = 1; i <= 8; ++i)
        writeFile(folder + QStringLiteral("/p%1.png").arg(i), "png");
    // A zero interval lets the scan hand out events as often as it can. The old value is restored
    // after the click, so later tests run with the usual pace.
    const int interval = EventLoop::turnInterval();
    EventLoop::setTurnInterval(0);
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QList<Form1::Pointer> seen;
    const QList<QWidget*> route{form.PushButton2, &form,       form.Frame1,
                                form.PushButton1, form.Frame2, form.PushButton9};
    int rowsWhenMoving = -1;
    // A zero timer runs at the first event-loop turn after the click starts. rowsWhenMoving
    // records how far the scan had got by then.
    QTimer::singleShot(0, &form, [&] {
        rowsWhenMoving = form.ListView1->count();
        for (QWidget* widget : route) {
            QTest::mouseMove(widget, QPoint(5, 5));
            seen << form.MousePointer();
        }
    });
    // Answers the folder dialog that the button opens, so the scan reads the prepared folder.
    sandbox.dialogs.folderAnswers << folder;
    // The click runs the whole scan before returning, so the checks below see the finished list.
    form.PushButton4->click();
    EventLoop::setTurnInterval(interval);

    QCOMPARE(form.ListView1->count(), 8);
    // The moves came while the scan was running (the subfolder search already hands out events).
    QVERIFY(rowsWhenMoving >= 0 && rowsWhenMoving < 8);
    // Every move during the scan must have left the pointer on Busy.
    QCOMPARE(seen, QList<Form1::Pointer>(route.size(), Form1::Pointer::Busy));
    // The scan puts the pointer back itself, and hovering afterwards shows the hand again, so the
    // normal rules resume.
    QCOMPARE(form.MousePointer(), Form1::Pointer::Default);
    QTest::mouseMove(form.PushButton2, QPoint(20, 10));
    QCOMPARE(form.MousePointer(), Form1::Pointer::Custom);
}

// Creates the application object that the widget tests need, then runs every private slot as a
// test, each data-driven one once per row.
QTEST_MAIN(TestSamples)
#include "tst_samples.moc"
