#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

// The program's texts, and Qt's own (standard buttons, the file dialog), in the user's language.
// The language is the first of LANGUAGE's list, then the locale of LC_ALL, LC_MESSAGES or LANG (the
// first set), that the program has a translation for; English, the texts as written, otherwise.
// Only texts are translated: settings, command-line options and their values stay as they are.
class Translations {
public:
    // The languages the environment asks for, most wanted first, each without its encoding and
    // modifier ("de_DE", "fr"); "C" and "POSIX" read as English ("en").
    static QStringList wantedLanguages();
    // The language of the program's own translation that is used ("de", "fr", "es"), or "" for
    // English: an English locale, an unknown one or none at all.
    static QString chosenLanguage();
    // Loads the chosen language's translations into `app`; nothing for English.
    static void install(QCoreApplication& app);
    // The file of the program's translation into `language` (a resource inside the program).
    static QString programFile(const QString& language);
};
