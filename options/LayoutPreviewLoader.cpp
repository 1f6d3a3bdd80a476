#include "LayoutPreviewLoader.h"

#include "platform/PictureProbe.h"

#include <QElapsedTimer>
#include <QImageReader>
#include <QThread>

namespace {
// A batch goes out after this long or this many pictures, whichever comes first: often enough for
// the preview to fill in visibly, seldom enough not to flood the event loop.
constexpr qint64 kBatchMilliseconds = 60;
constexpr int kBatchPictures = 500;

// Reads pictures 0 .. count - 1 with `read` and hands what it read on through `send` in batches
// (the first picture's position, the batch), until `stop`. `clock` times the batch being filled.
template <typename T, typename Read, typename Send>
void inBatches(int count, const std::atomic<bool>& stop, QElapsedTimer& clock, Read read, Send send) {
    QList<T> batch;
    int first = 0;
    for (int i = 0; i < count && !stop; ++i) {
        batch << read(i);
        if (batch.size() >= kBatchPictures || clock.elapsed() >= kBatchMilliseconds || i + 1 == count) {
            send(first, batch);
            first = i + 1;
            batch.clear();
            clock.restart();
        }
    }
}
} // namespace

LayoutPreviewLoader::LayoutPreviewLoader(std::shared_ptr<PreviewCache> cache, QObject* parent)
    : QObject(parent), m_cache(std::move(cache)) {}

LayoutPreviewLoader::~LayoutPreviewLoader() {
    stop();
}

void LayoutPreviewLoader::start(const QStringList& paths, int thumbnailSide) {
    stop();
    m_stop = false;
    m_cache->keepOnly(paths);
    m_thread = QThread::create([this, paths, thumbnailSide] { run(paths, thumbnailSide); });
    m_thread->start(QThread::LowPriority);
}

void LayoutPreviewLoader::comparePairs(const QStringList& paths, bool vertical) {
    if (m_pairThread) return;
    m_pairThread = QThread::create([this, paths, vertical] { compare(paths, vertical); });
    m_pairThread->start(QThread::LowPriority);
}

void LayoutPreviewLoader::stop() {
    requestStop();
    for (QThread** thread : {&m_thread, &m_pairThread}) {
        if (!*thread) continue;
        (*thread)->wait();
        delete *thread;
        *thread = nullptr;
    }
}

bool LayoutPreviewLoader::running() const {
    return (m_thread && m_thread->isRunning()) || (m_pairThread && m_pairThread->isRunning());
}

// Reads `path` unless the cache knows it cannot be read; records what it found.
QImage LayoutPreviewLoader::readWhole(const QString& path, const QString& key) {
    QImageReader reader(path);
    PictureProbe::prepare(reader);
    QImage image = reader.read();
    m_cache->setReadable(key, !image.isNull());
    return image;
}

void LayoutPreviewLoader::compare(const QStringList& paths, bool vertical) {
    // Pictures are read only where the cache does not know the answer: whether one can be read, and
    // what it shares with the previous readable one.
    QImage previous;
    QString previousKey;
    int previousIndex = -1;
    for (int i = 0; i < paths.size() && !m_stop; ++i) {
        const QString key = PreviewCache::key(paths[i]);
        QImage next;
        if (!m_cache->readable(key)) next = readWhole(paths[i], key);
        if (!m_cache->readable(key).value_or(false)) continue; // left out of the join: its neighbours meet
        if (previousIndex >= 0) {
            std::optional<ScrollStitch::Pair> pair = m_cache->pair(previousKey, key, vertical);
            if (!pair) {
                if (next.isNull()) next = readWhole(paths[i], key);
                if (previous.isNull()) previous = readWhole(paths[previousIndex], previousKey);
                if (next.isNull() || previous.isNull()) continue; // changed while being read
                pair = ScrollStitch::comparePair(previous, next, vertical);
                m_cache->setPair(previousKey, key, vertical, *pair);
            }
            emit pairRead(previousIndex, i, *pair);
        }
        previous = std::move(next);
        previousKey = key;
        previousIndex = i;
    }
}

void LayoutPreviewLoader::run(const QStringList& paths, int thumbnailSide) {
    // Signals emitted here reach receivers on the user-interface thread as queued calls.
    QElapsedTimer clock;
    clock.start();
    QStringList keys;
    keys.reserve(paths.size());
    inBatches<QSize>(
        int(paths.size()), m_stop, clock,
        [&](int i) {
            keys << PreviewCache::key(paths[i]);
            std::optional<QSize> known = m_cache->size(keys[i]);
            if (!known) m_cache->setSize(keys[i], *(known = PictureProbe::size(paths[i])));
            return *known;
        },
        [this](int first, const QList<QSize>& sizes) { emit sizesRead(first, sizes); });
    inBatches<QImage>(
        int(keys.size()), m_stop, clock,
        [&](int i) {
            std::optional<QImage> known = m_cache->thumbnail(keys[i], thumbnailSide);
            if (!known)
                m_cache->setThumbnail(keys[i], thumbnailSide,
                                      *(known = PictureProbe::thumbnail(paths[i], thumbnailSide)));
            return *known; // shared, not copied
        },
        [this](int first, const QList<QImage>& thumbnails) { emit thumbnailsRead(first, thumbnails); });
    if (!m_stop) emit finished();
}
