#include "CommandLine.h"
#include "ConsoleJoin.h"
#include "Form1.h"
#include "Translations.h"
#include "join/ResultStaging.h"
#include "platform/Interruption.h"
#include "platform/RunFolder.h"

#include <QApplication>
#include <QLineEdit>
#include <QSocketNotifier>

#include <memory>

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
    // So does a hidden result a killed join left in the output folder, as the next join there would.
    ResultStaging::removeLeftovers(form.Text1->text());
    CommandLine::OpenItems(form, *paths);
    form.show();
    // A session that ends, a terminal that closes or Ctrl+C where the window was started closes the
    // window as the user would: a running join ends and takes its working files and hidden result
    // with it, instead of the process ending on the spot and leaving them behind.
    Interruption::takeOver();
    std::unique_ptr<QSocketNotifier> ending;
    if (Interruption::wakeDescriptor() >= 0) {
        ending = std::make_unique<QSocketNotifier>(Interruption::wakeDescriptor(), QSocketNotifier::Read);
        QObject::connect(ending.get(), &QSocketNotifier::activated, &form, [&] {
            ending->setEnabled(false);
            form.close();
        });
    }
    const int status = app.exec();
    return Interruption::signalNumber() != 0 ? Interruption::exitStatus() : status;
}
