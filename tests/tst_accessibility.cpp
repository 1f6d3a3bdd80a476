// The main window for users of assistive technology and of the keyboard alone: every control has a
// name, Tab walks the controls in the window's own order, and every command works from the keys.
#include "app/Form1.h"
#include "imagelist/ImageListView.h"
#include "options/LayoutDialog.h"
#include "support/TestSandbox.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTabWidget>
#include <QToolTip>
#include <QtTest>

namespace {
QString accessibleText(QWidget* widget, QAccessible::Text kind) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(kind) : QString();
}

QAccessible::Role accessibleRole(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->role() : QAccessible::NoRole;
}

// Shows the window and makes it the active one, so that key presses travel as a user's would.
bool showActive(Form1& form) {
    form.show();
    QApplication::setActiveWindow(&form);
    return QTest::qWaitForWindowActive(&form);
}

QWidget* pressTab(Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, modifiers);
    return QApplication::focusWidget();
}

// Walks Tab from `start` and returns the named controls it stops at, the start included.
QStringList tabWalk(QWidget* start, int presses, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // setFocus with TabFocusReason makes the start behave as if Tab had reached it, for widgets
    // that react to how they got the focus.
    start->setFocus(Qt::TabFocusReason);
    // The first entry is whichever widget really took the focus, which can differ from `start`; it
    // is an empty name when no widget has the focus.
    QStringList names{QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString()};
    for (int i = 0; i < presses; ++i) {
        QWidget* widget = pressTab(modifiers);
        names << (widget ? widget->objectName() : QStringLiteral("<none>"));
    }
    return names;
}

// The controls of `window` that Tab can reach now: shown, enabled, taking the focus themselves.
QList<QWidget*> tabStops(QWidget* window) {
    QList<QWidget*> stops;
    // Only widgets whose policy has the TabFocus bit count. Widgets with a focus proxy are left
    // out, because the focus goes to the proxy. Widgets inside another top-level window, such as a
    // dialog parented to this one, are left out by the window() check.
    for (QWidget* widget : window->findChildren<QWidget*>())
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisible() && widget->isEnabled() &&
            !widget->focusProxy() && widget->window() == window)
            stops << widget;
    return stops;
}

// Whether `widget` looks different with the focus than without it.
bool showsFocus(QWidget* widget, QWidget* elsewhere) {
    // The focus goes to a different widget first, so the first picture shows the control without
    // the focus. processEvents lets the repaint happen before each grab.
    elsewhere->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    const QImage without = widget->grab().toImage();
    widget->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // A control that refuses the focus counts as unmarked.
    if (!widget->hasFocus()) return false;
    // The two grabs are compared pixel by pixel; any difference counts as a focus mark.
    return widget->grab().toImage() != without;
}

// Rows are appended through the list's own method, in the order given.
void fill(ImageListView* list, const QStringList& texts) {
    for (const QString& text : texts)
        list->AppendImagePath(text);
}
} // namespace

// Each slot builds its own TestSandbox and Form1, so no window or setting carries over from one
// test to the next.
class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsNamed_data();
    void everyControlIsNamed();
    void everyFocusableWidgetHasAName();
    void tabFollowsTheFormOrder_data();
    void tabFollowsTheFormOrder();
    void shiftTabWalksBack();
    void spaceOperatesEveryCommand_data();
    void spaceOperatesEveryCommand();
    void listIsEditedFromTheKeyboard();
    void optionsSelectWithArrowKeys();
    void sliderAndFolderTextTakeKeys();
    void sliderShowsItsPercentage();
    void everyControlShowsWhereTheFocusIs();
};

