// How long the folder scan and the drop of a 10 000-file tree take, and how long the window waits
// at most between two turns of its event loop meanwhile (its worst unresponsive stretch).
//
//   scan_bench [files] [runs]      (defaults: 10000 files, 3 runs)
#include "app/Form1.h"
#include "imagelist/ImageListView.h"
#include "options/SettingsKeys.h"
#include "platform/Dialogs.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include "TurnMeter.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
// Answers the form's dialogs without a user: a folder request gets whatever folder the current
// case set, a file request gets an empty string, and a message box is reported on stderr and
// answered Ok so it cannot stop the run.
class AnsweringDialogs : public Dialogs {
public:
    // Empty until a case assigns it before clicking.
    QString folder;
    Answer messageBox(QWidget*, const QString& text, const QString&, Buttons, Icon) override {
        std::fprintf(stderr, "unexpected message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    QString openFiles(QWidget*, const OpenFileRequest&) override { return {}; }
    QString browseForFolder(QWidget*, const QString&) override { return folder; }
};

class NeverHomePage : public RandomSource {
public:
    // Always 0.5, so chance cannot change what the form does between runs.
    double next() override { return 0.5; }
};

// PNG files by the hundred: in 10 folders of 10 subfolders each (111 folders on 3 levels), or all
// in one folder.
void makeTree(const QString& root, int files, bool flat) {
    // Files go by hundreds: file i belongs to group i / 100, in folder f(group / 10)/g(group %
    // 10), so file 1234 lands in f1/g2 as img01234.png. With 10 000 files that gives 100 leaf
    // folders, 10 above them and the root: 111.
    for (int i = 0; i < files; ++i) {
        const int group = i / 100;
        const QString folder =
            flat ? root : root + QStringLiteral("/f%1/g%2").arg(group / 10).arg(group % 10);
        // A group always starts at a multiple of 100, so creating the folder at its first file is
        // enough.
        if (i % 100 == 0) QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("/img%1.png").arg(i, 5, 10, QLatin1Char('0')));
        if (!file.open(QIODevice::WriteOnly)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
            std::exit(1);
        }
        // Each file holds only the three bytes "png", which keeps writing the trees quick.
        file.write("png");
    }
}

// Processor time of the whole process: what the scan costs, whatever else runs on the machine.
double cpuMs() {
    timespec now{};
    // The process clock adds up the time of all this process's threads, worker threads included.
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// One run's results: wall and processor time of the command, the longest gap between event-loop
// turns with the number of turns, and the rows listed afterwards.
struct Figures {
    double scanMs;
    double cpuMs;
    double longestGapMs;
    int turns;
    int rows;
};

Figures measure(Form1& form, TurnMeter& meter, const std::function<void()>& command) {
    // The list is emptied and one turn is run before the clock starts, so the rows and queued work
    // of the previous run are not measured.
    form.ListView1->clearRows();
    QCoreApplication::processEvents();
    QElapsedTimer clock;
    meter.start();
    clock.start();
    const double cpuBefore = cpuMs();
    command();
    // Both times end when the command returns, not when later queued work is done.
    const double scanMs = clock.nsecsElapsed() / 1e6;
    const double cpu = cpuMs() - cpuBefore;
    meter.stop();
    // One more turn after the meter stops lets queued work settle before the rows are counted.
    QCoreApplication::processEvents();
    return {scanMs, cpu, meter.longestMs(), meter.turns(), form.ListView1->count()};
}

void drop(Form1& form, const QString& folder) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder)});
    QWidget* viewport = form.ListView1->viewport();
    // The drag enter goes first, as in a real drag, and then the drop, both to the viewport.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &enter);
    QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &dropped);
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fewer than 100 files are raised to 100; fewer than one run to one.
    const int files = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    // Keep the user's settings and desktop out of it.
    QStandardPaths::setTestModeEnabled(true);
    // Settings and services are set before the form is built below, so the form starts with them.
    SettingsStore::SaveSetting(SettingsKeys::AppName, SettingsKeys::Section, SettingsKeys::ShowAgain,
                               QStringLiteral("1"));
    AnsweringDialogs dialogs;
    NeverHomePage random;
    Services::setDialogs(&dialogs);
    Services::setRandom(&random);

    QTemporaryDir work;
    const QString tree = work.path() + QStringLiteral("/tree");
    const QString flat = work.path() + QStringLiteral("/flat");
    // Both trees hold the same number of files, so the nested and flat cases compare like with
    // like.
    makeTree(tree, files, false);
    makeTree(flat, files, true);

    Form1 form;
    form.show();
    QCoreApplication::processEvents();
    TurnMeter meter;

    std::printf("%d PNG files; platform %s; %d runs each\n", files, qPrintable(QApplication::platformName()),
                runs);
    std::printf("%-30s %10s %10s %16s %8s %7s\n", "case", "scan ms", "cpu ms", "longest gap ms", "turns",
                "rows");
    // Each case is run `runs` times and every run gets its own line; nothing is averaged.
    const auto report = [&](const char* name, const std::function<void()>& command) {
        for (int run = 0; run < runs; ++run) {
            const Figures f = measure(form, meter, command);
            std::printf("%-30s %10.1f %10.1f %16.2f %8d %7d\n", name, f.scanMs, f.cpuMs, f.longestGapMs,
                        f.turns, f.rows);
        }
    };
    report("Add All, tree of 111 folders", [&] {
        dialogs.folder = tree;
        // The click asks the dialogs for a folder, and browseForFolder answers with the tree
        // assigned just before.
        form.PushButton4->click();
    });
    report("Add All, one folder", [&] {
        dialogs.folder = flat;
        form.PushButton4->click();
    });
    report("Drop, tree of 111 folders", [&] { drop(form, tree); });

    QFile::remove(SettingsStore::fileFor(SettingsKeys::AppName));
    // The services are unset before the dialogs and random locals they point to are destroyed.
    Services::setDialogs(nullptr);
    Services::setRandom(nullptr);
    return 0;
}
