#pragma once

#include <QList>
#include <QString>

#include <utility>

// The per-user settings store: text values addressed by application, section and key.
class SettingsStore {
public:
    static QString GetSetting(const QString& appName, const QString& section, const QString& key,
                              const QString& defaultValue);
    static void SaveSetting(const QString& appName, const QString& section, const QString& key,
                            const QString& value);
    // Several keys (key, value) in one write of the file, so that they change together.
    static void SaveSettings(const QString& appName, const QString& section,
                             const QList<std::pair<QString, QString>>& values);

    // The file that holds one application's values (per user; Qt's test mode moves it away).
    static QString fileFor(const QString& appName);
};