void TestAccessibility::everyControlIsNamed_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    // Roles go into an int column and are compared as ints.
    const int button = QAccessible::Button;
    const int radio = QAccessible::RadioButton;
    const int group = QAccessible::Grouping;
    QTest::newRow("Help") << "PushButton8"
                          << "Help" << button;
    // The image list must report the Tree role.
    QTest::newRow("list") << "ListView1"
                          << "PNG File(s)" << int(QAccessible::Tree);
    QTest::newRow("Move Up") << "PushButton3"
                             << "Move Up" << button;
    QTest::newRow("Move Down") << "PushButton5"
                               << "Move Down" << button;
    QTest::newRow("Add files") << "PushButton1"
                               << "Add PNG File(s)" << button;
    QTest::newRow("Add folder") << "PushButton4"
                                << "Add All PNG File(s) In Folder" << button;
    QTest::newRow("Clear") << "PushButton6"
                           << "Clear List" << button;
    QTest::newRow("Samples") << "PushButton7"
                             << "Load Sample/Example Files" << button;
    QTest::newRow("Frame2") << "Frame2"
                            << "Picture Formation" << group;
    QTest::newRow("Option1") << "Option1"
                             << "Left and right (horizontal)" << radio;
    QTest::newRow("Option2") << "Option2"
                             << "Up and down (vertical)" << radio;
    QTest::newRow("Frame1") << "Frame1"
                            << "Join Images As.." << group;
    QTest::newRow("Option6") << "Option6"
                             << "Full-sized" << radio;
    QTest::newRow("Option7") << "Option7"
                             << "Reduced-size:" << radio;
    QTest::newRow("Slider2") << "Slider2"
                             << "Reduced size in per cent" << int(QAccessible::Slider);
    QTest::newRow("Frame3") << "Frame3"
                            << "Save Results To This Folder" << group;
    // The text box must carry the same accessible name as the frame around it.
    QTest::newRow("Text1") << "Text1"
                           << "Save Results To This Folder" << int(QAccessible::EditableText);
    // Its caption says nothing; its name says what it is for.
    QTest::newRow("browse") << "PushButton9"
                            << "Choose the folder for the results" << button;
    QTest::newRow("Start") << "PushButton2"
                           << "Start Joining" << button;
    QTest::newRow("progress") << "ProgressBar1"
                              << "Progress Bar" << int(QAccessible::ProgressBar);
}

void TestAccessibility::everyControlIsNamed() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(int, role);
    // The sandbox is made before the form, so the form starts on the emptied settings and the
    // recording dialogs. It is destroyed after the form, so the real services come back only once
    // the form is gone.
    TestSandbox sandbox;
    Form1 form;
    // findChild searches the whole window tree by object name. The failure message prints the name
    // that was not found.
    auto* widget = form.findChild<QWidget*>(control);
    QVERIFY2(widget, qPrintable(control));
    QCOMPARE(accessibleText(widget, QAccessible::Name), name);
    QCOMPARE(int(accessibleRole(widget)), role);
}

void TestAccessibility::everyFocusableWidgetHasAName() {
    // Whatever else joins the window later must be named too.
    TestSandbox sandbox;
    Form1 form;
    QStringList focusable;
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // Every descendant with any focus policy counts, not only those Tab reaches now.
        if (widget->focusPolicy() == Qt::NoFocus) continue;
        focusable << widget->objectName();
        // trimmed() makes a name of blanks count as no name. The message gives object name and
        // class, so an unnamed widget can be found.
        QVERIFY2(!accessibleText(widget, QAccessible::Name).trimmed().isEmpty(),
                 qPrintable(widget->objectName() + QLatin1Char(' ') + widget->metaObject()->className()));
    }
    // These controls must also be among the focusable widgets. Without this, a control set to
    // NoFocus would pass the loop above by being skipped.
    for (QWidget* control : QList<QWidget*>{form.ListView1, form.Option1, form.Option2, form.Option6,
                                            form.Option7, form.Slider2, form.Text1})
        QVERIFY2(focusable.contains(control->objectName()), qPrintable(control->objectName()));
    // Each command button the form reports must take the focus too.
    for (QAbstractButton* command : form.commandButtons())
        QVERIFY2(focusable.contains(command->objectName()), qPrintable(command->objectName()));
    // The list's hint is offered as its description.
    QCOMPARE(accessibleText(form.ListView1, QAccessible::Description), form.ListView1->toolTip());
}

void TestAccessibility::tabFollowsTheFormOrder_data() {
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("reduced");
    QTest::addColumn<QStringList>("stops");
    // Only the selected option of each pair changes between rows. The walk has 16 entries, the 15
    // stops and then the list again, which shows that Tab wraps round to where it began.
    auto stops = [](const char* layout, const char* size) {
        return QStringList{
            QStringLiteral("ListView1"),   QLatin1String(layout),         QStringLiteral("PushButton10"),
            QStringLiteral("PushButton3"), QStringLiteral("PushButton5"), QLatin1String(size),
            QStringLiteral("Slider2"),     QStringLiteral("PushButton1"), QStringLiteral("PushButton4"),
            QStringLiteral("PushButton2"), QStringLiteral("PushButton6"), QStringLiteral("PushButton7"),
            QStringLiteral("PushButton8"), QStringLiteral("Text1"),       QStringLiteral("PushButton9"),
            QStringLiteral("ListView1")};
    };
    // Tab stops at the selected option of each pair only.
    QTest::newRow("horizontal, full size") << false << false << stops("Option1", "Option6");
    QTest::newRow("vertical, reduced") << true << true << stops("Option2", "Option7");
}

