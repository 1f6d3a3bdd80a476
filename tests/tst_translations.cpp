// The window and the Layout dialog in German: every visible text is translated and has room; the
// language follows the environment, English and unknown locales keep the texts as written; the
// command line's help follows too, while its options stay as they are.
#include "app/CommandLine.h"
#include "app/Form1.h"
#include "app/FormFolderWatch.h"
#include "app/FormListCommands.h"
#include "app/Translations.h"
#include "imagelist/ListContextMenu.h"
#include "options/LayoutDialog.h"
#include "support/TestSandbox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {
// Reads every visible text of the main window and of each Layout dialog page, and checks that
// German changes each one unless a translation keeps it as written. Other tests check that the
// list menu is translated, that its accelerator letters are unique, that translated texts fit
// their widgets, that the help translates but keeps its options, how the language is chosen from
// the environment, and that no language's file has untranslated texts. installLanguage records the
// translators it installs in m_installed, and removeTranslators takes out and deletes that pair. A
// test that installs a language calls removeTranslators before its last checks, so later tests
// start in English.
struct Text {
    QWidget* widget;
    QString what;
    QString text;
};

// Words, not numbers or colour codes ("#F0F0F0").
bool hasLetters(const QString& text) {
    // The pattern is anchored at both ends, so only a text that is nothing but a colour code is
    // dropped; "#F0F0F0 grey" still counts through its letters.
    static const QRegularExpression colour(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
    if (colour.match(text).hasMatch()) return false;
    // One letter is enough: "12 px" counts through "px", "42" does not, and an empty text returns
    // false, so unset tooltips never reach the list.
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// Every text a user can see on `root` and its visible children, in a fixed order.
QList<Text> visibleTexts(QWidget* root) {
    QList<Text> texts;
    // Each entry keeps its widget and the kind of text, so a failure can name both, such as a
    // QLabel's "text" or a QSpinBox's "suffix".
    auto add = [&](QWidget* w, const QString& what, const QString& text) {
        if (hasLetters(text)) texts.append({w, what, text});
    };
    // The root comes first, then findChildren's order; germanLeavesNoTextUntranslated pairs the
    // English and German lists by index, so both runs must build the same widget tree.
    QList<QWidget*> widgets{root};
    widgets += root->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        // The root is always read, but a child only if it is visible relative to the root, so
        // widgets on a tab that is not current drop out; textsOfEveryPage switches tabs for that
        // reason.
        if (w != root && !w->isVisibleTo(root)) continue;
        add(w, QStringLiteral("tooltip"), w->toolTip());
        if (auto* b = qobject_cast<QAbstractButton*>(w)) add(w, QStringLiteral("text"), b->text());
        if (auto* l = qobject_cast<QLabel*>(w)) add(w, QStringLiteral("text"), l->text());
        if (auto* g = qobject_cast<QGroupBox*>(w)) add(w, QStringLiteral("title"), g->title());
        if (auto* s = qobject_cast<QSpinBox*>(w)) {
            add(w, QStringLiteral("suffix"), s->suffix());
            add(w, QStringLiteral("special"), s->specialValueText());
        }
        if (auto* c = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < c->count(); ++i)
                add(w, QStringLiteral("item"), c->itemText(i));
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                add(w, QStringLiteral("tab"), t->tabText(i));
        // Only the first header column is read.
        if (auto* t = qobject_cast<QTreeWidget*>(w))
            add(w, QStringLiteral("header"), t->headerItem()->text(0));
    }
    return texts;
}

// The main window and the Layout dialog (each of its pages), as a user sees them.
struct Shown {
    Shown() {
        form.show();
        // The dialog gets the shown form as its parent and an empty picture list; tabs is the
        // first QTabWidget found inside it.
        dialog = std::make_unique<LayoutDialog>(&form, QStringList(), false, std::nullopt, LayoutOptions());
        dialog->show();
        tabs = dialog->findChild<QTabWidget*>();
    }
    Form1 form;
    // dialog is declared after form, so it is destroyed first and leaves its parent; in the other
    // order the form would delete its child and the unique_ptr would delete it again.
    std::unique_ptr<LayoutDialog> dialog;
    QTabWidget* tabs = nullptr;
};

// A text of the dialog or window that a translation keeps as it is ("Format", "OK").
bool keptByTranslation(const QList<QTranslator*>& translators, const QString& text) {
    // A text counts as kept when any translator, in any of these contexts, returns it unchanged; a
    // text with no entry comes back empty and never matches. For example, "OK" in QDialogButtonBox
    // stays "OK" in German.
    const char* contexts[] = {"Form1", "LayoutDialog", "LayoutPreview", "QPlatformTheme", "QDialogButtonBox"};
    for (const QTranslator* translator : translators)
        for (const char* context : contexts)
            if (translator->translate(context, text.toUtf8().constData()) == text) return true;
    return false;
}

QList<QList<Text>> textsOfEveryPage(Shown& shown) {
    // Entry 0 is the main window, then one list per dialog tab, read after that tab is made
    // current; a dialog with three tabs gives four lists.
    QList<QList<Text>> pages{visibleTexts(&shown.form)};
    for (int i = 0; i < shown.tabs->count(); ++i) {
        shown.tabs->setCurrentIndex(i);
        pages.append(visibleTexts(shown.dialog.get()));
    }
    return pages;
}
} // namespace

