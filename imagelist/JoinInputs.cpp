/*
 * Expands named files and folders into a list of pictures and orders it by name or by modification
 * time. The ordering is computed as a permutation of indices, which the list commands can also
 * apply to their own rows.
 */
#include "imagelist/JoinInputs.h"

#include "imagelist/FolderScan.h"
#include "platform/FileSystem.h"
#include "platform/NaturalOrder.h"
#include "platform/PlatformError.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// A file whose time cannot be read gets no time, instead of stopping the sort.
std::optional<QDateTime> modified(const QString& path) {
    try {
        return FileSystem::modificationTime(path);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

} // namespace

QVector<int> JoinInputs::Order(const QStringList& paths, Sort sort) {
    QVector<int> order(paths.size());
    std::iota(order.begin(), order.end(), 0);
    switch (sort) {
    case Sort::None:
        break;
    case Sort::Name:
    case Sort::Natural:
        // A stable sort on indices keeps paths that compare equal in their given order.
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return NaturalOrder::comparePaths(paths[a], paths[b]) < 0; });
        break;
    case Sort::ModificationTime: {
        // Each file is examined once, not at every comparison.
        QVector<std::optional<QDateTime>> times;
        times.reserve(paths.size());
        for (const QString& path : paths)
            times << modified(path);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            // A path with a time sorts before one without, and two paths without a time compare
            // equal and keep their order. Equal times fall back to the name, as with two files
            // saved in the same second.
            if (times[a].has_value() != times[b].has_value()) return times[a].has_value();
            if (!times[a]) return false;
            if (*times[a] != *times[b]) return *times[a] < *times[b];
            return NaturalOrder::comparePaths(paths[a], paths[b]) < 0;
        });
        break;
    }
    }
    return order;
}

void JoinInputs::Arrange(QStringList& paths, Sort sort) {
    if (sort == Sort::None) return;
    const QVector<int> order = Order(paths, sort);
    QStringList arranged;
    arranged.reserve(paths.size());
    for (int index : order)
        arranged << paths[index];
    paths = arranged;
}

QStringList JoinInputs::Gather(const QStringList& named, Sort sort) {
    QStringList items = FolderScan::Expand(named);
    Arrange(items, sort);
    return items;
}
