#pragma once

#include "exif/ExifTags.h"

#include <QByteArray>
#include <QList>

#include <initializer_list>
#include <optional>

class QIODevice;

// The APP segments of a JPEG file's header, everything before its first scan, read without decoding
// the picture: cheap enough to ask of every picture before a join or for a thumbnail.
class JpegSegments {
public:
    struct Segment {
        int marker = 0;  // 0xE1 for APP1, ...
        QByteArray data; // after the segment's length
    };

    // The segments with one of `markers`, in file order, from `file` positioned anywhere; nothing
    // when it is no JPEG or its header is cut short.
    static std::optional<QList<Segment>> read(QIODevice& file, std::initializer_list<int> markers);
    // The tags of the first Exif segment among `segments`, which keep the bytes; none without one.
    static ExifTags exif(const QList<Segment>& segments);
};
