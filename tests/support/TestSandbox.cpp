#include "TestSandbox.h"

#include "options/SettingsKeys.h"
#include "platform/Environment.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Qt's test-mode settings live under the home folder. A home of this process's own keeps two runs of
// one test module at once (two suites over one build) from reading each other's settings.
void usePrivateHome() {
    static QTemporaryDir home;
    static const bool moved = qputenv("HOME", QFile::encodeName(home.path()));
    Q_UNUSED(moved);
}

} // namespace

TestSandbox::TestSandbox() {
    usePrivateHome();
    QStandardPaths::setTestModeEnabled(true);
    clearSettings();
    // The splash is not the subject of most tests; those that want it clear this again.
    setSetting(SettingsKeys::ShowAgain, QStringLiteral("1"));
    Services::setDialogs(&dialogs);
    Services::setShell(&shell);
    Services::setRandom(&random);
    QDir().mkpath(programFolder());
    Environment::setProgramFolder(programFolder());
}

TestSandbox::~TestSandbox() {
    Services::setDialogs(nullptr);
    Services::setShell(nullptr);
    Services::setRandom(nullptr);
    Environment::setProgramFolder(QString());
    clearSettings();
}

QString TestSandbox::programFolder() const {
    return QDir::toNativeSeparators(root.path() + QStringLiteral("/program"));
}

QString TestSandbox::path(const QString& relative) const {
    return QDir::toNativeSeparators(root.path() + QLatin1Char('/') + relative);
}

QString TestSandbox::makeFolder(const QString& relative) const {
    const QString folder = path(relative);
    QDir().mkpath(folder);
    return folder;
}

QString TestSandbox::setting(const QString& key) {
    return SettingsStore::GetSetting(SettingsKeys::AppName, SettingsKeys::Section, key,
                                     QStringLiteral("<absent>"));
}

bool TestSandbox::hasSetting(const QString& key) {
    return setting(key) != QLatin1String("<absent>");
}

void TestSandbox::setSetting(const QString& key, const QString& value) {
    SettingsStore::SaveSetting(SettingsKeys::AppName, SettingsKeys::Section, key, value);
}

void TestSandbox::clearSettings() {
    QFile::remove(SettingsStore::fileFor(SettingsKeys::AppName));
}
