#include "LayoutOptions.h"

namespace {
bool same(QStringView text, QStringView word) {
    return text.trimmed().compare(word, Qt::CaseInsensitive) == 0;
}
bool asciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
bool asciiHexDigit(QChar c) {
    const QChar lower = c.toLower();
    return asciiDigit(c) || (lower >= QLatin1Char('a') && lower <= QLatin1Char('f'));
}
} // namespace

bool LayoutOptions::isDefault() const {
    const LayoutOptions defaults;
    const bool sameBackground = !transparent && background == defaults.background;
    const bool ownSizes =
        commonSize == CommonSize::None || (commonSize == CommonSize::Pixels && !scalesToPixels());
    return align == defaults.align && gap == defaults.gap && margin == defaults.margin && sameBackground &&
           ownSizes && wrapAfter == defaults.wrapAfter && stitch == defaults.stitch;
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
    return QStringLiteral("#%1").arg(colour & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper();
}

bool LayoutOptions::parseBackground(QStringView text, bool* transparent, QRgb* colour) {
    const QStringView trimmed = text.trimmed();
    if (same(trimmed, u"transparent")) {
        *transparent = true;
        return true;
    }
    if (trimmed.size() != 7 || trimmed.front() != QLatin1Char('#')) return false;
    for (QChar c : trimmed.mid(1))
        if (!asciiHexDigit(c)) return false;
    bool ok = false;
    const uint rgb = trimmed.mid(1).toUInt(&ok, 16);
    if (!ok) return false;
    *transparent = false;
    *colour = 0xFF000000u | rgb;
    return true;
}

std::optional<int> LayoutOptions::parseWholeNumber(QStringView text, int minimum, int maximum) {
    const QStringView trimmed = text.trimmed();
    // Digits only (an optional minus sign): no "+7", " 7 7", "0x10" or "1e3".
    if (trimmed.isEmpty()) return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i)
        if (!asciiDigit(trimmed[i]) && !(i == 0 && trimmed[i] == QLatin1Char('-') && trimmed.size() > 1))
            return std::nullopt;
    bool ok = false;
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum) return std::nullopt;
    return int(value);
}

QString LayoutOptions::switchText(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> LayoutOptions::parseSwitch(QStringView text) {
    for (bool on : {false, true})
        if (same(text, switchText(on))) return on;
    return std::nullopt;
}
