/*
 * Copies the single file a join wrote to the system clipboard as a picture, returning an outcome
 * and, when asked, the sentence for the user. The checks run from cheapest to costliest: the
 * number of files, the size from the reader, the full decode, and the clipboard last; the first
 * check that fails decides the outcome.
 */
#include "app/ResultClipboard.h"

#include "join/ConverterReader.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLocale>

#include <optional>

namespace {
// The sentence is stored only when the caller asked for one, so every path below accepts a null
// text.
ResultClipboard::Outcome tell(ResultClipboard::Outcome outcome, QString* text, const QString& sentence) {
    if (text) *text = sentence;
    return outcome;
}
} // namespace

ResultClipboard::Outcome ResultClipboard::copy(const QStringList& written, QString* text, qint64 maxPixels) {
    if (written.isEmpty())
        return tell(Outcome::NoResult, text, tr("There is no result to copy: join pictures first."));
    const QLocale locale;
    if (written.size() > 1)
        return tell(Outcome::Several, text,
                    tr("The last join wrote %1 files; only a single result can be copied. "
                       "Nothing was copied.")
                        .arg(locale.toString(written.size())));
    const QString& path = written.first();
    // The size first: a picture too large is refused before it is read. A format Qt's readers do not
    // know (WebP, ...) is read by the join's converter, which gives the size and the picture at once.
    QSize size = QImageReader(path).size();
    std::optional<PictureProbe::Fallback> converted;
    // Only an existing file whose size Qt cannot tell goes to the converter. A missing file keeps
    // the invalid size of -1 × -1, whose product 1 passes the limit, and then QImage gives a null
    // picture and Unreadable.
    if (!size.isValid() && QFileInfo(path).isFile()) {
        converted = ConverterReader::read(path, maxPixels <= ConverterReader::PixelLimit ? -1 : 0);
        size = converted->size;
        if (!size.isValid())
            return tell(Outcome::Unreadable, text,
                        tr("%1 cannot be read: %2. Nothing was copied.").arg(path, converted->reason));
    }
    // Widened to 64 bits before multiplying: 20000 × 10000 is 200 million pixels, above the
    // default limit, and is refused.
    if (qint64(size.width()) * size.height() > maxPixels)
        return tell(Outcome::TooLarge, text,
                    tr("%1 is %2 × %3 pixels, more than a clipboard should carry (%4 "
                       "megapixels). Nothing was copied.")
                        .arg(QFileInfo(path).fileName(), locale.toString(size.width()),
                             locale.toString(size.height()), locale.toString(maxPixels / 1'000'000)));
    // The converter's picture is used as it is rather than reading the file again.
    const QImage picture = converted ? converted->thumbnail : QImage(path);
    if (picture.isNull())
        return tell(Outcome::Unreadable, text,
                    tr("%1 cannot be read any more. Nothing was copied.").arg(path));
    // The clipboard exists only under a QGuiApplication; a run with a plain QCoreApplication gets
    // NoClipboard.
    QClipboard* clipboard =
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
    if (!clipboard)
        return tell(Outcome::NoClipboard, text,
                    tr("There is no display, so no clipboard. Nothing was copied."));
    clipboard->setImage(picture);
    return tell(Outcome::Copied, text,
                tr("%1 (%2 × %3 pixels) is on the clipboard.")
                    .arg(QFileInfo(path).fileName(), locale.toString(picture.width()),
                         locale.toString(picture.height())));
}
