// The image list's desktop conveniences: natural order, the context menu's commands, row tooltips,
// paste, Undo and Redo, the keyboard shortcuts, and what waits while a join runs.
#include "app/Form1.h"
#include "app/FormFolderWatch.h"
#include "app/FormListCommands.h"
#include "app/FormProjects.h"
#include "app/ResultClipboard.h"
#include "imagelist/DragReorder.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListContextMenu.h"
#include "imagelist/ListHistory.h"
#include "imagelist/RowTooltips.h"
#include "platform/NaturalOrder.h"
#include "platform/PastedPictures.h"

#include "SampleEncoders.h"
#include "platform/PictureInfoReader.h"
#include "support/PngFixture.h"
#include "support/RecordingDialogs.h"
#include "support/TestSandbox.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <utility>

namespace {
// The native directory separator. It is appended to the output folder typed into Text1, so the
// path ends in a separator on every platform.
const QChar Sep = QDir::separator();

// One shown Form1 with handles to its list and the list's context menu. Members are built in
// declaration order, so the sandbox exists before the form, and `list` and `menu` are read only
// once `form` is constructed. Row positions count from 1: with one row the tests select row 1 and
// read text(1).
struct ShownForm {
    // Shows and activates the form first, then appends each string in order with AppendImagePath.
    // The strings need not name real files, as "a" and "b" show.
    explicit ShownForm(const QStringList& rows = {}) {
        form.show();
        QApplication::setActiveWindow(&form);
        // The activation result is only recorded, not asserted. Tests that send keys check
        // `active` themselves before relying on keyboard focus.
        active = QTest::qWaitForWindowActive(&form);
        for (const QString& row : rows)
            list->AppendImagePath(row);
    }
    // Declared ahead of the form, so it is in place before Form1 is built and destroyed after it.
    // Tests read the shell calls and dialog traffic it records.
    TestSandbox sandbox;
    Form1 form;
    ImageListView* list = form.ListView1;
    ListContextMenu* menu = form.listCommands->menu;
    bool active = false;
};

// A w×h picture of one colour in RGB32. Colours and sizes tell the inputs apart in a result: a 4×4
// red beside a 6×4 blue joins to 10×4.
QImage solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Failure is only warned about, so the test runs on and fails at its own later check. The returned
// path uses native separators, which is the form the list's texts are compared against.
QString write(const QString& path, const QImage& image) {
    if (!PngFixture::writeRgbPng(path, image)) qWarning("cannot write %s", qPrintable(path));
    return QDir::toNativeSeparators(path);
}

// A drag of `data` from the file manager onto the list, as far as the drop; whether it was taken.
bool dropOnList(ImageListView* list, QMimeData* data) {
    // Any point inside the viewport will do; the events below only need the drop to land on the
    // list.
    const QPoint at(5, 5);
    // The three events are sent in the order a real drag produces them: enter, then move, then
    // drop.
    QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(list->viewport(), &drop);
    // True if any stage was accepted. A list that refuses the drag at every stage therefore gives
    // false, which the join test relies on.
    return enter.isAccepted() || move.isAccepted() || drop.isAccepted();
}

// `position` is a 1-based row. The help event carries both the viewport-local and the global point
// of the row's centre, as a hover would.
void showTooltip(ImageListView* list, int position) {
    const QPoint at = list->visualItemRect(list->rowItem(position)).center();
    QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &help);
}
} // namespace

// Each private slot is one test. A slot ending in _data fills the table that QtTest feeds, row by
// row, to the slot of the same name.
class TestListCommands : public QObject {
    Q_OBJECT
private slots:
    void naturalOrder_data();
    void naturalOrder();
    void naturalOrderSortsAList();
    void menuOpensByMouseMenuKeyAndShiftF10();
    void sortByNameIsNaturalAndKeepsTheCurrentRow();
    void sortByDateModifiedPutsUnreadableFilesLast();
    void reverseAndRemove();
    void openAndShowInFolderGoThroughTheShell();
    void openingAMissingFileIsReported();
    void listChangesWaitWhileAJoinRuns();
    void undoAndRedoEveryListEdit_data();
    void undoAndRedoEveryListEdit();
    void tooltipOfAGoodPicture();
    void longPathsKeepTheirFileNameInSight();
    void tooltipOfABrokenAndAMissingFile();
    void pasteOfAFileList();
    void pasteOfAPicture();
    void textBoxKeepsItsOwnPasteAndUndo();
    void shortcutsRunTheirButtons();
    void shortcutsShowInTheButtonsTooltips();
    void secondFilterOffersEverySupportedPicture();
    void copyLastResult_data();
    void copyLastResult();
};

// Each row is a pair that natural order must put as `before` then `after`. For "img2" and "img10",
// plain text order would put "img10" first because '1' < '2'; comparing the digit runs by value
// gives 2 < 10.
void TestListCommands::naturalOrder_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("digits of different lengths") << "img2"
                                                 << "img10";
    QTest::newRow("numbered pages") << "page-9.png"
                                    << "page-12.png";
    // Twenty-three and twenty-four digit runs are too long for a 64-bit integer, so this pair only
    // orders correctly if digit runs are compared without converting them to a fixed-width number.
    QTest::newRow("numbers longer than any integer") << "x99999999999999999999999"
                                                     << "x100000000000000000000000";
    QTest::newRow("case ignored in letters") << "apple"
                                             << "Banana";
    QTest::newRow("case ignored around numbers") << "IMG2"
                                                 << "img10";
    QTest::newRow("leading zeros count by value") << "img007"
                                                  << "img10";
    // Both names hold the value 7. The tie is broken by the run with fewer leading zeros, so
    // "img7" comes first.
    QTest::newRow("equal values: fewer zeros first") << "img7"
                                                     << "img007";
    // When the names differ only in case, upper case sorts first. Distinct names like these
    // therefore never compare equal.
    QTest::newRow("equal but for case: upper case first") << "Img1"
                                                          << "img1";
    QTest::newRow("a prefix first") << "img"
                                    << "img1";
    QTest::newRow("zero before one") << "shot 0"
                                     << "shot 1";
    QTest::newRow("second number decides") << "v1.9"
                                           << "v1.10";
}

// Checks that compare is antisymmetric and that lessThan agrees with it. A string also compares
// equal to itself, so std::sort sees a consistent ordering.
void TestListCommands::naturalOrder() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QVERIFY(NaturalOrder::compare(before, after) < 0);
    QVERIFY(NaturalOrder::compare(after, before) > 0);
    QVERIFY(NaturalOrder::lessThan(before, after));
    QCOMPARE(NaturalOrder::compare(before, before), 0);
}

