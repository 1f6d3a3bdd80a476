#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a picture file's header says of its colours, read without decoding it: cheap enough to ask
// of every picture before a join starts. It only tells whether the pictures of a join may share
// one colour space other than sRGB; the converter's own reading of each picture decides
// (KeptColour), so a header read wrongly costs the wide gamut, never the right colours.
class ColourProbe {
public:
    enum class Kind {
        Untagged, // no colour description (or sRGB's own chunk): an sRGB picture
        Tagged,   // a colour description, whose bytes `key` holds
        Unknown,  // a format whose header is not read here (TIFF, HEIF, ...), or an unreadable file
    };
    struct Description {
        Kind kind = Kind::Unknown;
        // The description's bytes: an ICC profile, or a kind's tag ("cICP", "gAMA") and its values.
        QByteArray key;
    };

    // PNG (cICP, iCCP, sRGB, gAMA with cHRM), JPEG (APP2 ICC_PROFILE, else Adobe RGB named by Exif),
    // WebP (ICCP; unknown with an EXIF chunk and none), GIF and BMP.
    static Description describe(const QString& path);
    // False as soon as one picture is surely sRGB or two descriptions differ: the join is sRGB.
    static bool mayShareOneSpace(const QStringList& paths);
};
