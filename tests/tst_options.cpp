// The join options: restore at start, a write at every change, and the output-folder choice.
#include "app/Form1.h"
#include "core/NumberedSteps.h"
#include "options/OptionStore.h"
#include "options/SettingsKeys.h"
#include "platform/PlatformError.h"
#include "platform/Services.h"
#include "support/TestSandbox.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStandardPaths>
#include <QtTest>

class TestOptions : public QObject {
    Q_OBJECT
private slots:
    void freshStartShowsDefaultsAndStoresTheFolder();
    void defaultFolderIsTheDesktopWhereItExists_data();
    void defaultFolderIsTheDesktopWhereItExists();
    void restoreLayoutGroup_data();
    void restoreLayoutGroup();
    void restoreSlider_data();
    void restoreSlider();
    void clicksWriteBothKeysOfTheirGroup();
    void sliderAndTextAreWrittenAtEveryChange();
    void browseButtonSetsTheFolder_data();
    void browseButtonSetsTheFolder();
    void browseFailureIsReportedWithItsStep();
    void truthTextsConvert_data();
    void truthTextsConvert();
};

// The test expects a first start with no stored keys to show the first button of each group
// checked and the slider at 40, and to fill the folder box. Only the folder is written at once, so
// a later start finds the same folder even if the default folder would be chosen differently then.
void TestOptions::freshStartShowsDefaultsAndStoresTheFolder() {
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(form.Option1->isChecked());
    QVERIFY(!form.Option2->isChecked());
    QVERIFY(form.Option6->isChecked());
    QVERIFY(!form.Option7->isChecked());
    QCOMPARE(form.Slider2->value(), 40);
    // The expected folder comes from the same function the form uses, so this test checks where
    // the value lands, not how it is chosen. The next test covers the choice itself.
    const QString desktop = OptionStore::defaultOutputFolder();
    QCOMPARE(form.Text1->text(), desktop);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), desktop);
    // Consistent defaults change no control, so nothing else is written.
    QVERIFY(!TestSandbox::hasSetting(QStringLiteral("Option1")));
    QVERIFY(!TestSandbox::hasSetting(QStringLiteral("Slider2")));
}

void TestOptions::defaultFolderIsTheDesktopWhereItExists_data() {
    QTest::addColumn<bool>("desktopThere");
    QTest::newRow("no desktop folder (a fresh account)") << false;
    QTest::newRow("a desktop folder") << true;
}

// The form picks the desktop folder when it exists and the home folder otherwise. Either way the
// path gets native separators and a trailing separator, so a file name can be appended directly.
void TestOptions::defaultFolderIsTheDesktopWhereItExists() {
    QFETCH(bool, desktopThere);
    TestSandbox sandbox;
    // The desktop path comes from Qt's standard locations, which the sandbox is expected to point
    // inside its own home.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // This guard makes the recursive removal below delete only a folder inside home and never home
    // itself. If the desktop location were home, the "missing desktop" row could not be set up.
    QVERIFY(desktop.startsWith(QDir::homePath()) && desktop != QDir::homePath());
    // The desktop folder is removed first so each row starts without it, whatever an earlier row
    // or run left behind.
    QDir(desktop).removeRecursively();
    if (desktopThere) QVERIFY(QDir().mkpath(desktop));
    // For example, with no desktop and a home of /h, the box must read "/h/" on Unix.
    const QString expected =
        QDir::toNativeSeparators(desktopThere ? desktop : QDir::homePath()) + QDir::separator();
    Form1 form;
    QCOMPARE(form.Text1->text(), expected);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), expected);
    // The folder made for the "a desktop folder" row is removed again, so later tests see the
    // sandbox as it was.
    QDir(desktop).removeRecursively();
}

void TestOptions::restoreLayoutGroup_data() {
    QTest::addColumn<QString>("stored1");
    QTest::addColumn<QString>("stored2");
    QTest::addColumn<bool>("selected1");
    QTest::addColumn<bool>("selected2");
    QTest::addColumn<QString>("after1");
    QTest::addColumn<QString>("after2");
    // Each row gives the two stored texts, which buttons end up checked, and what the keys hold
    // after construction. Setting the checked state during the restore writes both keys back in
    // canonical "True"/"False" form.
    QTest::newRow("horizontal") << "True"
                                << "False" << true << false << "True"
                                << "False";
    QTest::newRow("vertical") << "False"
                              << "True" << false << true << "False"
                              << "True";
    // Both keys are applied in order, and the buttons are exclusive. Checking Option2 after
    // Option1 therefore leaves only Option2 checked, and both keys are rewritten to match.
    QTest::newRow("both true: the later wins") << "True"
                                               << "True" << false << true << "False"
                                               << "True";
    QTest::newRow("both false: neither") << "False"
                                         << "False" << false << false << "False"
                                         << "False";
    // Numeric texts are read as truth values too ("0" false, "1" true), and the rewrite normalizes
    // them.
    QTest::newRow("numbers") << "0"
                             << "1" << false << true << "False"
                             << "True";
    QTest::newRow("letter case") << "false"
                                 << "TRUE" << false << true << "False"
                                 << "True";
    // A value that is not a truth value is not applied, so Option1 keeps its default. Because no
    // button changes, nothing is rewritten and the odd texts stay stored as they were, including
    // the empty one.
    QTest::newRow("garbage keeps the default state") << "maybe"
                                                     << "" << true << false << "maybe"
                                                     << "";
}

