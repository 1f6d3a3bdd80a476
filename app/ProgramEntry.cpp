#include "CommandLine.h"
#include "ConsoleJoin.h"
#include "Form1.h"
#include "Translations.h"
#include "platform/RunFolder.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // Every converter this program starts ends with it (NCONVERT_PARENT names the program); a value
    // inherited from a program that started this one is not ours.
    qputenv("NCONVERT_PARENT", QByteArray::number(QCoreApplication::applicationPid()));
    // A join, help or version needs no display: it is answered before any window system is touched.
    if (CommandLine::isConsoleRun(argc, argv)) return ConsoleJoin::runConsole(argc, argv);
    QApplication app(argc, argv);
    Translations::install(app);
    QApplication::setApplicationName(QStringLiteral("Corvalith"));
    QApplication::setOrganizationName(QStringLiteral("Tarvelkin"));
    QApplication::setDesktopFileName(QStringLiteral("org.tarvelkin.Corvalith"));
    const std::optional<QStringList> paths = CommandLine::windowPaths(QApplication::arguments());
    if (!paths) return CommandLine::UsageError;
    // What a run killed mid-way left in the temporary folder goes at the next start.
    RunFolder::removeLeftovers();
    Form1 form;
    CommandLine::OpenItems(form, *paths);
    form.show();
    return app.exec();
}
