#pragma once

#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The format a join's result is written in: PNG (the default), JPEG or WebP. The one place that
// knows each format's words, its file extension and the largest side its files hold.
class OutputFormat {
public:
    enum Kind { Png, Jpeg, Webp };

    static constexpr int MaxQuality = 100; // lossy quality 1 to 100; 0 is the format's default

    constexpr OutputFormat(Kind kind = Png) : m_kind(kind) {}
    constexpr Kind kind() const { return m_kind; }
    bool operator==(const OutputFormat& other) const = default;

    static QList<OutputFormat> all() { return {Png, Jpeg, Webp}; }

    // "png", "jpeg", "webp": the settings' word and the converter's.
    QString text() const;
    // "PNG", "JPEG", "WebP": as the window names it.
    QString displayName() const;
    // "png", "jpg", "webp": the extension of the files written in it.
    QString extension() const;
    // The largest width or height a file of this format holds: JPEG 65500 (what libjpeg writes),
    // WebP 16383; 0 for PNG, which holds any side a canvas can have.
    int maxSide() const;
    // Whether a quality applies: JPEG (default 90) and WebP (default lossless).
    bool takesQuality() const { return m_kind != Png; }
    // Whether its files keep transparency; a transparent result in another format is flattened.
    bool keepsTransparency() const { return m_kind != Jpeg; }

    // The format a text names (surrounding blanks and letter case ignored); nothing otherwise.
    static std::optional<OutputFormat> parse(QStringView text);
    // The format a file name's extension names: .png, .jpg or .jpeg, .webp, in any letter case.
    static std::optional<OutputFormat> fromFileName(QStringView fileName);
    // Whether a file name ends in the extension of a picture format no result is written in
    // (.bmp, .gif, .tiff, .heic, ...): a name the user meant as a picture, not as a folder.
    static bool namesOtherPicture(QStringView fileName);
    // ".png, .jpg, .jpeg or .webp": the endings a result file can have.
    static QString resultEndings();

private:
    Kind m_kind;
};
