// The start-up splash window: when it shows, what it shows, how it is laid out, and its check box.
#include "app/Form1.h"
#include "app/LineControl.h"
#include "app/Main.h"
#include "app/Splash.h"
#include "options/SettingsKeys.h"
#include "platform/SettingsStore.h"
#include "support/TestSandbox.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QtTest>

#include <cmath>
#include <functional>

#ifdef Q_OS_LINUX
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace {

void writePicture(const QString& path, QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QVERIFY2(image.save(path, "PNG"), qPrintable(path));
}

void writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// What could be seen of the splash while it was up.
struct Sighting {
    bool seen = false;
    bool visible = false;
    QString title;
    QRect geometry;
    QRect image;
    QSize picture;
    QRect check;
    QRect lines[4];
    QRect visibleLines[4];
    QImage screen;
    QImage box;
    bool checked = true;
};

// Runs SplashShow and looks at the window from inside its wait, once it is shown and placed. `during`
// runs after the look, while the splash is still up. A splash that never waits handles no events, so
// nothing is seen.
Sighting showAndLook(Splash& splash, const std::function<void()>& during = {}) {
    Sighting s;
    QObject guard; // no look is left pending once SplashShow has returned
    bool shownBefore = false;
    std::function<void()> look = [&] {
        // Showing may already hand out events; the look waits for the next round after that.
        if (!shownBefore) {
            shownBefore = splash.isVisible();
            QTimer::singleShot(0, &guard, look);
            return;
        }
        s.seen = true;
        s.visible = splash.isVisible();
        s.title = splash.windowTitle();
        s.geometry = splash.geometry();
        s.image = splash.Image1->geometry();
        s.picture = splash.Image1->pixmap().size();
        s.check = splash.Check1->geometry();
        s.checked = splash.Check1->isChecked();
        const LineControl* lines[] = {splash.Line1, splash.Line2, splash.Line3, splash.Line4};
        for (int i = 0; i < 4; ++i) {
            s.lines[i] = lines[i]->geometry();
            s.visibleLines[i] = lines[i]->visibleRegion().boundingRect().translated(lines[i]->pos());
        }
        s.screen = splash.grab().toImage();
        s.box = splash.Check1->grab().toImage();
        if (during) during();
    };
    QTimer::singleShot(0, &guard, look);
    splash.SplashShow();
    return s;
}

QPoint centredOrigin(QSize window) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    return screen.topLeft() +
           QPoint(static_cast<int>(std::lround((screen.width() - window.width()) / 2.0f)),
                  static_cast<int>(std::lround((screen.height() - window.height()) / 2.0f)));
}

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void shownAndSizedForAKnownPicture();
    void largerThanTheScreenIsStillCentred();
    void showAgainDecides_data();
    void showAgainDecides();
    void folderIsNotReadWhenHidden();
    void skippedForAnEmptyOrMissingFolder_data();
    void skippedForAnEmptyOrMissingFolder();
    void onlyTheFirstFileCounts_data();
    void onlyTheFirstFileCounts();
    void tickAndUntickWriteAtOnce();
    void tickWithAnUnwritableSettingsFileIsQuiet();
    void tickHidesTheNextStart();
    void startUpShowsTheSplashBeforeTheMainWindow();
    void mainWindowSkinLeavesTheSplashAsItIs();
    void hugeSplashStillStartsTheProgram();
    void waitHandlesEventsAsTheyArrive();
};

