#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>

class QImageReader;

// Quick looks at picture files for previews, safe on any thread, showing each picture as a viewer
// does: a photo carrying an orientation tag is turned (and mirrored) as the tag says, in its size
// and in its thumbnail. The size comes from the file's header alone; a thumbnail is decoded at its
// own small size where the format allows, and never from a whole decode of a huge picture. Nothing
// throws, and nothing but a regular file is opened: a pipe or a device gives an invalid size or a null
// image at once, as a file that cannot be read does.
class PictureProbe {
public:
    // Pictures above this many pixels whose format cannot be decoded at a smaller size get no
    // thumbnail: decoding them whole only to shrink them would cost far more than a preview is worth.
    static constexpr qint64 ThumbnailPixelLimit = 64LL * 1024 * 1024;

    static QSize size(const QString& path);
    // The picture scaled down smoothly to fit `maxSide` x `maxSide` (never enlarged).
    static QImage thumbnail(const QString& path, int maxSide);

    // The same on a reader the caller keeps (to ask it why, when a look fails): prepare(), then any of
    // the others. It makes the reader decide the format by content, as the converter does, and turns by tag.
    static void prepare(QImageReader& reader);
    static QSize size(QImageReader& reader);
    // Whether thumbnail() gives up on this reader's picture for its size alone.
    static bool tooLargeForThumbnail(QImageReader& reader);
    static QImage thumbnail(QImageReader& reader, int maxSide);

    // What a reader of the pictures Qt's readers do not know answers: the size as shown (invalid when
    // the picture cannot be read, with the reason), and a thumbnail when one was asked for.
    struct Fallback {
        QSize size;
        QImage thumbnail;
        QString reason;
    };
    // Reads `path`, with a thumbnail fitted into `maxSide` x `maxSide` (0: none). Safe on any thread.
    using FallbackReader = std::function<Fallback(const QString& path, int maxSide)>;
    // The reader asked when Qt's cannot read a regular file; none at first.
    static void setFallbackReader(FallbackReader reader);
    // The fallback reader's answer; an invalid size and no reason when there is none.
    static Fallback readByFallback(const QString& path, int maxSide);

    // Tests: called with the file's path on the looking thread as each look is prepared, so that a
    // test can hold a look up where a slow file would. Empty: none.
    static void setLookHook(std::function<void(const QString& path)> hook);
};
