/*
 * request() skips a path already in m_pending; otherwise it runs the static read() on a one-thread
 * pool and posts the answer back to deliver(), which clears the path and emits ready. read()
 * checks the path, reuses a matching earlier preview, or else probes by content through
 * PictureProbe, and hands a picture Qt cannot size or decode to the fallback reader;
 * withThumbnail() adds the preview and its PNG.
 */
#include "platform/PictureInfoReader.h"

#include "platform/PictureProbe.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImageReader>

PictureInfoReader::PictureInfoReader(int side, QObject* parent) : QObject(parent), m_side(side) {
    // One worker: hovering is one row at a time, and a second reader would only compete for the disk.
    m_pool.setMaxThreadCount(1);
}

PictureInfoReader::~PictureInfoReader() {
    // Drops queued reads that have not started, then waits for the running one, whose task still
    // uses this.
    m_pool.clear();
    m_pool.waitForDone();
}

void PictureInfoReader::request(const QString& path, const PictureInfo& known) {
    if (m_pending.contains(path)) return;
    m_pending.insert(path, true);
    const int side = m_side;
    m_pool.start([this, path, side, known] {
        const PictureInfo info = read(path, side, known);
        // Queued to the reader's thread; dropped if the reader is gone by then.
        QMetaObject::invokeMethod(
            this, [this, path, info] { deliver(path, info); }, Qt::QueuedConnection);
    });
}

void PictureInfoReader::deliver(const QString& path, const PictureInfo& info) {
    // Removed before emitting, so a slot may request the same path again and start a fresh read.
    m_pending.remove(path);
    emit ready(path, info);
}

PictureInfo PictureInfoReader::read(const QString& path, int side, const PictureInfo& known) {
    PictureInfo info;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        info.problem =
            QCoreApplication::translate("PictureInfoReader", "The file is missing: it cannot be found.");
        return info;
    }
    if (!file.isFile()) {
        info.problem = QCoreApplication::translate("PictureInfoReader", "This is not a file.");
        return info;
    }
    info.found = true;
    info.fileSize = file.size();
    info.modified = file.lastModified();
    // An earlier answer with another size or time, or one that never read, is decoded again.
    if (known.readable && known.fileSize == info.fileSize && known.modified == info.modified) {
        info.readable = true;
        info.pixelSize = known.pixelSize;
        info.thumbnail = known.thumbnail;
        info.thumbnailPng = known.thumbnailPng;
        return info;
    }

    // By content, as the converter reads it (a PNG named .jpg is still a picture), turned as shown.
    QImageReader reader(path);
    PictureProbe::prepare(reader);
    info.pixelSize = PictureProbe::size(reader);
    // An invalid size means Qt's readers could not read the header; the fallback reader gets its
    // turn, with Qt's reason kept in case it gives none.
    if (!info.pixelSize.isValid()) return readByFallback(info, path, side, reader.errorString());
    // A picture too large to scale while decoding keeps its size and counts as readable, but gets
    // no preview.
    if (PictureProbe::tooLargeForThumbnail(reader)) {
        info.readable = true;
        info.problem =
            QCoreApplication::translate("PictureInfoReader", "No preview: the picture is too large.");
        return info;
    }
    const QImage image = PictureProbe::thumbnail(reader, side);
    if (image.isNull()) return readByFallback(info, path, side, reader.errorString());
    return withThumbnail(info, image);
}

PictureInfo PictureInfoReader::withThumbnail(PictureInfo info, const QImage& image) {
    info.readable = true;
    info.thumbnail = image;
    QBuffer buffer(&info.thumbnailPng);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return info;
}

// A picture Qt's readers cannot read, as the join's converter reads it; its reason when it cannot.
PictureInfo PictureInfoReader::readByFallback(PictureInfo info, const QString& path, int side,
                                              const QString& qtReason) {
    const PictureProbe::Fallback answer = PictureProbe::readByFallback(path, side);
    if (!answer.size.isValid()) {
        // The fallback's own reason wins; an empty one, as when no fallback reader is set, shows
        // Qt's.
        const QString reason = answer.reason.isEmpty() ? qtReason : answer.reason;
        info.problem =
            QCoreApplication::translate("PictureInfoReader", "The picture cannot be read: %1.").arg(reason);
        return info;
    }
    info.pixelSize = answer.size;
    // A size without a thumbnail is reported like a picture too large for a preview.
    if (answer.thumbnail.isNull()) {
        info.readable = true;
        info.problem =
            QCoreApplication::translate("PictureInfoReader", "No preview: the picture is too large.");
        return info;
    }
    return withThumbnail(info, answer.thumbnail);
}