void TestOptions::restoreLayoutGroup() {
    QFETCH(QString, stored1);
    QFETCH(QString, stored2);
    QFETCH(bool, selected1);
    QFETCH(bool, selected2);
    QFETCH(QString, after1);
    QFETCH(QString, after2);
    TestSandbox sandbox;
    // The keys must be stored before the form is built, because the form reads them only in its
    // constructor.
    TestSandbox::setSetting(QStringLiteral("Option1"), stored1);
    TestSandbox::setSetting(QStringLiteral("Option2"), stored2);
    Form1 form;
    QCOMPARE(form.Option1->isChecked(), selected1);
    QCOMPARE(form.Option2->isChecked(), selected2);
    // These two checks show whether the restore itself caused writes: they did when the text
    // changed form, and did not in the garbage row.
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option1")), after1);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option2")), after2);
    // The size group is untouched by the layout group's values.
    QVERIFY(form.Option6->isChecked());
}

void TestOptions::restoreSlider_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("position");
    // Stored positions are accepted only as whole numbers from 1 to 100. Anything else leaves the
    // slider at its default of 40 and is not an error.
    QTest::newRow("75") << "75" << 75;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("100") << "100" << 100;
    QTest::newRow("0 is out of range") << "0" << 40;
    QTest::newRow("101 is out of range") << "101" << 40;
    QTest::newRow("not a whole number") << "7.5" << 40;
    QTest::newRow("not a number") << "wide" << 40;
    // The same rule as every other whole number the program reads: digits, nothing else.
    QTest::newRow("with a plus sign") << "+75" << 40;
    // Surrounding blanks are trimmed before the digit check, so " 75 " restores as 75, while a
    // sign is refused.
    QTest::newRow("blanks around it") << " 75 " << 75;
}

void TestOptions::restoreSlider() {
    QFETCH(QString, stored);
    QFETCH(int, position);
    TestSandbox sandbox;
    TestSandbox::setSetting(QStringLiteral("Slider2"), stored);
    Form1 form;
    QCOMPARE(form.Slider2->value(), position);
}

// Clicking one button of a group writes both of that group's keys: the clicked one "True" and its
// partner "False". The other group's keys stay absent until that group is clicked.
void TestOptions::clicksWriteBothKeysOfTheirGroup() {
    TestSandbox sandbox;
    Form1 form;
    // The window is shown and exposed before the clicks, so the simulated mouse presses go to
    // buttons that are on screen.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(form.Option2, Qt::LeftButton);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option1")), QStringLiteral("False"));
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option2")), QStringLiteral("True"));
    QVERIFY(!TestSandbox::hasSetting(QStringLiteral("Option6")));
    // A click in the size group writes that group's own pair, separately from the layout group.
    QTest::mouseClick(form.Option7, Qt::LeftButton);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option6")), QStringLiteral("False"));
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option7")), QStringLiteral("True"));
    // Clicking back to Option1 rewrites both layout keys again, so the stored pair never shows two
    // "True" values.
    QTest::mouseClick(form.Option1, Qt::LeftButton);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option1")), QStringLiteral("True"));
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option2")), QStringLiteral("False"));

    // After a restart the window shows what was stored.
    Form1 again;
    QVERIFY(again.Option1->isChecked());
    QVERIFY(again.Option7->isChecked());
    QVERIFY(!again.Option6->isChecked());
}

// Both controls are written on every change rather than when the window closes. Each check reads
// the store straight after a single edit.
void TestOptions::sliderAndTextAreWrittenAtEveryChange() {
    TestSandbox sandbox;
    {
        Form1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.Slider2->setValue(75);
        QCOMPARE(TestSandbox::setting(QStringLiteral("Slider2")), QStringLiteral("75"));
        form.Text1->clear();
        // Clearing the box stores an empty string rather than removing the key. That difference
        // matters for the default-folder rule checked at the end.
        QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), QString());
        form.Text1->setFocus();
        // Typing one key writes the new text at once. The key sequence after it then writes after
        // each character, ending at "a/out".
        QTest::keyClick(form.Text1, Qt::Key_A);
        QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), QStringLiteral("a"));
        QTest::keyClicks(form.Text1, QStringLiteral("/out"));
        QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), QStringLiteral("a/out"));
    }
    Form1 again;
    QCOMPARE(again.Slider2->value(), 75);
    QCOMPARE(again.Text1->text(), QStringLiteral("a/out"));

    // An emptied box stays empty after a restart: the desktop default is only for an absent key.
    again.Text1->clear();
    // The third form reads the empty value stored by the clear above and keeps it, instead of
    // falling back to the default folder.
    Form1 third;
    QCOMPARE(third.Text1->text(), QString());
}