void TestAccessibility::tabFollowsTheFormOrder() {
    QFETCH(bool, vertical);
    QFETCH(bool, reduced);
    QFETCH(QStringList, stops);
    TestSandbox sandbox;
    Form1 form;
    // The window must be active before options are set and keys sent, or the key presses would not
    // reach the focus widget.
    QVERIFY(showActive(form));
    (vertical ? form.Option2 : form.Option1)->setChecked(true);
    (reduced ? form.Option7 : form.Option6)->setChecked(true);
    // The walk's list holds the start as well, so it takes one press fewer than there are expected
    // names.
    QCOMPARE(tabWalk(form.ListView1, int(stops.size()) - 1), stops);
}

void TestAccessibility::shiftTabWalksBack() {
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(showActive(form));
    // Fifteen presses go once round the whole cycle, from the list back to the list.
    const QStringList forward = tabWalk(form.ListView1, 15);
    // Reversing the Shift+Tab walk gives the forward walk only if Shift+Tab visits every stop in
    // exactly the opposite order. Both lists start and end on the list.
    QStringList backward = tabWalk(form.ListView1, 15, Qt::ShiftModifier);
    std::reverse(backward.begin(), backward.end());
    QCOMPARE(backward, forward);
}

void TestAccessibility::spaceOperatesEveryCommand_data() {
    QTest::addColumn<QString>("button");
    // One row for each command button, PushButton1 to PushButton10.
    for (const char* name : {"PushButton1", "PushButton2", "PushButton3", "PushButton4", "PushButton5",
                             "PushButton6", "PushButton7", "PushButton8", "PushButton9", "PushButton10"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestAccessibility::spaceOperatesEveryCommand() {
    QFETCH(QString, button);
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(showActive(form));
    auto* target = form.findChild<QPushButton*>(button);
    QVERIFY(target);
    // Reached with Tab alone, from the list.
    form.ListView1->setFocus(Qt::TabFocusReason);
    // Up to 20 presses, more than the 15 stops, so every stop of the cycle is passed. The loop
    // ends as soon as the target holds the focus.
    for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
        pressTab();
    QCOMPARE(QApplication::focusWidget(), target);
    // The spy is made only once the focus is there, so it counts the Space press alone. Exactly
    // one click must come from it, not none and not two.
    QSignalSpy clicked(target, &QPushButton::clicked);
    QTest::keyClick(target, Qt::Key_Space);
    QCOMPARE(clicked.count(), 1);
}

void TestAccessibility::listIsEditedFromTheKeyboard() {
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(showActive(form));
    // Rows are counted from 1 and 0 means no row is chosen. Two Down presses from no row choose
    // the second row, B.
    fill(form.ListView1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    form.ListView1->setFocus(Qt::TabFocusReason);

    // Arrows choose a row, Move Up takes it up, and focus comes back to the list.
    QTest::keyClick(form.ListView1, Qt::Key_Down);
    QTest::keyClick(form.ListView1, Qt::Key_Down);
    QCOMPARE(form.ListView1->currentPosition(), 2);
    pressTab(); // the direction option
    pressTab(); // Layout…
    // The third press from the list reaches Move Up, after the direction option and the Layout
    // button.
    pressTab();
    QCOMPARE(QApplication::focusWidget(), form.PushButton3);
    QTest::keyClick(form.PushButton3, Qt::Key_Space);
    QCOMPARE(form.ListView1->texts(),
             (QStringList{QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("C")}));
    // Move Up hands the focus back to the list, so the next walk starts from the list again.
    QCOMPARE(QApplication::focusWidget(), form.ListView1);

    // Move Down, reached the same way.
    pressTab();
    pressTab();
    pressTab();
    pressTab();
    // Four presses from the list reach Move Down. Moving the chosen row down restores A, B, C,
    // which shows that B stayed the chosen row after Move Up.
    QCOMPARE(QApplication::focusWidget(), form.PushButton5);
    QTest::keyClick(form.PushButton5, Qt::Key_Space);
    QCOMPARE(form.ListView1->texts(),
             (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

    // Delete removes the chosen row, as a double-click does.
    form.ListView1->setFocus(Qt::TabFocusReason);
    // End chooses the last row, position 3 (C), which Delete then removes.
    QTest::keyClick(form.ListView1, Qt::Key_End);
    QCOMPARE(form.ListView1->currentPosition(), 3);
    QTest::keyClick(form.ListView1, Qt::Key_Delete);
    QCOMPARE(form.ListView1->texts(), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));

    // Clear List, from the keys.
    form.PushButton6->setFocus(Qt::TabFocusReason);
    QTest::keyClick(form.PushButton6, Qt::Key_Space);
    QCOMPARE(form.ListView1->count(), 0);
}

void TestAccessibility::optionsSelectWithArrowKeys() {
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(showActive(form));
    // With the emptied settings, the horizontal option is the one selected at start.
    QVERIFY(form.Option1->isChecked());
    form.ListView1->setFocus(Qt::TabFocusReason);
    QCOMPARE(pressTab(), form.Option1);
    // Arrow keys move the check and the focus together within the pair. The new state is written
    // to the settings at once, as the text "True" under the control's name.
    QTest::keyClick(form.Option1, Qt::Key_Down);
    QVERIFY(form.Option2->isChecked());
    QVERIFY(!form.Option1->isChecked());
    QCOMPARE(QApplication::focusWidget(), form.Option2);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option2")), QStringLiteral("True"));
    QTest::keyClick(form.Option2, Qt::Key_Up);
    QVERIFY(form.Option1->isChecked());

    // The size pair: Tab reaches it, the arrow selects "Reduced-size:".
    QWidget* stop = nullptr;
    // From Option1 the fourth press is expected to reach Option6, after the Layout button, Move Up
    // and Move Down. The limit of 5 leaves one press to spare.
    for (int i = 0; i < 5 && stop != form.Option6; ++i)
        stop = pressTab();
    QCOMPARE(stop, form.Option6);
    QTest::keyClick(form.Option6, Qt::Key_Down);
    QVERIFY(form.Option7->isChecked());
    QCOMPARE(TestSandbox::setting(QStringLiteral("Option7")), QStringLiteral("True"));

    // With neither of a pair selected (a stored state can say so) Tab still reaches the pair.
    Form1::setOptionValue(form.Option7, false);
    QVERIFY(!form.Option6->isChecked() && !form.Option7->isChecked());
    // Move Down comes just before the size pair in the Tab order.
    form.PushButton5->setFocus(Qt::TabFocusReason);
    QCOMPARE(pressTab(), form.Option6);
    QTest::keyClick(form.Option6, Qt::Key_Space);
    QVERIFY(form.Option6->isChecked());
}

void TestAccessibility::sliderAndFolderTextTakeKeys() {
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(showActive(form));
    form.Option6->setFocus(Qt::TabFocusReason);
    // The slider follows the full-size option in the Tab order.
    QCOMPARE(pressTab(), form.Slider2);
    // From 40, an arrow key steps by 1 and Page Up by 10 (41 to 51). End and Home go to the range
    // ends, 100 and 1. The last value is saved as the text "1".
    form.Slider2->setValue(40);
    QTest::keyClick(form.Slider2, Qt::Key_Right);
    QCOMPARE(form.Slider2->value(), 41);
    QTest::keyClick(form.Slider2, Qt::Key_PageUp);
    QCOMPARE(form.Slider2->value(), 51);
    QTest::keyClick(form.Slider2, Qt::Key_End);
    QCOMPARE(form.Slider2->value(), 100);
    QTest::keyClick(form.Slider2, Qt::Key_Home);
    QCOMPARE(form.Slider2->value(), 1);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Slider2")), QStringLiteral("1"));

    form.PushButton8->setFocus(Qt::TabFocusReason);
    // The text box comes right after the Help button, in the window's order.
    QCOMPARE(pressTab(), form.Text1);
    // Everything is selected first, so the typed text replaces the old contents instead of adding
    // to them.
    form.Text1->selectAll();
    QTest::keyClicks(form.Text1, QStringLiteral("/tmp/out/"));
    QCOMPARE(form.Text1->text(), QStringLiteral("/tmp/out/"));
    // Every edit is saved at once, so the setting already holds the whole typed path.
    QCOMPARE(TestSandbox::setting(QStringLiteral("Text1")), QStringLiteral("/tmp/out/"));

    // "..." asks for a folder and writes the answer into the text box.
    sandbox.dialogs.folderAnswers << sandbox.makeFolder(QStringLiteral("results"));
    // The "..." button comes right after the text box.
    QCOMPARE(pressTab(), form.PushButton9);
    QTest::keyClick(form.PushButton9, Qt::Key_Space);
    QCOMPARE(sandbox.dialogs.folderPrompts.size(), 1);
    // The folder written into the box ends with a separator.
    QCOMPARE(form.Text1->text(), sandbox.makeFolder(QStringLiteral("results")) + QDir::separator());
}

void TestAccessibility::sliderShowsItsPercentage() {
    TestSandbox sandbox;
    Form1 form;
    QVERIFY(showActive(form));
    QSlider* slider = form.Slider2;
    slider->setValue(40);
    // As its accessible value, with the unit; the number itself through the value interface.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(slider);
    QVERIFY(face);
    QCOMPARE(face->role(), QAccessible::Slider);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Reduced size in per cent"));
    // The value text has a space before the percent sign.
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("40 %"));
    QAccessibleValueInterface* value = face->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 40);
    QCOMPARE(value->minimumValue().toInt(), 1);
    QCOMPARE(value->maximumValue().toInt(), 100);
    // A change through the accessibility interface moves the slider and is saved just as a key
    // change is.
    value->setCurrentValue(75);
    QCOMPARE(slider->value(), 75);
    QCOMPARE(TestSandbox::setting(QStringLiteral("Slider2")), QStringLiteral("75"));
    // Resting on it: its tooltip; the keys change it.
    QCOMPARE(slider->toolTip(), QStringLiteral("75 %"));
    // The tooltip and the accessible value both follow a key change, from 75 down to 74.
    QTest::keyClick(slider, Qt::Key_Left);
    QCOMPARE(slider->toolTip(), QStringLiteral("74 %"));
    QCOMPARE(face->text(QAccessible::Value), QStringLiteral("74 %"));
    // Dragged: shown beside the handle at once, following it.
    QStyleOptionSlider option;
    option.initFrom(slider);
    option.orientation = slider->orientation();
    option.minimum = slider->minimum();
    option.maximum = slider->maximum();
    option.sliderPosition = option.sliderValue = slider->value();
    const QRect handle =
        slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
    QTest::mousePress(slider, Qt::LeftButton, {}, handle.center());
    QVERIFY(slider->isSliderDown());
    // QTRY_COMPARE polls, because the tooltip appears only after events have been processed.
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("74 %"));
    // Dragging to near the right edge must carry the value above 90, and the tooltip must show the
    // value reached.
    QTest::mouseMove(slider, QPoint(slider->width() - 2, handle.center().y()));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("%1 %").arg(slider->value()));
    QVERIFY(slider->value() > 90);
    // Releasing ends the drag, so the slider is not left held down.
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(slider->width() - 2, handle.center().y()));
}

