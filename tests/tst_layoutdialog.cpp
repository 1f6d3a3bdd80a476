// The Layout… button and its dialog: where the button stands, how it is reached, that changes are
// stored on OK and Cancel leaves them, the preview and its summary, and a long list read in the
// background.
#include "app/Form1.h"
#include "core/LayoutPlan.h"
#include "imagelist/ImageListView.h"
#include "imagelist/RowTooltips.h"
#include "options/LayoutDialog.h"
#include "options/LayoutPreview.h"
#include "options/LayoutSettings.h"
#include "options/OutputSettings.h"
#include "options/SettingsKeys.h"
#include "options/StitchSettings.h"
#include "platform/PictureInfoReader.h"
#include "platform/PictureProbe.h"
#include "platform/SettingsStore.h"
#include "support/FolderEvents.h"
#include "support/PngFixture.h"
#include "support/SlowFile.h"
#include "support/TestSandbox.h"

#include "SampleEncoders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes PNGs of the given sizes and lists them in the window.
QStringList listPictures(Form1& form, const QTemporaryDir& folder, const QList<QSize>& sizes) {
    QStringList paths;
    for (int i = 0; i < sizes.size(); ++i) {
        // Names run p0.png, p1.png… by index, so a second call into the same folder rewrites
        // p0.png, and the new row names the same file again.
        const QString path = folder.filePath(QStringLiteral("p%1.png").arg(i));
        // Each picture's pattern gets the seed i + 1, so no two look alike. A failed write only
        // logs a warning and the path is still listed, so that row then names a file that cannot
        // be read.
        if (!PngFixture::writeRgbPng(
                path, PngFixture::pattern(sizes[i].width(), sizes[i].height(), uint32_t(i + 1))))
            qWarning("could not write %s", qPrintable(path));
        // The row gets the native separator form, while the returned list keeps Qt's form of each
        // path.
        form.ListView1->AppendImagePath(QDir::toNativeSeparators(path));
        paths << path;
    }
    return paths;
}

// Every option the dialog sets, the layout, the output and stitching, as one value to compare.
struct Chosen {
    LayoutOptions layout;
    OutputOptions output;
    StitchOptions stitching;
    // The defaulted comparison compares layout, output and stitching in turn, so each option type
    // must support ==.
    bool operator==(const Chosen&) const = default;
    // True only when all three sets sit at their own defaults. The tests use it to tell whether a
    // change has reached the dialog or the window yet.
    bool isDefault() const { return layout.isDefault() && output.isDefault() && stitching.isDefault(); }

    static Chosen of(const LayoutDialog& dialog) {
        return {dialog.layoutOptions(), dialog.outputOptions(), dialog.stitchOptions()};
    }
    // Reads the options the window holds right now, which the dialog copies on opening and OK
    // replaces.
    static Chosen of(const Form1& form) { return {form.Layout, form.Output, form.Stitching}; }
    // Loads each set from the settings store, so the result is what a fresh start would read.
    static Chosen stored() {
        return {LayoutSettings::load(), OutputSettings::load(), StitchSettings::load()};
    }
    // Saves the three sets one after another. It seeds the store before a case that must leave the
    // store unchanged.
    void store() const {
        LayoutSettings::save(layout);
        OutputSettings::save(output);
        StitchSettings::save(stitching);
    }
};

// Clicking the button must create the dialog as a child of the window straight away, since
// findChild runs on the next line. It returns null when no dialog exists, and with an earlier
// dialog still alive it may return that one instead (see labelsFollowTheDirection).
LayoutDialog* openDialog(Form1& form) {
    form.PushButton10->click();
    return form.findChild<LayoutDialog*>();
}

// Each colour channel may differ by less than 48, and alpha is ignored. For example, 200,40,40
// against 240,40,40 passes (40 < 48), while 250,40,40 fails on red (50).
bool near(const QColor& a, const QColor& b) {
    return qAbs(a.red() - b.red()) < 48 && qAbs(a.green() - b.green()) < 48 && qAbs(a.blue() - b.blue()) < 48;
}

// The file the settings store writes for the app. Cases watch its folder to count how often that
// file is written.
QString settingsFile() {
    return SettingsStore::fileFor(SettingsKeys::AppName);
}

// The preview's settled state. Cases poll it with QTRY before checking any size, count or summary.
bool allRead(const LayoutDialog* dialog) {
    return dialog->preview->settled();
}

} // namespace

// Each private slot is one Qt Test case. A slot ending in _data supplies the rows that the slot of
// the same name reads with QFETCH. Every case makes its own TestSandbox first, and the settings
// and colour-picker answers it checks go through that sandbox.
class TestLayoutDialog : public QObject {
    Q_OBJECT
private slots:
    void buttonSitsInTheFreePartOfPictureFormation();
    void buttonIsReachedAfterTheDirectionOptions();
    void buttonOpensTheDialogWithTheCurrentOptions();
    void optionsAreRestoredAtStart();
    void everyChangeIsStoredOnOk_data();
    void everyChangeIsStoredOnOk();
    void colourComesFromTheColourPicker();
    void restoreDefaultsPutsEverythingBack_data();
    void restoreDefaultsPutsEverythingBack();
    void labelsFollowTheDirection();
    void previewShowsTheResultAndItsSize_data();
    void previewShowsTheResultAndItsSize();
    void previewUsesTheReduction();
    void summarySaysHowManyPages_data();
    void summarySaysHowManyPages();
    void unreadableFilesAreCountedAndLeftOut();
    void everyFormatTheJoinReadsIsShown();
    void turnedPhotosAreShownUpright_data();
    void turnedPhotosAreShownUpright();
    void tenThousandRowsAreReadInTheBackground();
    void closingWhileReadingStopsTheReading();
    void captionsAndFramesOnTheirPage();
    void dialogKeepsItsSizeAndShowsNoAmpersand();
    void outputFormatIsChosenAndKept_data();
    void outputFormatIsChosenAndKept();
    void stitchingGreysWrapAndGapAndSeamsSwitchOff();
    void aGrowingListReadsOnlyWhatIsNew();
};

void TestLayoutDialog::buttonSitsInTheFreePartOfPictureFormation() {
    TestSandbox sandbox;
    Form1 form;
    QPushButton* button = form.PushButton10;
    QVERIFY(button);
    // The button must sit in Frame2 itself, the frame that holds the direction options.
    QCOMPARE(button->parentWidget(), form.Frame2);
    QCOMPARE(button->text(), QStringLiteral("Layout…"));
    QCOMPARE(button->accessibleName(), QStringLiteral("Layout options"));
    // Inside the frame, below its caption, and clear of both options.
    const QRect inside = form.Frame2->rect().adjusted(0, 16, 0, 0);
    QVERIFY(inside.contains(button->geometry()));
    QVERIFY(!button->geometry().intersects(form.Option1->geometry()));
    QVERIFY(!button->geometry().intersects(form.Option2->geometry()));
    // Being one of the window's command buttons gives it the same Space-key behaviour that
    // buttonIsReachedAfterTheDirectionOptions checks.
    QVERIFY(form.commandButtons().contains(button));
}

void TestLayoutDialog::buttonIsReachedAfterTheDirectionOptions() {
    TestSandbox sandbox;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Focus starts on the first direction option. One Tab must then land on the new button and a
    // second on PushButton3, which fixes the tab order on both sides of it.
    form.Option1->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.PushButton10);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form.PushButton3);
    // Space on it opens the dialog, as on every command button.
    form.PushButton10->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.PushButton10, Qt::Key_Space);
    // Polled rather than checked once, so a dialog that appears only after the event loop turns
    // still counts.
    QTRY_VERIFY(form.findChild<LayoutDialog*>());
}

