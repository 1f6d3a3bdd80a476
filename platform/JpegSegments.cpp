/*
 * Walks a JPEG header segment by segment from the start-of-image marker, keeping the payloads of
 * the asked-for markers, until the scan or the end; exif() then takes the first APP1 that holds
 * Exif.
 */
#include "JpegSegments.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>

std::optional<QList<JpegSegments::Segment>> JpegSegments::read(QIODevice& file,
                                                               std::initializer_list<int> markers) {
    if (!file.seek(0) || file.read(2) != QByteArray("\xFF\xD8", 2)) return std::nullopt;
    QList<Segment> segments;
    for (qint64 at = 2;;) {
        if (!file.seek(at)) return std::nullopt;
        const QByteArray head = file.read(4);
        // A byte other than 0xFF where a marker belongs, or a file ending there, means a damaged
        // header.
        if (head.size() < 2 || quint8(head[0]) != 0xFF) return std::nullopt;
        const int marker = quint8(head[1]);
        if (marker == 0xDA || marker == 0xD9) return segments; // the scan: every APP segment came before
        if (head.size() < 4) return std::nullopt;
        // The big-endian length counts its own two bytes but not the marker, so the next segment
        // starts at at + 2 + length: a length of 16 at offset 2 moves to 20.
        const int length = qFromBigEndian<quint16>(head.constData() + 2);
        if (length < 2) return std::nullopt;
        if (std::find(markers.begin(), markers.end(), marker) != markers.end()) {
            const QByteArray data = file.read(length - 2);
            if (data.size() != length - 2) return std::nullopt;
            segments.append({marker, data});
        }
        at += 2 + length;
    }
}

ExifTags JpegSegments::exif(const QList<Segment>& segments) {
    for (const Segment& segment : segments) {
        const auto* data = reinterpret_cast<const uint8_t*>(segment.data.constData());
        if (segment.marker == 0xE1 && ExifTags::isSegment(data, size_t(segment.data.size())))
            return ExifTags::fromSegment(data, size_t(segment.data.size()));
    }
    return ExifTags(nullptr, 0);
}
