#include "KeptColour.h"

#include "ColourProbe.h"
#include "IccProfiles.h"
#include "platform/FileSystem.h"
#include "platform/PlatformError.h"
#include "platform/ReplacingFile.h"

#include <QColorSpace>
#include <QDir>

namespace {

// The largest profile a converter hands over: real ones are a few MB at most.
constexpr qint64 MaxProfile = 64 << 20;

QString profilePath(const QString& bitmap) {
    return bitmap + QStringLiteral(".icc");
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
    if (m_chosen) return IccProfiles::sameSpace(profile, m_profile) ? Outcome::Same : Outcome::Mismatch;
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