void TestSplash::shownAndSizedForAKnownPicture() {
    TestSandbox sandbox;
    TestSandbox::clearSettings(); // "ShowAgain" absent: shown
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 QSize(200, 100), Qt::red);

    Splash splash;
    const Sighting s = showAndLook(splash);

    QVERIFY(s.seen);
    QVERIFY(s.visible);
    QVERIFY(!splash.isVisible()); // hidden again after the wait
    QCOMPARE(s.title, QStringLiteral("Corvalith"));
    QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(splash.windowType(), Qt::SplashScreen); // no taskbar entry
    QVERIFY(!splash.isModal());

    // Picture plus a 300-twip (20-pixel) strip, centred on the screen.
    QCOMPARE(s.geometry.size(), QSize(200, 120));
    QCOMPARE(s.geometry.topLeft(), centredOrigin(QSize(200, 120)));
    QCOMPARE(s.image, QRect(0, 0, 200, 120));
    QCOMPARE(s.picture, QSize(200, 100));

    // Left 120, width 4215, height 375 twips; top = height - 375 - 20 twips.
    QCOMPARE(s.check, QRect(8, 94, 281, 25));
    QVERIFY(!s.checked);
    QCOMPARE(splash.Check1->text(), QStringLiteral("Hide this at next startup"));
    QCOMPARE(splash.Check1->font().family(), QStringLiteral("Arial"));
    QCOMPARE(splash.Check1->font().pointSizeF(), 9.0);
    QVERIFY(splash.Check1->font().bold());

    // Long lines of 10000 twips (667 pixels), cut at the window's edge; the right and bottom ones on
    // the last pixel column and row.
    QCOMPARE(s.lines[0], QRect(0, 0, 1, 667));
    QCOMPARE(s.lines[1], QRect(0, 0, 667, 1));
    QCOMPARE(s.lines[2], QRect(199, 0, 1, 667));
    QCOMPARE(s.lines[3], QRect(0, 119, 667, 1));
    QCOMPARE(s.visibleLines[0], QRect(0, 0, 1, 120));
    QCOMPARE(s.visibleLines[1], QRect(0, 0, 200, 1));
    QCOMPARE(s.visibleLines[2], QRect(199, 0, 1, 120));
    QCOMPARE(s.visibleLines[3], QRect(0, 119, 200, 1));

    // What the window shows: the frame in the line colour over the picture, the picture, the white
    // strip below it.
    const QRgb line = splash.palette().color(QPalette::WindowText).rgb();
    QCOMPARE(s.screen.size(), QSize(200, 120));
    for (const QPoint p :
         {QPoint(0, 0), QPoint(0, 60), QPoint(100, 0), QPoint(199, 60), QPoint(100, 119), QPoint(199, 119)})
        QCOMPARE(s.screen.pixel(p), line);
    QCOMPARE(s.screen.pixel(100, 50), QColor(Qt::red).rgb());
    QCOMPARE(s.screen.pixel(4, 110), QColor(Qt::white).rgb()); // strip left of the check box
    // The box has no background of its own: where it reaches into the picture the picture shows,
    // below it the white strip.
    QCOMPARE(s.screen.pixel(196, 95), QColor(Qt::red).rgb());
    QCOMPARE(s.screen.pixel(196, 117), QColor(Qt::white).rgb());
}

void TestSplash::largerThanTheScreenIsStillCentred() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    const QSize picture(screen.width() + 200, screen.height() + 100);
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/big.png"), picture,
                 Qt::blue);

    Splash splash;
    const Sighting s = showAndLook(splash);

    QVERIFY(s.visible);
    const QSize window(picture.width(), picture.height() + 20);
    QCOMPARE(s.geometry.size(), window);
    QCOMPARE(s.geometry.topLeft(), centredOrigin(window));
    QVERIFY(s.geometry.left() < 0);
    QVERIFY(s.geometry.top() < 0);
    // Wider and taller than 10000 twips: the top and left lines stop short of the far edges; the
    // right and bottom ones still start at the near edge.
    QCOMPARE(s.visibleLines[0], QRect(0, 0, 1, 667));
    QCOMPARE(s.visibleLines[1], QRect(0, 0, 667, 1));
    QCOMPARE(s.visibleLines[2], QRect(window.width() - 1, 0, 1, 667));
    QCOMPARE(s.visibleLines[3], QRect(0, window.height() - 1, 667, 1));
    QCOMPARE(s.check.top(), window.height() - 26);
}

void TestSplash::showAgainDecides_data() {
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    QTest::newRow("absent") << false << QString() << true;
    QTest::newRow("0") << true << QStringLiteral("0") << true;
    QTest::newRow("0.0") << true << QStringLiteral("0.0") << true;
    QTest::newRow("1") << true << QStringLiteral("1") << false;
    QTest::newRow("2") << true << QStringLiteral("2") << false;
    QTest::newRow("-1") << true << QStringLiteral("-1") << false;
    QTest::newRow("not a number") << true << QStringLiteral("maybe") << false;
    QTest::newRow("empty") << true << QString() << false;
}

