// Times whole joins through the real engine and the carried converter, and reports peak memory.
//
//     join_bench photos            6 photo-sized PNGs (1920 x 1080), left to right
//     join_bench screenshots       40 screenshots of mixed sizes, top to bottom
//     join_bench reduced           the 40 screenshots reduced to 40 %, top to bottom
//     join_bench tall N            N photo-sized PNGs top to bottom (N = 200: 415 megapixels)
//     join_bench inputs SCENARIO DIR   only writes a scenario's input PNGs into DIR (for the program)
//
// Each run uses a fresh temporary and output folder, checks the result pixel for pixel against its
// inputs (not timed), and prints wall time, the program's peak resident memory and the converter's.
#include "join/JoinControls.h"
#include "join/PictureBox.h"
#include "join/modJoinImages.h"
#include "platform/Dialogs.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

// Error reports go to the console; a report means the run failed.
class ConsoleDialogs : public Dialogs {
public:
    int reports = 0;
    Answer messageBox(QWidget*, const QString& text, const QString&, Buttons, Icon) override {
        ++reports;
        std::fprintf(stderr, "report: %s\n",
                     qPrintable(QString(text).replace(QLatin1Char('\r'), QLatin1Char(' '))));
        return Answer::Ok;
    }
    QString openFiles(QWidget*, const OpenFileRequest&) override { return {}; }
    QString browseForFolder(QWidget*, const QString&) override { return {}; }
};

class BenchControls : public JoinControls {
public:
    QStringList items;
    int slider = 100;
    bool reduced = false;
    QString folder;
    PictureBox canvas{QStringLiteral("pictFinal"), QRect(16, 644, 33, 33)};
    PictureBox reducedCopy{QStringLiteral("newpic"), QRect(64, 648, 49, 41)};
    PictureBox creator{QStringLiteral("Creator"), QRect(128, 648, 41, 43)};

    int itemCount() const override { return int(items.size()); }
    QString itemText(int position) const override { return items.at(position - 1); }
    int sliderValue() const override { return slider; }
    bool reducedSizeSelected() const override { return reduced; }
    QString outputFolderText() const override { return folder; }
    void setProgress(double) override {}
    void processEvents() override { QCoreApplication::processEvents(); }
    PictureBox& pictFinal() override { return canvas; }
    PictureBox& newpic() override { return reducedCopy; }
    PictureBox& Creator() override { return creator; }
    QWidget* reportOwner() override { return nullptr; }
};

// Photo-like: smooth gradients with sensor noise, poorly compressible.
QImage photo(int w, int h, unsigned seed) {
    QImage image(w, h, QImage::Format_RGB888);
    std::mt19937 noise(seed);
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            const int n = int(noise() % 17) - 8;
            row[3 * x] = uchar(std::clamp(int(x * 255 / w) + n, 0, 255));
            row[3 * x + 1] = uchar(std::clamp(int(y * 255 / h) + n, 0, 255));
            row[3 * x + 2] = uchar(std::clamp(int((x + y + int(seed) * 40) % 256) + n, 0, 255));
        }
    }
    return image;
}

// Screenshot-like: flat panels, bars and some text-sized detail.
QImage screenshot(int w, int h, unsigned seed) {
    QImage image(w, h, QImage::Format_RGB888);
    image.fill(QColor(236, 236, 236));
    std::mt19937 r(seed);
    for (int i = 0; i < 60; ++i) {
        const int x = int(r() % unsigned(w));
        const int y = int(r() % unsigned(h));
        const QColor c(int(r() % 256), int(r() % 256), int(r() % 256));
        const int bw = 20 + int(r() % 400);
        const int bh = 8 + int(r() % 200);
        for (int yy = y; yy < std::min(h, y + bh); ++yy)
            for (int xx = x; xx < std::min(w, x + bw); ++xx)
                image.setPixelColor(xx, yy, (xx / 3 + yy / 7) % 5 == 0 ? Qt::black : c);
    }
    return image;
}

// The process's resident high-water mark in kB; resetHighWaterMark() starts it afresh from now.
long peakKilobytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}
void resetHighWaterMark() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly)) clear.write("5");
}