void TestLayoutDialog::buttonOpensTheDialogWithTheCurrentOptions() {
    TestSandbox sandbox;
    Form1 form;
    // Every value differs from the default, so the dialog can show them only by copying the
    // window's options.
    form.Layout.align = LayoutOptions::Align::End;
    form.Layout.gap = 9;
    form.Layout.wrapAfter = 4;
    form.Layout.commonSize = LayoutOptions::CommonSize::Largest;
    LayoutDialog* dialog = openDialog(form);
    QVERIFY(dialog);
    QVERIFY(dialog->isVisible());
    // Window-modal: the dialog blocks the window it belongs to, not the whole application.
    QCOMPARE(dialog->windowModality(), Qt::WindowModal);
    QCOMPARE(Chosen::of(*dialog), Chosen::of(form));
    // Align::End is shown as row 2 of the alignment box, and CommonSize::Largest as row 2 of the
    // common-size box.
    QCOMPARE(dialog->alignBox->currentIndex(), 2);
    QCOMPARE(dialog->gapBox->value(), 9);
    QCOMPARE(dialog->wrapBox->value(), 4);
    QCOMPARE(dialog->commonSizeBox->currentIndex(), 2);
    // The pixel box is enabled only for the Pixels choice, as restoreDefaultsPutsEverythingBack
    // shows. With Largest chosen it stays disabled.
    QVERIFY(!dialog->commonPixelsBox->isEnabled());
    // Transparency was left off, so the colour option is the checked one.
    QVERIFY(dialog->colourOption->isChecked());
    // Opening writes nothing.
    QVERIFY(!TestSandbox::hasSetting(QStringLiteral("Gap")));
    dialog->okButton->click();
    QTRY_VERIFY(!form.findChild<LayoutDialog*>()); // closed and gone
}

void TestLayoutDialog::optionsAreRestoredAtStart() {
    TestSandbox sandbox;
    // Values are stored as the text the settings file holds. The window reads them while it is
    // being constructed.
    TestSandbox::setSetting(QStringLiteral("Align"), QStringLiteral("center"));
    TestSandbox::setSetting(QStringLiteral("Margin"), QStringLiteral("25"));
    TestSandbox::setSetting(QStringLiteral("Background"), QStringLiteral("transparent"));
    // Not a number. The check below shows the read falls back to 0 for it, and the start does not
    // fail.
    TestSandbox::setSetting(QStringLiteral("WrapAfter"), QStringLiteral("lots"));
    Form1 form;
    QCOMPARE(form.Layout.align, LayoutOptions::Align::Center);
    QCOMPARE(form.Layout.margin, 25);
    QVERIFY(form.Layout.transparent);
    QCOMPARE(form.Layout.wrapAfter, 0);
    LayoutDialog* dialog = openDialog(form);
    QVERIFY(dialog->transparentOption->isChecked());
    // With a transparent background the colour button is disabled.
    QVERIFY(!dialog->colourButton->isEnabled());
    QCOMPARE(dialog->marginBox->value(), 25);
}

void TestLayoutDialog::everyChangeIsStoredOnOk_data() {
    // Each row names a control by its objectName, the settings key it writes, and the text
    // expected under that key after one change.
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("stored");
    // Combo rows expect the item one below the starting one, because the case presses Down once.
    // Spin rows expect the typed 7, and button rows expect whatever a single click produces.
    QTest::newRow("alignment") << "alignBox"
                               << "Align"
                               << "center";
    QTest::newRow("gap") << "gapBox"
                         << "Gap"
                         << "7";
    QTest::newRow("margin") << "marginBox"
                            << "Margin"
                            << "7";
    QTest::newRow("transparent") << "transparentOption"
                                 << "Background"
                                 << "transparent";
    QTest::newRow("common size") << "commonSizeBox"
                                 << "CommonSize"
                                 << "smallest";
    QTest::newRow("wrap") << "wrapBox"
                          << "WrapAfter"
                          << "7";
    QTest::newRow("caption") << "captionBox"
                             << "Caption"
                             << "name";
    QTest::newRow("border") << "borderBox"
                            << "Border"
                            << "7";
    QTest::newRow("rounded corners") << "cornerRadiusBox"
                                     << "CornerRadius"
                                     << "7";
    QTest::newRow("shadow") << "shadowBox"
                            << "Shadow"
                            << "7";
    // Ticking the batch check alone stores a batch size of 3, even though nothing is typed in the
    // size box.
    QTest::newRow("batches") << "batchCheck"
                             << "BatchSize"
                             << "3";
    // Likewise, ticking the page check alone stores a page length of 10000.
    QTest::newRow("pages") << "pageCheck"
                           << "PageLength"
                           << "10000";
    QTest::newRow("stitch") << "stitchBox"
                            << "Stitch"
                            << "True";
}

void TestLayoutDialog::everyChangeIsStoredOnOk() {
    QFETCH(QString, control);
    QFETCH(QString, key);
    QFETCH(QString, stored);
    TestSandbox sandbox;
    Form1 form;
    LayoutDialog* dialog = openDialog(form);
    // The lookup is by objectName, so each control must carry exactly the name used in the data
    // rows.
    QWidget* widget = dialog->findChild<QWidget*>(control);
    QVERIFY(widget);
    // Watching starts before any change, so every later write of the settings file is counted.
    FolderEvents settingsFolder(QFileInfo(settingsFile()).path());
    QVERIFY(settingsFolder.watching());
    // Changed as a user would: a key into the focused control, or a click.
    widget->setFocus();
    if (auto* spin = qobject_cast<QSpinBox*>(widget)) {
        // Selecting all first makes the typed digit replace the whole value instead of being
        // inserted beside the old one.
        spin->selectAll();
        QTest::keyClicks(spin, QStringLiteral("7"));
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // Down moves the focused combo to the next row, firing the same change a user's choice
        // would.
        QTest::keyClick(combo, Qt::Key_Down);
    } else if (auto* option = qobject_cast<QAbstractButton*>(widget)) {
        // One click toggles a check box or checks a radio button; either counts as one change.
        option->click();
    }
    // Shown in the dialog at once, taken by the window on OK only.
    const Chosen chosen = Chosen::of(*dialog);
    // The dialog's options already differ from the defaults, while the window and the settings
    // file are still untouched.
    QVERIFY(!chosen.isDefault());
    QVERIFY(Chosen::of(form).isDefault());
    QCOMPARE(settingsFolder.writesOf(QFileInfo(settingsFile()).fileName()), 0);
    dialog->okButton->click();
    // One write of the settings file, holding every key.
    QCOMPARE(settingsFolder.writesOf(QFileInfo(settingsFile()).fileName()), 1);
    QCOMPARE(TestSandbox::setting(key), stored);
    // The window holds the same options, and every other key describes the same moment.
    QCOMPARE(Chosen::of(form), chosen);
    // Reading the store back must give the window's options, so OK writes every set, not only the
    // key that changed.
    QCOMPARE(Chosen::stored(), Chosen::of(form));
    QVERIFY(!Chosen::of(form).isDefault());
}