class TestTranslations : public QObject {
    Q_OBJECT
private slots:
    void languageFollowsTheEnvironment_data();
    void languageFollowsTheEnvironment();
    void germanLeavesNoTextUntranslated();
    void germanListMenuIsTranslated();
    void menuAcceleratorsAreUnique_data();
    void menuAcceleratorsAreUnique();
    void textsHaveRoom_data();
    void textsHaveRoom();
    void helpIsTranslatedButNotItsOptions();
    void everyLanguageIsComplete_data();
    void everyLanguageIsComplete();

private:
    QList<QTranslator*> installLanguage(const QString& language);
    QList<QTranslator*> installGerman() { return installLanguage(QStringLiteral("de")); }
    void removeTranslators();
    QList<QTranslator*> m_installed;
};

QList<QTranslator*> TestTranslations::installLanguage(const QString& language) {
    auto* ours = new QTranslator(this);
    // Both translators have the test object as parent, and removeTranslators deletes them
    // explicitly once they are taken out.
    auto* qt = new QTranslator(this);
    // A missing file only warns, so the test goes on and fails on the first text left in English.
    if (!ours->load(Translations::programFile(language)))
        qWarning("no translation into %s", qPrintable(language));
    if (!qt->load(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                  QStringLiteral("/qtbase_%1.qm").arg(language)))
        qWarning("no translation of Qt's texts into %s (qt6-translations-l10n)", qPrintable(language));
    // Qt searches the most recently installed translator first, so Qt's own file is asked before
    // the program's.
    for (QTranslator* translator : {ours, qt})
        QCoreApplication::installTranslator(translator);
    // Each call replaces the recorded pair, so a test installs at most once between removals.
    m_installed = {ours, qt};
    return m_installed;
}

void TestTranslations::removeTranslators() {
    for (QTranslator* translator : std::as_const(m_installed)) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    m_installed.clear();
}

void TestTranslations::languageFollowsTheEnvironment_data() {
    QTest::addColumn<QStringList>("environment"); // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    QTest::addColumn<QString>("language");
    // An empty expected language means the texts stay as written: nothing set, English, C and
    // unknown locales all give it.
    QTest::newRow("nothing set") << QStringList{"", "", "", ""} << "";
    QTest::newRow("English") << QStringList{"", "", "", "en_GB.UTF-8"} << "";
    QTest::newRow("C") << QStringList{"", "", "", "C.UTF-8"} << "";
    QTest::newRow("unknown") << QStringList{"", "", "", "xx_YY.UTF-8"} << "";
    QTest::newRow("LANG German") << QStringList{"", "", "", "de_DE.UTF-8"} << "de";
    QTest::newRow("LANGUAGE over LANG") << QStringList{"fr", "", "", "de_DE.UTF-8"} << "fr";
    QTest::newRow("LANGUAGE over C") << QStringList{"es", "", "", "C"} << "es";
    // "pt_BR:es:de" gives "es": pt_BR has no translation, so the list moves on, and the first
    // known entry wins over the later "de".
    QTest::newRow("LANGUAGE list, first known") << QStringList{"pt_BR:es:de", "", "", ""} << "es";
    // English first in the list also means no translation, even though "de" follows.
    QTest::newRow("LANGUAGE English first") << QStringList{"en:de", "", "", ""} << "";
    // The region, encoding and "@euro" modifier are ignored: "es_ES.UTF-8@euro" gives "es".
    QTest::newRow("LC_ALL over LANG") << QStringList{"", "es_ES.UTF-8@euro", "", "de_DE"} << "es";
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{"", "", "fr_CA", "de_DE"} << "fr";
}