// With the skin the program carries, every control the keyboard reaches marks the focus: in the
// main window and in the Layout dialog, on each of its pages.
void TestAccessibility::everyControlShowsWhereTheFocusIs() {
    TestSandbox sandbox;
    // The skin is copied into the throwaway program folder before the form is built. The form's
    // style sheet is checked right after it is made.
    QDir().mkpath(sandbox.programFolder() + QStringLiteral("/x"));
    QVERIFY(QFile::copy(QStringLiteral(CORVALITH_SKIN_FILE),
                        sandbox.programFolder() + QStringLiteral("/x/o.cjs")));
    Form1 form;
    // Without a :focus rule in the style sheet, every control would fail the check for a reason
    // other than its own.
    QVERIFY(form.styleSheet().contains(QStringLiteral(":focus")));
    // Two rows give the list items that can draw the focus.
    fill(form.ListView1, {QStringLiteral("a.png"), QStringLiteral("b.png")});
    QVERIFY(showActive(form));
    const QList<QWidget*> controls = tabStops(&form);
    // The count guards against an empty list of stops passing the loop with nothing checked.
    QVERIFY(controls.size() >= 15);
    QStringList unmarked;
    for (QWidget* control : controls)
        if (!showsFocus(control,
                        control == form.ListView1 ? static_cast<QWidget*>(form.Text1) : form.ListView1))
            unmarked << control->objectName();
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char(' '))));

    form.PushButton10->click();
    // click() returns while the Layout dialog is still open, so it can be found as a child of the
    // window.
    auto* dialog = form.findChild<LayoutDialog*>();
    QVERIFY(dialog);
    QApplication::setActiveWindow(dialog);
    QVERIFY(QTest::qWaitForWindowActive(dialog));
    int checked = 0;
    // Each page is made current, so its controls are shown and tabStops counts them; hidden
    // controls are left out.
    for (int page = 0; page < dialog->tabs->count(); ++page) {
        dialog->tabs->setCurrentIndex(page);
        for (QWidget* control : tabStops(dialog)) {
            ++checked;
            QWidget* elsewhere =
                control == dialog->okButton ? static_cast<QWidget*>(dialog->cancelButton) : dialog->okButton;
            if (!showsFocus(control, elsewhere))
                unmarked << QStringLiteral("%1 (%2)").arg(control->objectName(),
                                                          control->metaObject()->className());
        }
    }
    // At least 12 controls across all pages, so that a dialog with no stops cannot pass.
    QVERIFY(checked >= 12);
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char(' '))));
}

// QTEST_MAIN creates the QApplication and runs every private slot in order. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