void TestLayoutDialog::colourComesFromTheColourPicker() {
    TestSandbox sandbox;
    Form1 form;
    // Starting transparent means the colour option must be clicked first, which turns transparency
    // off before any colour is picked.
    form.Layout.transparent = true;
    LayoutDialog* dialog = openDialog(form);
    dialog->colourOption->click();
    QVERIFY(!dialog->layoutOptions().transparent);
    // The sandbox hands the colour picker queued answers. Only one is queued, so the second click
    // further down gets none and acts as a cancel.
    sandbox.dialogs.colourAnswers << QColor(0x12, 0xAB, 0x34);
    dialog->colourButton->click();
    // The sandbox records the title the picker is opened with, once per call.
    QCOMPARE(sandbox.dialogs.colourTitles, QStringList{QStringLiteral("Background colour")});
    // The chosen 12AB34 is held with full alpha, 0xFF.
    QCOMPARE(dialog->layoutOptions().background, QRgb(0xFF12AB34));
    // Cancelling the picker changes nothing.
    dialog->colourButton->click();
    QCOMPARE(sandbox.dialogs.colourTitles.size(), 2);
    QCOMPARE(dialog->layoutOptions().background, QRgb(0xFF12AB34));
    dialog->okButton->click();
    // The settings file holds the colour as #RRGGBB, without alpha.
    QCOMPARE(TestSandbox::setting(QStringLiteral("Background")), QStringLiteral("#12AB34"));
    QCOMPARE(form.Layout.background, QRgb(0xFF12AB34));
}

void TestLayoutDialog::restoreDefaultsPutsEverythingBack_data() {
    QTest::addColumn<QString>("closing"); // OK, Cancel, or the Esc key
    QTest::newRow("OK") << "OK";
    QTest::newRow("Cancel") << "Cancel";
    QTest::newRow("Esc") << "Esc";
}

void TestLayoutDialog::restoreDefaultsPutsEverythingBack() {
    QFETCH(QString, closing);
    TestSandbox sandbox;
    Form1 form;
    // Non-default values on several pages (margin, background, common size, caption, output
    // batch), so Restore Defaults has something to change on each.
    form.Layout.margin = 40;
    form.Layout.transparent = true;
    form.Layout.commonSize = LayoutOptions::CommonSize::Pixels;
    form.Layout.commonSizePixels = 90;
    form.Layout.caption = LayoutOptions::Caption::Stem;
    form.Output.batchSize = 4;
    // Stored first, so a Cancel or Esc can be checked against a store that already holds these
    // values.
    Chosen::of(form).store();
    const Chosen before = Chosen::of(form);
    form.show();
    LayoutDialog* dialog = openDialog(form);
    // Waiting for the dialog to become active makes the later Esc key press reach it.
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    QVERIFY(dialog->commonPixelsBox->isEnabled());
    QCOMPARE(dialog->commonPixelsBox->value(), 90);
    QCOMPARE(dialog->restoreDefaultsButton->text(), QStringLiteral("Restore &Defaults"));
    auto* box = qobject_cast<QDialogButtonBox*>(dialog->restoreDefaultsButton->parentWidget());
    QVERIFY(box);
    // All three buttons must belong to one button box under their standard roles, which decide
    // their order in the box.
    QCOMPARE(box->standardButton(dialog->restoreDefaultsButton), QDialogButtonBox::RestoreDefaults);
    QCOMPARE(box->standardButton(dialog->okButton), QDialogButtonBox::Ok);
    QCOMPARE(box->standardButton(dialog->cancelButton), QDialogButtonBox::Cancel);
    // Restore Defaults changes only the dialog's controls. The window keeps its options until OK.
    dialog->restoreDefaultsButton->click();
    // Every page shows the defaults at once.
    QVERIFY(Chosen::of(*dialog).isDefault());
    QCOMPARE(dialog->marginBox->value(), 0);
    QVERIFY(dialog->colourOption->isChecked());
    QCOMPARE(dialog->commonSizeBox->currentIndex(), 0);
    QCOMPARE(dialog->captionBox->currentIndex(), 0);
    QVERIFY(!dialog->batchCheck->isChecked());
    // The window still holds the values set above.
    QCOMPARE(Chosen::of(form), before);
    // Watching starts after the restore, so only writes caused by closing are counted.
    FolderEvents settingsFolder(QFileInfo(settingsFile()).path());
    if (closing == QLatin1String("OK"))
        dialog->okButton->click();
    else if (closing == QLatin1String("Cancel"))
        dialog->cancelButton->click();
    else
        QTest::keyClick(dialog, Qt::Key_Escape);
    // Deletion may come after the close, through the event loop, so the check is polled.
    QTRY_VERIFY(!form.findChild<LayoutDialog*>());
    if (closing == QLatin1String("OK")) {
        QCOMPARE(settingsFolder.writesOf(QFileInfo(settingsFile()).fileName()), 1);
        QVERIFY(Chosen::of(form).isDefault());
        // After OK the defaults are written out explicitly: a #F0F0F0 background, margin 0 and
        // common size none.
        QCOMPARE(TestSandbox::setting(QStringLiteral("Background")), QStringLiteral("#F0F0F0"));
        QCOMPARE(TestSandbox::setting(QStringLiteral("Margin")), QStringLiteral("0"));
        QCOMPARE(TestSandbox::setting(QStringLiteral("CommonSize")), QStringLiteral("none"));
    } else {
        // Everything as it was when the dialog opened, and nothing written.
        QCOMPARE(settingsFolder.writesOf(QFileInfo(settingsFile()).fileName()), 0);
        QCOMPARE(Chosen::of(form), before);
        QCOMPARE(Chosen::stored(), before);
    }
}

void TestLayoutDialog::labelsFollowTheDirection() {
    TestSandbox sandbox;
    Form1 form;
    LayoutDialog* across = openDialog(form);
    // Left to right, the default direction, pictures stand side by side, so the alignment choices
    // run Top to Bottom.
    QCOMPARE(across->alignBox->itemText(0), QStringLiteral("Top"));
    QCOMPARE(across->alignBox->itemText(2), QStringLiteral("Bottom"));
    QCOMPARE(across->commonSizeBox->accessibleName(), QStringLiteral("Common height"));
    // Deleted so that the next openDialog cannot find this one through findChild.
    delete across;
    // Option2 chooses top to bottom. The dialog takes the direction when it opens, so it is opened
    // again.
    form.Option2->setChecked(true);
    LayoutDialog* down = openDialog(form);
    QCOMPARE(down->alignBox->itemText(0), QStringLiteral("Left"));
    QCOMPARE(down->alignBox->itemText(2), QStringLiteral("Right"));
    QCOMPARE(down->commonSizeBox->accessibleName(), QStringLiteral("Common width"));
}

void TestLayoutDialog::previewShowsTheResultAndItsSize_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("batch");
    QTest::addColumn<QString>("summary");
    // The pictures are 100×50, 60×80 and 30×20. In a row the widths add up, 100 + 60 + 30 = 190,
    // and the tallest, 80, sets the height.
    QTest::newRow("left to right") << false << 0 << 0 << 0 << "Result: 190 × 80 pixels, 1 file (joined.png)";
    // In a column the widest, 100, sets the width, and the heights add up: 50 + 80 + 20 = 150.
    QTest::newRow("top to bottom") << true << 0 << 0 << 0 << "Result: 100 × 150 pixels, 1 file (joined.png)";
    // There are two gaps between three pictures: 190 + 2 × 10 = 210.
    QTest::newRow("gap 10") << false << 10 << 0 << 0 << "Result: 210 × 80 pixels, 1 file (joined.png)";
    // Wrapping after 2 gives a first row of 100 + 60 = 160 by 80 and a second row holding only the
    // 30×20 picture. The result is 160 × (80 + 20).
    QTest::newRow("rows of 2") << false << 0 << 2 << 0 << "Result: 160 × 100 pixels, 1 file (joined.png)";
    // A batch of 3 holds all three pictures, giving one numbered file of the full 190 × 80.
    QTest::newRow("one batch") << false << 0 << 0 << 3 << "1 result (joined-001.png): 190 × 80 pixels";
    // Batches of 2 give two files. The first holds 100×50 and 60×80, which makes 160 × 80.
    QTest::newRow("batches of 2, the first shown")
        << false << 0 << 0 << 2
        << "2 results (joined-001.png to joined-002.png); the first, shown: 160 × 80 pixels";
}

