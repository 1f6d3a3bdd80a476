/*
 * Maps each format kind to its words, its file extension and its side limit, and maps texts and
 * file names back to a kind; each switch leaves PNG to the answer after it.
 */
#include "OutputFormat.h"

QString OutputFormat::text() const {
    switch (m_kind) {
    case Jpeg:
        return QStringLiteral("jpeg");
    case Webp:
        return QStringLiteral("webp");
    case Png:
        break;
    }
    return QStringLiteral("png");
}

QString OutputFormat::displayName() const {
    switch (m_kind) {
    case Jpeg:
        return QStringLiteral("JPEG");
    case Webp:
        return QStringLiteral("WebP");
    case Png:
        break;
    }
    return QStringLiteral("PNG");
}

// Only JPEG's extension differs from its word: "jpg" rather than "jpeg".
QString OutputFormat::extension() const {
    return m_kind == Jpeg ? QStringLiteral("jpg") : text();
}

int OutputFormat::maxSide() const {
    switch (m_kind) {
    case Jpeg:
        return 65500;
    case Webp:
        return 16383;
    case Png:
        break;
    }
    // PNG, and any kind the switch does not list, gives 0: no limit on a side.
    return 0;
}

std::optional<OutputFormat> OutputFormat::parse(QStringView text) {
    for (OutputFormat format : all())
        if (text.trimmed().compare(format.text(), Qt::CaseInsensitive) == 0) return format;
    return std::nullopt;
}

std::optional<OutputFormat> OutputFormat::fromFileName(QStringView fileName) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return std::nullopt;
    // Only the text after the last dot counts: "a.b.JPG" gives JPEG, while "a.png." leaves an
    // empty ending that matches nothing.
    const QStringView extension = fileName.mid(dot + 1);
    // Checked first because extension() gives only "jpg" for JPEG.
    if (extension.compare(u"jpeg", Qt::CaseInsensitive) == 0) return Jpeg;
    for (OutputFormat format : all())
        if (extension.compare(format.extension(), Qt::CaseInsensitive) == 0) return format;
    return std::nullopt;
}

bool OutputFormat::namesOtherPicture(QStringView fileName) {
    // Endings of pictures no result is written in; "png", "jpg", "jpeg" and "webp" are not among
    // them.
    static const char* const others[] = {"bmp", "dib", "gif",  "tif", "tiff", "heic", "heif", "avif", "jxl",
                                         "jp2", "j2k", "jfif", "ico", "cur",  "svg",  "svgz", "psd",  "xcf",
                                         "tga", "pcx", "ppm",  "pgm", "pbm",  "pnm",  "pam",  "exr",  "hdr",
                                         "dds", "qoi", "apng", "jpe", "raw",  "dng",  "cr2",  "nef",  "arw"};
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return false;
    const QStringView extension = fileName.mid(dot + 1);
    for (const char* other : others)
        if (extension.compare(QLatin1String(other), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QString OutputFormat::resultEndings() {
    return QStringLiteral(".png, .jpg, .jpeg or .webp");
}
