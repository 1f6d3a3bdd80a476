#pragma once

#include "platform/PictureInfo.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>

// Reads PictureInfo off the user-interface thread, one request per file at a time. Answers arrive
// as `ready` on the reader's own thread. Destroying the reader waits for a read under way.
class PictureInfoReader : public QObject {
    Q_OBJECT
public:
    explicit PictureInfoReader(int side, QObject* parent = nullptr);
    ~PictureInfoReader() override;

    // Starts a read of `path` unless one is already under way. `known` is an earlier answer for
    // the same path: when the file's size and date are unchanged, its preview is reused instead of
    // decoding the picture again.
    void request(const QString& path, const PictureInfo& known = {});

    bool busy() const { return !m_pending.isEmpty(); }

    // The read itself, on the calling thread.
    static PictureInfo read(const QString& path, int side, const PictureInfo& known = {});

signals:
    void ready(const QString& path, const PictureInfo& info);

private:
    void deliver(const QString& path, const PictureInfo& info);
    static PictureInfo withThumbnail(PictureInfo info, const QImage& image);
    static PictureInfo readByFallback(PictureInfo info, const QString& path, int side,
                                      const QString& qtReason);

    int m_side;
    QThreadPool m_pool;
    QHash<QString, bool> m_pending;
};
