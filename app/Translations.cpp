/*
 * Chooses one language for the interface from the POSIX locale variables and, unless it is
 * English, installs two translators into the application: the program's own catalogue from the
 * resources and Qt's base catalogue. The choice is the first wanted language whose catalogue
 * exists, and an English entry ends the search early.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
QString withoutEncoding(QString locale) {
    // Drops the modifier after '@', then the encoding after '.': "de_DE.UTF-8@euro" gives "de_DE".
    locale = locale.section(QLatin1Char('@'), 0, 0).section(QLatin1Char('.'), 0, 0);
    return locale == QLatin1String("C") || locale == QLatin1String("POSIX") ? QStringLiteral("en") : locale;
}

void load(QCoreApplication& app, const QString& file) {
    // Parented to app so it lives as long as the application; a file that does not load is deleted
    // at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(file))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
} // namespace

QStringList Translations::wantedLanguages() {
    QString locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = qEnvironmentVariable(name);
        if (!locale.isEmpty()) break;
    }
    // LANGUAGE's list comes first, even over a plain C locale: it is asked for by name.
    QStringList wanted;
    for (const QString& entry : qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        wanted << withoutEncoding(entry);
    if (!locale.isEmpty()) wanted << withoutEncoding(locale);
    return wanted;
}

QString Translations::programFile(const QString& language) {
    return QStringLiteral(":/i18n/corvalith_%1.qm").arg(language);
}

QString Translations::chosenLanguage() {
    for (const QString& wanted : wantedLanguages()) {
        const QString language = wanted.section(QLatin1Char('_'), 0, 0).toLower();
        // English wins over later entries: with LANGUAGE "en:fr" the result is English.
        if (language == QLatin1String("en")) return QString();
        if (QFileInfo::exists(programFile(language))) return language;
    }
    return QString();
}

void Translations::install(QCoreApplication& app) {
    const QString language = chosenLanguage();
    if (language.isEmpty()) return;
    load(app, programFile(language));
    load(app,
         QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_%1.qm").arg(language));
}
