#include "LayoutPreviewLoader.h"

#include "platform/PictureProbe.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImageReader>
#include <QThread>

namespace {
// A batch goes out after this long or this many pictures, whichever comes first: often enough for
// the preview to fill in visibly, seldom enough not to flood the event loop.
constexpr qint64 kBatchMilliseconds = 60;
constexpr int kBatchPictures = 500;
} // namespace

LayoutPreviewLoader::LayoutPreviewLoader(QObject* parent) : QObject(parent) {}

LayoutPreviewLoader::~LayoutPreviewLoader() {
    stop();
}

void LayoutPreviewLoader::start(const QStringList& paths, int thumbnailSide) {
    stop();
    m_stop = false;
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

void LayoutPreviewLoader::compare(const QStringList& paths, bool vertical) {
    QImage previous;
    int previousIndex = -1;
    for (int i = 0; i < paths.size() && !m_stop; ++i) {
        QImageReader reader(paths[i]);
        PictureProbe::prepare(reader);
        QImage next = reader.read();
        if (next.isNull()) continue; // left out of the join: its neighbours meet
        if (previousIndex >= 0)
            emit pairRead(previousIndex, i, ScrollStitch::comparePair(previous, next, vertical));
        previous = std::move(next);
        previousIndex = i;
    }
}

void LayoutPreviewLoader::run(const QStringList& paths, int thumbnailSide) {
    // Signals emitted here reach receivers on the user-interface thread as queued calls.
    QElapsedTimer clock;
    clock.start();
    // A file listed more than once is read once.
    QHash<QString, QSize> seenSizes;
    QHash<QString, QImage> seenThumbnails;
    QList<QSize> sizes;
    int first = 0;
    for (int i = 0; i < paths.size() && !m_stop; ++i) {
        auto known = seenSizes.constFind(paths[i]);
        if (known == seenSizes.cend()) known = seenSizes.insert(paths[i], PictureProbe::size(paths[i]));
        sizes << *known;
        if (sizes.size() >= kBatchPictures || clock.elapsed() >= kBatchMilliseconds ||
            i + 1 == paths.size()) {
            emit sizesRead(first, sizes);
            first = i + 1;
            sizes.clear();
            clock.restart();
        }
    }
    QList<QImage> thumbnails;
    first = 0;
    for (int i = 0; i < paths.size() && !m_stop; ++i) {
        auto known = seenThumbnails.constFind(paths[i]);
        if (known == seenThumbnails.cend())
            known = seenThumbnails.insert(paths[i], PictureProbe::thumbnail(paths[i], thumbnailSide));
        thumbnails << *known; // shared, not copied
        if (thumbnails.size() >= kBatchPictures || clock.elapsed() >= kBatchMilliseconds ||
            i + 1 == paths.size()) {
            emit thumbnailsRead(first, thumbnails);
            first = i + 1;
            thumbnails.clear();
            clock.restart();
        }
    }
    if (!m_stop) emit finished();
}
