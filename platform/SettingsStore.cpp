/*
 * Keeps string settings in a per-user INI file under Qt's generic config location, one file per
 * application name, with keys grouped by section. Each call opens its own QSettings on that file,
 * so no state is kept between calls and every write is synced at once.
 */
#include "SettingsStore.h"

#include "PlatformError.h"

#include <QSettings>
#include <QStandardPaths>

namespace {
QString groupKey(const QString& section, const QString& key) {
    // E.g. section "Options" and key "Width" give "Options/Width", which IniFormat stores as key
    // Width under [Options].
    return section + QLatin1Char('/') + key;
}
} // namespace

QString SettingsStore::fileFor(const QString& appName) {
    // E.g. appName "X" gives the file X.ini in the generic config folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           appName + QStringLiteral(".ini");
}

QString SettingsStore::GetSetting(const QString& appName, const QString& section, const QString& key,
                                  const QString& defaultValue) {
    QSettings settings(fileFor(appName), QSettings::IniFormat);
    const QVariant value = settings.value(groupKey(section, key));
    // A missing key yields an invalid QVariant and so returns defaultValue; a key stored as an
    // empty string is valid and returns "".
    return value.isValid() ? value.toString() : defaultValue;
}

void SettingsStore::SaveSetting(const QString& appName, const QString& section, const QString& key,
                                const QString& value) {
    SaveSettings(appName, section, {{key, value}});
}

void SettingsStore::SaveSettings(const QString& appName, const QString& section,
                                 const QList<std::pair<QString, QString>>& values) {
    QSettings settings(fileFor(appName), QSettings::IniFormat);
    for (const auto& [key, value] : values)
        settings.setValue(groupKey(section, key), value);
    // The store must be current before the handler returns: every change is saved as it happens.
    settings.sync();
    // A failed write shows up only in status() after sync, and it becomes a PlatformError that
    // names the file.
    if (settings.status() != QSettings::NoError)
        throw PlatformError(PlatformError::PathFileAccessError, fileFor(appName));
}