void TestLayoutDialog::previewShowsTheResultAndItsSize() {
    QFETCH(bool, vertical);
    QFETCH(int, gap);
    QFETCH(int, wrap);
    QFETCH(int, batch);
    QFETCH(QString, summary);
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    listPictures(form, folder, {{100, 50}, {60, 80}, {30, 20}});
    if (vertical) form.Option2->setChecked(true);
    LayoutDialog* dialog = openDialog(form);
    // Sizes settle first and thumbnails may arrive later, so both are awaited before the drawing
    // is checked.
    QTRY_VERIFY(allRead(dialog));
    QTRY_COMPARE(dialog->preview->thumbnailsRead(), 3);
    // The summary is compared without waiting, so setting a value must update it at once.
    dialog->gapBox->setValue(gap);
    dialog->wrapBox->setValue(wrap);
    dialog->batchBox->setValue(batch);
    // The batch size counts only while the check is ticked. A batch of 0 in the data means
    // unticked.
    dialog->batchCheck->setChecked(batch > 0);
    QCOMPARE(dialog->resultLabel->text(), summary);
    // Drawn in proportion: the second picture's shown size against the first's.
    const QRectF a = dialog->preview->shownRect(0);
    const QRectF b = dialog->preview->shownRect(1);
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    // The shown width and height ratios must equal the pictures' own, 100/60 and 50/80, at
    // whatever scale the preview draws.
    QVERIFY(qAbs(a.width() / b.width() - 100.0 / 60.0) < 1e-6);
    QVERIFY(qAbs(a.height() / b.height() - 50.0 / 80.0) < 1e-6);
    // The first and last pictures span the whole layout, so their union lying inside the widget
    // means nothing is clipped.
    QVERIFY(dialog->preview->rect().toRectF().contains(a.united(dialog->preview->shownRect(2))));
    // The drawing itself: the first picture's thumbnail shows in its place.
    dialog->resize(600, 600);
    const QImage drawn = dialog->preview->grab().toImage();
    const QRectF shown = dialog->preview->shownRect(0);
    const QColor centre = drawn.pixelColor(shown.center().toPoint());
    // The same pattern, seed 1, that listPictures wrote for the first row. Its centre pixel is
    // what the drawn thumbnail should show there.
    const QImage source = PngFixture::pattern(100, 50, 1);
    const QColor expected = source.pixelColor(50, 25);
    // Only red and green are compared, each within 64.
    QVERIFY2(qAbs(centre.red() - expected.red()) < 64 && qAbs(centre.green() - expected.green()) < 64,
             qPrintable(centre.name() + QLatin1String(" vs ") + expected.name()));
}

void TestLayoutDialog::previewUsesTheReduction() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    listPictures(form, folder, {{101, 33}, {25, 25}});
    // With Option7 on and Slider2 at 50, halves round to even: 50.5 → 50, 16.5 → 16 and 12.5 → 12.
    // In a row that makes 50 + 12 = 62 wide and the taller 16 high.
    form.Option7->setChecked(true);
    form.Slider2->setValue(50);
    LayoutDialog* dialog = openDialog(form);
    QTRY_VERIFY(allRead(dialog));
    // 101x33 -> 50x16 and 25x25 -> 12x12, ties to even.
    QTRY_COMPARE(dialog->resultLabel->text(), QStringLiteral("Result: 62 × 16 pixels, 1 file (joined.png)"));
}

void TestLayoutDialog::summarySaysHowManyPages_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("wrap");
    QTest::addColumn<int>("pageLength");
    QTest::addColumn<QString>("summary");
    // Down, 150 tall is cut at 60 and 120, giving three pages and two horizontal cuts. Across, 190
    // wide is cut once at 100, giving two pages and one vertical cut.
    QTest::addColumn<QString>("cuts"); // the preview's cut marks: '-' across a page, '|' down one
    // The pictures make 100 x 150 top to bottom, 190 x 80 left to right.
    QTest::newRow("down")
        << true << 0 << 60
        << "Result: 100 × 150 pixels, cut into about 3 pages of at most 60 px (joined-1.png to "
           "joined-3.png)"
        << "--";
    QTest::newRow("across")
        << false << 0 << 100
        << "Result: 190 × 80 pixels, cut into about 2 pages of at most 100 px (joined-1.png to "
           "joined-2.png)"
        << "|";
    // Rows of one picture grow downward, and are cut so.
    QTest::newRow("across, wrapped into rows")
        << false << 1 << 60
        << "Result: 100 × 150 pixels, cut into about 3 pages of at most 60 px (joined-1.png to "
           "joined-3.png)"
        << "--";
    // 150 fits a page of 150, so nothing is cut and the result stays one unnumbered file.
    QTest::newRow("one page") << true << 0 << 150 << "Result: 100 × 150 pixels, 1 file (joined.png)"
                              << "";
}

void TestLayoutDialog::summarySaysHowManyPages() {
    QFETCH(bool, vertical);
    QFETCH(int, wrap);
    QFETCH(int, pageLength);
    QFETCH(QString, summary);
    QFETCH(QString, cuts);
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    listPictures(form, folder, {{100, 50}, {60, 80}, {30, 20}});
    if (vertical) form.Option2->setChecked(true);
    LayoutDialog* dialog = openDialog(form);
    QTRY_VERIFY(allRead(dialog));
    dialog->wrapBox->setValue(wrap);
    // The length box follows the page check: disabled until the check is ticked.
    QVERIFY(!dialog->pageLengthBox->isEnabled());
    dialog->pageCheck->click();
    QVERIFY(dialog->pageLengthBox->isEnabled());
    dialog->pageLengthBox->setValue(pageLength);
    // Once the check is ticked, the box's value becomes the page length in the options.
    QCOMPARE(dialog->outputOptions().pageLength, pageLength);
    QCOMPARE(dialog->resultLabel->text(), summary);
    QString marks;
    // A cut whose two ends share a y is horizontal; any other cut is taken as vertical.
    for (const QLineF& cut : dialog->preview->pageCuts())
        marks += cut.y1() == cut.y2() ? QLatin1Char('-') : QLatin1Char('|');
    QCOMPARE(marks, cuts);
    // Unticked, the result is one file again and the length is kept for the next time.
    dialog->pageCheck->click();
    QCOMPARE(dialog->outputOptions().pageLength, 0);
    QVERIFY(dialog->resultLabel->text().endsWith(QStringLiteral("1 file (joined.png)")));
    QCOMPARE(dialog->pageLengthBox->value(), pageLength);
}