void TestSplash::showAgainDecides() {
    QFETCH(bool, stored);
    QFETCH(QString, value);
    QFETCH(bool, shown);
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    if (stored) TestSandbox::setSetting(SettingsKeys::ShowAgain, value);
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 QSize(50, 40), Qt::green);

    Splash splash;
    const Sighting s = showAndLook(splash);

    QCOMPARE(s.seen, shown); // a skipped splash returns without handling a single event
    QCOMPARE(s.visible, shown);
    QCOMPARE(splash.windowTitle() == QStringLiteral("Corvalith"), shown);
    QCOMPARE(splash.Image1->pixmap().isNull(), !shown);
    QVERIFY(!splash.isVisible());
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    // Reading never writes.
    QCOMPARE(TestSandbox::hasSetting(SettingsKeys::ShowAgain), stored);
}

void TestSplash::folderIsNotReadWhenHidden() {
#ifdef Q_OS_LINUX
    TestSandbox sandbox;
    const QString folder = sandbox.makeFolder(QStringLiteral("program/Splash"));
    // Not a picture: when the folder is read the splash is skipped at once, so both runs are quick.
    writeText(folder + QStringLiteral("/notes.txt"), "not a picture");

    const int watcher = inotify_init1(IN_NONBLOCK);
    QVERIFY(watcher >= 0);
    QVERIFY(inotify_add_watch(watcher, QFile::encodeName(folder).constData(), IN_OPEN | IN_ACCESS) >= 0);
    auto folderWasOpened = [&] {
        alignas(inotify_event) char buffer[4096];
        bool opened = false;
        ssize_t length = 0;
        while ((length = ::read(watcher, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len == 0) opened = true; // the folder itself, not a file in it
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return opened;
    };

    Splash splash;
    TestSandbox::setSetting(SettingsKeys::ShowAgain, QStringLiteral("1"));
    splash.SplashShow();
    QVERIFY(!folderWasOpened());

    // The same watch sees the listing once the splash is wanted.
    TestSandbox::setSetting(SettingsKeys::ShowAgain, QStringLiteral("0"));
    splash.SplashShow();
    QVERIFY(folderWasOpened());
    QVERIFY(!splash.isVisible());
    ::close(watcher);
#else
    QSKIP("needs inotify");
#endif
}

void TestSplash::skippedForAnEmptyOrMissingFolder_data() {
    QTest::addColumn<QString>("content");
    QTest::newRow("missing folder") << QStringLiteral("missing");
    QTest::newRow("empty folder") << QStringLiteral("empty");
    QTest::newRow("only a hidden picture") << QStringLiteral("hidden");
    QTest::newRow("only a subfolder") << QStringLiteral("subfolder");
    QTest::newRow("Splash is a file") << QStringLiteral("file");
}

void TestSplash::skippedForAnEmptyOrMissingFolder() {
    QFETCH(QString, content);
    TestSandbox sandbox;
    TestSandbox::setSetting(SettingsKeys::ShowAgain, QStringLiteral("0"));
    if (content == QLatin1String("file")) {
        writePicture(sandbox.path(QStringLiteral("program/Splash")), QSize(30, 30), Qt::red);
    } else if (content != QLatin1String("missing")) {
        const QString folder = sandbox.makeFolder(QStringLiteral("program/Splash"));
        if (content == QLatin1String("hidden"))
            writePicture(folder + QStringLiteral("/.splash.png"), QSize(30, 30), Qt::red);
        if (content == QLatin1String("subfolder")) {
            const QString sub = sandbox.makeFolder(QStringLiteral("program/Splash/pictures"));
            writePicture(sub + QStringLiteral("/splash.png"), QSize(30, 30), Qt::red);
        }
    }

    Splash splash;
    const Sighting s = showAndLook(splash);

    QVERIFY(!s.seen);
    QVERIFY(!splash.isVisible());
    QVERIFY(splash.Image1->pixmap().isNull());
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    QCOMPARE(TestSandbox::setting(SettingsKeys::ShowAgain), QStringLiteral("0"));
}

void TestSplash::onlyTheFirstFileCounts_data() {
    // Files as "name=WxH" (a PNG picture of that size) or "name" (a text file); the expected window
    // size, or an empty size when nothing is shown.
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QSize>("window");
    QTest::newRow("name order ignores letter case")
        << QStringList{"b.png=30x30", "A.png=40x20", "c.png=50x50"} << QSize(40, 40);
    QTest::newRow("hidden files and folders are passed over")
        << QStringList{".0.png=60x60", "0dir/", "m.png=25x15", "z.png=70x70"} << QSize(25, 35);
    QTest::newRow("extension is not looked at")
        << QStringList{"0splash.dat=70x10", "a.png=30x30"} << QSize(70, 30);
    QTest::newRow("first file not a picture: no splash")
        << QStringList{"0-readme.txt", "a.png=30x30"} << QSize();
    QTest::newRow("empty first file: no splash") << QStringList{"0-empty.png", "a.png=30x30"} << QSize();
}

void TestSplash::onlyTheFirstFileCounts() {
    QFETCH(QStringList, files);
    QFETCH(QSize, window);
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    const QString folder = sandbox.makeFolder(QStringLiteral("program/Splash"));
    for (const QString& file : files) {
        if (file.endsWith(QLatin1Char('/'))) {
            sandbox.makeFolder(QStringLiteral("program/Splash/") + file);
            continue;
        }
        const QStringList parts = file.split(QLatin1Char('='));
        if (parts.size() == 1) {
            writeText(folder + QLatin1Char('/') + file,
                      file.contains(QLatin1String("empty")) ? QByteArray() : QByteArray("read me"));
            continue;
        }
        const QStringList size = parts.at(1).split(QLatin1Char('x'));
        writePicture(folder + QLatin1Char('/') + parts.at(0), QSize(size.at(0).toInt(), size.at(1).toInt()),
                     Qt::darkCyan);
    }

    Splash splash;
    // The same picture at every start while the folder is unchanged.
    for (int start = 1; start <= 2; ++start) {
        const Sighting s = showAndLook(splash);
        QCOMPARE(s.visible, window.isValid());
        if (window.isValid()) QCOMPARE(s.geometry.size(), window);
        QVERIFY(!splash.isVisible());
    }
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestSplash::tickAndUntickWriteAtOnce() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 QSize(320, 200), Qt::yellow);

    Splash splash;
    QStringList written;
    bool upAfterClicks = false;
    bool laterStillUp = false;
    const Sighting s = showAndLook(splash, [&] {
        const QPoint box(splash.Check1->style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 1,
                         splash.Check1->height() / 2);
        QTest::mouseClick(splash.Check1, Qt::LeftButton, {}, box);
        written << TestSandbox::setting(SettingsKeys::ShowAgain);
        QTest::mouseClick(splash.Check1, Qt::LeftButton, {}, box);
        written << TestSandbox::setting(SettingsKeys::ShowAgain);
        QTest::mouseClick(splash.Check1, Qt::LeftButton, {}, box);
        written << TestSandbox::setting(SettingsKeys::ShowAgain);
        upAfterClicks = splash.isVisible();
        // A tick does not end the wait: the splash is still up for the next event.
        QTimer::singleShot(0, &splash, [&] { laterStillUp = splash.isVisible(); });
    });

    QVERIFY(s.visible);
    QCOMPARE(written, (QStringList{"1", "0", "1"}));
    QVERIFY(upAfterClicks);
    QVERIFY(laterStillUp);
    QVERIFY(!splash.isVisible());
    QCOMPARE(TestSandbox::setting(SettingsKeys::ShowAgain), QStringLiteral("1"));
}

void TestSplash::tickWithAnUnwritableSettingsFileIsQuiet() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    // A folder where the settings file should be: no write can succeed, not even as root.
    const QString file = SettingsStore::fileFor(SettingsKeys::AppName);
    QFile::remove(file);
    QVERIFY(QDir().mkpath(file));
    Splash splash;
    splash.Check1->click();
    splash.Check1->click();
    QVERIFY(!splash.Check1->isChecked());
    QVERIFY(sandbox.dialogs.messages.isEmpty());
    QVERIFY(QDir().rmdir(file));
}

