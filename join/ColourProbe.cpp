#include "ColourProbe.h"

#include "IccProfiles.h"
#include "platform/JpegSegments.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QtEndian>

#include <zlib.h>

namespace {

using Description = ColourProbe::Description;
using Kind = ColourProbe::Kind;

// A header's colour data is read up to this size at most; beyond it the file is not probed.
constexpr qint64 MaxDescription = 16 << 20;

// A description whose bytes could not be read is left to the converter.
Description tagged(const QByteArray& key) {
    return key.isEmpty() ? Description{} : Description{Kind::Tagged, key};
}

// Reads `size` bytes at `offset`; empty when the file holds fewer.
QByteArray readAt(QFile& file, qint64 offset, qint64 size) {
    if (size < 0 || size > MaxDescription || !file.seek(offset)) return QByteArray();
    const QByteArray bytes = file.read(size);
    return bytes.size() == size ? bytes : QByteArray();
}

// An iCCP chunk's profile: after its name and the compression method, a zlib stream.
QByteArray inflatedProfile(const QByteArray& chunk) {
    const qsizetype nameEnd = chunk.indexOf('\0');
    if (nameEnd < 0 || nameEnd + 2 > chunk.size()) return QByteArray();
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return QByteArray();
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.constData() + nameEnd + 2));
    stream.avail_in = uInt(chunk.size() - nameEnd - 2);
    QByteArray profile;
    int status = Z_OK;
    while (status == Z_OK && profile.size() < MaxDescription) {
        char out[65536];
        stream.next_out = reinterpret_cast<Bytef*>(out);
        stream.avail_out = sizeof out;
        status = inflate(&stream, Z_NO_FLUSH);
        profile.append(out, qsizetype(sizeof out - stream.avail_out));
    }
    inflateEnd(&stream);
    // A damaged stream is no profile: the converter says what it makes of it.
    return status == Z_STREAM_END ? profile : QByteArray();
}

Description describePng(QFile& file) {
    QMap<QByteArray, QByteArray> chunks;
    for (qint64 at = 8;;) {
        const QByteArray head = readAt(file, at, 8);
        if (head.isEmpty()) return {};
        const quint32 length = qFromBigEndian<quint32>(head.constData());
        const QByteArray type = head.mid(4);
        if (type == "IDAT" || type == "IEND") break;
        if (type == "cICP" || type == "iCCP" || type == "sRGB" || type == "gAMA" || type == "cHRM") {
            const QByteArray data = readAt(file, at + 8, length);
            if (data.size() != qsizetype(length)) return {};
            chunks.insert(type, data);
        }
        at += 12 + qint64(length);
    }
    // In the converter's order: cICP, iCCP, sRGB, gAMA with its cHRM.
    if (chunks.contains("cICP")) return tagged("cICP" + chunks.value("cICP").left(2));
    if (chunks.contains("iCCP")) return tagged(inflatedProfile(chunks.value("iCCP")));
    if (chunks.contains("sRGB")) return {Kind::Untagged, {}};
    if (chunks.contains("gAMA")) return tagged("gAMA" + chunks.value("gAMA") + chunks.value("cHRM"));
    return {Kind::Untagged, {}};
}

Description describeJpeg(QFile& file) {
    const std::optional<QList<JpegSegments::Segment>> header = JpegSegments::read(file, {0xE1, 0xE2});
    if (!header) return {};
    QMap<int, QByteArray> segments; // the profile's, by sequence number
    for (const JpegSegments::Segment& segment : *header)
        if (segment.marker == 0xE2 && segment.data.startsWith(QByteArray("ICC_PROFILE", 12)) &&
            segment.data.size() > 14)
            segments.insert(quint8(segment.data[12]), segment.data.mid(14));
    // Without a profile, a camera may name Adobe RGB in its Exif block, as the converter reads it.
    if (segments.isEmpty() && JpegSegments::exif(*header).colourSpace() == ExifTags::ColourSpace::AdobeRgb)
        return tagged("Exif Adobe RGB");
    if (segments.isEmpty()) return {Kind::Untagged, {}};
    QByteArray profile;
    for (const QByteArray& part : segments)
        profile += part;
    return tagged(profile);
}

Description describeWebp(QFile& file) {
    bool exif = false;
    for (qint64 at = 12;;) {
        const QByteArray head = readAt(file, at, 8);
        if (head.isEmpty()) return {};
        const quint32 length = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("ICCP")) return tagged(readAt(file, at + 8, length));
        if (head.startsWith("VP8X")) {
            const QByteArray flags = readAt(file, at + 8, 1);
            exif = !flags.isEmpty() && (quint8(flags[0]) & 0x08) != 0;
        }
        // The colour profile comes before the picture's data; an EXIF chunk, which may name Adobe
        // RGB, after it: with one, the converter tells.
        if (head.startsWith("VP8 ") || head.startsWith("VP8L") || head.startsWith("ANMF"))
            return exif ? Description{} : Description{Kind::Untagged, {}};
        at += 8 + qint64(length) + (length & 1);
    }
}

} // namespace

ColourProbe::Description ColourProbe::describe(const QString& path) {
    // Opening a pipe waits for a writer: only ordinary files are looked into (the join refuses the rest).
    if (!QFileInfo(path).isFile()) return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray start = file.read(12);
    if (start.startsWith("\x89PNG\r\n\x1a\n")) return describePng(file);
    if (start.startsWith("\xFF\xD8")) return describeJpeg(file);
    if (start.startsWith("RIFF") && start.mid(8, 4) == "WEBP") return describeWebp(file);
    if (start.startsWith("GIF8") || start.startsWith("BM")) return {Kind::Untagged, {}};
    return {};
}

bool ColourProbe::mayShareOneSpace(const QStringList& paths) {
    QByteArray first;
    for (const QString& path : paths) {
        const Description description = describe(path);
        if (description.kind == Kind::Untagged) return false;
        if (description.kind == Kind::Unknown) continue; // the converter tells
        if (first.isEmpty())
            first = description.key;
        else if (!IccProfiles::sameSpace(description.key, first))
            return false;
    }
    return true;
}
