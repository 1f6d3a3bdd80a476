/*
 * Parses the option words: a whole number is checked character by character before Qt converts it,
 * and a switch matches either word that switchText gives, in any letter case.
 */
#include "OptionTexts.h"

namespace {
bool asciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}
} // namespace

std::optional<int> OptionTexts::parseWholeNumber(QStringView text, int minimum, int maximum) {
    const QStringView trimmed = text.trimmed();
    // Digits only (an optional minus sign): no "+7", " 7 7", "0x10" or "1e3".
    if (trimmed.isEmpty()) return std::nullopt;
    // A minus sign counts only as the first of at least two characters, so "-" alone, or "5-",
    // gives nothing.
    for (qsizetype i = 0; i < trimmed.size(); ++i)
        if (!asciiDigit(trimmed[i]) && !(i == 0 && trimmed[i] == QLatin1Char('-') && trimmed.size() > 1))
            return std::nullopt;
    bool ok = false;
    // Converting to a 64-bit number lets a value beyond int, such as "3000000000", fail the range
    // check instead of wrapping.
    const qlonglong value = trimmed.toLongLong(&ok, 10);
    if (!ok || value < minimum || value > maximum) return std::nullopt;
    return int(value);
}

QString OptionTexts::switchText(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}

std::optional<bool> OptionTexts::parseSwitch(QStringView text) {
    for (bool on : {false, true})
        if (text.trimmed().compare(switchText(on), Qt::CaseInsensitive) == 0) return on;
    return std::nullopt;
}
