// Checks the committed asset files: they load, have the sizes the program relies on, and the
// generator reproduces them byte for byte.

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Both constants come from compile-time macros, so the build must define CORVALITH_ASSETS_DIR and
// CORVALITH_GENERATOR as string literals or this file does not compile. Every test resolves its
// paths against kAssets through asset().
const QString kAssets = QStringLiteral(CORVALITH_ASSETS_DIR);
const QString kGenerator = QStringLiteral(CORVALITH_GENERATOR);

// The hand cursor's hotspot sits on the tip of the index finger.
const int kCursorHotX = 12;
// handCursor compares both values with the hotspot stored in the cursor header. It then uses them
// as pixel coordinates, so they must stay inside the 32 by 32 image, with one row to spare below.
const int kCursorHotY = 1;

// Joins with a forward slash, which Qt accepts on every platform. For example,
// "icons/corvalith-32.png" becomes kAssets followed by "/icons/corvalith-32.png".
QString asset(const QString& rel) {
    return kAssets + QLatin1Char('/') + rel;
}

// A file that cannot be opened yields an empty array, the same as an empty file. Callers therefore
// check the size or isEmpty before indexing into the result.
QByteArray readAll(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

// Reads an unsigned 16-bit little-endian value. Each byte is cast to uchar first so that a byte
// such as 0xFF counts as 255 rather than -1. For example, bytes 0C 00 give 12. The caller must
// ensure that at + 1 lies inside the array.
int le16(const QByteArray& b, int at) {
    return static_cast<uchar>(b.at(at)) | (static_cast<uchar>(b.at(at + 1)) << 8);
}
// Combines two 16-bit halves, low half first. For example, bytes 28 00 00 00 give 40.
quint32 le32(const QByteArray& b, int at) {
    return static_cast<quint32>(le16(b, at)) | (static_cast<quint32>(le16(b, at + 2)) << 16);
}

// Collects style sheet complaints; everything else goes to the previous handler (QTest's log).
QStringList gSheetWarnings;
// Holds the handler that applyAppSheet displaced. It is non-null only while a sheet is being
// applied.
QtMessageHandler gPrevHandler = nullptr;
// Matches messages by case-insensitive substring. A matching message is stored and not forwarded,
// so it never shows in the test log. Any other message, including unrelated warnings, is passed on
// unchanged.
void sheetWatcher(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (msg.contains(QLatin1String("Could not parse"), Qt::CaseInsensitive) ||
        msg.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive) ||
        msg.contains(QLatin1String("style sheet"), Qt::CaseInsensitive) ||
        msg.contains(QLatin1String("Unknown property"), Qt::CaseInsensitive)) {
        gSheetWarnings << msg;
        return;
    }
    if (gPrevHandler) gPrevHandler(type, ctx, msg);
}

// The main window's controls at their places (twips / 15 = pixels), enough to exercise
// every selector of the skin.
struct MockWindow {
    // form owns the whole widget tree, because every widget is parented to it directly or through
    // a group box. buttons and text1 are non-owning pointers, valid only while form lives.
    std::unique_ptr<QWidget> form;
    QList<QPushButton*> buttons;
    QLineEdit* text1 = nullptr;
};

// Each value is divided separately with truncation. For example, tw(120, 630, 6855, 2535) gives
// QRect(8, 42, 457, 169).
QRect tw(int l, int t, int w, int h) {
    return QRect(l / 15, t / 15, w / 15, h / 15);
}