void TestLayoutDialog::unreadableFilesAreCountedAndLeftOut() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    // A readable 40×10 picture comes first. The junk file, the missing path and the pipe follow,
    // then the second listPictures call rewrites p0.png at 40×10 and lists it again.
    listPictures(form, folder, {{40, 10}});
    QFile junk(folder.filePath(QStringLiteral("junk.png")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // A .png name over bytes that are no picture, so the name alone cannot make the file readable.
    junk.write("not a picture");
    junk.close();
    form.ListView1->AppendImagePath(junk.fileName());
    form.ListView1->AppendImagePath(folder.filePath(QStringLiteral("missing.png")));
    // A pipe nobody writes to must not hold the reading, nor the closing that waits for it.
    const QByteArray fifo = QFile::encodeName(folder.filePath(QStringLiteral("pipe.png")));
    // mkfifo returns 0 on success; the pipe is readable and writable by its owner only.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // Opening the pipe for both reading and writing without blocking gives any reader stuck
    // opening it a writer, and the pipe is closed at once. The guard is declared after form, so it
    // runs before form is destroyed.
    const auto release = qScopeGuard([&] { ::close(::open(fifo.constData(), O_RDWR | O_NONBLOCK)); });
    form.ListView1->AppendImagePath(QFile::decodeName(fifo));
    listPictures(form, folder, {{40, 10}});
    LayoutDialog* dialog = openDialog(form);
    QTRY_VERIFY(allRead(dialog));
    // The junk file, the missing path and the pipe make 3 unreadable rows. The two rows of p0.png
    // add up to 40 + 40 = 80 by 10.
    QCOMPARE(dialog->preview->unreadable(), 3);
    QTRY_COMPARE(
        dialog->resultLabel->text(),
        QStringLiteral("Result: 80 × 10 pixels, 1 file (joined.png)  (3 of the files cannot be read as "
                       "pictures and are left out)"));
}

namespace {
// A picture of one colour in a format Qt's own readers do not know here, written by its own encoder.
QString writeOther(const QTemporaryDir& folder, const QString& name, QSize size, QRgb colour) {
    using nconvert::samples::SampleEncoders;
    // Fills w × h pixels with one colour, building an RGB buffer and an RGBA one with alpha 255
    // side by side. The WebP encoder takes the RGBA buffer, while HEIF and TIFF take RGB.
    const int w = size.width(), h = size.height();
    std::vector<uint8_t> rgb, rgba;
    for (int i = 0; i < w * h; ++i) {
        for (uint8_t sample : {uint8_t(qRed(colour)), uint8_t(qGreen(colour)), uint8_t(qBlue(colour))}) {
            rgb.push_back(sample);
            rgba.push_back(sample);
        }
        rgba.push_back(255);
    }
    std::vector<uint8_t> bytes;
    // The name's ending picks the encoder. A name matching none leaves the bytes empty, and the
    // function then returns an empty string, which the caller checks.
    if (name.endsWith(QLatin1String(".webp"))) bytes = SampleEncoders::webp(w, h, rgba, true);
    if (name.endsWith(QLatin1String(".heic"))) bytes = SampleEncoders::heif(w, h, rgb, false, 95);
    if (name.endsWith(QLatin1String(".tif"))) {
        SampleEncoders::TiffPicture tiff;
        tiff.width = w;
        tiff.height = h;
        // The TIFF encoder takes a picture struct, whose samples are the RGB buffer.
        tiff.samples.assign(rgb.begin(), rgb.end());
        bytes = SampleEncoders::tiff(tiff);
    }
    QFile file(folder.filePath(name));
    // An empty string is also returned when the file cannot be opened for writing.
    if (bytes.empty() || !file.open(QIODevice::WriteOnly)) return QString();
    file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
    return file.fileName();
}
} // namespace

// WebP, HEIC and TIFF, which the join reads with its converter, show in the preview, count in its
// summary and get a real tooltip; a file nobody can read is named with the converter's reason.
void TestLayoutDialog::everyFormatTheJoinReadsIsShown() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    listPictures(form, folder, {{40, 10}});
    // The sizes make the summary checkable: widths 40 + 30 + 16 + 10 = 96, and the tallest,
    // c.tif's 30, sets the height.
    const QList<std::pair<QString, QSize>> others{{QStringLiteral("a.webp"), {30, 20}},
                                                  {QStringLiteral("b.heic"), {16, 16}},
                                                  {QStringLiteral("c.tif"), {10, 30}}};
    for (const auto& [name, size] : others) {
        const QString path = writeOther(folder, name, size, qRgb(200, 40, 40));
        QVERIFY2(!path.isEmpty(), qPrintable(name));
        form.ListView1->AppendImagePath(QDir::toNativeSeparators(path));
        // Each file is also read as the list's row tooltip reads it, at the tooltip's preview
        // side.
        const PictureInfo tooltip = PictureInfoReader::read(path, RowTooltips::PreviewSide);
        QVERIFY2(tooltip.readable, qPrintable(name + QLatin1Char(' ') + tooltip.problem));
        QCOMPARE(tooltip.pixelSize, size);
        QVERIFY(!tooltip.thumbnail.isNull());
        // The thumbnail's centre must be near the colour written, 200,40,40.
        QVERIFY(near(tooltip.thumbnail.pixelColor(tooltip.thumbnail.rect().center()), QColor(200, 40, 40)));
    }
    QFile junk(folder.filePath(QStringLiteral("junk.webp")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture at all");
    junk.close();
    // The reason lists every format the reader tries.
    QCOMPARE(PictureInfoReader::read(junk.fileName(), RowTooltips::PreviewSide).problem,
             QStringLiteral(
                 "The picture cannot be read: not a PNG, BMP, JPEG, GIF, WebP, TIFF, HEIC or AVIF file."));
    LayoutDialog* dialog = openDialog(form);
    // Allows 20 s here, longer than the default wait the other cases use.
    QTRY_VERIFY_WITH_TIMEOUT(allRead(dialog), 20000);
    // Four thumbnails: the PNG and the three other formats. None is unreadable, since junk.webp
    // was never added to the list.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->preview->thumbnailsRead(), 4, 20000);
    QCOMPARE(dialog->preview->unreadable(), 0);
    QCOMPARE(dialog->resultLabel->text(), QStringLiteral("Result: 96 × 30 pixels, 1 file (joined.png)"));
}

void TestLayoutDialog::turnedPhotosAreShownUpright_data() {
    QTest::addColumn<int>("orientation");
    // Tags 1 to 8 are the standard orientation values, covering every quarter turn and mirror; 1
    // means upright.
    for (int orientation = 1; orientation <= 8; ++orientation)
        QTest::addRow("orientation %d", orientation) << orientation;
}

// A photo taken with the camera turned is measured and drawn as viewers show it, as the join makes
// it: in the preview, its size line, and the list's row tooltip alike.
void TestLayoutDialog::turnedPhotosAreShownUpright() {
    QFETCH(int, orientation);
    TestSandbox sandbox;
    QTemporaryDir folder;
    // Stored 64 x 32 in four quarters of their own colour.
    QImage stored(64, 32, QImage::Format_RGB32);
    // Quarter q lands at x = q % 2 × 32 and y = q / 2 × 16, so q = 0 is top left, 1 top right, 2
    // bottom left and 3 bottom right.
    const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 30), qRgb(30, 30, 220), qRgb(230, 230, 40)};
    for (int q = 0; q < 4; ++q)
        QPainter(&stored).fillRect(QRect(q % 2 * 32, q / 2 * 16, 32, 16), QColor(colours[q]));
    const QString path = folder.filePath(QStringLiteral("photo.jpg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The stored image is written as JPEG bytes tagged with this row's orientation. write returns
    // the byte count, so a result above 0 means data was written.
    QVERIFY(file.write(PngFixture::withOrientation(PngFixture::jpegBytes(stored, 95), orientation)) > 0);
    file.close();
    // The expected upright image. For tags that swap the axes it is 32 × 64 instead of 64 × 32.
    const QImage upright = PngFixture::turnedAsTagged(stored, orientation);

    Form1 form;
    form.ListView1->AppendImagePath(QDir::toNativeSeparators(path));
    LayoutDialog* dialog = openDialog(form);
    // Resized first so the preview is large enough to sample each quarter.
    dialog->resize(600, 600);
    QTRY_VERIFY(allRead(dialog));
    QTRY_COMPARE(dialog->preview->thumbnailsRead(), 1);
    QCOMPARE(dialog->resultLabel->text(), QStringLiteral("Result: %1 × %2 pixels, 1 file (joined.png)")
                                              .arg(upright.width())
                                              .arg(upright.height()));
    const QImage drawn = dialog->preview->grab().toImage();
    const QRectF shown = dialog->preview->shownRect(0);
    // The shown aspect ratio must match the upright one within 0.05, so a swapped width and height
    // fails: 2.0 against 0.5.
    QVERIFY(qAbs(shown.width() / shown.height() - double(upright.width()) / upright.height()) < 0.05);
    const PictureInfo tooltip = PictureInfoReader::read(path, RowTooltips::PreviewSide);
    QCOMPARE(tooltip.pixelSize, upright.size());
    // The tooltip thumbnail is expected at the full upright size here.
    QCOMPARE(tooltip.thumbnail.size(), upright.size());
    // Each quarter's colour where the upright photo has it.
    for (const QPointF at :
         {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        // The sample points are the centres of the four quarters, scaled to each image's own size.
        const QColor expected =
            upright.pixelColor(int(at.x() * upright.width()), int(at.y() * upright.height()));
        const QColor inPreview = drawn.pixelColor(
            (shown.topLeft() + QPointF(at.x() * shown.width(), at.y() * shown.height())).toPoint());
        const QColor inTooltip =
            tooltip.thumbnail.pixelColor(int(at.x() * upright.width()), int(at.y() * upright.height()));
        QVERIFY2(near(inPreview, expected) && near(inTooltip, expected),
                 qPrintable(inPreview.name() + QLatin1Char(' ') + inTooltip.name() + QLatin1String(" vs ") +
                            expected.name()));
    }
}

void TestLayoutDialog::tenThousandRowsAreReadInTheBackground() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    // Three small pictures, each 10 wide and 4, 6 and 5 tall. Later rows repeat them in turn by i
    // % 3.
    const QStringList three = listPictures(form, folder, {{10, 4}, {10, 6}, {10, 5}});
    // Row 600 is a file that holds the reading up until it is let through.
    const SlowFile slow(folder.filePath(QStringLiteral("slow.png")));
    QVERIFY(slow.made());
    for (int i = 3; i < 10000; ++i)
        form.ListView1->AppendImagePath(QDir::toNativeSeparators(i == 600 ? slow.path() : three[i % 3]));
    int ticks = 0;
    QTimer ticker;
    // Counts event-loop turns: a zero-interval timer fires once per pass of the loop, so ticks
    // rises only while this thread is free.
    connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(0);
    LayoutDialog* dialog = openDialog(form);
    QVERIFY(dialog);
    // Nothing is read on this thread: the dialog is up before a single size is known, and says so.
    QCOMPARE(dialog->preview->pictureCount(), 10000);
    QCOMPARE(dialog->preview->sizesRead(), 0);
    QCOMPARE(dialog->resultLabel->text(), QStringLiteral("Reading picture sizes: 0 of 10,000…"));
    // The sizes before the slow file arrive and show while the reading waits there, and the window's
    // event loop keeps turning meanwhile.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->preview->sizesRead() > 0, 20000);
    const int ticksWhileHeld = ticks;
    QTRY_VERIFY(ticks > ticksWhileHeld + 10);
    // The reading cannot get past the slow file, so at most the 600 rows before it are known.
    QVERIFY(dialog->preview->sizesRead() <= 600);
    QVERIFY(
        dialog->resultLabel->text().startsWith(QStringLiteral("Reading picture sizes: %1 of 10,000…")
                                                   .arg(QLocale().toString(dialog->preview->sizesRead()))));
    // The comma operator calls release on every retry before the check. 9999 thumbnails means
    // every row except the slow file.
    QTRY_VERIFY_WITH_TIMEOUT((slow.release(), allRead(dialog) && dialog->preview->thumbnailsRead() == 9999),
                             60000);
    QCOMPARE(dialog->preview->unreadable(), 1);
    // 10 px wide each: 1638 pictures make 16380 px, the 1639th passes the limit; 9999 = 6 * 1638 + 171.
    QTRY_COMPARE(dialog->preview->plan().files.size(), 7);
    QVERIFY(dialog->preview->plan().numbered);
    QCOMPARE(dialog->preview->plan().files.first(), QSize(16380, 6));
    QCOMPARE(dialog->preview->plan().files.last(), QSize(1710, 6));
    const QString leftOut = QStringLiteral("  (1 of the files cannot be read as pictures and are left out)");
    QCOMPARE(dialog->resultLabel->text(),
             QStringLiteral("Result: 7 files (joined-1.png to joined-7.png), the largest 16,380 × 6 pixels") +
                 leftOut);
    // Wrapping after 100 puts the 9999 pictures into 100 rows. That makes 100 × 10 = 1000 wide,
    // and since every row holds a 6-tall picture, 100 × 6 = 600 high, which fits into one file.
    dialog->wrapBox->setValue(100);
    QCOMPARE(dialog->resultLabel->text(),
             QStringLiteral("Result: 1,000 × 600 pixels, 1 file (joined.png)") + leftOut);
}

void TestLayoutDialog::closingWhileReadingStopsTheReading() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    // Rows: one picture 600 times, a file that holds the reading up, then pictures of their own.
    const QStringList one = listPictures(form, folder, {{300, 300}});
    for (int i = 1; i < 600; ++i)
        form.ListView1->AppendImagePath(QDir::toNativeSeparators(one.first()));
    const SlowFile slow(folder.filePath(QStringLiteral("slow.png")));
    QVERIFY(slow.made());
    form.ListView1->AppendImagePath(slow.path());
    // The pictures after the slow file sit in their own folder, so any opening of them shows up in
    // that folder's events.
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("after")));
    const QString after = folder.filePath(QStringLiteral("after"));
    for (int i = 0; i < 10; ++i) {
        const QString path = after + QStringLiteral("/a%1.png").arg(i);
        QVERIFY(PngFixture::writeRgbPng(path, PngFixture::pattern(20, 20, uint32_t(i + 1))));
        form.ListView1->AppendImagePath(QDir::toNativeSeparators(path));
    }
    FolderEvents afterFolder(after);
    QVERIFY(afterFolder.watching());
    // Called once here with its result dropped; the final check expects it to report no file
    // opened.
    afterFolder.opened();

    LayoutDialog* dialog = openDialog(form);
    QTRY_VERIFY(dialog->preview->sizesRead() > 0);
    QVERIFY(dialog->preview->sizesRead() <= 600);
    // QPointer clears itself when the dialog is deleted, which is how the case sees the close
    // finish.
    QPointer<LayoutDialog> watch(dialog);
    dialog->cancelButton->click();
    // The slow file is let through from another thread, since the dialog waits for its reading as
    // it goes: the reading must end there, before the pictures after it.
    std::atomic<bool> gone{false};
    // Keeps calling release until told to stop, so the slow file is let through whenever the
    // reading reaches it, however late that is.
    std::thread releaser([&] {
        while (!gone) {
            slow.release();
            std::this_thread::yield();
        }
    });
    QTRY_VERIFY(watch.isNull());
    // Stopped only after the dialog is gone, then joined, so the thread never outlives slow or
    // gone.
    gone = true;
    releaser.join();
    // No file in the after folder was opened: the reading ended at the slow file.
    QCOMPARE(afterFolder.opened(), QStringList());
}