void TestSplash::tickHidesTheNextStart() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 QSize(100, 60), Qt::magenta);

    {
        Splash first;
        const Sighting s = showAndLook(first, [&] { first.Check1->click(); });
        QVERIFY(s.visible);
    }
    QCOMPARE(TestSandbox::setting(SettingsKeys::ShowAgain), QStringLiteral("1"));
    Splash second;
    QVERIFY(!showAndLook(second).seen);

    // Ticked and cleared again during one wait: shown at the next start.
    TestSandbox::clearSettings();
    {
        Splash third;
        showAndLook(third, [&] {
            third.Check1->click();
            third.Check1->click();
        });
    }
    QCOMPARE(TestSandbox::setting(SettingsKeys::ShowAgain), QStringLiteral("0"));
    Splash fourth;
    QVERIFY(showAndLook(fourth).visible);
}

void TestSplash::startUpShowsTheSplashBeforeTheMainWindow() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 QSize(300, 150), Qt::darkGreen);

    bool seen = false;
    bool splashUp = false;
    bool mainHidden = false;
    QString mainTitle;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<Form1*>(window)) {
                seen = true;
                splashUp = form->SplashWindow->isVisible();
                mainHidden = !form->isVisible();
                mainTitle = form->windowTitle();
            }
        }
    });
    Form1 form;

    QVERIFY(seen);
    QVERIFY(splashUp);
    QVERIFY(mainHidden);
    QVERIFY(mainTitle != QStringLiteral("Corvalith")); // the title comes after the splash
    QVERIFY(!form.SplashWindow->isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("Corvalith"));
    QCOMPARE(form.SplashWindow->size(), QSize(300, 170));
}

