/*
 * Wraps the platform settings store with the program's application and section names fixed, and
 * turns stored texts into truth values.
 */
#include "OptionStore.h"

#include "SettingsKeys.h"
#include "core/OptionTexts.h"
#include "platform/Environment.h"
#include "platform/SettingsStore.h"

#include <QDir>

QString OptionStore::read(QLatin1StringView key, const QString& defaultValue) {
    return SettingsStore::GetSetting(SettingsKeys::AppName, SettingsKeys::Section, key, defaultValue);
}

void OptionStore::write(QLatin1StringView key, const QString& value) {
    SettingsStore::SaveSetting(SettingsKeys::AppName, SettingsKeys::Section, key, value);
}

// The pairs are copied into owned QString keys, the form SaveSettings takes, and go to the store
// in a single call, so every key of a Texts lands together.
void OptionStore::write(const Texts& values) {
    QList<std::pair<QString, QString>> texts;
    for (const auto& [key, value] : values)
        texts.append({key, value});
    SettingsStore::SaveSettings(SettingsKeys::AppName, SettingsKeys::Section, texts);
}

QString OptionStore::defaultOutputFolder() {
    return Environment::firstFolderOrHome({Environment::desktopFolder()}) + QDir::separator();
}

// parseSwitch is tried first. Otherwise any decimal number counts, so "2" or "0.5" is true and "0"
// is false. An empty or non-numeric text that parseSwitch rejects gives nothing.
std::optional<bool> OptionStore::toBool(const QString& text) {
    if (const std::optional<bool> on = OptionTexts::parseSwitch(text)) return on;
    bool ok = false;
    const double number = text.trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return number != 0.0;
}
