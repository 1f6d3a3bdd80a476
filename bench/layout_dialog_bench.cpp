// The Layout dialog with a long list: how long Layout… takes to show the dialog, how long until every
// size and every thumbnail has arrived, and the window's longest wait between two turns of its event
// loop meanwhile (its worst unresponsive stretch). Also the placement of 10 000 pictures alone.
//
//   layout_dialog_bench [rows] [distinct pictures]      (defaults: 10000 rows of 100 pictures)
#include "app/Form1.h"
#include "core/LayoutPlan.h"
#include "imagelist/ImageListView.h"
#include "options/LayoutDialog.h"
#include "options/LayoutPreview.h"
#include "options/SettingsKeys.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"

#include "TurnMeter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {
// Every draw from this random source returns 0.5, so whatever the form decides by chance comes out
// the same on every run.
class NeverHomePage : public RandomSource {
public:
    double next() override { return 0.5; }
};
} // namespace

int main(int argc, char* argv[]) {
    // Offscreen is set only when no platform is chosen already, so the bench can still be run on a
    // real display by setting QT_QPA_PLATFORM.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // A non-numeric argument gives 0 from atoi and is raised to 1, so there is always at least one
    // row and one picture.
    const int rows = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int distinct = argc > 2 ? std::max(1, std::atoi(argv[2])) : 100;

    // Test mode must be on before the first setting is saved, so the setting written here and
    // removed at the end stays in Qt's test locations.
    QStandardPaths::setTestModeEnabled(true);
    SettingsStore::SaveSetting(SettingsKeys::AppName, SettingsKeys::Section, SettingsKeys::ShowAgain,
                               QStringLiteral("1"));
    NeverHomePage random;
    Services::setRandom(&random);

    // Screenshot-sized pictures with some detail, so that decoding a thumbnail costs what it would.
    QTemporaryDir work;
    QStringList pictures;
    for (int i = 0; i < distinct; ++i) {
        // Sizes cycle through 7 widths and 5 heights: picture 8 is 680 x 450 (640 + 1 * 40, 360 +
        // 3 * 30).
        QImage image(640 + i % 7 * 40, 360 + i % 5 * 30, QImage::Format_RGB32);
        image.fill(QColor::fromHsv(i * 37 % 360, 120, 220));
        QPainter painter(&image);
        for (int k = 0; k < 40; ++k)
            painter.fillRect((k * 53 + i) % image.width(), (k * 31) % image.height(), 40, 12,
                             QColor::fromHsv(k * 11 % 360, 200, 120));
        // The painter must end before the image is saved, or the file could miss the rectangles.
        painter.end();
        pictures << work.filePath(QStringLiteral("p%1.png").arg(i));
        image.save(pictures.last());
    }

    Form1 form;
    // Row i shows picture i % distinct, so the defaults list each of the 100 files 100 times.
    for (int i = 0; i < rows; ++i)
        form.ListView1->AppendImagePath(pictures[i % distinct]);
    form.show();
    // One turn lets the form finish showing before the clock starts, so that work is not charged
    // to the dialog.
    QCoreApplication::processEvents();

    TurnMeter meter;
    QElapsedTimer clock;
    meter.start();
    clock.start();
    form.PushButton10->click();
    auto* dialog = form.findChild<LayoutDialog*>();
    const double shownMs = clock.nsecsElapsed() / 1e6;
    double sizesMs = -1;
    // Each turn waits at most 50 ms for events, so the sizes time is exact only to one turn; it
    // stays -1 when the sizes never all arrive. After 600 000 ms (ten minutes) the loop gives up
    // and the thumbnails time is only that limit.
    while (dialog->preview->thumbnailsRead() < rows) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (sizesMs < 0 && dialog->preview->sizesRead() == rows) sizesMs = clock.nsecsElapsed() / 1e6;
        if (clock.elapsed() > 600000) break;
    }
    const double thumbnailsMs = clock.nsecsElapsed() / 1e6;
    meter.stop();

    QList<QSize> sizes;
    // Sizes follow the pictures' formula by row, without reading any file, so only the placement
    // itself is timed.
    for (int i = 0; i < rows; ++i)
        sizes << QSize(640 + i % 7 * 40, 360 + i % 5 * 30);
    LayoutOptions options;
    options.align = LayoutOptions::Align::Center;
    options.wrapAfter = 100;
    options.gap = 4;
    QElapsedTimer planClock;
    planClock.start();
    // The plan is computed 20 times and the mean kept; each result is thrown away.
    const int repeats = 20;
    for (int r = 0; r < repeats; ++r)
        LayoutPlan::compute(sizes, false, std::nullopt, options);
    const double planMs = planClock.nsecsElapsed() / 1e6 / repeats;

    std::printf("%d rows of %d pictures; platform %s\n", rows, distinct,
                qPrintable(QApplication::platformName()));
    std::printf("dialog shown after      %10.1f ms\n", shownMs);
    std::printf("every size read after   %10.1f ms\n", sizesMs);
    std::printf("every thumbnail after   %10.1f ms\n", thumbnailsMs);
    std::printf("longest event-loop wait %10.1f ms\n", meter.longestMs());
    std::printf("placing %d pictures     %10.2f ms\n", rows, planMs);
    std::printf("result: %s\n", qPrintable(dialog->summary()));

    QFile::remove(SettingsStore::fileFor(SettingsKeys::AppName));
    // The random source is unset before the local it points to is destroyed on return.
    Services::setRandom(nullptr);
    return 0;
}