void TestSplash::mainWindowSkinLeavesTheSplashAsItIs() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 QSize(320, 100), Qt::darkBlue);
    sandbox.makeFolder(QStringLiteral("program/x"));
    writeText(sandbox.path(QStringLiteral("program/x/o.cjs")),
              "QPushButton { background-color: #dddddd; } QGroupBox { border: 1px solid gray; } "
              "QCheckBox { background-color: #dddddd; }");

    QImage window;
    QObject guard;
    QTimer::singleShot(0, &guard, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* form = qobject_cast<Form1*>(top)) window = form->SplashWindow->grab().toImage();
        }
    });
    Form1 form;

    QVERIFY(!form.styleSheet().isEmpty()); // the skin was applied to the main window
    QVERIFY(!window.isNull());
    // Within the check box, right of its caption: the picture above the strip, the white strip below.
    QCOMPARE(window.pixel(250, 95), QColor(Qt::darkBlue).rgb());
    QCOMPARE(window.pixel(250, 117), QColor(Qt::white).rgb());
    QCOMPARE(window.pixel(300, 110), QColor(Qt::white).rgb()); // the strip right of the box
}

void TestSplash::hugeSplashStillStartsTheProgram() {
    TestSandbox sandbox;
    TestSandbox::clearSettings();
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    writePicture(sandbox.makeFolder(QStringLiteral("program/Splash")) + QStringLiteral("/splash.png"),
                 screen * 2, Qt::gray);

    Form1 form;
    const QPoint placed = form.pos();
    QCOMPARE(form.SplashWindow->size(), QSize(screen.width() * 2, screen.height() * 2 + 20));
    QVERIFY(form.SplashWindow->x() < 0);
    QVERIFY(!form.SplashWindow->isVisible());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.windowTitle(), QStringLiteral("Corvalith"));
    QCOMPARE(placed, centredOrigin(form.size())); // centred before it was first shown
    QVERIFY(sandbox.dialogs.messages.isEmpty());
}

void TestSplash::waitHandlesEventsAsTheyArrive() {
    QCOMPARE(Splash::ShowSeconds(), Main::InDevelopmentMode() ? 0.4 : 4.0);
#ifndef NDEBUG
    QVERIFY(Main::InDevelopmentMode());
#endif

    Splash splash;
    int handled = 0;
    QTimer::singleShot(0, &splash, [&] { ++handled; });
    QTimer::singleShot(0, &splash, [&] { ++handled; });
    splash.WaitSeconds(0.2);
    QCOMPARE(handled, 2);

    // Nothing to wait for: no event is handled.
    QTimer::singleShot(0, &splash, [&] { ++handled; });
    splash.WaitSeconds(0);
    splash.WaitSeconds(-1);
    QCOMPARE(handled, 2);
    QCoreApplication::processEvents();
    QCOMPARE(handled, 3);
}

QTEST_MAIN(TestSplash)
#include "tst_splash.moc"