// The "Captions and frames" page: the preview's result grows by the bands and frames, the pattern
// is stored as typed, and the colours come from the colour picker.
void TestLayoutDialog::captionsAndFramesOnTheirPage() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    listPictures(form, folder, {{100, 50}, {60, 80}, {30, 20}});
    LayoutDialog* dialog = openDialog(form);
    QTRY_VERIFY(allRead(dialog));
    // The captions page is the last tab; the & marks its mnemonic.
    QCOMPARE(dialog->tabs->tabText(dialog->tabs->count() - 1), QStringLiteral("&Captions and frames"));
    // The pattern edit stays disabled until the caption choice at row 4 is made.
    QVERIFY(!dialog->captionPatternEdit->isEnabled());
    // Bands of 21 and a border of 2: cells 104 x 75, 64 x 105 and 34 x 45.
    dialog->captionBox->setCurrentIndex(1);
    dialog->borderBox->setValue(2);
    // In a row the cells add up to 104 + 64 + 34 = 202 wide, and the tallest cell, 105, sets the
    // height. Each cell is its picture plus 2 × 2 of border both ways and the 21 band below, for
    // example 50 + 21 + 4 = 75.
    QCOMPARE(dialog->resultLabel->text(), QStringLiteral("Result: 202 × 105 pixels, 1 file (joined.png)"));
    dialog->captionBox->setCurrentIndex(4);
    QVERIFY(dialog->captionPatternEdit->isEnabled());
    QCOMPARE(dialog->layoutOptions().captionPattern, QStringLiteral("%i. %n"));
    // Moves the cursor to the end without selecting, so the typed text is appended to the default
    // pattern.
    dialog->captionPatternEdit->end(false);
    QTest::keyClicks(dialog->captionPatternEdit, QStringLiteral(" %w"));
    QCOMPARE(dialog->layoutOptions().captionPattern, QStringLiteral("%i. %n %w"));
    // Two answers are queued in call order: the caption colour is asked for first, then the border
    // colour.
    sandbox.dialogs.colourAnswers << QColor(0x12, 0x34, 0x56) << QColor(0xAB, 0xCD, 0xEF);
    dialog->captionColourButton->click();
    dialog->borderColourButton->click();
    QCOMPARE(sandbox.dialogs.colourTitles, (QStringList{"Caption colour", "Border colour"}));
    QCOMPARE(dialog->layoutOptions().captionColour, QRgb(0xFF123456));
    QCOMPARE(dialog->layoutOptions().borderColour, QRgb(0xFFABCDEF));
    // The preview draws the border where the plan puts it: left of the first picture.
    dialog->resize(600, 600);
    const QImage drawn = dialog->preview->grab().toImage();
    const QRectF shown = dialog->preview->shownRect(0);
    // One pixel left of the first picture falls inside its 2-pixel border.
    QVERIFY(
        near(drawn.pixelColor(QPointF(shown.left() - 1, shown.center().y()).toPoint()), QColor(0xABCDEF)));
    // The caption below it is text in the caption's colour, as in the result, not a placeholder.
    const QRect band = QRectF(shown.left(), shown.bottom() + 1, shown.width(), shown.height() * 21 / 50 + 4)
                           .toAlignedRect()
                           .intersected(drawn.rect());
    // Counts caption-coloured pixels in the band under the first picture. The band's height scales
    // 21 of the picture's 50 to the shown height, plus 4 for the border, and is clipped to the
    // image.
    int ink = 0;
    for (int y = band.top(); y <= band.bottom(); ++y)
        for (int x = band.left(); x <= band.right(); ++x)
            ink += near(drawn.pixelColor(x, y), QColor(0x123456)) ? 1 : 0;
    // More than 10 such pixels means text was drawn there in that colour.
    QVERIFY2(ink > 10, qPrintable(QString::number(ink)));
    dialog->restoreDefaultsButton->click();
    QVERIFY(Chosen::of(*dialog).isDefault());
    // The caption choice is back at row 0 as well.
    QCOMPARE(dialog->captionBox->currentIndex(), 0);
}

