#include "IccProfiles.h"

#include <QMap>
#include <QtEndian>

#include <array>
#include <optional>

namespace {

// The data of each tag of an ICC profile, by signature; nothing when it is no RGB profile.
std::optional<QMap<QByteArray, QByteArray>> rgbTags(const QByteArray& icc) {
    if (icc.size() < 132 || icc.mid(36, 4) != "acsp" || icc.mid(16, 4) != "RGB ") return std::nullopt;
    const quint32 count = qFromBigEndian<quint32>(icc.constData() + 128);
    if (count > (quint32(icc.size()) - 132) / 12) return std::nullopt;
    QMap<QByteArray, QByteArray> tags;
    for (quint32 i = 0; i < count; ++i) {
        const char* entry = icc.constData() + 132 + 12 * i;
        const quint32 offset = qFromBigEndian<quint32>(entry + 4);
        const quint32 size = qFromBigEndian<quint32>(entry + 8);
        if (offset > quint32(icc.size()) || size > quint32(icc.size()) - offset) return std::nullopt;
        tags.insert(QByteArray(entry, 4), icc.mid(offset, size));
    }
    return tags;
}

// A colorant or tone curve tag's content, without the padding some writers count in its size.
QByteArray content(const QByteArray& tag) {
    if (tag.size() < 12) return tag;
    if (tag.startsWith("XYZ ")) return tag.left(20);
    if (tag.startsWith("curv"))
        return tag.left(12 + 2 * qint64(qFromBigEndian<quint32>(tag.constData() + 8)));
    if (tag.startsWith("para")) {
        static constexpr std::array<int, 5> parameters = {1, 3, 4, 5, 7};
        const quint16 type = qFromBigEndian<quint16>(tag.constData() + 8);
        return type < parameters.size() ? tag.left(12 + 4 * parameters[type]) : tag;
    }
    return tag;
}

} // namespace

bool IccProfiles::sameSpace(const QByteArray& a, const QByteArray& b) {
    if (a == b) return true;
    const auto first = rgbTags(a);
    const auto second = rgbTags(b);
    if (!first || !second) return false;
    // Tables of their own (LUTs) describe a space the colorants do not: only the same bytes match.
    for (const char* lut : {"A2B0", "A2B1", "A2B2", "B2A0", "B2A1", "B2A2", "D2B0", "B2D0"})
        if (first->contains(lut) || second->contains(lut)) return false;
    for (const char* tag : {"rXYZ", "gXYZ", "bXYZ", "rTRC", "gTRC", "bTRC"})
        if (!first->contains(tag) || content(first->value(tag)) != content(second->value(tag))) return false;
    return true;
}
