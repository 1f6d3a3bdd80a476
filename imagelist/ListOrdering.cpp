#include "imagelist/ListOrdering.h"

#include "imagelist/ImageListView.h"
#include "imagelist/NaturalOrder.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QDateTime>

#include <algorithm>
#include <optional>

namespace {
QStringView fileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return QStringView(path).mid(cut + 1);
}

int compareByName(const QString& a, const QString& b) {
    if (const int order = NaturalOrder::compare(fileName(a), fileName(b))) return order;
    return NaturalOrder::compare(a, b);
}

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
} // namespace

void ListOrdering::SortByName(ImageListView& list) {
    rearrange(list, [](QList<QTreeWidgetItem*>& rows) {
        // Each row's text is read once, not at every comparison.
        struct Row {
            QTreeWidgetItem* item;
            QString path;
        };
        QList<Row> keyed;
        keyed.reserve(rows.size());
        for (QTreeWidgetItem* item : rows)
            keyed.append({item, item->text(0)});
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const Row& a, const Row& b) { return compareByName(a.path, b.path) < 0; });
        for (qsizetype i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].item;
    });
}

void ListOrdering::SortByDateModified(ImageListView& list) {
    rearrange(list, [](QList<QTreeWidgetItem*>& rows) {
        struct Row {
            QTreeWidgetItem* item;
            std::optional<QDateTime> modified;
        };
        QList<Row> keyed;
        keyed.reserve(rows.size());
        for (QTreeWidgetItem* item : rows) {
            std::optional<QDateTime> modified;
            try {
                modified = FileSystem::modificationTime(item->text(0));
            } catch (const PlatformError&) {
            }
            keyed.append({item, modified});
        }
        std::stable_sort(keyed.begin(), keyed.end(), [](const Row& a, const Row& b) {
            if (a.modified.has_value() != b.modified.has_value()) return a.modified.has_value();
            if (!a.modified) return false;
            if (*a.modified != *b.modified) return *a.modified < *b.modified;
            return compareByName(a.item->text(0), b.item->text(0)) < 0;
        });
        for (qsizetype i = 0; i < keyed.size(); ++i)
            rows[i] = keyed[i].item;
    });
}

void ListOrdering::Reverse(ImageListView& list) {
    rearrange(list, [](QList<QTreeWidgetItem*>& rows) { std::reverse(rows.begin(), rows.end()); });
}