void TestOptions::browseButtonSetsTheFolder_data() {
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("expected");
    const QString sep = QDir::separator();
    // A picked folder gets the platform separator appended unless it already ends in one. The bare
    // root keeps its single separator.
    QTest::newRow("folder gets a separator") << "/srv/pictures"
                                             << "/srv/pictures" + sep;
    QTest::newRow("root stays as it is") << sep << sep;
    QTest::newRow("already ends in one") << "/srv/out" + sep << "/srv/out" + sep;
    // An empty answer stands for a cancelled dialog and leaves the box as it was.
    QTest::newRow("cancel changes nothing") << ""
                                            << "unchanged";
}

void TestOptions::browseButtonSetsTheFolder() {
    QFETCH(QString, picked);
    QFETCH(QString, expected);
    TestSandbox sandbox;
    Form1 form;
    // Setting the text here also writes it, which is why the cancel row expects the stored key to
    // read "unchanged" too.
    form.Text1->setText(QStringLiteral("unchanged"));
    // The sandbox's recording dialogs hand out queued answers in order. This answer is what the
    // folder prompt returns.
    sandbox.dialogs.folderAnswers << picked;
    form.PushButton9->click();
    // The button must ask exactly once, with this prompt text.
    QCOMPARE(sandbox.dialogs.folderPrompts, QStringList{QStringLiteral("Please select folder:")});
    QCOMPARE(form.Text1->text(), expected);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), expected);
    // A normal pick or a cancel shows no message.
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

namespace {
// A recording dialog set whose folder prompt throws the platform error a failed path lookup gives.
// Its other dialogs still record, so the report shown afterwards can be inspected.
class FailingBrowse : public RecordingDialogs {
public:
    QString browseForFolder(QWidget*, const QString&) override {
        throw PlatformError(PlatformError::PathNotFound);
    }
};
} // namespace

void TestOptions::browseFailureIsReportedWithItsStep() {
    TestSandbox sandbox;
    FailingBrowse dialogs;
    // These dialogs are installed before the form is built, so the button's handler uses them
    // instead of the sandbox's.
    Services::setDialogs(&dialogs);
    Form1 form;
    form.Text1->setText(QStringLiteral("kept"));
    form.PushButton9->click();
    // The failed step is reported, and the handler goes on: an empty answer then stops it.
    QCOMPARE(dialogs.messages.size(), 1);
    // The report text must match what NumberedSteps builds from the error's description, the
    // handler's qualified name and step number 100. A change to either the report format or the
    // step numbering shows up here.
    QCOMPARE(dialogs.messages.first().text,
             NumberedSteps::reportText(QStringLiteral("Path not found"),
                                       QStringLiteral("Form1.PushButton9_Click"), 100));
    // This literal check fixes the full qualified name and step exactly as they appear in the
    // message, independent of reportText.
    QVERIFY(dialogs.messages.first().text.contains(
        QStringLiteral("in Mosarel11/7/2013.Form1.PushButton9_Click at line 100")));
    // The failed browse gives an empty answer, which stops the handler as a cancel does, so the
    // box keeps its text.
    QCOMPARE(form.Text1->text(), QStringLiteral("kept"));
}

void TestOptions::truthTextsConvert_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected"); // -1: not a truth value
    QTest::newRow("True") << "True" << 1;
    QTest::newRow("False") << "False" << 0;
    QTest::newRow("true") << "true" << 1;
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("0") << "0" << 0;
    // Any nonzero number counts as true, negative ones included.
    QTest::newRow("-2") << "-2" << 1;
    // "0.0" is false because it is read as the number zero, not compared as text.
    QTest::newRow("0.0") << "0.0" << 0;
    // Words other than true and false, in any letter case, are not truth values. The empty text is
    // not one either.
    QTest::newRow("yes") << "yes" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestOptions::truthTextsConvert() {
    QFETCH(QString, text);
    QFETCH(int, expected);
    // toBool returns an empty optional for texts that are not truth values, so callers can keep a
    // default instead of reading them as false.
    const std::optional<bool> value = OptionStore::toBool(text);
    QCOMPARE(value.has_value(), expected != -1);
    if (value) QCOMPARE(*value, expected == 1);
}

QTEST_MAIN(TestOptions)
#include "tst_options.moc"
