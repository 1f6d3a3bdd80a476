/*
 * Implements removing, clearing and moving the selected row. Each command is wrapped in a
 * ListHistory edit, so the rows before and after it form one undo step. A move copies the row to
 * its new place and then deletes the original, and each action runs as a quiet numbered step.
 */
#include "ListEditing.h"

#include "ImageListView.h"
#include "ListHistory.h"
#include "core/NumberedSteps.h"
#include "platform/PlatformError.h"

#include <QCoreApplication>

namespace {
int requireCurrent(const ImageListView& list) {
    const int position = list.currentPosition();
    if (position == 0) throw PlatformError(PlatformError::InvalidCall, QStringLiteral("no current row"));
    return position;
}
} // namespace

void ListEditing::RemoveCurrentRow(ImageListView& list) {
    list.history().edit(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Remove")), [&] {
        NumberedSteps steps(&list, QString(), NumberedSteps::Mode::Quiet);
        int position = 0;
        // With no current row, step 1 throws and position stays 0. Step 2's removeRow(0) then
        // throws too, so the list is unchanged and no step is recorded.
        steps(1, [&] { position = requireCurrent(list); });
        steps(2, [&] { list.removeRow(position); });
    });
}

void ListEditing::Clear(ImageListView& list) {
    list.history().edit(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Clear List")),
                        [&] { list.clearRows(); });
}

void ListEditing::MoveUp(ImageListView& list) {
    list.history().edit(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Move Up")), [&] { moveUp(list); });
}

void ListEditing::MoveDown(ImageListView& list) {
    list.history().edit(QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Move Down")),
                        [&] { moveDown(list); });
}

void ListEditing::moveUp(ImageListView& list) {
    NumberedSteps steps(&list, QString(), NumberedSteps::Mode::Quiet);
    const int p = list.currentPosition();
    if (p < 2) {
        list.setFocus();
        return;
    }
    // For p = 3, a copy of row 3 goes in at 2. The original shifts to 4 and is removed, and row 2
    // is selected.
    steps(3, [&] { list.insertRow(p - 1, list.text(p)); });
    steps(4, [&] { list.removeRow(p + 1); });
    steps(5, [&] {
        list.selectRow(p - 1);
        list.scrollToRow(p - 1);
    });
    list.setFocus();
}

void ListEditing::moveDown(ImageListView& list) {
    NumberedSteps steps(&list, QString(), NumberedSteps::Mode::Quiet);
    const int p = list.currentPosition();
    // This covers the last row and also an empty list, where p is 0.
    if (p >= list.count()) {
        list.setFocus();
        return;
    }
    // With no current row the insert and remove fail and are skipped; row 1 is then selected.
    steps(3, [&] { list.insertRow(p + 2, list.text(requireCurrent(list))); });
    steps(4, [&] { list.removeRow(p); });
    steps(5, [&] {
        list.selectRow(p + 1);
        list.scrollToRow(p + 1);
    });
    list.setFocus();
}