void TestListCommands::naturalOrderSortsAList() {
    // Worked through the rules: case is ignored in "page", and numbers order by value, giving 1,
    // 2, 2, 3, 10, 100. "Page-2" precedes "page-02" because it has fewer leading zeros.
    QStringList names{"page-10", "Page-2", "page-1", "page-02", "page-100", "PAGE-3"};
    std::sort(names.begin(), names.end(), NaturalOrder::lessThan);
    QCOMPARE(names, (QStringList{"page-1", "Page-2", "page-02", "PAGE-3", "page-10", "page-100"}));
}

// Opens the context menu by mouse, by the Menu key and by Shift+F10. The spy counts each opening
// through aboutToOpen.
void TestListCommands::menuOpensByMouseMenuKeyAndShiftF10() {
    ShownForm shown({"a", "b"});
    QVERIFY(shown.active);
    QSignalSpy opened(shown.menu, &ListContextMenu::aboutToOpen);
    // QTRY_VERIFY spins the event loop until the menu shows, so a popup that appears later is
    // still seen. Waiting until it is hidden again keeps the next opening a separate one.
    auto closeMenu = [&] {
        QTRY_VERIFY(shown.menu->menu()->isVisible());
        shown.menu->menu()->close();
        QTRY_VERIFY(!shown.menu->menu()->isVisible());
    };
    // The centre of row 2, the point that is right-clicked.
    const QPoint at = shown.list->visualItemRect(shown.list->rowItem(2)).center();
    // The right button's press reaches the list, its release goes to the menu: the press must not
    // leave a drag going that a later pointer movement would act on.
    QTest::mousePress(shown.list->viewport(), Qt::RightButton, Qt::NoModifier, at);
    // The press alone marks a drag button as down.
    QVERIFY(shown.form.drag().DragButtonDown);
    QContextMenuEvent mouse(QContextMenuEvent::Mouse, at, shown.list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(shown.list->viewport(), &mouse);
    // The context menu event clears that mark. Otherwise the release, which the menu takes, would
    // leave the list in a drag.
    QVERIFY(!shown.form.drag().DragButtonDown);
    QCOMPARE(shown.list->currentPosition(), 2); // the right-clicked row is the one the menu acts on
    closeMenu();
    shown.list->setFocus();
    // Focus was given to the list first, so these key clicks reach it and not another widget.
    QTest::keyClick(shown.list, Qt::Key_Menu);
    closeMenu();
    QTest::keyClick(shown.list, Qt::Key_F10, Qt::ShiftModifier);
    closeMenu();
    // One opening for each of the three ways.
    QCOMPARE(opened.count(), 3);
    // F10 alone is not the menu's key.
    QTest::keyClick(shown.list, Qt::Key_F10);
    QVERIFY(!shown.menu->menu()->isVisible());
    QCOMPARE(opened.count(), 3);
}

// Sorts by file name in natural order, and ties go by the rest of the path. Here the two
// "page-1.png" rows order by folder, /a before /y, and "Page-2" precedes "page-10".
void TestListCommands::sortByNameIsNaturalAndKeepsTheCurrentRow() {
    ShownForm shown;
    const QStringList rows{"/x/page-10.png", "/z/Page-2.png", "/y/page-1.png", "/a/page-1.png"};
    for (const QString& row : rows)
        shown.list->AppendImagePath(QDir::toNativeSeparators(row));
    // Row 2 holds "/z/Page-2.png". After the sort that item sits at position 3, so the current row
    // follows the item, not the position.
    shown.list->selectRow(2);
    // The menu is opened before the action is checked and triggered, as a user would use it.
    shown.menu->popup(nullptr);
    QVERIFY(shown.menu->sortByName->isEnabled());
    shown.menu->sortByName->trigger();
    shown.menu->menu()->close();
    QStringList expected;
    for (const char* row : {"/a/page-1.png", "/y/page-1.png", "/z/Page-2.png", "/x/page-10.png"})
        expected << QDir::toNativeSeparators(QLatin1String(row));
    QCOMPARE(shown.list->texts(), expected);
    QCOMPARE(shown.list->currentPosition(), 3); // Page-2 stays the current row
}

// The modification times are set 1, 5 and 3 days before `base` for new, old and middle. Oldest
// first therefore gives old, middle, new. "gone.png" is never written, so its date cannot be read.
void TestListCommands::sortByDateModifiedPutsUnreadableFilesLast() {
    ShownForm shown;
    QTemporaryDir dir;
    const QDateTime base = QDateTime::currentDateTime().addDays(-10);
    const QStringList names{"new.png", "old.png", "middle.png"};
    const QList<int> ages{1, 5, 3};
    for (int i = 0; i < names.size(); ++i) {
        // Each file gets its own red value (0, 1, 2), so their contents differ.
        const QString path = write(dir.filePath(names[i]), solid(2, 2, qRgb(i, 0, 0)));
        QFile file(path);
        // QFileDevice::setFileTime needs an open file, hence the ReadWrite open before the time is
        // set.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(base.addDays(-ages[i]), QFileDevice::FileModificationTime));
    }
    // Appended first and without native separators, yet it must still end up last.
    shown.list->AppendImagePath(dir.filePath("gone.png"));
    for (const QString& name : names)
        shown.list->AppendImagePath(QDir::toNativeSeparators(dir.filePath(name)));
    QVERIFY(shown.menu->SortByDateModified());
    QStringList order;
    for (const QString& text : shown.list->texts())
        order << QFileInfo(text).fileName();
    QCOMPARE(order, (QStringList{"old.png", "middle.png", "new.png", "gone.png"}));
}

// Duplicate rows are allowed: "A" appears twice.
void TestListCommands::reverseAndRemove() {
    ShownForm shown({"A", "B", "C", "A"});
    // Row 2 is "B". Reversing A, B, C, A gives A, C, B, A and moves B to position 3, which stays
    // current.
    shown.list->selectRow(2);
    QVERIFY(shown.menu->ReverseOrder());
    QCOMPARE(shown.list->texts(), (QStringList{"A", "C", "B", "A"}));
    QCOMPARE(shown.list->currentPosition(), 3);
    shown.menu->popup(nullptr);
    QVERIFY(shown.menu->remove->isEnabled());
    // Removes the current row, B at position 3.
    shown.menu->remove->trigger();
    shown.menu->menu()->close();
    QCOMPARE(shown.list->texts(), (QStringList{"A", "C", "A"}));
    // With no current row the row commands are off and do nothing.
    shown.list->clearSelection();
    shown.menu->popup(nullptr);
    QVERIFY(!shown.menu->remove->isEnabled());
    QVERIFY(!shown.menu->open->isEnabled());
    QVERIFY(!shown.menu->showInFolder->isEnabled());
    shown.menu->menu()->close();
    // Called directly rather than through the disabled action, it still leaves all three rows.
    shown.menu->RemoveRow();
    QCOMPARE(shown.list->count(), 3);
    // One row: nothing to order.
    shown.list->clearRows();
    shown.list->AppendImagePath("only");
    shown.menu->popup(nullptr);
    QVERIFY(!shown.menu->reverseOrder->isEnabled());
    shown.menu->menu()->close();
}

// The sandbox's shell records the requests instead of acting on them. Both commands pass the
// native path of the current row, and no message box appears.
void TestListCommands::openAndShowInFolderGoThroughTheShell() {
    ShownForm shown;
    QTemporaryDir dir;
    const QString path = write(dir.filePath("p.png"), solid(3, 3, qRgb(1, 2, 3)));
    shown.list->AppendImagePath(path);
    shown.list->selectRow(1);
    shown.menu->open->trigger();
    shown.menu->showInFolder->trigger();
    QCOMPARE(shown.sandbox.shell.openedFiles, QStringList{path});
    QCOMPARE(shown.sandbox.shell.shownInFolder, QStringList{path});
    QVERIFY(shown.sandbox.dialogs.messages.isEmpty());
}

// A path that does not exist. Neither command reaches the shell; each reports through the dialogs
// instead, one message per command, in call order.
void TestListCommands::openingAMissingFileIsReported() {
    ShownForm shown({QStringLiteral("/no/such/picture.png")});
    shown.list->selectRow(1);
    shown.menu->OpenRow();
    shown.menu->ShowRowInFolder();
    QVERIFY(shown.sandbox.shell.openedFiles.isEmpty());
    QVERIFY(shown.sandbox.shell.shownInFolder.isEmpty());
    QCOMPARE(shown.sandbox.dialogs.messages.size(), 2);
    QCOMPARE(shown.sandbox.dialogs.messages[0].caption, QStringLiteral("Application Error"));
    QVERIFY(
        shown.sandbox.dialogs.messages[0].text.contains(QStringLiteral("Form1.mnuOpen_Click at line 100")));
    QVERIFY(shown.sandbox.dialogs.messages[1].text.contains(
        QStringLiteral("Form1.mnuShowInFolder_Click at line 100")));
}

// Runs a real join and, from inside it, tries every way of changing the list. It then checks that
// nothing changed, what was said, and that everything works again afterwards.
void TestListCommands::listChangesWaitWhileAJoinRuns() {
    QTemporaryDir temp;
    QTemporaryDir inputs;
    QTemporaryDir output;
    // TEMP points at a fresh folder for the join and is unset once the join returns.
    qputenv("TEMP", QFile::encodeName(QDir::toNativeSeparators(temp.path())));
    ShownForm shown;
    QVERIFY(shown.active);
    Form1& form = shown.form;
    RecordingDialogs& dialogs = shown.sandbox.dialogs;
    // The output folder, with a trailing separator, is typed into Text1.
    form.Text1->setText(QDir::toNativeSeparators(output.path()) + Sep);
    form.Option1->setChecked(true);
    form.Option6->setChecked(true);
    // Red 4×4 is named b10 and blue 6×4 is named b2, so natural order puts blue first. Side by
    // side the two make a 10×4 result.
    const QString red = write(inputs.filePath("b10.png"), solid(4, 4, qRgb(255, 0, 0)));
    const QString blue = write(inputs.filePath("b2.png"), solid(6, 4, qRgb(0, 0, 255)));
    shown.list->AppendImagePath(red);
    shown.list->AppendImagePath(blue);
    // The list goes red, blue, then blue, red, then red, blue again. Undo returns it to blue, red,
    // so both Undo and Redo have a step to offer during the join.
    shown.menu->ReverseOrder();
    shown.menu->ReverseOrder(); // something to undo and to redo
    shown.menu->Undo();
    // The clipboard holds blue's file URL, so Ctrl+V, Form_Paste and the drop all have something
    // they could add. QClipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* clip = new QMimeData;
    clip->setUrls({QUrl::fromLocalFile(blue)});
    QGuiApplication::clipboard()->setMimeData(clip);
    // A Samples folder with one picture, so Load Sample/Example Files would add a row if it were
    // allowed to run.
    write(shown.sandbox.makeFolder("program/Samples") + "/s.png", solid(2, 2, qRgb(1, 1, 1)));
    // Answers are queued for the file and folder dialogs. The later check that no dialog was asked
    // shows the Add buttons never reached them.
    dialogs.openAnswers << blue;
    dialogs.folderAnswers << QDir::toNativeSeparators(inputs.path());
    // The six buttons that change the list. PushButton2 starts the join and is clicked separately.
    const QList<QPushButton*> listButtons{form.PushButton1, form.PushButton3, form.PushButton4,
                                          form.PushButton5, form.PushButton6, form.PushButton7};
    ImageListView* list = shown.list;
    auto row = [list](int position) { return list->visualItemRect(list->rowItem(position)).center(); };
    // The order every attempt must leave untouched.
    const QStringList rows = list->texts(); // blue, red: the reversal undone
    // Every way of changing the list, tried while the join runs; true: told in a box (no control
    // of its own to show it disabled).
    const std::pair<const char*, std::function<void()>> attempts[] = {
        {"Clear List", [&] { form.PushButton6->click(); }},
        {"Move Up",
         [&] {
             // Row 2 is selected so that Move Up has a row to move.
             list->selectRow(2);
             form.PushButton3->click();
         }},
        {"Move Down",
         [&] {
             list->selectRow(1);
             form.PushButton5->click();
         }},
        {"Ctrl+Up",
         [&] {
             list->selectRow(2);
             QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
         }},
        {"Add PNG File(s)", [&] { form.PushButton1->click(); }},
        {"Add All PNG File(s) In Folder", [&] { form.PushButton4->click(); }},
        {"Load Sample/Example Files", [&] { form.PushButton7->click(); }},
        {"Delete key",
         [&] {
             list->selectRow(1);
             QTest::keyClick(list, Qt::Key_Delete);
         }},
        {"double-click", [&] { QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row(1)); }},
        {"drag",
         [&] {
             QTest::mousePress(list->viewport(), Qt::LeftButton, {}, row(1));
             // A mouse move with the left button down between the press and the release, so the
             // press turns into a drag to row 2.
             form.ListView1_MouseMove(Qt::LeftButton, row(2), QPointF());
             QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, row(2));
         }},
        {"drop", [&] { QVERIFY(!dropOnList(list, clip)); }},
        {"Remove",
         [&] {
             list->selectRow(1);
             QVERIFY(!shown.menu->RemoveRow());
         }},
        {"Sort by Name", [&] { QVERIFY(!shown.menu->SortByName()); }},
        {"Sort by Date Modified", [&] { QVERIFY(!shown.menu->SortByDateModified()); }},
        {"Reverse Order", [&] { QVERIFY(!shown.menu->ReverseOrder()); }},
        {"Undo", [&] { QVERIFY(!shown.menu->Undo()); }},
        {"Redo", [&] { QVERIFY(!shown.menu->Redo()); }},
        {"Ctrl+Z", [&] { QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier); }},
        {"Ctrl+Shift+Z", [&] { QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }},
        {"Ctrl+V", [&] { QTest::keyClick(list, Qt::Key_V, Qt::ControlModifier); }},
    };
    // Keys and mouse actions have no control that could show them disabled, so these are the only
    // attempts expected to answer with FormListCommands::WaitForJoin. Every other attempt must
    // stay silent.
    const QStringList told{"Delete key", "double-click", "Ctrl+Z", "Ctrl+Shift+Z", "Ctrl+V"};
    QStringList changed;
    QStringList wronglyTold;
    bool tried = false;
    // Runs when the progress bar changes, which happens while the join is under way. std::exchange
    // sets `tried` and returns its old value, so the body runs on the first change only.
    connect(form.ProgressBar1, &QProgressBar::valueChanged, this, [&](int) {
        if (std::exchange(tried, true)) return;
        for (QPushButton* button : listButtons)
            QVERIFY2(!button->isEnabled(), qPrintable(button->text()));
        // The menu is opened to read which of its actions are on during the join.
        shown.menu->popup(nullptr);
        // Those that leave the list as it is stay: Open, Show in Folder, Save List and Watch Folder
        // (a picture that arrives waits for the join).
        const QList<QAction*> leaveTheList{shown.menu->open, shown.menu->showInFolder,
                                           form.projects->saveList, form.folderWatch->watchFolder};
        for (QAction* action : shown.menu->menu()->actions())
            if (!action->isSeparator() && !leaveTheList.contains(action))
                QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
        shown.menu->menu()->close();
        // For each attempt: count the messages so far, run it, note it if the rows differ from
        // `rows`, and note it if the new messages are not exactly what `told` expects.
        for (const auto& [name, attempt] : attempts) {
            const qsizetype before = dialogs.messages.size();
            attempt();
            if (list->texts() != rows) changed << name;
            const QStringList said = dialogs.texts().mid(before);
            if (said != (told.contains(name) ? QStringList{FormListCommands::WaitForJoin} : QStringList()))
                wronglyTold << name;
        }
    });
    // The checks that follow depend on click() returning only after the join has finished and the
    // hook has run.
    form.PushButton2->click();
    qunsetenv("TEMP");
    // Shows the hook fired, so the attempts really ran during the join.
    QVERIFY(tried);
    QCOMPARE(changed, QStringList());
    QCOMPARE(wronglyTold, QStringList());
    QVERIFY(dialogs.openRequests.isEmpty() && dialogs.folderPrompts.isEmpty());
    // The join's own "Done." report comes last, after any WaitForJoin messages.
    QVERIFY(dialogs.texts().last().startsWith(QStringLiteral("Done.\n\nWritten in ")));
    // Joined in the list's order as it was when the join started, every picture.
    const QImage result(output.filePath("joined.png"));
    // Widths add up, 6 + 4 = 10, and the height is 4. Blue fills the left edge and red the right,
    // the order at the start of the join. The 0xFFFFFF mask drops the alpha byte.
    QCOMPARE(result.size(), QSize(10, 4));
    QCOMPARE(result.pixel(0, 0) & 0xFFFFFF, 0x0000FFu);
    QCOMPARE(result.pixel(9, 0) & 0xFFFFFF, 0xFF0000u);
    // Afterwards everything works again.
    for (QPushButton* button : listButtons)
        QVERIFY(button->isEnabled());
    // The list is already blue (b2), red (b10), so this sort moves nothing and the call still
    // returns true.
    QVERIFY(shown.menu->SortByName());
    QCOMPARE(list->texts(), (QStringList{blue, red}));
    // Reversing gives red, blue.
    QVERIFY(shown.menu->ReverseOrder());
    QCOMPARE(list->texts(), (QStringList{red, blue}));
    // Pastes blue's URL from the clipboard. The duplicate row is accepted, giving 3 rows.
    shown.form.listCommands->Form_Paste();
    QCOMPARE(list->count(), 3);
    form.PushButton6->click();
    QCOMPARE(list->count(), 0);
}

