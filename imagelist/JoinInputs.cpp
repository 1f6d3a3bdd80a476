#include "imagelist/JoinInputs.h"

#include "imagelist/FolderScan.h"
#include "imagelist/NaturalOrder.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"

#include <QDateTime>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

QStringView fileName(const QString& path) {
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return QStringView(path).mid(cut + 1);
}

std::optional<QDateTime> modified(const QString& path) {
    try {
        return FileSystem::modificationTime(path);
    } catch (const PlatformError&) {
        return std::nullopt;
    }
}

} // namespace

int JoinInputs::CompareByName(const QString& a, const QString& b) {
    if (const int order = NaturalOrder::compare(fileName(a), fileName(b))) return order;
    return NaturalOrder::compare(a, b);
}

QVector<int> JoinInputs::Order(const QStringList& paths, Sort sort) {
    QVector<int> order(paths.size());
    std::iota(order.begin(), order.end(), 0);
    switch (sort) {
    case Sort::None:
        break;
    case Sort::Name:
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            const int byCase = paths[a].compare(paths[b], Qt::CaseInsensitive);
            return byCase != 0 ? byCase < 0 : paths[a].compare(paths[b]) < 0;
        });
        break;
    case Sort::Natural:
        std::stable_sort(order.begin(), order.end(),
                         [&](int a, int b) { return CompareByName(paths[a], paths[b]) < 0; });
        break;
    case Sort::ModificationTime: {
        // Each file is examined once, not at every comparison.
        QVector<std::optional<QDateTime>> times;
        times.reserve(paths.size());
        for (const QString& path : paths)
            times << modified(path);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            if (times[a].has_value() != times[b].has_value()) return times[a].has_value();
            if (!times[a]) return false;
            if (*times[a] != *times[b]) return *times[a] < *times[b];
            return CompareByName(paths[a], paths[b]) < 0;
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
