#pragma once

#include "core/ScrollStitch.h"

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

// What the Layout dialog's preview has read of each picture, kept while the dialog is open, so that
// a list that grows (a watched folder's new shot) reads only what is new instead of every picture
// again. A file is known by its path, size and time of change: one rewritten in place is read again.
// Safe on any thread; the reading happens outside its lock.
class PreviewCache {
public:
    // The key a file is known by now.
    static QString key(const QString& path);

    // Forgets every file not in `paths`, so the cache never holds more than one list's pictures.
    void keepOnly(const QStringList& paths);

    std::optional<QSize> size(const QString& key) const;
    void setSize(const QString& key, QSize size);
    // A thumbnail fitted into `side` x `side`.
    std::optional<QImage> thumbnail(const QString& key, int side) const;
    void setThumbnail(const QString& key, int side, const QImage& thumbnail);
    // What two neighbours share, compared along the direction given.
    std::optional<ScrollStitch::Pair> pair(const QString& previous, const QString& next, bool vertical) const;
    void setPair(const QString& previous, const QString& next, bool vertical, const ScrollStitch::Pair& pair);
    // Whether a file's whole picture could be read (one that cannot is left out of stitching).
    std::optional<bool> readable(const QString& key) const;
    void setReadable(const QString& key, bool readable);

private:
    static QString pairKey(const QString& previous, const QString& next, bool vertical);

    mutable QMutex m_lock;
    QHash<QString, QSize> m_sizes;
    QHash<QString, QImage> m_thumbnails; // keyed by the file's key and the side
    QHash<QString, ScrollStitch::Pair> m_pairs;
    QHash<QString, bool> m_readable;
};