// A summary that grows wraps within the dialog, which keeps its width; no label shows an "&" of its
// own (each one's mnemonic belongs to a control).
void TestLayoutDialog::dialogKeepsItsSizeAndShowsNoAmpersand() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    listPictures(form, folder, {{100, 50}, {60, 80}, {30, 20}});
    // A missing file adds the left-out note to the summary, lengthening it further.
    form.ListView1->AppendImagePath(folder.filePath(QStringLiteral("missing.png")));
    form.show();
    LayoutDialog* dialog = openDialog(form);
    // Exposed, so the dialog has its real size before it is measured.
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(allRead(dialog));
    const QSize before = dialog->size();
    dialog->batchCheck->setChecked(true);
    dialog->batchBox->setValue(1);
    dialog->pageCheck->setChecked(true);
    // A batch of 1 and pages of 7 px make the summary longer than 120 characters, long enough to
    // need wrapping.
    dialog->pageLengthBox->setValue(7);
    // A short wait lets any layout or resize caused by the new text happen before the size is
    // compared.
    QTest::qWait(50);
    QVERIFY2(dialog->resultLabel->text().size() > 120, qPrintable(dialog->resultLabel->text()));
    QCOMPARE(dialog->size(), before);
    QVERIFY(dialog->resultLabel->width() <= dialog->width());
    // A label may show & only when it has a buddy, the control its mnemonic belongs to.
    for (const QLabel* label : dialog->findChildren<QLabel*>())
        QVERIFY2(!label->text().contains(QLatin1Char('&')) || label->buddy(), qPrintable(label->text()));
}

// The Output page's format and quality: stored at once, named in the summary, shown again by the next
// start; the quality applies to JPEG and WebP only, 0 reading as their default.
void TestLayoutDialog::outputFormatIsChosenAndKept_data() {
    QTest::addColumn<int>("format"); // the row of the Format box
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("quality");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("file");
    // PNG leaves the quality box disabled, so the typed 75 must have no effect: quality stays 0
    // and shows Default.
    QTest::newRow("PNG: no quality") << 0 << "75"
                                     << "png" << 0 << "Default"
                                     << "joined.png";
    QTest::newRow("JPEG at 75") << 1 << "75"
                                << "jpeg" << 75 << "75"
                                << "joined.jpg";
    // An empty value skips typing, leaving quality at 0, which JPEG shows as Default.
    QTest::newRow("JPEG at its default") << 1 << ""
                                         << "jpeg" << 0 << "Default"
                                         << "joined.jpg";
    // For WebP, a quality of 0 is shown as Lossless.
    QTest::newRow("WebP, lossless") << 2 << ""
                                    << "webp" << 0 << "Lossless"
                                    << "joined.webp";
    QTest::newRow("WebP at 80") << 2 << "80"
                                << "webp" << 80 << "80"
                                << "joined.webp";
}

void TestLayoutDialog::outputFormatIsChosenAndKept() {
    QFETCH(int, format);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(int, quality);
    QFETCH(QString, shown);
    QFETCH(QString, file);
    TestSandbox sandbox;
    QTemporaryDir folder;
    {
        Form1 form;
        listPictures(form, folder, {{30, 20}});
        LayoutDialog* dialog = openDialog(form);
        QCOMPARE(dialog->formatBox->count(), 3);
        // Through another format first, as a user looking at each would.
        dialog->formatBox->setCurrentIndex((format + 1) % 3);
        dialog->formatBox->setCurrentIndex(format);
        // Quality applies to JPEG and WebP, rows 1 and 2. PNG, row 0, disables it.
        QCOMPARE(dialog->qualityBox->isEnabled(), format != 0);
        if (!typed.isEmpty()) {
            dialog->qualityBox->setFocus();
            dialog->qualityBox->selectAll();
            QTest::keyClicks(dialog->qualityBox, typed);
        }
        QCOMPARE(dialog->qualityBox->text(), shown);
        // The summary's file name follows the format: .png, .jpg or .webp.
        QTRY_COMPARE(dialog->resultLabel->text(),
                     QStringLiteral("Result: 30 × 20 pixels, 1 file (%1)").arg(file));
        dialog->okButton->click();
        // Only PNG with no quality counts as the default output.
        QCOMPARE(Chosen::of(form).isDefault(), format == 0);
        // OK writes what changed: PNG, the default, was there already.
        if (format != 0) {
            QCOMPARE(TestSandbox::setting(QStringLiteral("OutputFormat")), stored);
            QCOMPARE(TestSandbox::setting(QStringLiteral("Quality")), QString::number(quality));
        }
    }
    Form1 next;
    // The new window reads the format text and the quality back from the store as it starts.
    QCOMPARE(next.Output.format.text(), stored);
    QCOMPARE(next.Output.quality, quality);
    LayoutDialog* dialog = openDialog(next);
    QCOMPARE(dialog->formatBox->currentIndex(), format);
    QCOMPARE(dialog->qualityBox->text(), shown);
}