// One edit of the list, made in a shown window whose list holds b.png, c.png and a.png of `folder`.
using ListEdit = std::function<void(ShownForm& shown, const QString& folder)>;
// Registers the std::function type so QTest can keep it in a data column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(ListEdit)

void TestListCommands::undoAndRedoEveryListEdit_data() {
    QTest::addColumn<ListEdit>("edit");
    QTest::addColumn<int>("chosen"); // the row chosen before the edit
    QTest::addColumn<QString>("step");
    // Wraps a ListContextMenu command, given as a member-function pointer, into an edit that
    // ignores the folder.
    auto menu = [](bool (ListContextMenu::*command)()) {
        return [command](ShownForm& shown, const QString&) { (shown.menu->*command)(); };
    };
    // Wraps a button, given as a pointer to a Form1 data member, into an edit that clicks it.
    auto click = [](QPushButton* Form1::*button) {
        return [button](ShownForm& shown, const QString&) { (shown.form.*button)->click(); };
    };
    // Builds a native-separator path under the test's folder.
    auto file = [](const QString& folder, const char* name) {
        return QDir::toNativeSeparators(folder + '/' + name);
    };
    // In these rows, chosen 2 is c.png, the middle row.
    QTest::newRow("Clear List") << ListEdit(click(&Form1::PushButton6)) << 2 << "Clear List";
    // Delete acts on the selected row, so it is recorded as a Remove step.
    QTest::newRow("Delete key") << ListEdit([](ShownForm& shown, const QString&) {
        QTest::keyClick(shown.list, Qt::Key_Delete);
    }) << 2 << "Remove";
    // Double-clicking row 2 removes it, and it is recorded as Remove as well.
    QTest::newRow("double-click") << ListEdit([](ShownForm& shown, const QString&) {
        const QPoint at = shown.list->visualItemRect(shown.list->rowItem(2)).center();
        QTest::mouseDClick(shown.list->viewport(), Qt::LeftButton, {}, at);
    }) << 2 << "Remove";
    QTest::newRow("menu Remove") << ListEdit(menu(&ListContextMenu::RemoveRow)) << 2 << "Remove";
    QTest::newRow("Move Up") << ListEdit(click(&Form1::PushButton3)) << 2 << "Move Up";
    QTest::newRow("Move Down") << ListEdit(click(&Form1::PushButton5)) << 2 << "Move Down";
    // Drags row 1 (b.png) onto row 3. The mouse move is sent to the form's handler directly
    // between the press and the release.
    QTest::newRow("drag") << ListEdit([](ShownForm& shown, const QString&) {
        auto at = [&](int row) { return shown.list->visualItemRect(shown.list->rowItem(row)).center(); };
        QTest::mousePress(shown.list->viewport(), Qt::LeftButton, {}, at(1));
        shown.form.ListView1_MouseMove(Qt::LeftButton, at(3), QPointF());
        QTest::mouseRelease(shown.list->viewport(), Qt::LeftButton, {}, at(3));
    }) << 1 << "Move";
    QTest::newRow("Sort by Name") << ListEdit(menu(&ListContextMenu::SortByName)) << 2 << "Sort by Name";
    QTest::newRow("Sort by Date Modified")
        << ListEdit(menu(&ListContextMenu::SortByDateModified)) << 2 << "Sort by Date Modified";
    QTest::newRow("Reverse Order") << ListEdit(menu(&ListContextMenu::ReverseOrder)) << 2 << "Reverse Order";
    // sub/d.png exists on disk but is not in the list, so adding it changes the rows.
    QTest::newRow("Add PNG File(s)") << ListEdit([file](ShownForm& shown, const QString& folder) {
        shown.sandbox.dialogs.openAnswers << file(folder, "sub/d.png");
        shown.form.PushButton1->click();
    }) << 2 << "Add";
    QTest::newRow("Add All PNG File(s) In Folder")
        << ListEdit([file](ShownForm& shown, const QString& folder) {
               shown.sandbox.dialogs.folderAnswers << file(folder, "sub");
               shown.form.PushButton4->click();
           })
        << 2 << "Add";
    // Gives Load Sample/Example Files a Samples folder that holds one picture to add.
    QTest::newRow("Load Sample/Example Files") << ListEdit([](ShownForm& shown, const QString&) {
        write(shown.sandbox.makeFolder("program/Samples") + "/s.png", solid(2, 2, qRgb(1, 1, 1)));
        shown.form.PushButton7->click();
    }) << 2 << "Add";
    // The mime data can live on the stack because the drag events are sent and handled before
    // dropOnList returns. Dropping the sub folder adds d.png.
    QTest::newRow("drop") << ListEdit([file](ShownForm& shown, const QString& folder) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file(folder, "sub"))});
        QVERIFY(dropOnList(shown.list, &data));
    }) << 2 << "Add";
    QTest::newRow("paste of files") << ListEdit([file](ShownForm& shown, const QString& folder) {
        auto* clip = new QMimeData;
        clip->setUrls({QUrl::fromLocalFile(file(folder, "sub/d.png"))});
        QGuiApplication::clipboard()->setMimeData(clip);
        QTest::keyClick(shown.list, Qt::Key_V, Qt::ControlModifier);
    }) << 2 << "Paste";
    // A picture rather than a file, saved on paste and added as a row.
    QTest::newRow("paste of a picture") << ListEdit([](ShownForm& shown, const QString&) {
        QGuiApplication::clipboard()->setImage(solid(3, 3, qRgb(5, 6, 7)));
        QTest::keyClick(shown.list, Qt::Key_V, Qt::ControlModifier);
    }) << 2 << "Paste";
}

