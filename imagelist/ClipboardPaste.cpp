#include "imagelist/ClipboardPaste.h"

#include "core/NumberedSteps.h"
#include "imagelist/AddImages.h"
#include "imagelist/ImageListHost.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListHistory.h"
#include "platform/Environment.h"
#include "platform/PastedPictures.h"
#include "platform/PictureProbe.h"

#include <QCoreApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryFile>

namespace {
const QString PasteStep = QStringLiteral(QT_TRANSLATE_NOOP("ListHistory", "Paste"));

// The picture another program offers, in the first picture format the join's converter reads, read
// by the converter in a process of its own; null when it offers none that converts.
QImage convertedPicture(const QMimeData* data) {
    for (const QString& format : data->formats()) {
        if (!format.startsWith(QStringLiteral("image/"))) continue;
        const QByteArray bytes = data->data(format);
        QTemporaryFile file(Environment::tempFolder() + QStringLiteral("/corvalith-paste-XXXXXX"));
        if (bytes.isEmpty() || !file.open() || file.write(bytes) != bytes.size() || !file.flush()) continue;
        const QImage picture = PictureProbe::readByFallback(file.fileName(), -1).thumbnail;
        if (!picture.isNull()) return picture;
    }
    return QImage();
}
} // namespace

bool ClipboardPaste::Paste(ImageListHost& host, const QMimeData* data, bool joinRunning) {
    if (joinRunning || !data) return false;
    const QStringList paths = AddImages::droppedPaths(data);
    if (!paths.isEmpty()) {
        const int before = host.imageList().count();
        AddImages::AddDroppedPaths(host, paths, PasteStep);
        return host.imageList().count() != before;
    }
    QImage picture = convertedPicture(data);
    if (picture.isNull() && !data->hasImage()) return false;
    NumberedSteps steps(host.hostWindow(), QStringLiteral("Form1.Form_Paste"));
    QString path;
    // A picture object of this program's own, as Qt holds it.
    if (picture.isNull() && !steps(100, [&] { picture = qvariant_cast<QImage>(data->imageData()); }))
        return false;
    if (!steps(102, [&] { path = PastedPictures::save(picture); })) return false;
    host.imageList().history().settle();
    if (!steps(104, [&] { host.imageList().AppendImagePath(path); })) return false;
    host.imageList().history().record(PasteStep);
    return true;
}
