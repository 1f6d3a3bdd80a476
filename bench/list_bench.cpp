// The image list at 10,000 rows: the longest time the user-interface thread spends on one scroll
// step and on one row tooltip (the pictures are read by the worker meanwhile), and the sorts.
//
//     list_bench [ROWS]
#include "app/Form1.h"
#include "app/FormListCommands.h"
#include "imagelist/ImageListView.h"
#include "imagelist/ListContextMenu.h"
#include "imagelist/RowTooltips.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
    QTemporaryDir dir;
    // 100 distinct 1200 x 900 pictures, each listed rows / 100 times under its own name.
    QImage picture(1200, 900, QImage::Format_RGB32);
    picture.fill(qRgb(30, 90, 150));
    QStringList files;
    for (int i = 0; i < 100; ++i) {
        const QString path = dir.filePath(QStringLiteral("shot-%1.png").arg(i));
        picture.save(path);
        files << path;
    }
    Form1 form;
    form.show();
    ImageListView* list = form.ListView1;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < rows; ++i)
        list->AppendImagePath(files[i % files.size()]);
    app.processEvents();
    std::printf("fill %d rows: %lld ms\n", rows, timer.elapsed());

    // Scroll page by page to the end, then hover the row under the pointer at each page.
    qint64 worstScroll = 0;
    qint64 worstHover = 0;
    int pages = 0;
    RowTooltips* tips = form.listCommands->tooltips;
    QScrollBar* bar = list->verticalScrollBar();
    while (bar->value() < bar->maximum()) {
        timer.restart();
        bar->setValue(bar->value() + bar->pageStep());
        list->viewport()->repaint();
        worstScroll = std::max(worstScroll, timer.elapsed());
        const QPoint at(40, 10);
        QHelpEvent help(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
        timer.restart();
        QApplication::sendEvent(list->viewport(), &help);
        worstHover = std::max(worstHover, timer.elapsed());
        app.processEvents();
        ++pages;
    }
    std::printf("%d pages: longest scroll step %lld ms, longest tooltip on the UI thread %lld ms\n", pages,
                worstScroll, worstHover);
    timer.restart();
    while (tips->reader().busy())
        app.processEvents(QEventLoop::WaitForMoreEvents, 50);
    std::printf("worker finished its reads %lld ms later\n", timer.elapsed());

    ListContextMenu* menu = form.listCommands->menu;
    timer.restart();
    menu->SortByName();
    std::printf("sort by name: %lld ms\n", timer.elapsed());
    timer.restart();
    menu->SortByDateModified();
    std::printf("sort by date modified: %lld ms\n", timer.elapsed());
    timer.restart();
    menu->ReverseOrder();
    std::printf("reverse: %lld ms\n", timer.elapsed());
    return 0;
}