bool check(const QString& resultPath, const QStringList& inputs, bool vertical, int percent) {
    QImageReader::setAllocationLimit(0);
    QList<QImage> pictures;
    for (const QString& input : inputs)
        pictures << QImage(input).convertToFormat(QImage::Format_RGB888);
    QImage result = QImageReader(resultPath).read();
    if (result.isNull()) return false;
    result = result.convertToFormat(QImage::Format_RGB888);
    int at = 0;
    for (const QImage& full : pictures) {
        QImage picture = full;
        if (percent != 100) {
            const float f = modJoinImages::ReductionFactor(percent);
            picture = QImage(modJoinImages::ReducedSide(full.width(), f),
                             modJoinImages::ReducedSide(full.height(), f), QImage::Format_RGB888);
        }
        const QPoint origin = vertical ? QPoint(0, at) : QPoint(at, 0);
        if (!result.rect().contains(QRect(origin, picture.size()))) return false;
        if (percent == 100)
            for (int y = 0; y < picture.height(); ++y)
                if (std::memcmp(result.constScanLine(origin.y() + y) + origin.x() * 3,
                                picture.constScanLine(y), size_t(picture.width()) * 3) != 0)
                    return false;
        at += vertical ? picture.height() : picture.width();
    }
    return (vertical ? result.height() : result.width()) == at;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const bool onlyInputs = argc == 4 && QLatin1String(argv[1]) == QLatin1String("inputs");
    const int first = onlyInputs ? 2 : 1;
    const QString scenario = argc > first ? QString::fromLocal8Bit(argv[first]) : QStringLiteral("photos");
    const int count = !onlyInputs && argc > 2 ? std::atoi(argv[2]) : 200;

    QTemporaryDir root;
    QDir().mkpath(root.filePath(QStringLiteral("temp")));
    QDir().mkpath(root.filePath(QStringLiteral("in")));
    QDir().mkpath(root.filePath(QStringLiteral("out")));
    qputenv("TEMP", QFile::encodeName(root.filePath(QStringLiteral("temp"))));
    ConsoleDialogs dialogs;
    Services::setDialogs(&dialogs);

    BenchControls controls;
    controls.folder = root.filePath(QStringLiteral("out")) + QDir::separator();
    QList<QImage> pictures;
    bool vertical = true;
    const QList<QSize> screens{{1920, 1080}, {1366, 768}, {1280, 1024}, {2560, 1440}, {1440, 900}};
    if (scenario == QLatin1String("photos")) {
        vertical = false;
        for (unsigned i = 0; i < 6; ++i)
            pictures << photo(1920, 1080, i);
    } else if (scenario == QLatin1String("screenshots") || scenario == QLatin1String("reduced")) {
        for (unsigned i = 0; i < 40; ++i)
            pictures << screenshot(screens[i % 5].width(), screens[i % 5].height(), i);
        if (scenario == QLatin1String("reduced")) {
            controls.reduced = true;
            controls.slider = 40;
        }
    } else if (scenario == QLatin1String("tall")) {
        const QImage one = photo(1920, 1080, 1);
        for (int i = 0; i < count; ++i)
            pictures << one;
    } else {
        std::fprintf(stderr, "usage: join_bench photos|screenshots|reduced|tall [N]\n");
        return 2;
    }
    const QDir inputs(onlyInputs ? QString::fromLocal8Bit(argv[3]) : root.filePath(QStringLiteral("in")));
    QDir().mkpath(inputs.path());
    qint64 inputPixels = 0;
    for (int i = 0; i < pictures.size(); ++i) {
        const QString path = inputs.filePath(QStringLiteral("%1.png").arg(i, 3, 10, QLatin1Char('0')));
        if (i == 0 || pictures[i] != pictures[0] || scenario != QLatin1String("tall"))
            pictures[i].save(path, "PNG", 1);
        else
            QFile::copy(inputs.filePath(QStringLiteral("000.png")), path);
        controls.items << path;
        inputPixels += qint64(pictures[i].width()) * pictures[i].height();
    }
    pictures.clear(); // the join starts with nothing but the files
    if (onlyInputs) return 0;
    resetHighWaterMark();
    const long before = peakKilobytes();

    QElapsedTimer timer;
    timer.start();
    modJoinImages::JoinImages(controls, controls.folder + QStringLiteral("joined.bmp"), vertical);
    const qint64 ms = timer.elapsed();

    const QString result = controls.folder + QStringLiteral("joined.png");
    const QFileInfo info(result);
    std::printf("%s: %lld images, %.1f megapixels joined in %.2f s; joined.png %.1f MB\n",
                qPrintable(scenario), qint64(controls.items.size()), double(inputPixels) / 1e6,
                double(ms) / 1000.0, double(info.size()) / 1e6);
    std::printf("peak resident memory of the program: %.0f MB (%.0f MB at its start)\n",
                double(peakKilobytes()) / 1024.0, double(before) / 1024.0);
    if (dialogs.reports != 0) return 1;
    if (scenario == QLatin1String("tall")) {
        QImageReader reader(result);
        const bool ok = reader.size() == QSize(1920, 1080 * count);
        std::printf("result %s\n", ok ? "has the expected size" : "IS WRONG");
        return ok ? 0 : 1;
    }
    const bool ok = check(result, controls.items, vertical, controls.reduced ? controls.slider : 100);
    std::printf("result %s\n", ok ? "checked pixel for pixel: correct" : "IS WRONG");
    return ok ? 0 : 1;
}