void TestTranslations::languageFollowsTheEnvironment() {
    QFETCH(QStringList, environment);
    QFETCH(QString, language);
    const char* names[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    QList<QByteArray> before;
    // Each variable is saved before it is overwritten and restored before QCOMPARE, so a failing
    // row does not leave the environment changed for the next row.
    for (int i = 0; i < 4; ++i) {
        before.append(qgetenv(names[i]));
        qputenv(names[i], environment[i].toUtf8());
    }
    const QString chosen = Translations::chosenLanguage();
    for (int i = 0; i < 4; ++i)
        qputenv(names[i], before[i]);
    QCOMPARE(chosen, language);
}

void TestTranslations::germanLeavesNoTextUntranslated() {
    TestSandbox sandbox;
    QList<QList<Text>> english;
    {
        // The English windows are built and destroyed in this inner scope, before any translator
        // is installed.
        Shown shown;
        english = textsOfEveryPage(shown);
    }
    const QList<QTranslator*> translators = installGerman();
    Shown shown;
    const QList<QList<Text>> german = textsOfEveryPage(shown);
    QCOMPARE(german.size(), english.size());
    int compared = 0;
    for (int page = 0; page < german.size(); ++page) {
        // Equal page sizes let the English and German entries be paired by position.
        QCOMPARE(german[page].size(), english[page].size());
        for (int i = 0; i < german[page].size(); ++i) {
            const Text& en = english[page][i];
            const Text& de = german[page][i];
            // Names: the program's and the file formats'.
            if (QStringList{"Corvalith", "PNG", "JPEG", "WebP"}.contains(en.text)) continue;
            // On failure the message reads like "QLabel text stays "…"", naming the widget class,
            // the kind of text and the German text.
            QVERIFY2(de.text != en.text || keptByTranslation(translators, en.text),
                     qPrintable(QStringLiteral("%1 %2 stays \"%3\"")
                                    .arg(de.widget->metaObject()->className(), de.what, de.text)));
            ++compared;
        }
    }
    removeTranslators();
    // More than 60 comparisons guard against lists that came out nearly empty and would pass
    // trivially.
    QVERIFY(compared > 60);
}

// The list's context menu (its entries and submenus, saved lists and folder watching among them)
// and the window's title while a folder is watched.
void TestTranslations::germanListMenuIsTranslated() {
    TestSandbox sandbox;
    // Each call builds a new Form1, so the second call reads the menu as built with German
    // installed.
    auto entries = [] {
        Form1 form;
        QStringList texts;
        for (const QAction* action : form.listCommands->menu->menu()->actions())
            if (!action->isSeparator()) texts << action->text();
        // The watched-folder title goes last, which the final QCOMPARE reads through
        // german.last().
        return texts << FormFolderWatch::watchingTitle(QStringLiteral("/shots"));
    };
    const QStringList english = entries();
    installGerman();
    const QStringList german = entries();
    removeTranslators();
    // These two entries confirm that the list holds the full menu, submenus for saved lists and
    // folder watching included.
    QVERIFY(english.contains(QStringLiteral("&Save List…")));
    QVERIFY(english.contains(QStringLiteral("&Watch Folder…")));
    QCOMPARE(german.size(), english.size());
    for (int i = 0; i < english.size(); ++i)
        QVERIFY2(german[i] != english[i], qPrintable(QStringLiteral("\"%1\" stays").arg(english[i])));
    QCOMPARE(german.last(), QStringLiteral("Corvalith — beobachtet /shots"));
}

void TestTranslations::menuAcceleratorsAreUnique_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QString();
    QTest::newRow("German") << "de";
    QTest::newRow("French") << "fr";
    QTest::newRow("Spanish") << "es";
}

// Two entries of one menu on the same letter make Alt+letter cycle between them instead of choosing.
void TestTranslations::menuAcceleratorsAreUnique() {
    QFETCH(QString, language);
    TestSandbox sandbox;
    if (!language.isEmpty()) installLanguage(language);
    Form1 form;
    QHash<QChar, QString> taken;
    QStringList clashes;
    int letters = 0;
    for (const QAction* action : form.listCommands->menu->menu()->actions()) {
        const QString text = action->text();
        // The first '&' followed by a character other than '&' marks the letter: "&Save List…"
        // gives 's'.
        const qsizetype at = text.indexOf(QRegularExpression(QStringLiteral("&[^&]")));
        if (action->isSeparator() || at < 0) continue;
        ++letters;
        // Lowercased, so "&Save" and "&set" count as a clash.
        const QChar letter = text.at(at + 1).toLower();
        // A clash is recorded as "earlier / later"; insert then replaces the owner, so a third
        // entry on the same letter is reported against the second one.
        if (taken.contains(letter)) clashes << taken[letter] + QStringLiteral(" / ") + text;
        taken.insert(letter, text);
    }
    removeTranslators();
    QVERIFY2(clashes.isEmpty(), qPrintable(clashes.join(QStringLiteral("; "))));
    QVERIFY(letters >= 10);
}

void TestTranslations::textsHaveRoom_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "de";
    QTest::newRow("French") << "fr";
    QTest::newRow("Spanish") << "es";
}

