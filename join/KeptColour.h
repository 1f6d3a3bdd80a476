#pragma once

#include "core/OutputOptions.h"

#include <QRgb>

#include <QByteArray>
#include <QColorTransform>
#include <QString>
#include <QStringList>

// The colour space a join's result is in. When every picture shares one RGB space other than sRGB,
// the converters keep their samples in it (-keep-colour), the colours the join paints itself are
// converted into it, and the result embeds its profile (-icc). The first picture converted chooses
// the space; a later picture in another one means the join cannot keep it, and starts again in
// sRGB. A join of sRGB or untagged pictures never asks the converters to keep anything.
class KeptColour {
public:
    enum class Outcome {
        Same,     // the picture is in the join's space
        Chosen,   // the first picture converted chose the join's space
        Mismatch, // the picture is in another space: the join must be sRGB
    };

    KeptColour(OutputOptions::ColourSpace option, const QStringList& items, const QString& workFolder);

    // Whether the converters are asked to keep their pictures' space.
    bool trying() const { return m_trying; }
    // The converter's options for the picture converted into `bitmap`: -keep-colour PATH while
    // trying, else nothing.
    QStringList converterOptions(const QString& bitmap) const;
    // What the converter of the picture converted into `bitmap` handed over, compared with the
    // join's space (and the file it wrote taken away).
    Outcome learn(const QString& bitmap);
    // The converter's options for a result file: -icc PATH while a space other than sRGB is kept.
    QStringList resultOptions() const;
    // Whether the result is in a space other than sRGB.
    bool kept() const { return !m_profile.isEmpty(); }
    // An sRGB colour as the result's space holds it (alpha unchanged).
    QRgb painted(QRgb srgb) const;

private:
    bool m_trying = false;
    bool m_chosen = false;
    QByteArray m_profile; // the kept space's ICC profile; empty: sRGB
    QString m_profilePath;
    QColorTransform m_fromSrgb;
};
