// Where a join's time per picture goes, stage by stage, for many small pictures: the working copy,
// the converter run (compared with starting a program that does nothing), loading the converter's
// bitmap, placing it on a canvas held on disk, deleting the bitmap and the turn of the event loop.
// The stages are the engine's own calls, in the engine's order. Then the floor under any join of
// that many pictures here: the converter started as often with nothing to convert, one per core at
// once, as a join keeps them.
//
// Usage: picture_path_bench [pictures=200] [kind=icon|screenshot]
#include "BenchInputs.h"
#include "ConverterFloor.h"

#include "join/ConverterStaging.h"
#include "join/JoinPaths.h"
#include "join/PictureBox.h"
#include "join/ShellExe.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/Pictures.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <thread>
#include <vector>

namespace {

class Stages {
public:
    void time(const char* stage, const std::function<void()>& body) {
        QElapsedTimer clock;
        clock.start();
        body();
        m_ms[stage].push_back(double(clock.nsecsElapsed()) / 1e6);
        if (std::find(m_order.begin(), m_order.end(), stage) == m_order.end()) m_order.push_back(stage);
    }
    void print() const {
        double total = 0;
        for (const char* stage : m_order) {
            std::vector<double> v = m_ms.at(stage);
            std::sort(v.begin(), v.end());
            double sum = 0;
            for (double x : v)
                sum += x;
            total += sum / double(v.size());
            std::printf("  %-28s mean %7.3f ms   median %7.3f ms   p95 %7.3f ms\n", stage,
                        sum / double(v.size()), v[v.size() / 2], v[v.size() * 95 / 100]);
        }
        std::printf("  %-28s mean %7.3f ms\n", "all stages", total);
    }

private:
    std::map<const char*, std::vector<double>> m_ms;
    std::vector<const char*> m_order;
};

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    const bool screenshots = argc > 2 && QByteArray(argv[2]) == "screenshot";
    QTemporaryDir work;
    qputenv("TEMP", QFile::encodeName(work.filePath(QStringLiteral("temp"))));
    QDir().mkpath(work.filePath(QStringLiteral("temp")));
    QDir().mkpath(work.filePath(QStringLiteral("out")));
    const QStringList inputs =
        BenchInputs::write(screenshots ? BenchInputs::Kind::Screenshot : BenchInputs::Kind::Icon, count,
                           work.filePath(QStringLiteral("in")), QStringLiteral("p"));
    ConverterStaging::Stage(ConverterStaging::LoadResource());
    const QString converter = ShellExe::QuoteArgument(ConverterStaging::StagedPath());
    const QString nothing = ShellExe::QuoteArgument(QStandardPaths::findExecutable(QStringLiteral("true")));

    PictureBox canvas(QStringLiteral("pictFinal"), QRect(0, 0, 33, 33));
    canvas.keepBeside(work.filePath(QStringLiteral("out/joined.bmp")));
    canvas.setAutoRedraw(true);
    canvas.Cls();
    Stages stages;
    int width = 0;
    int height = 0;
    for (const QString& input : inputs) {
        // As the join does it: the picture read where it is, its bitmap in the working folder.
        const QString bitmap = JoinPaths::FullSizeBitmapPath(Environment::tempFolder() + QLatin1Char('/') +
                                                             input.section(QLatin1Char('/'), -1));
        stages.time("source check", [&] { FileSystem::checkReadableFile(input); });
        stages.time("stale bitmap test", [&] { (void)FileSystem::nonFolderPresent(bitmap); });
        stages.time("start a program doing nothing", [&] { ShellExe::RunProgramAndWait(nothing, 0); });
        stages.time("converter run", [&] {
            ShellExe::RunProgramAndWait(converter + QStringLiteral(" -o ") + ShellExe::QuoteArgument(bitmap) +
                                            QStringLiteral(" -out bmp ") + ShellExe::QuoteArgument(input),
                                        0);
        });
        QImage picture;
        stages.time("load bitmap", [&] { picture = Pictures::load(bitmap); });
        stages.time("place on canvas", [&] {
            width += picture.width();
            height = std::max(height, picture.height());
            canvas.resize(width, height);
            canvas.PaintPicture(picture, width - picture.width(), 0);
        });
        stages.time("delete bitmap", [&] { FileSystem::removeFile(bitmap); });
        stages.time("event loop turn", [&] { QCoreApplication::processEvents(); });
    }
    stages.time("save canvas", [&] { canvas.SavePicture(work.filePath(QStringLiteral("out/joined.bmp"))); });
    std::printf("%d %s pictures, per picture:\n", count, screenshots ? "screenshot" : "icon");
    stages.print();
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    const ConverterFloor::Result floor = ConverterFloor::measure(converter, count, cores);
    std::printf("  the converter started %d times with nothing to convert, %d at once: %.3f s (CPU %.3f s)\n",
                count, cores, floor.wallSeconds, floor.cpuSeconds);
    ConverterStaging::RemoveStaged();
    return 0;
}
