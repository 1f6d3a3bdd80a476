#include "imagelist/ClipboardPaste.h"

#include "core/NumberedSteps.h"
#include "imagelist/AddImages.h"
#include "imagelist/ImageListHost.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListHistory.h"
#include "platform/PastedPictures.h"

#include <QImage>
#include <QMimeData>

namespace {
const QString PasteStep = QStringLiteral("Paste");
} // namespace

bool ClipboardPaste::Paste(ImageListHost& host, const QMimeData* data, bool joinRunning) {
    if (joinRunning || !data) return false;
    const QStringList paths = AddImages::droppedPaths(data);
    if (!paths.isEmpty()) {
        const int before = host.imageList().count();
        AddImages::AddDroppedPaths(host, paths, PasteStep);
        return host.imageList().count() != before;
    }
    if (!data->hasImage()) return false;
    NumberedSteps steps(host.hostWindow(), QStringLiteral("Form1.Form_Paste"));
    QImage picture;
    QString path;
    if (!steps(100, [&] { picture = qvariant_cast<QImage>(data->imageData()); })) return false;
    if (!steps(102, [&] { path = PastedPictures::save(picture); })) return false;
    host.imageList().history().settle();
    if (!steps(104, [&] { host.imageList().AppendImagePath(path); })) return false;
    host.imageList().history().record(PasteStep);
    return true;
}
