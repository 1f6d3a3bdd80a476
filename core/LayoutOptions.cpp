/*
 * Turns the option enums, colours and backgrounds into the words the settings, the dialog and a
 * command line share, and reads those words back. Each parse function tries every value of its
 * enum against the matching text function through same(), so a word that is written can always be
 * read back. isDefault compares against a default-constructed value but skips fields that cannot
 * change the output. Captions are produced by expandPattern, either from a fixed one-escape
 * pattern or from the user's pattern.
 */
#include "LayoutOptions.h"

#include <QFileInfo>

namespace {
// Only `text` is trimmed. Every `word` passed here is a lower-case literal without blanks, so the
// case-insensitive compare settles the rest.
bool same(QStringView text, QStringView word) {
    return text.trimmed().compare(word, Qt::CaseInsensitive) == 0;
}
bool asciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
// Only ASCII 0-9 and a-f in either case pass, so the hex conversion in parseColour never meets a
// sign, a blank or a digit from another script.
bool asciiHexDigit(QChar c) {
    const QChar lower = c.toLower();
    return asciiDigit(c) || (lower >= QLatin1Char('a') && lower <= QLatin1Char('f'));
}
} // namespace

bool LayoutOptions::isDefault() const {
    const LayoutOptions defaults;
    // A transparent background is never the default. An opaque one must be the light grey.
    const bool sameBackground = !transparent && background == defaults.background;
    // Pixels with commonSizePixels 0 still counts as own sizes, since no side is chosen; Pixels
    // with 500 does not. Smallest and Largest never count.
    const bool ownSizes =
        commonSize == CommonSize::None || (commonSize == CommonSize::Pixels && !scalesToPixels());
    // Caption size, caption colour, caption pattern and border colour are left out, because they
    // draw nothing while captions and frames are off.
    return align == defaults.align && gap == defaults.gap && margin == defaults.margin && sameBackground &&
           ownSizes && wrapAfter == defaults.wrapAfter && !hasCaptions() && !hasFrames();
}

// The fixed kinds reuse expandPattern with a single escape, so file-name handling lives in one
// place. None gives an empty string.
QString LayoutOptions::captionFor(const QString& path, int number, QSize size) const {
    switch (caption) {
    case Caption::Name:
        return expandPattern(u"%f", path, number, size);
    case Caption::Stem:
        return expandPattern(u"%n", path, number, size);
    case Caption::Number:
        return expandPattern(u"%i", path, number, size);
    case Caption::Pattern:
        return expandPattern(captionPattern, path, number, size);
    case Caption::None:
        break;
    }
    return QString();
}

// Example: "%n (%wx%h) 50%" for "/a/b.c.png" at 640x480 gives "b.c (640x480) 50%".
// completeBaseName drops only the last extension, and a trailing lone percent sign is copied.
QString LayoutOptions::expandPattern(QStringView pattern, const QString& path, int number, QSize size) {
    const QFileInfo file(path);
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != QLatin1Char('%') || i + 1 == pattern.size()) {
            out += c;
            continue;
        }
        // The pre-increment consumes the escape letter, so the loop's own increment moves past it.
        switch (pattern[++i].unicode()) {
        case 'f':
            out += file.fileName();
            break;
        case 'n':
            out += file.completeBaseName();
            break;
        case 'i':
            out += QString::number(number);
            break;
        case 'w':
            out += QString::number(size.width());
            break;
        case 'h':
            out += QString::number(size.height());
            break;
        case '%':
            out += c;
            break;
        // An unknown escape such as "%x" is kept as both characters.
        default:
            out += c;
            out += pattern[i];
        }
    }
    return out;
}

// None and any value outside the enum both fall through to "none".
QString LayoutOptions::captionText(Caption caption) {
    switch (caption) {
    case Caption::Name:
        return QStringLiteral("name");
    case Caption::Stem:
        return QStringLiteral("stem");
    case Caption::Number:
        return QStringLiteral("number");
    case Caption::Pattern:
        return QStringLiteral("pattern");
    case Caption::None:
        break;
    }
    return QStringLiteral("none");
}

std::optional<LayoutOptions::Caption> LayoutOptions::parseCaption(QStringView text) {
    for (Caption caption : {Caption::None, Caption::Name, Caption::Stem, Caption::Number, Caption::Pattern})
        if (same(text, captionText(caption))) return caption;
    return std::nullopt;
}

QString LayoutOptions::colourText(QRgb colour) {
    // The alpha byte is masked off and the rest padded to six hex digits. Example: 0xFFF0F0F0
    // gives "#F0F0F0".
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

std::optional<QRgb> LayoutOptions::parseColour(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // After trimming, the text must be exactly a hash sign plus six characters. Forms such as
    // "#FFF" or "#AARRGGBB" are refused.
    if (trimmed.size() != 7 || trimmed.front() != QLatin1Char('#')) return std::nullopt;
    for (QChar c : trimmed.mid(1))
        if (!asciiHexDigit(c)) return std::nullopt;
    // The alpha is forced opaque, so "#f0f0f0" gives 0xFFF0F0F0. Six checked hex digits always
    // convert.
    return 0xFF000000u | trimmed.mid(1).toUInt(nullptr, 16);
}

QString LayoutOptions::alignText(Align align) {
    switch (align) {
    case Align::Center:
        return QStringLiteral("center");
    case Align::End:
        return QStringLiteral("end");
    case Align::Start:
        break;
    }
    return QStringLiteral("start");
}

std::optional<LayoutOptions::Align> LayoutOptions::parseAlign(QStringView text) {
    for (Align align : {Align::Start, Align::Center, Align::End})
        if (same(text, alignText(align))) return align;
    return std::nullopt;
}

QString LayoutOptions::commonSizeText(CommonSize size) {
    switch (size) {
    case CommonSize::Smallest:
        return QStringLiteral("smallest");
    case CommonSize::Largest:
        return QStringLiteral("largest");
    case CommonSize::Pixels:
        return QStringLiteral("pixels");
    case CommonSize::None:
        break;
    }
    return QStringLiteral("none");
}

std::optional<LayoutOptions::CommonSize> LayoutOptions::parseCommonSize(QStringView text) {
    for (CommonSize size : {CommonSize::None, CommonSize::Smallest, CommonSize::Largest, CommonSize::Pixels})
        if (same(text, commonSizeText(size))) return size;
    return std::nullopt;
}

QString LayoutOptions::backgroundText(bool transparent, QRgb colour) {
    if (transparent) return QStringLiteral("transparent");
    return colourText(colour);
}

// With "transparent", `colour` is left untouched, so the opaque colour kept underneath survives.
// Both pointers must be valid.
bool LayoutOptions::parseBackground(QStringView text, bool* transparent, QRgb* colour) {
    const QStringView trimmed = text.trimmed();
    if (same(trimmed, u"transparent")) {
        *transparent = true;
        return true;
    }
    const std::optional<QRgb> rgb = parseColour(trimmed);
    if (!rgb) return false;
    *transparent = false;
    *colour = *rgb;
    return true;
}
