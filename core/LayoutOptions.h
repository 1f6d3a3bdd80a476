#pragma once

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>

#include <optional>

// How the joined picture is laid out beyond the direction and the reduction: alignment across the
// direction, gaps, margin, background, a common size and wrapping into rows or columns. A value
// type with the texts it is stored and typed as ("Align" = start|center|end and so on), so that the
// settings store, the layout dialog and a command line read and write the same words.
// The default-constructed value is the default join: one strip, top or left aligned, no spacing,
// the light grey background, every picture at its own size.
class LayoutOptions {
public:
    enum class Align { Start, Center, End };
    enum class CommonSize { None, Smallest, Largest, Pixels };

    static constexpr int MaxSpacing = 10000;           // gap and margin, pixels
    static constexpr int MaxCommonSizePixels = 100000; // a side no converter run refuses
    static constexpr int MaxWrapAfter = 1000000;
    static constexpr QRgb DefaultBackground = 0xFFF0F0F0; // the light grey of the system menu colour

    Align align = Align::Start;
    int gap = 0;
    int margin = 0;
    bool transparent = false;
    QRgb background = DefaultBackground; // opaque colour; unused while transparent
    CommonSize commonSize = CommonSize::None;
    int commonSizePixels = 0; // the side for CommonSize::Pixels; 0 means none chosen yet
    int wrapAfter = 0;        // pictures per row or column; 0: one strip
    // Scrolling screenshots stitched into one page: what two neighbours share appears once. Makes one
    // strip: the gap and wrapping do not apply.
    bool stitch = false;
    // Neighbours joined as they are while stitching, each named by its two pictures' paths (the
    // previous one first), so that reordering the list keeps each choice with its pictures. Kept for
    // the session, never stored.
    QList<QPair<QString, QString>> seamsOff;

    bool operator==(const LayoutOptions& other) const = default;
    // Whether these options make the default join, byte for byte. Only what changes the result
    // counts: the colour under a transparent background and the side kept for "pixels" while
    // another common size (or no side) is chosen do not.
    bool isDefault() const;
    // Whether the seam between `previous` and `next` is switched off.
    bool seamOff(const QString& previous, const QString& next) const {
        return seamsOff.contains(QPair<QString, QString>(previous, next));
    }
    // The common side in pixels when one is chosen (Pixels with a side above 0).
    bool scalesToPixels() const { return commonSize == CommonSize::Pixels && commonSizePixels > 0; }

    // Texts. Parsing ignores surrounding blanks and letter case; anything else is nothing, and the
    // caller keeps its default.
    static QString alignText(Align align);
    static std::optional<Align> parseAlign(QStringView text);
    static QString commonSizeText(CommonSize size);
    static std::optional<CommonSize> parseCommonSize(QStringView text);
    // "#RRGGBB" (upper-case hex) or "transparent".
    static QString backgroundText(bool transparent, QRgb colour);
    // Sets `transparent` and `colour` from a text; false (and nothing set) when it is neither form.
    static bool parseBackground(QStringView text, bool* transparent, QRgb* colour);
    // A whole decimal number within [minimum, maximum]; nothing otherwise.
    static std::optional<int> parseWholeNumber(QStringView text, int minimum, int maximum);
    // "True" or "False".
    static QString switchText(bool on);
    static std::optional<bool> parseSwitch(QStringView text);

    QString backgroundText() const { return backgroundText(transparent, background); }
};
