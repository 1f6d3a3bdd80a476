// The image list: appending, removing, moving, clearing and the drag reorder.
#include "app/Form1.h"
#include "imagelist/DragReorder.h"
#include "imagelist/ImageListView.h"
#include "platform/PlatformError.h"
#include "support/TestSandbox.h"

#include <QPushButton>
#include <QScrollBar>
#include <QtTest>

namespace {
// Rows are appended one per text in order through AppendImagePath, so row n holds texts[n − 1].
void fill(ImageListView* list, const QStringList& texts) {
    for (const QString& text : texts)
        list->AppendImagePath(text);
}

// Row positions count from 1. The point returned is the centre of the row's visual rectangle in
// viewport coordinates, so for a row scrolled out of view it lies outside the viewport.
QPoint rowCentre(ImageListView* list, int position) {
    return list->visualItemRect(list->rowItem(position)).center();
}

// The event's local position is `local`, while its global position keeps that x but takes a
// separate screenY. This lets a test change the pointer's height on screen without moving it over
// another row. The event is delivered straight to target.
void send(QWidget* target, QEvent::Type type, QPoint local, Qt::MouseButton button, Qt::MouseButtons buttons,
          int screenY = 340) {
    QMouseEvent event(type, QPointF(local), QPointF(local.x(), screenY), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void press(ImageListView* list, QPoint at) {
    send(list->viewport(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
}
// A move changes no button but reports the left button as held, which is what a drag needs.
void moveTo(ImageListView* list, QPoint at, int screenY = 340) {
    send(list->viewport(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton, screenY);
}
void release(ImageListView* list, QPoint at) {
    send(list->viewport(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
// A click is a press and a release at the same point. The drag tests use it to choose the row that
// is dragged.
void clickRow(ImageListView* list, int position) {
    press(list, rowCentre(list, position));
    release(list, rowCentre(list, position));
}
// A shown main window in a sandbox, its list filled with `rows`.
struct ShownForm {
    // Members are built in declaration order before this body runs. The sandbox therefore exists
    // before Form1 is constructed and, being destroyed last, outlives it, and list is read from
    // the finished form. The window is shown and exposed before the rows are added, so every row
    // has real geometry for rowCentre.
    explicit ShownForm(const QStringList& rows = {}) {
        form.show();
        exposed = QTest::qWaitForWindowExposed(&form);
        fill(form.ListView1, rows);
    }
    TestSandbox sandbox;
    Form1 form;
    ImageListView* list = form.ListView1;
    bool exposed = false;
};
} // namespace

class TestImageList : public QObject {
    Q_OBJECT
private slots:
    void appendKeepsEveryPathUnchanged();
    void moves_data();
    void moves();
    void removeTakesTheCurrentRowOnly();
    void clearListEmptiesEverything();
    void dragExchangesWithTheRowUnderThePointer();
    void dragSkipsRowsWithTheSameText();
    void dragNeedsAClickedRowAndAPressedButton();
    void dragMovesTheLastDraggedRowAgain();
    void removedDraggedRowCountsAsNone();
    void autoScrollFollowsTheListsEdges_data();
    void autoScrollFollowsTheListsEdges();
};

void TestImageList::appendKeepsEveryPathUnchanged() {
    TestSandbox sandbox;
    Form1 form;
    // The paths include a duplicate, text that is not a path, non-ASCII letters with quotes, and
    // an empty string. Each must come back exactly as it was appended.
    const QStringList paths{QStringLiteral("/pics/a.png"), QStringLiteral("/pics/a.png"),
                            QStringLiteral("not a path"), QStringLiteral("/p/ünïcode \"quoted\".PNG"),
                            QString()};
    fill(form.ListView1, paths);
    QCOMPARE(form.ListView1->texts(), paths);
    QCOMPARE(form.ListView1->currentPosition(), 0); // appending selects nothing
    // With five rows, positions run from 1 to 5, so text() throws PlatformError for both 0 and 6.
    QVERIFY_THROWS_EXCEPTION(PlatformError, form.ListView1->text(6));
    QVERIFY_THROWS_EXCEPTION(PlatformError, form.ListView1->text(0));
}

void TestImageList::moves_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("selectedAfter");
    // Each row starts from A,B,C,D with `current` selected (0 means no row) and gives the order
    // and the selected position after one click on Move Up or Move Down. The current row swaps
    // with its neighbour and the selection follows it: up from row 3 swaps B and C and leaves row
    // 2 selected. At either end nothing moves.
    QTest::newRow("up from row 3") << "up" << 3 << "A,C,B,D" << 2;
    QTest::newRow("up from row 2") << "up" << 2 << "B,A,C,D" << 1;
    QTest::newRow("up on the first row") << "up" << 1 << "A,B,C,D" << 1;
    QTest::newRow("up without a current row") << "up" << 0 << "A,B,C,D" << 0;
    QTest::newRow("down from row 2") << "down" << 2 << "A,C,B,D" << 3;
    QTest::newRow("down from row 3") << "down" << 3 << "A,B,D,C" << 4;
    QTest::newRow("down on the last row") << "down" << 4 << "A,B,C,D" << 4;
    QTest::newRow("down without a current row selects row 1") << "down" << 0 << "A,B,C,D" << 1;
}

void TestImageList::moves() {
    QFETCH(QString, command);
    QFETCH(int, current);
    QFETCH(QString, expected);
    QFETCH(int, selectedAfter);
    TestSandbox sandbox;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fill(form.ListView1,
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    if (current) form.ListView1->selectRow(current);
    // Focus is put on another button first, so the later hasFocus check shows that the click hands
    // focus back to the list.
    form.PushButton6->setFocus();
    QTest::mouseClick(command == QLatin1String("up") ? form.PushButton3 : form.PushButton5, Qt::LeftButton);
    QCOMPARE(form.ListView1->texts().join(QLatin1Char(',')), expected);
    QCOMPARE(form.ListView1->currentPosition(), selectedAfter);
    QVERIFY(form.ListView1->hasFocus());
    QVERIFY(sandbox.dialogs.messages.isEmpty()); // failing steps are skipped quietly
}

void TestImageList::removeTakesTheCurrentRowOnly() {
    TestSandbox sandbox;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    fill(form.ListView1, {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});

    form.ListView1->setFocus();
    QTest::keyClick(form.ListView1, Qt::Key_Delete);
    QCOMPARE(form.ListView1->count(), 3); // no current row: nothing happens

    form.ListView1->selectRow(2);
    // Even with Shift held, Delete removes the current row 2 (B).
    QTest::keyClick(form.ListView1, Qt::Key_Delete, Qt::ShiftModifier); // modifiers are not looked at
    QCOMPARE(form.ListView1->texts(), (QStringList{QStringLiteral("A"), QStringLiteral("C")}));

    form.ListView1->clearSelection();
    // With no row selected, a double-click below the rows removes nothing. The next double-click,
    // on row 1, removes A.
    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 150));
    QCOMPARE(form.ListView1->count(), 2);

    QTest::mouseDClick(form.ListView1->viewport(), Qt::LeftButton, Qt::NoModifier,
                       rowCentre(form.ListView1, 1));
    QCOMPARE(form.ListView1->texts(), QStringList{QStringLiteral("C")});
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestImageList::clearListEmptiesEverything() {
    TestSandbox sandbox;
    Form1 form;
    fill(form.ListView1, {QStringLiteral("A"), QStringLiteral("B")});
    form.ListView1->selectRow(1);
    form.PushButton6->click();
    QCOMPARE(form.ListView1->count(), 0);
    // Clearing an already empty list raises no message.
    form.PushButton6->click(); // an empty list clears without complaint
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestImageList::dragExchangesWithTheRowUnderThePointer() {
    ShownForm shown({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    QVERIFY(shown.exposed);
    Form1& form = shown.form;
    ImageListView* list = shown.list;

    // The click makes row 1 (A) the dragged row, and the press that follows sets DragButtonDown.
    clickRow(list, 1);
    press(list, rowCentre(list, 1));
    QVERIFY(form.drag().DragButtonDown);
    // One move straight to row 4 exchanges the two rows rather than shifting those in between. A
    // and D swap, B and C stay put, and both the current row and the dragged row follow A to row
    // 4.
    moveTo(list, rowCentre(list, 4)); // one movement over three rows
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("D,B,C,A"));
    QCOMPARE(list->currentPosition(), 4);
    QCOMPARE(form.drag().DraggedRow(), list->rowItem(4));

    // Moving back over row 3 exchanges A with C, which gives D,B,A,C.
    moveTo(list, rowCentre(list, 3)); // onward, one row back
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("D,B,A,C"));
    release(list, rowCentre(list, 3));
    QVERIFY(!form.drag().DragButtonDown);
}

void TestImageList::dragSkipsRowsWithTheSameText() {
    ShownForm shown({QStringLiteral("P"), QStringLiteral("P"), QStringLiteral("Q"), QStringLiteral("p")});
    QVERIFY(shown.exposed);
    Form1& form = shown.form;
    ImageListView* list = shown.list;
    clickRow(list, 1);
    press(list, rowCentre(list, 1));
    // A row whose text equals the dragged text is not exchanged, and the dragged row stays at row
    // 1.
    moveTo(list, rowCentre(list, 2)); // same text: nothing happens
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("P,P,Q,p"));
    QCOMPARE(form.drag().DraggedRow(), list->rowItem(1));
    // Comparison is case-sensitive, so the "p" in row 4 swaps with the dragged "P" in row 1.
    moveTo(list, rowCentre(list, 4)); // letter case counts: "p" is another text
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("p,P,Q,P"));
}

void TestImageList::dragNeedsAClickedRowAndAPressedButton() {
    ShownForm shown({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QVERIFY(shown.exposed);
    ImageListView* list = shown.list;
    // Before any row was clicked: pressing on an empty part and moving over rows moves nothing.
    press(list, QPoint(5, list->viewport()->height() - 3));
    moveTo(list, rowCentre(list, 1));
    moveTo(list, rowCentre(list, 3));
    release(list, rowCentre(list, 3));
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("A,B,C"));
    // A clicked row without a pressed button does not travel either.
    clickRow(list, 1);
    // With no button held, this move leaves the order unchanged even though row 1 was clicked.
    send(list->viewport(), QEvent::MouseMove, rowCentre(list, 3), Qt::NoButton, Qt::NoButton);
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("A,B,C"));
}

void TestImageList::dragMovesTheLastDraggedRowAgain() {
    ShownForm shown({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")});
    QVERIFY(shown.exposed);
    ImageListView* list = shown.list;
    clickRow(list, 1);
    press(list, rowCentre(list, 1));
    moveTo(list, rowCentre(list, 2));
    release(list, rowCentre(list, 2));
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("B,A,C,D"));
    // Press on an empty part of the list, then move over rows: the same text travels on.
    press(list, QPoint(5, list->viewport()->height() - 3));
    moveTo(list, rowCentre(list, 4));
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("B,D,C,A"));
}

void TestImageList::removedDraggedRowCountsAsNone() {
    ShownForm shown({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    QVERIFY(shown.exposed);
    Form1& form = shown.form;
    ImageListView* list = shown.list;
    // Clicking row 2 makes B the dragged row. Deleting B leaves no dragged row, so the later press
    // and moves exchange nothing.
    clickRow(list, 2);
    QTest::keyClick(list, Qt::Key_Delete);
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("A,C"));
    QVERIFY(form.drag().DraggedRow() == nullptr);
    press(list, QPoint(5, list->viewport()->height() - 3));
    moveTo(list, rowCentre(list, 1));
    moveTo(list, rowCentre(list, 2));
    QCOMPARE(list->texts().join(QLatin1Char(',')), QStringLiteral("A,C"));
}

void TestImageList::autoScrollFollowsTheListsEdges_data() {
    QTest::addColumn<int>("screenY");         // where the pointer is on the screen: it must not matter
    QTest::addColumn<int>("placement");       // row 30 at the view's top edge, its bottom edge, or centre
    QTest::addColumn<int>("expectedVisible"); // hidden row that must come into view; 0: no scrolling
    const int top = QAbstractItemView::PositionAtTop;
    const int bottom = QAbstractItemView::PositionAtBottom;
    const int centre = QAbstractItemView::PositionAtCenter;
    // With row 30 at the top edge, row 29 is hidden above it; at the bottom edge, row 31 is hidden
    // below it. Centred, neither edge is reached and the view should not scroll.
    QTest::newRow("top row scrolls up") << 340 << top << 29;
    QTest::newRow("top row scrolls up low on the screen") << 900 << top << 29;
    QTest::newRow("bottom row scrolls down") << 340 << bottom << 31;
    QTest::newRow("bottom row scrolls down high on the screen") << 40 << bottom << 31;
    QTest::newRow("middle rows do not scroll") << 40 << centre << 0;
    QTest::newRow("middle rows do not scroll, low") << 900 << centre << 0;
}

void TestImageList::autoScrollFollowsTheListsEdges() {
    QFETCH(int, screenY);
    QFETCH(int, placement);
    QFETCH(int, expectedVisible);
    TestSandbox sandbox;
    Form1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ImageListView* list = form.ListView1;
    // The 60 rows, named "row 01" to "row 60", make the list long enough to scroll.
    for (int i = 1; i <= 60; ++i)
        list->AppendImagePath(QStringLiteral("row %1").arg(i, 2, 10, QLatin1Char('0')));
    // Row 50 is brought into view first so it can be clicked and pressed; its text is the one that
    // travels.
    list->scrollToItem(list->rowItem(50), QAbstractItemView::PositionAtCenter);
    clickRow(list, 50); // the dragged text
    press(list, rowCentre(list, 50));
    // The press is already recorded, so the view can now scroll row 30 to the chosen edge even
    // though row 50 leaves the view.
    list->scrollToItem(list->rowItem(30), QAbstractItemView::ScrollHint(placement));
    const QRect view = list->viewport()->rect();
    // The neighbour row is checked to be out of view before the move, so finding it in view
    // afterwards shows that the move scrolled.
    if (expectedVisible != 0) QVERIFY(!view.contains(list->visualItemRect(list->rowItem(expectedVisible))));
    const int before = list->verticalScrollBar()->value();
    moveTo(list, rowCentre(list, 30), screenY);
    // In every case, the move over row 30 exchanges it with row 50, whatever screenY is.
    QCOMPARE(list->text(30), QStringLiteral("row 50"));
    if (expectedVisible == 0) {
        QCOMPARE(list->verticalScrollBar()->value(), before);
    } else {
        QVERIFY(view.contains(list->visualItemRect(list->rowItem(expectedVisible))));
    }
}

QTEST_MAIN(TestImageList)
#include "tst_imagelist.moc"