// The form is returned hidden; callers show it when they need painting. Children are placed by
// absolute geometry with no layout, so nothing resizes the buttons, and the caption fit checks
// rely on that.
MockWindow buildMockWindow() {
    MockWindow m;
    m.form = std::make_unique<QWidget>();
    QWidget* f = m.form.get();
    f->setObjectName(QStringLiteral("Form1"));
    f->setFixedSize(536, 605);
    QFont base(QStringLiteral("Arial"));
    base.setPointSizeF(9);
    base.setBold(true);
    f->setFont(base);
    // Each button gets this font explicitly, which overrides the bold 9-point base font it would
    // otherwise inherit from the form.
    QFont buttonFont(QStringLiteral("Arial"));
    buttonFont.setPointSizeF(11.25);
    buttonFont.setBold(true);

    // The lambdas capture m, f and buttonFont by reference and are called only inside this
    // function, so the references stay valid. Every button made here lands in m.buttons, where the
    // skin test finds it.
    auto button = [&](const char* name, const char* caption, QRect r, QWidget* parent) {
        auto* b = new QPushButton(QString::fromLatin1(caption), parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(r);
        b->setFont(buttonFont);
        m.buttons << b;
        return b;
    };
    auto frame = [&](const char* name, const char* caption, QRect r) {
        auto* g = new QGroupBox(QString::fromLatin1(caption), f);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(r);
        return g;
    };
    // Radio button geometry is relative to its group box parent, which is why the coordinates
    // start again near zero.
    auto option = [&](const char* name, const char* caption, QRect r, QWidget* parent) {
        auto* o = new QRadioButton(QString::fromLatin1(caption), parent);
        o->setObjectName(QString::fromLatin1(name));
        o->setGeometry(r);
        return o;
    };

    button("PushButton8", "Help", tw(120, 120, 7800, 405), f);
    auto* list = new QTreeWidget(f);
    list->setObjectName(QStringLiteral("ListView1"));
    list->setGeometry(tw(120, 630, 6855, 2535));
    list->setHeaderLabels({QStringLiteral("PNG File(s)")});
    // One row gives the tree an item to style; the list owns the item.
    new QTreeWidgetItem(list, {QStringLiteral("C:\\Samples\\1-harbour-sunset.png")});
    button("PushButton3", "Move Up", tw(7080, 630, 840, 1200), f);
    button("PushButton5", "Move Down", tw(7080, 1950, 840, 1200), f);
    button("PushButton1", "Add PNG File(s)", tw(120, 3270, 3840, 405), f);
    button("PushButton4", "Add All PNG File(s) In Folder", tw(4080, 3270, 3840, 405), f);
    button("PushButton6", "Clear List", tw(120, 3780, 3840, 405), f);
    button("PushButton7", "Load Sample/Example Files", tw(4080, 3780, 3840, 405), f);
    QGroupBox* frame2 = frame("Frame2", "Picture Formation", tw(120, 4260, 7800, 1065));
    option("Option1", "Left and right (horizontal)", tw(240, 300, 3495, 255), frame2)->setChecked(true);
    option("Option2", "Up and down (vertical)", tw(240, 650, 2295, 255), frame2);
    QGroupBox* frame1 = frame("Frame1", "Join Images As..", tw(120, 5400, 7800, 1635));
    option("Option6", "Full-sized", tw(240, 300, 1335, 255), frame1)->setChecked(true);
    option("Option7", "Reduced-size:", tw(240, 650, 1935, 255), frame1);
    auto* slider = new QSlider(Qt::Horizontal, frame1);
    slider->setObjectName(QStringLiteral("Slider2"));
    slider->setGeometry(tw(240, 960, 7335, 495));
    QGroupBox* frame3 = frame("Frame3", "Save Results To This Folder", tw(120, 7110, 7800, 810));
    // The line edit is kept in m.text1 so that the skin test can compare its line height with its
    // content rectangle.
    m.text1 = new QLineEdit(QStringLiteral("C:\\Users\\me\\Pictures\\"), frame3);
    m.text1->setObjectName(QStringLiteral("Text1"));
    m.text1->setGeometry(tw(240, 300, 6495, 345));
    button("PushButton9", "...", tw(6840, 300, 720, 345), frame3);
    button("PushButton2", "Start Joining", tw(120, 8025, 7800, 405), f);
    auto* progress = new QProgressBar(f);
    progress->setObjectName(QStringLiteral("ProgressBar1"));
    progress->setGeometry(tw(120, 8550, 7800, 405));
    // A value between the ends makes both the filled and the empty part of the bar get painted.
    progress->setValue(40);
    return m;
}

// Applies a sheet as the application's style sheet (Qt reports parse errors for it at once),
// repaints the mock window and returns the complaints. The caller clears the sheet again.
QStringList applyAppSheet(const QString& sheet, MockWindow& m) {
    // Clearing first makes each call return only its own complaints.
    gSheetWarnings.clear();
    // The handler must be in place before setStyleSheet, because the parse errors are emitted
    // during that call. Restoring it only after the grab also catches complaints raised while
    // polishing or painting.
    gPrevHandler = qInstallMessageHandler(sheetWatcher);
    qApp->setStyleSheet(sheet);
    m.form->show();
    for (QWidget* w : m.form->findChildren<QWidget*>())
        w->ensurePolished();
    QCoreApplication::processEvents();
    (void)m.form->grab();
    // gPrevHandler is reset so that sheetWatcher never forwards to a handler that is no longer
    // current. The list is returned by value.
    qInstallMessageHandler(gPrevHandler);
    gPrevHandler = nullptr;
    return gSheetWarnings;
}

// Asks the current style, with or without a sheet, for the contents rectangle left inside the
// button's border and padding. The caption fits if its advance fits that width and its line height
// is at most the contents height plus two pixels. For example, a 17-pixel line fits a
// 15-pixel-high contents box.
bool captionFits(QPushButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
    const QFontMetrics fm(b->font());
    return fm.horizontalAdvance(b->text()) <= contents.width() && fm.height() <= contents.height() + 2;
}

// Takes the integer mean of each channel over every pixel of r, edges included. r must be
// non-empty, because n counts its pixels and is the divisor, and it must lie inside img.
QColor averageColour(const QImage& img, const QRect& r) {
    long long rs = 0, gs = 0, bs = 0, n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb c = img.pixel(x, y);
            rs += qRed(c);
            gs += qGreen(c);
            bs += qBlue(c);
            ++n;
        }
    return QColor(static_cast<int>(rs / n), static_cast<int>(gs / n), static_cast<int>(bs / n));
}