// Every edit must be undone by Ctrl+Z (restoring the rows and the chosen row), redone by
// Ctrl+Shift+Z, and do the same through the menu. The rows the list starts with are an undo step
// of their own.
void TestListCommands::undoAndRedoEveryListEdit() {
    QFETCH(ListEdit, edit);
    QFETCH(int, chosen);
    QFETCH(QString, step);
    QTemporaryDir dir;
    // The sub folder holds d.png, the file the adding edits bring in.
    QDir().mkpath(dir.filePath("sub"));
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    QStringList rows;
    for (const char* name : {"b.png", "c.png", "a.png", "sub/d.png"}) {
        rows << write(dir.filePath(name), solid(2, 2, qRgb(1, 2, 3)));
        QFile file(rows.last());
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Oldest first: a, c, b; so every ordering changes the list.
        const int age = QStringLiteral("bca").indexOf(QLatin1Char(name[0]));
        QVERIFY(file.setFileTime(base.addSecs(-age * 60), QFileDevice::FileModificationTime));
    }
    // d.png is left out of the list, so it stays available to add.
    rows.removeLast();
    ShownForm shown(rows);
    QVERIFY(shown.active);
    ImageListView* list = shown.list;
    list->setFocus();
    // Selects the row the edit acts on.
    list->selectRow(chosen);

    edit(shown, dir.path());
    const QStringList after = list->texts();
    // Confirms the edit really changed the list; an edit that did nothing would leave no step to
    // test.
    QVERIFY(after != rows);
    // The history is settled before its step name is read.
    list->history().settle();
    QCOMPARE(list->history().undoText(), step);
    shown.menu->popup(nullptr);
    // The menu entry is "&Undo " followed by the step's name; the & marks the mnemonic letter.
    QCOMPARE(shown.menu->undo->text(), QStringLiteral("&Undo ") + step);
    QVERIFY(shown.menu->undo->isEnabled() && !shown.menu->redo->isEnabled());
    shown.menu->menu()->close();

    // Ctrl+Z restores both the rows and the row that was chosen before the edit.
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(list->texts(), rows);
    QCOMPARE(list->currentPosition(), chosen);
    QTest::keyClick(list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(list->texts(), after);
    // The menu's Undo and Redo do the same as the keys.
    QVERIFY(shown.menu->Undo());
    QCOMPARE(list->texts(), rows);
    QCOMPARE(shown.menu->redo->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    QVERIFY(shown.menu->Redo());
    QCOMPARE(list->texts(), after);
    // The rows the list started with were a step of their own, before the edit.
    QVERIFY(shown.menu->Undo());
    QVERIFY(shown.menu->Undo());
    QCOMPARE(list->count(), 0);
    // None of the edits, undos or redos may have raised an error box.
    for (const RecordingDialogs::Message& message : std::as_const(shown.sandbox.dialogs.messages))
        QVERIFY2(message.caption != QStringLiteral("Application Error"), qPrintable(message.text));
}

// A 640×200 picture is scaled by 160/640 to a 160×50 preview. The tooltip shows the size, the
// file's byte count, its modification time and a hint about drag and drop.
void TestListCommands::tooltipOfAGoodPicture() {
    ShownForm shown;
    QTemporaryDir dir;
    const QString path = write(dir.filePath("wide.png"), solid(640, 200, qRgb(0, 128, 0)));
    shown.list->AppendImagePath(path);
    showTooltip(shown.list, 1);
    // The answer comes from the worker later: the event itself never waits for the file.
    QVERIFY(QToolTip::text().contains(QStringLiteral("Reading...")));
    RowTooltips* tips = shown.form.listCommands->tooltips;
    QTRY_VERIFY(tips->knows(path));
    QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("640 \u00d7 200 pixels")));
    const QString text = QToolTip::text();
    // The preview is embedded in the tooltip as a base64 data URL, so no file is needed to show
    // it.
    QVERIFY(text.contains(QStringLiteral("<img src=\"data:image/png;base64,")));
    QVERIFY(text.contains(QStringLiteral("width=\"160\" height=\"50\"")));
    QVERIFY(text.contains(QStringLiteral("(%1 bytes)").arg(QFileInfo(path).size())));
    QVERIFY(text.contains(QStringLiteral("Modified ")));
    QVERIFY(text.contains(QStringLiteral("Drag and drop files here.")));
    // The preview itself: scaled to 160 pixels, the picture's colour.
    const PictureInfo info = PictureInfoReader::read(path, RowTooltips::PreviewSide);
    // Reading with RowTooltips::PreviewSide gives the same 160×50. The centre pixel (80, 25) keeps
    // the green 0x008000.
    QCOMPARE(info.thumbnail.size(), QSize(160, 50));
    QCOMPARE(info.thumbnail.pixel(80, 25) & 0xFFFFFF, 0x008000u);
    // A second hover shows the kept answer at once.
    QToolTip::hideText();
    showTooltip(shown.list, 1);
    QVERIFY(QToolTip::text().contains(QStringLiteral("640 \u00d7 200 pixels")));
    QVERIFY(shown.sandbox.dialogs.messages.isEmpty());
}

