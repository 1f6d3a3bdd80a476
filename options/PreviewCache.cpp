#include "PreviewCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace {
// Separates a key's parts: no path holds it.
const QChar kSeparator = QChar(0);

QString fileOf(const QString& anyKey) {
    return anyKey.section(kSeparator, 0, 0);
}

template <typename Map> void dropOthers(Map& map, const QSet<QString>& kept) {
    for (auto it = map.begin(); it != map.end();)
        it = kept.contains(fileOf(it.key())) ? std::next(it) : map.erase(it);
}
} // namespace

QString PreviewCache::key(const QString& path) {
    const QFileInfo info(path);
    return path + kSeparator + QString::number(info.size()) + kSeparator +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

QString PreviewCache::pairKey(const QString& previous, const QString& next, bool vertical) {
    // keepOnly() reads the two paths back as the first and the fourth part.
    return next + kSeparator + previous + kSeparator + (vertical ? u'v' : u'h');
}

void PreviewCache::keepOnly(const QStringList& paths) {
    const QSet<QString> kept(paths.cbegin(), paths.cend());
    const QMutexLocker hold(&m_lock);
    dropOthers(m_sizes, kept);
    dropOthers(m_thumbnails, kept);
    for (auto it = m_pairs.begin(); it != m_pairs.end();) {
        const QStringList parts = it.key().split(kSeparator);
        // next path, its size, its time, previous path, ...
        const bool keep = parts.size() > 3 && kept.contains(parts[0]) && kept.contains(parts[3]);
        it = keep ? std::next(it) : m_pairs.erase(it);
    }
    dropOthers(m_readable, kept);
}

std::optional<QSize> PreviewCache::size(const QString& key) const {
    const QMutexLocker hold(&m_lock);
    const auto found = m_sizes.constFind(key);
    return found == m_sizes.cend() ? std::nullopt : std::optional<QSize>(*found);
}

void PreviewCache::setSize(const QString& key, QSize size) {
    const QMutexLocker hold(&m_lock);
    m_sizes.insert(key, size);
}

std::optional<QImage> PreviewCache::thumbnail(const QString& key, int side) const {
    const QMutexLocker hold(&m_lock);
    const auto found = m_thumbnails.constFind(key + kSeparator + QString::number(side));
    return found == m_thumbnails.cend() ? std::nullopt : std::optional<QImage>(*found);
}

void PreviewCache::setThumbnail(const QString& key, int side, const QImage& thumbnail) {
    const QMutexLocker hold(&m_lock);
    m_thumbnails.insert(key + kSeparator + QString::number(side), thumbnail);
}

std::optional<ScrollStitch::Pair> PreviewCache::pair(const QString& previous, const QString& next,
                                                     bool vertical) const {
    const QMutexLocker hold(&m_lock);
    const auto found = m_pairs.constFind(pairKey(previous, next, vertical));
    return found == m_pairs.cend() ? std::nullopt : std::optional<ScrollStitch::Pair>(*found);
}

void PreviewCache::setPair(const QString& previous, const QString& next, bool vertical,
                           const ScrollStitch::Pair& pair) {
    const QMutexLocker hold(&m_lock);
    m_pairs.insert(pairKey(previous, next, vertical), pair);
}

std::optional<bool> PreviewCache::readable(const QString& key) const {
    const QMutexLocker hold(&m_lock);
    const auto found = m_readable.constFind(key);
    return found == m_readable.cend() ? std::nullopt : std::optional<bool>(*found);
}

void PreviewCache::setReadable(const QString& key, bool readable) {
    const QMutexLocker hold(&m_lock);
    m_readable.insert(key, readable);
}
