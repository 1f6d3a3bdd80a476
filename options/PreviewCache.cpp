/*
 * Holds four hash tables of what the preview has read, all guarded by one mutex. Each table is
 * keyed by a string built from file paths joined with NUL separators. key() joins path, size and
 * modification time, so a rewritten file gets a new key and stops matching. Thumbnail keys add the
 * side, and pair keys join two file keys and the direction. keepOnly prunes every table to a list
 * of paths by reading the path back out of each key's parts.
 */
#include "PreviewCache.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSet>

namespace {
// Separates a key's parts: no path holds it.
const QChar kSeparator = QChar(0);

// Returns the first part of any key. For file and thumbnail keys this is the path. A string with
// no separator comes back whole.
QString fileOf(const QString& anyKey) {
    return anyKey.section(kSeparator, 0, 0);
}

// What `map` holds under `key`, or nothing.
template <typename Map> std::optional<typename Map::mapped_type> valueOf(const Map& map, const QString& key) {
    const auto found = map.constFind(key);
    return found == map.cend() ? std::nullopt : std::optional<typename Map::mapped_type>(*found);
}

// Erases each entry whose key's first part is not in kept. erase returns the following iterator,
// so the loop advances without skipping entries.
template <typename Map> void dropOthers(Map& map, const QSet<QString>& kept) {
    for (auto it = map.begin(); it != map.end();)
        it = kept.contains(fileOf(it.key())) ? std::next(it) : map.erase(it);
}
} // namespace

// For example, the key is the path, NUL, the size in bytes, NUL, then the milliseconds since the
// epoch of the last change. The same path with a new size or time gives a different key.
QString PreviewCache::key(const QString& path) {
    const QFileInfo info(path);
    return path + kSeparator + QString::number(info.size()) + kSeparator +
           QString::number(info.lastModified().toMSecsSinceEpoch());
}

// With next = key(b) and previous = key(a), the key runs b, its size, its time, a, its size, its
// time, and 'v' or 'h': seven parts.
QString PreviewCache::pairKey(const QString& previous, const QString& next, bool vertical) {
    // keepOnly() reads the two paths back as the first and the fourth part.
    return next + kSeparator + previous + kSeparator + (vertical ? u'v' : u'h');
}

void PreviewCache::keepOnly(const QStringList& paths) {
    // The set gives constant-time lookups below, and duplicate paths collapse into one.
    const QSet<QString> kept(paths.cbegin(), paths.cend());
    const QMutexLocker hold(&m_lock);
    dropOthers(m_sizes, kept);
    dropOthers(m_thumbnails, kept);
    // Pair keys need their own test because both neighbours must still be listed. A pair that has
    // lost either one is dropped.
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
    return valueOf(m_sizes, key);
}

void PreviewCache::setSize(const QString& key, QSize size) {
    const QMutexLocker hold(&m_lock);
    m_sizes.insert(key, size);
}

// The side is part of the key, so one file's thumbnails at different sides are kept apart.
std::optional<QImage> PreviewCache::thumbnail(const QString& key, int side) const {
    const QMutexLocker hold(&m_lock);
    return valueOf(m_thumbnails, key + kSeparator + QString::number(side));
}

void PreviewCache::setThumbnail(const QString& key, int side, const QImage& thumbnail) {
    const QMutexLocker hold(&m_lock);
    m_thumbnails.insert(key + kSeparator + QString::number(side), thumbnail);
}

std::optional<ScrollStitch::Pair> PreviewCache::pair(const QString& previous, const QString& next,
                                                     bool vertical) const {
    const QMutexLocker hold(&m_lock);
    return valueOf(m_pairs, pairKey(previous, next, vertical));
}

void PreviewCache::setPair(const QString& previous, const QString& next, bool vertical,
                           const ScrollStitch::Pair& pair) {
    const QMutexLocker hold(&m_lock);
    m_pairs.insert(pairKey(previous, next, vertical), pair);
}

std::optional<bool> PreviewCache::readable(const QString& key) const {
    const QMutexLocker hold(&m_lock);
    return valueOf(m_readable, key);
}

void PreviewCache::setReadable(const QString& key, bool readable) {
    const QMutexLocker hold(&m_lock);
    m_readable.insert(key, readable);
}