void TestListCommands::longPathsKeepTheirFileNameInSight() {
    ShownForm shown;
    // Three hundred x's make the folder part far wider than the column.
    const QString path = QStringLiteral("/home/someone/") + QString(300, QLatin1Char('x')) +
                         QStringLiteral("/holiday-picture-42.png");
    shown.list->AppendImagePath(path);
    // Cut in the middle where the column is too narrow: the file name at the end stays in sight.
    QCOMPARE(shown.list->textElideMode(), Qt::ElideMiddle);
    // Elides the path as the view would for column 0's width. With middle elision the end of the
    // path stays.
    const QString shownText =
        shown.list->fontMetrics().elidedText(path, shown.list->textElideMode(), shown.list->columnWidth(0));
    QVERIFY2(shownText.endsWith(QStringLiteral("holiday-picture-42.png")), qPrintable(shownText));
    // The row's tooltip has the whole path.
    showTooltip(shown.list, 1);
    // Compared in escaped form because the tooltip text is HTML.
    QVERIFY(QToolTip::text().contains(path.toHtmlEscaped()));
}

void TestListCommands::tooltipOfABrokenAndAMissingFile() {
    ShownForm shown;
    QTemporaryDir dir;
    // The file begins with the eight PNG signature bytes followed by text, so it looks like a PNG
    // until its content is read.
    QFile broken(dir.filePath("broken.png"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nthis is not a picture");
    broken.close();
    shown.list->AppendImagePath(broken.fileName());
    shown.list->AppendImagePath(dir.filePath("missing.png"));
    RowTooltips* tips = shown.form.listCommands->tooltips;
    showTooltip(shown.list, 1);
    QTRY_VERIFY(tips->knows(broken.fileName()));
    // An unreadable picture gets a message and no preview image.
    QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("The picture cannot be read")));
    QVERIFY(!QToolTip::text().contains(QStringLiteral("<img")));
    QVERIFY(QToolTip::text().contains(QStringLiteral("bytes)"))); // the file itself is there
    // Row 2 names a file that was never created.
    showTooltip(shown.list, 2);
    QTRY_VERIFY(tips->knows(dir.filePath("missing.png")));
    QTRY_VERIFY(QToolTip::text().contains(QStringLiteral("The file is missing: it cannot be found.")));
    QVERIFY(shown.sandbox.dialogs.messages.isEmpty());
}

