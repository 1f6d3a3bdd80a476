// Test tool for the end-to-end join: writes the input pictures, and checks a joined result pixel for
// pixel against them (read by Qt straight from the inputs, not through the program).
//
//     join_picture_tool make FOLDER
//     join_picture_tool make FOLDER COUNT WIDTH HEIGHT   (COUNT pictures of that size, p01.png ...)
//     join_picture_tool check RESULT FOLDER left-to-right|top-to-bottom [reversed]
//         (every PNG of FOLDER, by name, or in reverse name order)
//     join_picture_tool check RESULT FOLDER left-to-right|top-to-bottom GAP start|center|end
//         (by name, with GAP pixels between neighbours, aligned across the direction)
//     join_picture_tool check-files RESULT left-to-right|top-to-bottom FILE...   (these, in this order)
//     join_picture_tool clipboard-size   (the size of the picture on $DISPLAY's clipboard, as WxH)
#include "join/PictureBox.h"
#include "support/PngFixture.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>

#include <algorithm>
#include <cstdio>

namespace {

const char* const names[] = {"a-first.png", "b-second.png", "c-third.png"};
const QSize sizes[] = {{120, 50}, {60, 80}, {33, 20}};

int fail(const QString& why) {
    std::fprintf(stderr, "join_picture_tool: %s\n", qPrintable(why));
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const bool clipboard = argc == 2 && qstrcmp(argv[1], "clipboard-size") == 0;
    qputenv("QT_QPA_PLATFORM", clipboard ? "xcb" : "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (clipboard) {
        const QSize size = QGuiApplication::clipboard()->image().size();
        std::printf("%dx%d\n", size.width(), size.height());
        return 0;
    }
    if (args.size() == 3 && args[1] == QLatin1String("make")) {
        QDir().mkpath(args[2]);
        for (int i = 0; i < 3; ++i)
            if (!PngFixture::writeRgbPng(
                    QDir(args[2]).filePath(QLatin1String(names[i])),
                    PngFixture::pattern(sizes[i].width(), sizes[i].height(), uint32_t(i + 1))))
                return fail(QStringLiteral("cannot write the inputs"));
        return 0;
    }
    if (args.size() == 6 && args[1] == QLatin1String("make")) {
        QDir().mkpath(args[2]);
        const int count = args[3].toInt();
        const QSize size(args[4].toInt(), args[5].toInt());
        for (int i = 1; i <= count; ++i)
            if (!PngFixture::writeRgbPng(
                    QDir(args[2]).filePath(QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0'))),
                    PngFixture::pattern(size.width(), size.height(), uint32_t(i))))
                return fail(QStringLiteral("cannot write the inputs"));
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("make-shots")) {
        // Shots of one page scrolled by half a shot each time: 200 x 400 px, 200 px shared.
        QDir().mkpath(args[2]);
        const int count = args[3].toInt();
        const QImage page = PngFixture::pattern(200, 200 * (count + 1), 77);
        for (int i = 1; i <= count; ++i)
            if (!PngFixture::writeRgbPng(QDir(args[2]).filePath(QStringLiteral("shot-%1.png").arg(i)),
                                         page.copy(0, 200 * (i - 1), 200, 400)))
                return fail(QStringLiteral("cannot write the shots"));
        return 0;
    }
    QStringList files;
    QString layout;
    int gap = 0;
    QString align = QStringLiteral("start");
    const bool reversed = args.size() == 6 && args[5] == QLatin1String("reversed");
    const bool laidOut = args.size() == 7;
    if ((args.size() == 5 || reversed || laidOut) && args[1] == QLatin1String("check")) {
        // The inputs in the order the program lists a folder: by name, letter case ignored.
        for (const QString& name :
             QDir(args[3]).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
            files << QDir(args[3]).filePath(name);
        if (reversed) std::reverse(files.begin(), files.end());
        layout = args[4];
        if (laidOut) {
            gap = args[5].toInt();
            align = args[6];
        }
    } else if (args.size() >= 5 && args[1] == QLatin1String("check-files")) {
        files = args.mid(4);
        layout = args[3];
    } else {
        return fail(QStringLiteral(
            "usage: make FOLDER | make-shots FOLDER COUNT | check RESULT FOLDER left-to-right|top-to-bottom "
            "[reversed | GAP start|center|end] | check-files RESULT "
            "left-to-right|top-to-bottom FILE..."));
    }

    const bool vertical = layout == QLatin1String("top-to-bottom");
    QImageReader::setAllocationLimit(0);
    const QImage result = QImage(args[2]).convertToFormat(QImage::Format_RGB32);
    if (result.isNull()) return fail(QStringLiteral("no result at ") + args[2]);
    QList<QImage> inputs;
    QSize canvas(0, 0);
    for (const QString& file : files) {
        inputs << QImage(file).convertToFormat(QImage::Format_RGB32);
        if (inputs.last().isNull()) return fail(QStringLiteral("cannot read the input ") + file);
        const QSize s = inputs.last().size();
        const int between = inputs.size() > 1 ? gap : 0;
        canvas = vertical ? QSize(qMax(canvas.width(), s.width()), canvas.height() + between + s.height())
                          : QSize(canvas.width() + between + s.width(), qMax(canvas.height(), s.height()));
    }
    if (result.size() != canvas)
        return fail(QStringLiteral("result is %1 x %2, expected %3 x %4")
                        .arg(result.width())
                        .arg(result.height())
                        .arg(canvas.width())
                        .arg(canvas.height()));
    // Every pixel: the picture placed there, or the background.
    QImage expected(canvas, QImage::Format_RGB32);
    expected.fill(PictureBox::BackColor);
    int at = 0;
    for (const QImage& input : inputs) {
        // Across the direction: at the start, in the middle (rounded down) or at the end.
        const int room = vertical ? canvas.width() - input.width() : canvas.height() - input.height();
        const int across = align == QLatin1String("center") ? room / 2
                           : align == QLatin1String("end")  ? room
                                                            : 0;
        for (int y = 0; y < input.height(); ++y)
            for (int x = 0; x < input.width(); ++x)
                expected.setPixel(vertical ? across + x : at + x, vertical ? at + y : across + y,
                                  input.pixel(x, y));
        at += (vertical ? input.height() : input.width()) + gap;
    }
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if ((result.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF))
                return fail(QStringLiteral("pixel (%1,%2) is %3, expected %4")
                                .arg(x)
                                .arg(y)
                                .arg(result.pixel(x, y) & 0xFFFFFF, 6, 16)
                                .arg(expected.pixel(x, y) & 0xFFFFFF, 6, 16));
    std::printf("%s: %d x %d, every pixel as expected\n", qPrintable(args[2]), canvas.width(),
                canvas.height());
    return 0;
}