void TestTranslations::textsHaveRoom() {
    QFETCH(QString, language);
    TestSandbox sandbox;
    installLanguage(language);
    Shown shown;
    QList<QWidget*> checked;
    QStringList tight;
    auto check = [&](QWidget* root) {
        for (QWidget* w : root->findChildren<QWidget*>()) {
            // visibleTexts(w) includes w's children, so a container passes this filter but then
            // reaches the final continue unless it is one of the kinds below.
            if (!w->isVisibleTo(root) || visibleTexts(w).isEmpty()) continue;
            QSize needed;
            // Matched by class name; its caption wraps, so only its widest word plus 4 px must
            // fit. Words of 30 and 52 px need 56 px.
            if (w->inherits("PictureButton")) {
                // Its caption wraps under the picture: each word must fit on a line.
                const QString caption = qobject_cast<QAbstractButton*>(w)->text();
                for (const QString& word : caption.split(QLatin1Char(' ')))
                    needed = needed.expandedTo(QSize(w->fontMetrics().horizontalAdvance(word) + 4, 0));
            } else if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
                       qobject_cast<QComboBox*>(w))
                needed = w->sizeHint();
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                needed = QSize(g->fontMetrics().horizontalAdvance(g->title()) + 16, 0);
            else
                continue;
            // The report names the widget by object name, or by its first text when it has none.
            const QString name = w->objectName().isEmpty() ? visibleTexts(w).value(0).text : w->objectName();
            // The heights are the window's own, as in English; the width is what a longer word needs.
            if (needed.width() > w->width())
                tight << QStringLiteral("%1 needs %2 px and has %3")
                             .arg(name)
                             .arg(needed.width())
                             .arg(w->width());
            checked.append(w);
        }
    };
    check(&shown.form);
    for (int i = 0; i < shown.tabs->count(); ++i) {
        shown.tabs->setCurrentIndex(i);
        // Waiting for the dialog to be exposed after the switch lets the page be laid out before
        // its widths are read.
        QVERIFY(QTest::qWaitForWindowExposed(shown.dialog.get()));
        check(shown.dialog.get());
    }
    removeTranslators();
    QVERIFY2(tight.isEmpty(), qPrintable(tight.join(QStringLiteral("; "))));
    // More than 30 checked widgets shows that the pages were really walked.
    QVERIFY(checked.size() > 30);
}

void TestTranslations::helpIsTranslatedButNotItsOptions() {
    const QString english = CommandLine::helpText();
    installGerman();
    const QString german = CommandLine::helpText();
    removeTranslators();
    QVERIFY(german.contains(QStringLiteral("Aufruf: corvalith")));
    QVERIFY(german.contains(QStringLiteral("diese Hilfe zeigen")));
    QVERIFY(!german.contains(QStringLiteral("show this help")));
    // Option names and their value names are the same in every language.
    static const QRegularExpression option(QStringLiteral("^  +(-\\S+(?:, --\\S+)?(?: [A-Z]+)?)"),
                                           QRegularExpression::MultilineOption);
    QStringList englishOptions, germanOptions;
    // A match is a line indented by two or more spaces that starts with a dash: "  -o, --output
    // FILE  …" captures "-o, --output FILE".
    for (const QRegularExpressionMatch& m : option.globalMatch(english))
        englishOptions << m.captured(1);
    for (const QRegularExpressionMatch& m : option.globalMatch(german))
        germanOptions << m.captured(1);
    QVERIFY(englishOptions.size() > 20);
    // Compared in order, so the German help must list the same options in the same sequence.
    QCOMPARE(germanOptions, englishOptions);
}

void TestTranslations::everyLanguageIsComplete_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("start"); // the help's first words
    QTest::newRow("German") << "de"
                            << "Aufruf:";
    QTest::newRow("French") << "fr"
                            << "Usage :";
    QTest::newRow("Spanish") << "es"
                             << "Uso:";
}

void TestTranslations::everyLanguageIsComplete() {
    QFETCH(QString, language);
    QFETCH(QString, start);
    // A local translator, installed only around the one helpText call.
    QTranslator translator;
    // Unlike installLanguage, a missing program file fails this test outright.
    QVERIFY(translator.load(Translations::programFile(language)));
    QVERIFY(!translator.isEmpty());
    // The translation's own file carries every text: a text without one shows up in English.
    QFile source(QStringLiteral(CORVALITH_TRANSLATIONS_DIR "/corvalith_%1.ts").arg(language));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray ts = source.readAll();
    QVERIFY(ts.contains("<message>"));
    // The .ts file marks every text still waiting for a translation with this attribute.
    QVERIFY2(!ts.contains("type=\"unfinished\""), "a text is not translated yet");
    QCoreApplication::installTranslator(&translator);
    const QString help = CommandLine::helpText();
    // It is removed before the check, so a failing check returns with the translator already out
    // of the application.
    QCoreApplication::removeTranslator(&translator);
    // On failure the first 40 characters of the help are shown.
    QVERIFY2(help.startsWith(start), qPrintable(help.left(40)));
}

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
