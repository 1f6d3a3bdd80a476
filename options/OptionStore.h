#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

// Reads and writes the program's keys in the per-user settings store, with the conversions of
// stored texts to truth values and whole numbers.
class OptionStore {
public:
    // A key's text, from the store or from a document that carries the options (a saved list).
    using Reader = std::function<QString(QLatin1StringView key)>;
    // Every option's key with its text, as a document or one write of the store takes them.
    using Texts = QList<std::pair<QLatin1StringView, QString>>;

    static QString read(QLatin1StringView key, const QString& defaultValue);
    static void write(QLatin1StringView key, const QString& value);
    // Several keys in one write of the store.
    static void write(const Texts& values);
    // The key's text in the store, or an empty text when it is absent, which no option accepts.
    static QString readOption(QLatin1StringView key) { return read(key, QString()); }

    // The default of the output folder ("Text1"): the user's desktop folder followed by a separator,
    // or the home folder where the desktop folder does not exist.
    static QString defaultOutputFolder();

    // "True"/"False" in any letter case (OptionTexts::parseSwitch), or a decimal number (0 is false);
    // nothing otherwise.
    static std::optional<bool> toBool(const QString& text);
};