// Ctrl+V with a file URL and a folder URL. The file is appended as is, and the folder is searched
// down through tree/sub, adding two.png after the existing "earlier" row.
void TestListCommands::pasteOfAFileList() {
    ShownForm shown({"earlier"});
    QVERIFY(shown.active);
    QTemporaryDir dir;
    const QString file = write(dir.filePath("one.png"), solid(2, 2, qRgb(9, 9, 9)));
    QDir().mkpath(dir.filePath("tree/sub"));
    const QString inTree = write(dir.filePath("tree/sub/two.png"), solid(2, 2, qRgb(8, 8, 8)));
    auto* clip = new QMimeData;
    clip->setUrls({QUrl::fromLocalFile(file), QUrl::fromLocalFile(dir.filePath("tree"))});
    QGuiApplication::clipboard()->setMimeData(clip);
    shown.list->setFocus();
    // The key goes to the form, not the list, with the list focused.
    QTest::keyClick(&shown.form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.list->texts(), (QStringList{"earlier", file, inTree}));
    // Text alone adds nothing.
    QGuiApplication::clipboard()->setText(QStringLiteral("/some/path.png"));
    QTest::keyClick(&shown.form, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.list->count(), 3);
    QVERIFY(shown.sandbox.dialogs.messages.isEmpty());
}

