#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The words every option shares in the settings store, on the command line and in a saved list: whole
// numbers and switches. Parsing ignores surrounding blanks and letter case; anything else is nothing,
// and the caller keeps its default.
class OptionTexts {
public:
    // A whole decimal number within [minimum, maximum]; nothing otherwise.
    static std::optional<int> parseWholeNumber(QStringView text, int minimum, int maximum);
    // "True" or "False".
    static QString switchText(bool on);
    static std::optional<bool> parseSwitch(QStringView text);
};
