#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <QStringView>

#include <optional>

// How the joined picture is laid out beyond the direction and the reduction: alignment across the
// direction, gaps, margin, background, a common size, wrapping into rows or columns, captions and
// frames: where each picture goes and what surrounds it (how the result is written is OutputOptions,
// stitching StitchOptions). A value
// type with the texts it is stored and typed as ("Align" = start|center|end and so on), so that the
// settings store, the layout dialog and a command line read and write the same words.
// The default-constructed value is the default join: one strip, top or left aligned, no spacing,
// the light grey background, every picture at its own size.
class LayoutOptions {
public:
    enum class Align { Start, Center, End };
    enum class CommonSize { None, Smallest, Largest, Pixels };
    // The text under each picture: none, its file name, that name without the extension, its
    // number in the list, or a pattern (see expandPattern).
    enum class Caption { None, Name, Stem, Number, Pattern };

    static constexpr int MaxSpacing = 10000;           // gap and margin, pixels
    static constexpr int MaxCommonSizePixels = 100000; // a side no converter run refuses
    static constexpr int MaxWrapAfter = 1000000;
    static constexpr QRgb DefaultBackground = 0xFFF0F0F0; // the light grey of the system menu colour
    static constexpr int MinCaptionSize = 6;              // caption text, pixels
    static constexpr int MaxCaptionSize = 400;
    static constexpr int DefaultCaptionSize = 14;
    static constexpr QRgb DefaultCaptionColour = 0xFF000000;
    static constexpr int MaxFrame = 1000; // border and corner radius, pixels
    static constexpr int MaxShadow = 200; // the shadow's offset and blur, pixels
    static constexpr QRgb DefaultBorderColour = 0xFF404040;

    Align align = Align::Start;
    int gap = 0;
    int margin = 0;
    bool transparent = false;
    QRgb background = DefaultBackground; // opaque colour; unused while transparent
    CommonSize commonSize = CommonSize::None;
    int commonSizePixels = 0; // the side for CommonSize::Pixels; 0 means none chosen yet
    int wrapAfter = 0;        // pictures per row or column; 0: one strip
    Caption caption = Caption::None;
    QString captionPattern; // for Caption::Pattern
    int captionSize = DefaultCaptionSize;
    QRgb captionColour = DefaultCaptionColour;
    int border = 0; // frame around each picture, pixels
    QRgb borderColour = DefaultBorderColour;
    int cornerRadius = 0; // the picture's (and its border's) corners rounded; they show the background
    int shadow = 0;       // a soft shadow below right: offset and blur, pixels

    bool operator==(const LayoutOptions& other) const = default;
    // Whether these options place the pictures as the default join does, byte for byte. Only what
    // changes the result counts: the colour under a transparent background and the side kept for
    // "pixels" while another common size (or no side) is chosen do not.
    bool isDefault() const;
    // The common side in pixels when one is chosen (Pixels with a side above 0).
    bool scalesToPixels() const { return commonSize == CommonSize::Pixels && commonSizePixels > 0; }
    bool hasCaptions() const { return caption != Caption::None; }
    bool hasFrames() const { return border > 0 || cornerRadius > 0 || shadow > 0; }

    // What a picture's cell adds around it: the border on every side, the shadow below and to the
    // right (its offset plus its blur), and the caption band below all that.
    int captionBand() const { return hasCaptions() ? (3 * captionSize + 1) / 2 : 0; }
    int frameBefore() const { return border; }
    int frameAfter() const { return border + 2 * shadow; }

    // The caption of the picture `path`, number `number` in the list (from 1), of `size` pixels.
    QString captionFor(const QString& path, int number, QSize size) const;
    // `pattern` with its escapes replaced: %f file name, %n file name without its extension, %i the
    // number, %w and %h the size in pixels, %% a percent sign. Any other character stays as it is.
    static QString expandPattern(QStringView pattern, const QString& path, int number, QSize size);

    // Texts. Parsing ignores surrounding blanks and letter case; anything else is nothing, and the
    // caller keeps its default.
    static QString alignText(Align align);
    static std::optional<Align> parseAlign(QStringView text);
    static QString commonSizeText(CommonSize size);
    static std::optional<CommonSize> parseCommonSize(QStringView text);
    // The caption setting's word: none, name, stem, number or pattern.
    static QString captionText(Caption caption);
    static std::optional<Caption> parseCaption(QStringView text);
    // "#RRGGBB" (upper-case hex); parsing takes no other form.
    static QString colourText(QRgb colour);
    static std::optional<QRgb> parseColour(QStringView text);
    // "#RRGGBB" (upper-case hex) or "transparent".
    static QString backgroundText(bool transparent, QRgb colour);
    // Sets `transparent` and `colour` from a text; false (and nothing set) when it is neither form.
    static bool parseBackground(QStringView text, bool* transparent, QRgb* colour);

    QString backgroundText() const { return backgroundText(transparent, background); }
};