void TestListCommands::pasteOfAPicture() {
    ShownForm shown;
    QVERIFY(shown.active);
    // A gradient rather than one colour, so a shift, flip or colour change would break the
    // pixel-exact comparison.
    QImage picture(30, 20, QImage::Format_RGB32);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            picture.setPixel(x, y, qRgb(x * 8, y * 12, 77));
    QGuiApplication::clipboard()->setImage(picture);
    shown.list->setFocus();
    QTest::keyClick(shown.list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.list->count(), 1);
    const QString path = shown.list->text(1);
    // The pasted picture is saved under PastedPictures::folder(), in a "pasted" directory for
    // either separator style, as a .png file.
    QVERIFY2(path.startsWith(PastedPictures::folder()), qPrintable(path));
    QVERIFY(path.contains(QStringLiteral("/pasted/")) || path.contains(QStringLiteral("\\pasted\\")));
    QVERIFY(path.endsWith(QStringLiteral(".png")));
    const QImage saved = QImage(path).convertToFormat(QImage::Format_RGB32);
    // The saved PNG reads back equal to the pasted picture.
    QCOMPARE(saved, picture);
    // A second paste in the same second gets a file of its own.
    QTest::keyClick(shown.list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.list->count(), 2);
    QVERIFY(shown.list->text(2) != path);
    QVERIFY(QFile::exists(shown.list->text(2)));
    // These files lie outside the test's temporary folders, so they are removed here.
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::remove(shown.list->text(2)));
    QVERIFY(shown.sandbox.dialogs.messages.isEmpty());
    // Another program's WebP is read by the join's converter, which Qt's readers here cannot do.
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 30; ++x)
            rgba.insert(rgba.end(), {uint8_t(x * 8), uint8_t(y * 12), 77, 255});
    const std::vector<uint8_t> webp = nconvert::samples::SampleEncoders::webp(30, 20, rgba, true);
    auto* offered = new QMimeData;
    // Only the image/webp format is offered, so the paste has to decode the WebP bytes itself.
    offered->setData(QStringLiteral("image/webp"),
                     QByteArray(reinterpret_cast<const char*>(webp.data()), qsizetype(webp.size())));
    QGuiApplication::clipboard()->setMimeData(offered);
    QTest::keyClick(shown.list, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.list->count(), 3);
    // The row added from the WebP is read back equal to the original picture.
    QCOMPARE(QImage(shown.list->text(3)).convertToFormat(QImage::Format_RGB32), picture);
    QVERIFY(QFile::remove(shown.list->text(3)));
    QVERIFY(shown.sandbox.dialogs.messages.isEmpty());
}

