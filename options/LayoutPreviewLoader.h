#pragma once

#include "PreviewCache.h"
#include "core/ScrollStitch.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <atomic>
#include <memory>

class QThread;

// Reads what the layout preview needs off the user-interface thread: first every picture's size
// from its file's header, then a small thumbnail of each, in list order. Results arrive in batches
// as queued signals, so the preview fills in while the window stays responsive, whatever the
// number of pictures. Stopping (or destroying the loader) ends the reading promptly.
// For stitching it also compares neighbours on their full-size pictures, two in hand at a time.
// What it reads goes into `cache`, which may outlive it: a later loader reads only what is new.
class LayoutPreviewLoader : public QObject {
    Q_OBJECT
public:
    explicit LayoutPreviewLoader(std::shared_ptr<PreviewCache> cache = std::make_shared<PreviewCache>(),
                                 QObject* parent = nullptr);
    ~LayoutPreviewLoader() override;

    void start(const QStringList& paths, int thumbnailSide);
    // Compares each picture with the next readable one, in list order, beside the other reading.
    void comparePairs(const QStringList& paths, bool vertical);
    // Asks the reading to end after the file it is reading, without waiting for it.
    void requestStop() { m_stop = true; }
    // Ends the reading and waits for it.
    void stop();
    bool running() const;

signals:
    // Pictures first .. first + n - 1; an invalid size for a file that cannot be read.
    void sizesRead(int first, const QList<QSize>& sizes);
    // Likewise; a null image where there is no thumbnail.
    void thumbnailsRead(int first, const QList<QImage>& thumbnails);
    void finished();
    // What pictures `previous` and `next` (the next readable one after it) share.
    void pairRead(int previous, int next, const ScrollStitch::Pair& pair);

private:
    void run(const QStringList& paths, int thumbnailSide);
    void compare(const QStringList& paths, bool vertical);
    QImage readWhole(const QString& path, const QString& key);

    std::shared_ptr<PreviewCache> m_cache;
    QThread* m_thread = nullptr;
    QThread* m_pairThread = nullptr;
    std::atomic<bool> m_stop{false};
};