// QTEST_MAIN provides a main() that runs every slot of the class. The moc include supplies the
// Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestLayoutDialog)
#include "tst_layoutdialog.moc"

// A watched folder's shots arrive one by one while the dialog is open: each new shot reads that shot
// (and, for its seam, the one before it), never the whole list again. A file rewritten in place is
// read again.
void TestLayoutDialog::aGrowingListReadsOnlyWhatIsNew() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    // Top to bottom with three equal 60×40 pictures, so there is a seam between each pair.
    form.Option2->setChecked(true);
    QStringList paths = listPictures(form, folder, {{60, 40}, {60, 40}, {60, 40}});
    LayoutDialog* dialog = openDialog(form);
    // Turning stitching on makes the preview find seams, which settled counts.
    dialog->stitchBox->click();
    // Settled for n pictures means: reading done, n thumbnails, n − 1 seams, and the last seam
    // compared, so the newest pair has been worked through.
    auto settled = [&](int pictures) {
        return allRead(dialog) && dialog->preview->thumbnailsRead() == pictures &&
               dialog->preview->seams().size() == pictures - 1 && dialog->preview->seams().last().compared;
    };
    QTRY_VERIFY(settled(3));
    // The lock guards the list because the hook may be called from reading threads.
    QMutex lock;
    QStringList looked;
    PictureProbe::setLookHook([&](const QString& path) {
        const QMutexLocker hold(&lock);
        looked << QFileInfo(path).fileName();
    });
    // Unhooks at the end of the case even if a check fails, so later code sees no hook.
    const auto noHook = qScopeGuard([] { PictureProbe::setLookHook({}); });
    const QString added = folder.filePath(QStringLiteral("p3.png"));
    QVERIFY(PngFixture::writeRgbPng(added, PngFixture::pattern(60, 40, 9)));
    // paths << added appends to paths and passes the grown list, so paths keeps every name for the
    // later steps.
    dialog->setPaths(paths << added);
    QTRY_VERIFY(settled(4));
    {
        const QMutexLocker hold(&lock);
        QVERIFY2(!looked.contains(QStringLiteral("p0.png")) && !looked.contains(QStringLiteral("p1.png")),
                 qPrintable(looked.join(QLatin1Char(' '))));
        // p3 may be read more than once; only p0 and p1 must be left alone.
        QVERIFY2(looked.count(QStringLiteral("p3.png")) >= 2, qPrintable(looked.join(QLatin1Char(' '))));
        looked.clear();
    }
    // A file rewritten in place (another size) is read again when the list next changes.
    QVERIFY(PngFixture::writeRgbPng(paths[0], PngFixture::pattern(60, 50, 7)));
    const QString another = folder.filePath(QStringLiteral("p4.png"));
    QVERIFY(PngFixture::writeRgbPng(another, PngFixture::pattern(60, 40, 11)));
    // The rewrite is expected to be noticed only now, when the list changes again.
    dialog->setPaths(paths << another);
    QTRY_VERIFY(settled(5));
    // p1 is read again for its seam with the new p0, p3 for its seam with p4; p2 not at all.
    const QMutexLocker hold(&lock);
    QVERIFY2(looked.contains(QStringLiteral("p0.png")) && !looked.contains(QStringLiteral("p2.png")),
             qPrintable(looked.join(QLatin1Char(' '))));
}

// Stitching makes one strip: Wrap and Gap grey out. Each seam is marked in the preview, and a Ctrl+click
// on one joins that pair as it is, in the window's next join, keyed by the two pictures' paths.
void TestLayoutDialog::stitchingGreysWrapAndGapAndSeamsSwitchOff() {
    TestSandbox sandbox;
    QTemporaryDir folder;
    Form1 form;
    form.Option2->setChecked(true);
    const QStringList paths = listPictures(form, folder, {{60, 40}, {60, 40}, {60, 40}});
    LayoutDialog* dialog = openDialog(form);
    // With stitching off both controls start enabled and no seams are shown.
    QVERIFY(dialog->gapBox->isEnabled() && dialog->wrapBox->isEnabled());
    QVERIFY(dialog->preview->seams().isEmpty());
    dialog->stitchBox->click();
    QVERIFY(dialog->stitchOptions().on);
    QVERIFY(!dialog->gapBox->isEnabled() && !dialog->wrapBox->isEnabled());
    // Two seams for three pictures. Waiting until the last one is compared makes sure both are
    // ready.
    QTRY_VERIFY(allRead(dialog) && dialog->preview->seams().size() == 2 &&
                dialog->preview->seams().last().compared);
    const LayoutPreview::Seam first = dialog->preview->seams().first();
    QVERIFY(!first.switchedOff);
    QVERIFY(first.line.length() > 0);
    // A left click with Ctrl held at a seam's middle toggles that seam.
    QTest::mouseClick(dialog->preview, Qt::LeftButton, Qt::ControlModifier, first.line.center().toPoint());
    // The seam is keyed by the two rows' paths in native form, as they were listed.
    const QPair<QString, QString> seam(QDir::toNativeSeparators(paths[0]),
                                       QDir::toNativeSeparators(paths[1]));
    const QList<QPair<QString, QString>> switchedOff{seam};
    QCOMPARE(dialog->stitchOptions().seamsOff, switchedOff);
    QVERIFY(dialog->preview->seams().first().switchedOff);
    QCOMPARE(dialog->preview->seams().first().label(), QStringLiteral("off: joined as they are"));
    // Only the clicked seam changes.
    QVERIFY(!dialog->preview->seams().last().switchedOff);
    // A second click switches it on again; stitching off gives Wrap and Gap back.
    QTest::mouseClick(dialog->preview, Qt::LeftButton, Qt::ControlModifier, first.line.center().toPoint());
    // Switching the seam back on empties the list again.
    QVERIFY(dialog->stitchOptions().seamsOff.isEmpty());
    // Off again, as chosen, for the window's next join.
    QTest::mouseClick(dialog->preview, Qt::LeftButton, Qt::ControlModifier, first.line.center().toPoint());
    dialog->okButton->click();
    QCOMPARE(form.Stitching.seamsOff, switchedOff);
    // The window's next join request carries the same list of seams switched off.
    QCOMPARE(form.joinRequest().stitching.seamsOff, switchedOff);
    QTRY_VERIFY(!form.findChild<LayoutDialog*>());
    dialog = openDialog(form);
    // After OK the window has stitching on, so this click turns it off: Wrap and Gap come back and
    // no seams are shown.
    dialog->stitchBox->click();
    QVERIFY(dialog->gapBox->isEnabled() && dialog->wrapBox->isEnabled());
    QVERIFY(dialog->preview->seams().isEmpty());
}