void TestListCommands::textBoxKeepsItsOwnPasteAndUndo() {
    ShownForm shown;
    QVERIFY(shown.active);
    QTemporaryDir dir;
    const QString file = write(dir.filePath("one.png"), solid(2, 2, qRgb(9, 9, 9)));
    // The clipboard offers both a file URL and text. In Text1, Ctrl+V must insert the text and
    // leave the list untouched.
    auto* clip = new QMimeData;
    clip->setUrls({QUrl::fromLocalFile(file)});
    clip->setText(QStringLiteral("typed/"));
    QGuiApplication::clipboard()->setMimeData(clip);
    shown.form.Text1->clear();
    shown.form.Text1->setFocus();
    QTest::keyClick(shown.form.Text1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(shown.form.Text1->text(), QStringLiteral("typed/"));
    QCOMPARE(shown.list->count(), 0);
    // And its own Undo and Redo: the list's steps stay as they are.
    shown.list->AppendImagePath(file);
    shown.list->history().settle();
    // Undo and Redo act on the text box's typing only; the list's row stays as it was.
    QTest::keyClick(shown.form.Text1, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown.form.Text1->text(), QString());
    QTest::keyClick(shown.form.Text1, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown.form.Text1->text(), QStringLiteral("typed/"));
    QCOMPARE(shown.list->texts(), QStringList{file});
}

void TestListCommands::shortcutsRunTheirButtons() {
    ShownForm shown({"A", "B", "C"});
    QVERIFY(shown.active);
    shown.list->setFocus();
    // Row 2 is B. Ctrl+Up gives B, A, C. Ctrl+Down twice moves B back to 2 and then to 3: A, C, B,
    // with B current at position 3.
    shown.list->selectRow(2);
    QTest::keyClick(shown.list, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(shown.list->texts(), (QStringList{"B", "A", "C"}));
    QTest::keyClick(shown.list, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(shown.list, Qt::Key_Down, Qt::ControlModifier);
    QCOMPARE(shown.list->texts(), (QStringList{"A", "C", "B"}));
    QCOMPARE(shown.list->currentPosition(), 3);
    // The usual keys still work: arrows move the selection, Delete removes.
    QTest::keyClick(shown.list, Qt::Key_Up);
    QCOMPARE(shown.list->currentPosition(), 2);
    QTest::keyClick(shown.list, Qt::Key_Delete);
    QCOMPARE(shown.list->texts(), (QStringList{"A", "B"}));
    // Ctrl+O opens the adding dialog (cancelled here).
    QTest::keyClick(shown.list, Qt::Key_O, Qt::ControlModifier);
    // No answer is queued, so the dialog is asked once and nothing is added.
    QCOMPARE(shown.sandbox.dialogs.openRequests.size(), 1);
    // Ctrl+Return starts joining: on an empty list that answers at once.
    shown.list->clearRows();
    // Ctrl+Return on an empty list answers with a single message.
    QTest::keyClick(shown.list, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(shown.sandbox.dialogs.texts(), QStringList{QStringLiteral("No files added.")});
    // A disabled Start Joining (a join under way) ignores it.
    shown.form.PushButton2->setEnabled(false);
    QTest::keyClick(shown.list, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(shown.sandbox.dialogs.messages.size(), 1);
}

void TestListCommands::shortcutsShowInTheButtonsTooltips() {
    ShownForm shown;
    // Each tooltip is the caption followed by its shortcut in parentheses.
    QCOMPARE(shown.form.PushButton1->toolTip(), QStringLiteral("Add PNG File(s) (Ctrl+O)"));
    QCOMPARE(shown.form.PushButton3->toolTip(), QStringLiteral("Move Up (Ctrl+Up)"));
    QCOMPARE(shown.form.PushButton5->toolTip(), QStringLiteral("Move Down (Ctrl+Down)"));
    QCOMPARE(shown.form.PushButton2->toolTip(), QStringLiteral("Start Joining (Ctrl+Return)"));
    // The captions stay as they are.
    QCOMPARE(shown.form.PushButton1->text(), QStringLiteral("Add PNG File(s)"));
    QCOMPARE(shown.form.PushButton2->text(), QStringLiteral("Start Joining"));
}

void TestListCommands::secondFilterOffersEverySupportedPicture() {
    ShownForm shown;
    shown.form.PushButton1->click();
    QCOMPARE(shown.sandbox.dialogs.openRequests.size(), 1);
    // The filter string splits on '|' into label and pattern pairs: PNG first, then every
    // supported picture type.
    const QStringList pieces = shown.sandbox.dialogs.openRequests[0].filter.split('|', Qt::SkipEmptyParts);
    QCOMPARE(pieces,
             (QStringList{"PNG (*.png)", "*.png",
                          "All supported pictures (*.png *.jpg *.jpeg *.bmp *.webp *.gif *.tif *.tiff *.heic "
                          "*.heif *.avif)",
                          "*.png;*.jpg;*.jpeg;*.bmp;*.webp;*.gif;*.tif;*.tiff;*.heic;*.heif;*.avif"}));
    // The folder scan keeps PNG files only.
    QTemporaryDir dir;
    write(dir.filePath("a.png"), solid(2, 2, qRgb(1, 1, 1)));
    // b.jpg and c.bmp hold the same PNG bytes. Only a.png is added, so the folder scan goes by
    // extension, not by content.
    QFile::copy(dir.filePath("a.png"), dir.filePath("b.jpg"));
    QFile::copy(dir.filePath("a.png"), dir.filePath("c.bmp"));
    shown.sandbox.dialogs.folderAnswers << QDir::toNativeSeparators(dir.path());
    shown.form.PushButton4->click();
    QCOMPARE(shown.list->texts(), QStringList{QDir::toNativeSeparators(dir.filePath("a.png"))});
}

void TestListCommands::copyLastResult_data() {
    QTest::addColumn<int>("batchSize");
    QTest::addColumn<qint64>("maxPixels"); // below the real limit: a stand-in for a huge result
    QTest::addColumn<QString>("told");     // a part of what the box says; empty: copied without a word
    QTest::addColumn<QString>("format");   // of the result
    // Batch size 0 gives one result. The "several results" row sets 1, which yields two results
    // from the two inputs here.
    QTest::newRow("a single result") << 0 << ResultClipboard::MaxPixels << QString() << "png";
    // Read back by the join's converter, as Qt's readers here do not know WebP.
    QTest::newRow("a WebP result") << 0 << ResultClipboard::MaxPixels << QString() << "webp";
    QTest::newRow("several results") << 1 << ResultClipboard::MaxPixels
                                     << "only a single result can be copied"
                                     << "png";
    // The 11×4 result has 44 pixels; a limit of 43 is one pixel short, so the copy must be refused
    // as TooLarge.
    QTest::newRow("more pixels than a clipboard carries")
        << 0 << qint64(43) << "more than a clipboard should carry"
        << "webp";
}

// Joins a 6×4 and a 5×3 picture into an 11×4 result: the widths add, and the taller height is
// kept. It then copies the result by Ctrl+Shift+C, by the menu, or directly with a lowered pixel
// limit.
void TestListCommands::copyLastResult() {
    QFETCH(int, batchSize);
    QFETCH(qint64, maxPixels);
    QFETCH(QString, told);
    QFETCH(QString, format);
    QTemporaryDir temp;
    QTemporaryDir inputs;
    QTemporaryDir output;
    qputenv("TEMP", QFile::encodeName(QDir::toNativeSeparators(temp.path())));
    ShownForm shown({write(inputs.filePath("a.png"), solid(6, 4, qRgb(255, 0, 0))),
                     write(inputs.filePath("b.png"), solid(5, 3, qRgb(0, 0, 255)))});
    QVERIFY(shown.active);
    Form1& form = shown.form;
    form.Text1->setText(QDir::toNativeSeparators(output.path()) + Sep);
    form.Option1->setChecked(true);
    form.Option6->setChecked(true);
    form.Output.batchSize = batchSize;
    // Dereferences the parsed format; "png" and "webp" both parse here.
    form.Output.format = *OutputFormat::parse(format);
    // Opens the menu just to read whether Copy Result is on, then closes it.
    auto copyOffered = [&] {
        shown.menu->popup(nullptr);
        const bool enabled = shown.menu->copyResult->isEnabled();
        shown.menu->menu()->close();
        return enabled;
    };
    // Before any join there is no result to copy.
    QVERIFY(!copyOffered());
    form.PushButton2_Click();
    qunsetenv("TEMP");
    QCOMPARE(shown.sandbox.dialogs.texts().size(), 1);
    QVERIFY(shown.sandbox.dialogs.texts().first().startsWith(QStringLiteral("Done.\n\nWritten in ")));
    // A batch size of 1 leaves one result per input, two here; 0 leaves one joined result.
    QCOMPARE(form.LastResult.size(), batchSize ? 2 : 1);
    QVERIFY(copyOffered());

    // Known text on the clipboard, so a refused copy can be seen to leave the clipboard as it was.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QString said;
    if (maxPixels == ResultClipboard::MaxPixels) {
        // Through the shortcut for one result, through the menu for several.
        if (batchSize) {
            shown.menu->popup(nullptr);
            shown.menu->copyResult->trigger();
            shown.menu->menu()->close();
        } else {
            // Activated again so the key click reaches an active window.
            QApplication::setActiveWindow(&form);
            QVERIFY(QTest::qWaitForWindowActive(&form));
            QTest::keyClick(shown.list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        }
        // Messages after the first, the join's "Done.", joined with '|'.
        said = shown.sandbox.dialogs.texts().mid(1).join(QLatin1Char('|'));
    } else {
        // The direct call passes the lowered limit. Its message lands in `said`, not in a dialog.
        QCOMPARE(ResultClipboard::copy(form.LastResult, &said, maxPixels),
                 ResultClipboard::Outcome::TooLarge);
    }
    if (told.isEmpty()) {
        QCOMPARE(said, QString());
        // The joined 11×4 picture is on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->image().size(), QSize(11, 4));
        // What was copied is said over the list, and kept on the entry.
        const QString copied = QStringLiteral("joined.%1 (11 × 4 pixels) is on the clipboard.").arg(format);
        QCOMPARE(QToolTip::text(), copied);
        QCOMPARE(shown.menu->copyResult->toolTip(), copied);
    } else {
        QVERIFY2(said.contains(told), qPrintable(said));
        // A refused copy leaves the earlier text on the clipboard.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    }
}

QTEST_MAIN(TestListCommands)
#include "tst_listcommands.moc"
