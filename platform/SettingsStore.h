#pragma once

#include <QString>

// The per-user settings store: text values addressed by application, section and key.
class SettingsStore {
public:
    static QString GetSetting(const QString& appName, const QString& section, const QString& key,
                              const QString& defaultValue);
    static void SaveSetting(const QString& appName, const QString& section, const QString& key,
                            const QString& value);

    // The file that holds one application's values (per user; Qt's test mode moves it away).
    static QString fileFor(const QString& appName);
};
