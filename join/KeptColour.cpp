#include "KeptColour.h"

#include "ColourProbe.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/ReplacingFile.h"

#include <QColorSpace>
#include <QDir>
#include <QtEndian>

#include <array>
#include <optional>

namespace {

// The largest profile a converter hands over: real ones are a few MB at most.
constexpr qint64 MaxProfile = 64 << 20;

QString profilePath(const QString& bitmap) {
    return bitmap + QStringLiteral(".icc");
}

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

KeptColour::KeptColour(OutputOptions::ColourSpace option, const QStringList& items, const QString& workFolder)
    : m_profilePath(workFolder + QDir::separator() + QStringLiteral("kept.icc")) {
    m_trying = option == OutputOptions::ColourSpace::Keep && ColourProbe::mayShareOneSpace(items);
}

QStringList KeptColour::converterOptions(const QString& bitmap) const {
    if (!m_trying) return {};
    return {QStringLiteral("-keep-colour"), profilePath(bitmap)};
}

KeptColour::Outcome KeptColour::learn(const QString& bitmap) {
    const QString path = profilePath(bitmap);
    QByteArray profile;
    bool handedOver = true;
    try {
        profile = FileSystem::readBytes(path, MaxProfile);
        FileSystem::removeFile(path);
    } catch (const PlatformError&) {
        handedOver = false; // the converter said nothing of the picture's space: no space can be kept
    }
    if (!handedOver) return Outcome::Mismatch;
    if (m_chosen)
        return profile == m_profile || sameSpace(profile, m_profile) ? Outcome::Same : Outcome::Mismatch;
    m_chosen = true;
    if (profile.isEmpty()) return Outcome::Chosen; // sRGB: the join is as it always was
    // The colours the join paints must be converted into the space: one that cannot be is not kept.
    const QColorSpace space = QColorSpace::fromIccProfile(profile);
    if (!space.isValid()) return Outcome::Mismatch;
    try {
        ReplacingFile::writeWhole(m_profilePath, profile);
    } catch (const PlatformError&) {
        return Outcome::Mismatch;
    }
    m_profile = profile;
    m_fromSrgb = QColorSpace(QColorSpace::SRgb).transformationToColorSpace(space);
    return Outcome::Chosen;
}

QStringList KeptColour::resultOptions() const {
    if (!kept()) return {};
    return {QStringLiteral("-icc"), m_profilePath};
}

QRgb KeptColour::painted(QRgb srgb) const {
    if (!kept()) return srgb;
    return (m_fromSrgb.map(srgb) & 0x00FFFFFFu) | (srgb & 0xFF000000u);
}

bool KeptColour::sameSpace(const QByteArray& a, const QByteArray& b) {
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