// The case-insensitive name sort puts the numbered samples in join order. Only files are listed,
// not subfolders.
QStringList sampleNames() {
    QDir dir(asset(QStringLiteral("programfolder/Samples")));
    return dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

} // namespace

// QTest runs the private slots in declaration order, starting with initTestCase.
// programIconPngs_data feeds one row per size to programIconPngs.
class TestAssets : public QObject {
    Q_OBJECT

private slots:
    // Stops the whole run early if the assets folder is missing or Qt lacks the ico image plugin,
    // which the icon tests need.
    void initTestCase() {
        QVERIFY2(QDir(kAssets).exists(), qPrintable(kAssets));
        QVERIFY(QImageReader::supportedImageFormats().contains("ico"));
    }

    // Each row is named by its size as text, for example "48", so a failure shows which icon
    // broke.
    void programIconPngs_data() {
        QTest::addColumn<int>("size");
        for (int s : {32, 48, 128, 256})
            QTest::newRow(qPrintable(QString::number(s))) << s;
    }
    // The image is converted to ARGB32 so that qAlpha reads every pixel the same way. A PNG
    // without alpha converts to all 255.
    void programIconPngs() {
        QFETCH(int, size);
        const QImage img(asset(QStringLiteral("icons/corvalith-%1.png").arg(size)));
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(size, size));
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        if (size == 32) {
            // The small icon stands in for the 24-bit one: every pixel opaque.
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    QCOMPARE(qAlpha(argb.pixel(x, y)), 255);
        } else {
            QVERIFY(img.hasAlphaChannel());
            QCOMPARE(qAlpha(argb.pixel(0, 0)), 0);                 // rounded corner is see-through
            QCOMPARE(qAlpha(argb.pixel(size / 2, size / 2)), 255); // the mark itself is solid
        }
    }

    // The frames are read one by one through jumpToImage. Collecting the widths in a set ignores
    // order, but a repeated size shrinks the set and fails the comparison.
    void programIconIcoHoldsAllSizes() {
        QImageReader reader(asset(QStringLiteral("icons/corvalith.ico")), "ico");
        QCOMPARE(reader.imageCount(), 4);
        QSet<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage img = reader.read();
            QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(img.width(), img.height());
            sizes.insert(img.width());
        }
        QCOMPARE(sizes, (QSet<int>{32, 48, 128, 256}));
    }

    void moveButtons() {
        const QImage up(asset(QStringLiteral("buttons/move-up.png")));
        const QImage down(asset(QStringLiteral("buttons/move-down.png")));
        QCOMPARE(up.size(), QSize(32, 32));
        QCOMPARE(down.size(), QSize(32, 32));
        QVERIFY(up.hasAlphaChannel());
        QVERIFY(down.hasAlphaChannel());
        // Compares pixel data, so two identical files fail here.
        QVERIFY(up != down);
        // The arrow head is the wide end: up has more ink in its upper half, down in its lower.
        auto inkRows = [](const QImage& img, int from, int to) {
            int n = 0;
            for (int y = from; y < to; ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += qAlpha(img.pixel(x, y)) > 128 ? 1 : 0;
            return n;
        };
        QVERIFY(inkRows(up, 0, 16) > inkRows(up, 16, 32));
        QVERIFY(inkRows(down, 16, 32) > inkRows(down, 0, 16));
    }

    // Reads the cursor header at fixed byte offsets: reserved zero at 0, type at 2, image count at
    // 4, then one 16-byte directory entry from 6. That entry holds width and height bytes, the
    // hotspot at 10 and 12, the data size at 14 and the data offset at 18. The minimum size covers
    // the 6-byte header, one entry and a 40-byte bitmap header.
    void handCursor() {
        const QString path = asset(QStringLiteral("programfolder/HAND-M.CUR"));
        const QByteArray b = readAll(path);
        QVERIFY(b.size() > 6 + 16 + 40);
        QCOMPARE(le16(b, 0), 0);
        QCOMPARE(le16(b, 2), 2); // cursor, not icon
        QCOMPARE(le16(b, 4), 1);
        QCOMPARE(static_cast<int>(static_cast<uchar>(b.at(6))), 32);
        QCOMPARE(static_cast<int>(static_cast<uchar>(b.at(7))), 32);
        QCOMPARE(le16(b, 10), kCursorHotX);
        QCOMPARE(le16(b, 12), kCursorHotY);
        const int offset = static_cast<int>(le32(b, 18));
        // Size plus offset must equal the file length, so the single image ends exactly at the end
        // of the file. Widening to qint64 keeps the sum from overflowing.
        QCOMPARE(static_cast<qint64>(le32(b, 14)) + offset, static_cast<qint64>(b.size()));
        // DIB payload: BITMAPINFOHEADER, 32 bits, height doubled for the AND mask; no PNG.
        QCOMPARE(le32(b, offset), 40U);
        QCOMPARE(le32(b, offset + 4), 32U);
        QCOMPARE(le32(b, offset + 8), 64U);
        QCOMPARE(le16(b, offset + 14), 32);
        QVERIFY(!b.mid(offset, 8).startsWith("\x89PNG"));

        // After the byte checks, the file is also decoded through QImageReader and QPixmap, so
        // both load paths must accept it.
        QImageReader reader(path, "cur");
        const QImage img = reader.read();
        QVERIFY2(!img.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(img.size(), QSize(32, 32));
        QVERIFY(!QPixmap(path).isNull());
        // The hotspot lies on the finger: the pixel just below it is drawn, a corner is not.
        QVERIFY(qAlpha(img.pixel(kCursorHotX, kCursorHotY + 1)) > 128);
        // (31, 0) is the top-right corner pixel.
        QCOMPARE(qAlpha(img.pixel(31, 0)), 0);
    }

    // At the byte level only the type field is checked, where 1 means icon. Twenty-two bytes
    // covers the 6-byte header and one 16-byte entry.
    void dragIcon() {
        const QString path = asset(QStringLiteral("programfolder/drag.ico"));
        const QByteArray b = readAll(path);
        QVERIFY(b.size() > 22);
        QCOMPARE(le16(b, 2), 1);
        const QImage img(path);
        QVERIFY(!img.isNull());
        QCOMPARE(img.size(), QSize(32, 32));
        QVERIFY(img.hasAlphaChannel());
        QVERIFY(!QPixmap(path).isNull());
    }

    // QDir::Files leaves out "." and ".." and subfolders, so the count is of files only.
    void splash() {
        QDir dir(asset(QStringLiteral("programfolder/Splash")));
        const QStringList files = dir.entryList(QDir::Files);
        QCOMPARE(files.size(), 1); // the program shows the first file only
        const QImage img(dir.filePath(files.first()));
        QVERIFY(!img.isNull());
        QVERIFY(img.width() >= 400 && img.width() <= 560);
        QVERIFY(img.height() >= 240 && img.height() <= 340);
        // The start-up check box overlaps the bottom rows: they must be calm (nearly one colour).
        int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
        // Tracks the per-channel minimum and maximum over the last ten rows; the height check
        // above guarantees those rows exist. Each channel's spread may be at most 12: reds from
        // 200 to 212 pass, 200 to 213 fail.
        for (int y = img.height() - 10; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb c = img.pixel(x, y);
                const int ch[3] = {qRed(c), qGreen(c), qBlue(c)};
                for (int i = 0; i < 3; ++i) {
                    lo[i] = std::min(lo[i], ch[i]);
                    hi[i] = std::max(hi[i], ch[i]);
                }
            }
        for (int i = 0; i < 3; ++i)
            QVERIFY2(hi[i] - lo[i] <= 12, "bottom band of the splash is busy");
        // ...while the picture as a whole is not blank.
        const QColor top = averageColour(img, QRect(0, 0, img.width(), img.height() / 2));
        const QColor bottom = averageColour(img, QRect(0, img.height() - 10, img.width(), 10));
        QVERIFY(top != bottom);
    }

    // All five names must carry positions 1 to 5 in order, each image a distinct width-by-height
    // pair, at least three distinct heights, and a combined file size below one million bytes.
    void samplesSetAndBudget() {
        const QStringList names = sampleNames();
        QCOMPARE(names.size(), 5);
        qint64 total = 0;
        QSet<QString> sizes;
        QSet<int> heights;
        for (int i = 0; i < names.size(); ++i) {
            // Names start with their join position, so a name sort gives the intended order.
            QVERIFY2(names.at(i).startsWith(QString::number(i + 1) + QLatin1Char('-')),
                     qPrintable(names.at(i)));
            const QString path = asset(QStringLiteral("programfolder/Samples/") + names.at(i));
            total += QFileInfo(path).size();
            const QImage img(path);
            QVERIFY2(!img.isNull(), qPrintable(path));
            QVERIFY(img.width() >= 200 && img.height() >= 150);
            sizes.insert(QStringLiteral("%1x%2").arg(img.width()).arg(img.height()));
            heights.insert(img.height());
        }
        QCOMPARE(sizes.size(), 5);
        QVERIFY(heights.size() >= 3); // joining shows the background band
        QVERIFY2(total < 1000 * 1000, qPrintable(QString::number(total)));
    }

    // Byte 25 is the colour type inside IHDR. It follows the 8-byte signature, the 4-byte length,
    // "IHDR" at 12, width at 16, height at 20 and bit depth at 24. The 33-byte minimum is the
    // signature plus the whole IHDR chunk with its CRC.
    void paletteSampleIsIndexed() {
        const QString path = asset(QStringLiteral("programfolder/Samples/5-palette-poster.png"));
        const QByteArray b = readAll(path);
        QVERIFY(b.size() > 33);
        QVERIFY(b.startsWith("\x89PNG\r\n\x1a\n"));
        QCOMPARE(b.mid(12, 4), QByteArray("IHDR"));
        QCOMPARE(static_cast<int>(static_cast<uchar>(b.at(25))), 3); // colour type: palette
        const QImage img(path);
        // The colour count check relies on Qt loading a palette PNG as Indexed8.
        QCOMPARE(img.format(), QImage::Format_Indexed8);
        QVERIFY(img.colorCount() >= 8 && img.colorCount() <= 64);
    }

    void photoSamplesAreTrueColour() {
        // Uses the same IHDR byte as paletteSampleIsIndexed.
        for (const char* name : {"1-harbour-sunset.png", "2-mountain-lake.png", "3-settings-window.png"}) {
            const QByteArray b =
                readAll(asset(QStringLiteral("programfolder/Samples/") + QLatin1String(name)));
            QVERIFY(b.size() > 33);
            QCOMPARE(static_cast<int>(static_cast<uchar>(b.at(25))), 2); // RGB
        }
    }

    // Converting a null image still yields a null image, so checking after the conversion still
    // catches a failed load. The sample must contain fully opaque, partly transparent and fully
    // clear pixels.
    void transparencySampleHasAlpha() {
        const QImage img = QImage(asset(QStringLiteral("programfolder/Samples/4-badge-transparent.png")))
                               .convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!img.isNull());
        int opaque = 0, translucent = 0, clear = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const int a = qAlpha(img.pixel(x, y));
                opaque += a == 255 ? 1 : 0;
                translucent += a > 0 && a < 255 ? 1 : 0;
                clear += a == 0 ? 1 : 0;
            }
        QVERIFY(opaque > 0);
        QVERIFY(translucent > 0);
        QVERIFY(clear > 0);
    }

    // Caption fit is measured under the plain style first, then again with the skin. The sheet is
    // cleared before any assertion below, because a failing QVERIFY returns from the function at
    // once and would otherwise leave the skin applied to later tests.
    void skinParsesAndStyles() {
        const QByteArray bytes = readAll(asset(QStringLiteral("programfolder/x/o.cjs")));
        QVERIFY(!bytes.isEmpty());
        const QString sheet = QString::fromUtf8(bytes);
        // Invalid UTF-8 decodes to replacement characters, so re-encoding it would not reproduce
        // the original bytes.
        QVERIFY(sheet.toUtf8() == bytes); // valid UTF-8
        MockWindow m = buildMockWindow();
        m.form->show();
        QCoreApplication::processEvents();
        QHash<QPushButton*, bool> plainFits;
        for (QPushButton* b : m.buttons)
            plainFits.insert(b, captionFits(b));

        const QStringList warnings = applyAppSheet(sheet, m);
        QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));

        // Start Joining stands out from an ordinary button of the same size.
        auto face = [&](const char* name) {
            QPushButton* b = m.form->findChild<QPushButton*>(QString::fromLatin1(name));
            // Averages a 30 by 18 patch starting four pixels in, inside the button face. The
            // difference is the sum of the absolute channel differences. For example, (40, 120,
            // 200) against (220, 220, 220) gives 180 + 100 + 20 = 300, which passes the test
            // against 120.
            return averageColour(b->grab().toImage(), QRect(4, 4, 30, 18));
        };
        const QColor primary = face("PushButton2"), normal = face("PushButton1");
        const int diff = std::abs(primary.red() - normal.red()) + std::abs(primary.green() - normal.green()) +
                         std::abs(primary.blue() - normal.blue());

        // Captions that fit the fixed boxes without the skin still fit with its borders and paddings.
        int checked = 0;
        QStringList cramped;
        for (QPushButton* b : m.buttons) {
            if (!plainFits.value(b)) continue; // picture buttons carry captions wider than the box anyway
            ++checked;
            if (!captionFits(b)) cramped << b->objectName();
        }
        // The line edit gets the same two pixels of vertical slack as captionFits.
        const bool textFits = m.text1->fontMetrics().height() <= m.text1->contentsRect().height() + 2;
        qApp->setStyleSheet(QString());

        QVERIFY2(diff > 120, "Start Joining does not stand out");
        // At least seven buttons must have fitted without the skin, so the cramped check is not
        // vacuous.
        QVERIFY(checked >= 7);
        QVERIFY2(cramped.isEmpty(), qPrintable(cramped.join(QLatin1Char(' '))));
        QVERIFY(textFits);
    }

    // If this malformed sheet produced no captured warning, the empty warning list in
    // skinParsesAndStyles would prove nothing.
    void brokenSheetIsNoticed() {
        // Proves the watcher used above would catch a bad skin.
        MockWindow m = buildMockWindow();
        const QStringList warnings = applyAppSheet(QStringLiteral("QPushButton { color: red; } } #?{ @@"), m);
        qApp->setStyleSheet(QString());
        QVERIFY(!warnings.isEmpty());
    }

    // The generator runs on the offscreen platform, so it needs no display. It writes into a
    // temporary folder that is deleted when out goes out of scope, and it must exit normally with
    // code 0 within 120 seconds.
    void generatorIsDeterministic() {
        QVERIFY2(QFileInfo(kGenerator).isExecutable(),
                 "generate_assets is not built (cmake --build BUILD --target generate_assets)");
        QTemporaryDir out;
        QVERIFY(out.isValid());
        QProcess gen;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        gen.setProcessEnvironment(env);
        gen.start(kGenerator, {out.path()});
        QVERIFY(gen.waitForFinished(120000));
        QCOMPARE(gen.exitStatus(), QProcess::NormalExit);
        QCOMPARE(gen.exitCode(), 0);

        QStringList produced;
        // relativeFilePath yields forward-slash paths relative to the output folder, the same form
        // asset() takes. This lets each produced file be paired with its committed counterpart.
        QDirIterator it(out.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            produced << QDir(out.path()).relativeFilePath(it.next());
        QVERIFY(produced.size() >= 15);
        for (const QString& rel : produced) {
            const QByteArray fresh = readAll(out.filePath(rel));
            const QByteArray committed = readAll(asset(rel));
            // A missing committed file reads as empty and is reported here; an empty committed
            // file is reported the same way.
            QVERIFY2(!committed.isEmpty(), qPrintable(rel + QStringLiteral(" is not committed")));
            QVERIFY2(fresh == committed,
                     qPrintable(rel + QStringLiteral(" differs from the committed file")));
        }
        // And nothing committed in the generated folders is stale.
        for (const char* folder : {"icons", "buttons", "programfolder"}) {
            QDirIterator c(asset(QLatin1String(folder)), QDir::Files, QDirIterator::Subdirectories);
            while (c.hasNext()) {
                const QString rel = QDir(kAssets).relativeFilePath(c.next());
                // The skin is a style sheet written by hand, not drawn.
                if (rel == QLatin1String("programfolder/x/o.cjs")) continue;
                QVERIFY2(produced.contains(rel),
                         qPrintable(rel + QStringLiteral(" is not made by the generator")));
            }
        }
    }
};

// The class is declared in this .cpp file, so its moc output is included at the end.
QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
