#include "imagelist/ListOrdering.h"

#include "imagelist/ImageListView.h"
#include "imagelist/JoinInputs.h"

#include <algorithm>

namespace {
// Takes every row out and puts them back in the order `arrange` leaves them in. Moving the items
// themselves (not their texts) keeps the selection on the row the user had chosen.
template <typename Arrange> void rearrange(ImageListView& list, Arrange arrange) {
    if (list.count() < 2) return;
    QTreeWidgetItem* current = list.selectedItems().value(0);
    QList<QTreeWidgetItem*> rows = list.invisibleRootItem()->takeChildren();
    arrange(rows);
    list.addTopLevelItems(rows);
    if (current) {
        list.setCurrentItem(current);
        current->setSelected(true);
        list.scrollToItem(current);
    }
}

// The rows put in the order `sort` gives their paths; each path is read once.
void sortRows(ImageListView& list, JoinInputs::Sort sort) {
    rearrange(list, [sort](QList<QTreeWidgetItem*>& rows) {
        QStringList paths;
        paths.reserve(rows.size());
        for (QTreeWidgetItem* item : rows)
            paths << item->text(0);
        const QList<QTreeWidgetItem*> before = rows;
        const QVector<int> order = JoinInputs::Order(paths, sort);
        for (qsizetype i = 0; i < order.size(); ++i)
            rows[i] = before[order[i]];
    });
}

} // namespace

void ListOrdering::SortByName(ImageListView& list) {
    sortRows(list, JoinInputs::Sort::Natural);
}

void ListOrdering::SortByDateModified(ImageListView& list) {
    sortRows(list, JoinInputs::Sort::ModificationTime);
}

void ListOrdering::Reverse(ImageListView& list) {
    rearrange(list, [](QList<QTreeWidgetItem*>& rows) { std::reverse(rows.begin(), rows.end()); });
}
