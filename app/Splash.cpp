#include "Splash.h"

#include "FormMetrics.h"
#include "LineControl.h"
#include "Main.h"
#include "core/NumberedSteps.h"
#include "options/OptionStore.h"
#include "options/SettingsKeys.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QPixmap>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
constexpr int LongLine = 10000; // twips, whatever the window's size
constexpr int StripHeight = 300;
constexpr int CheckGap = 20;
} // namespace

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("Splash"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setScaledContents(false);

    // Above the picture, below the check box.
    Line1 = new LineControl(this);
    Line2 = new LineControl(this);
    Line3 = new LineControl(this);
    Line4 = new LineControl(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line2->setObjectName(QStringLiteral("Line2"));
    Line3->setObjectName(QStringLiteral("Line3"));
    Line4->setObjectName(QStringLiteral("Line4"));

    Check1 = new QCheckBox(tr("Hide this at next startup"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(FormMetrics::font(9));
    // No background of its own: where the box reaches into the picture, the picture shows around the
    // caption; below it the window's white strip does. A style sheet rather than the palette: the main
    // window's skin reaches this window as well, and a style sheet outranks it.
    Check1->setStyleSheet(QStringLiteral("#Check1 { background: transparent; }"));
    Check1->setGeometry(FormMetrics::tw(120), 0, FormMetrics::tw(4215), FormMetrics::tw(375));
    Check1->setChecked(false);
    connect(Check1, &QCheckBox::clicked, this, &Splash::Check1_Click);
}

double Splash::ShowSeconds() {
    return Main::InDevelopmentMode() ? 0.4 : 4.0;
}

void Splash::SplashShow() {
    // A stored value that is not a number counts as "do not show".
    bool isNumber = false;
    const double showAgain =
        OptionStore::read(SettingsKeys::ShowAgain, QStringLiteral("0")).trimmed().toDouble(&isNumber);
    if (!isNumber || showAgain != 0.0) return;

    const QString folder = Environment::programFolder() + FileSystem::separator() + QStringLiteral("Splash");
    const QStringList names = FileSystem::list(folder, QStringLiteral("*.*"), FileSystem::Normal);
    if (names.isEmpty()) return;
    const QString path = folder + FileSystem::separator() + names.first();
    if (!Main::FileExists(path)) return;

    setWindowTitle(QStringLiteral("Corvalith"));
    if (!loadPicture(path)) return;

    show();
    Main::CenterForm(this);
    WaitSeconds(ShowSeconds());
    hide();
}

bool Splash::loadPicture(const QString& path) {
    const QPixmap picture(path);
    if (picture.isNull()) return false; // not a picture we can read: no splash
    const int width = picture.width();
    const int height = picture.height() + FormMetrics::tw(StripHeight);

    Image1->setPixmap(picture);
    Image1->setGeometry(0, 0, width, height);
    setFixedSize(width, height);

    // Computed in twips so that the box keeps its gap (CheckGap) above the bottom
    // edge whatever the picture's size.
    const int heightTwips = height * 15;
    Check1->move(FormMetrics::tw(120), FormMetrics::tw(heightTwips - Check1->height() * 15 - CheckGap));

    const int widthTwips = width * 15;
    Line1->setPoints(0, 0, 0, LongLine);
    Line2->setPoints(0, 0, LongLine, 0);
    Line3->setPoints(widthTwips - 10, 0, widthTwips - 10, LongLine);
    Line4->setPoints(0, heightTwips - 10, LongLine, heightTwips - 10);
    return true;
}

void Splash::WaitSeconds(double seconds) {
    // Sleeps in the event loop until an event or the deadline arrives: as responsive as spinning,
    // without burning a core. The monotonic clock does not care about midnight.
    if (!(seconds > 0.0)) return;
    QElapsedTimer clock;
    clock.start();
    const qint64 total = static_cast<qint64>(std::ceil(seconds * 1000.0));
    while (clock.elapsed() < total) {
        QEventLoop loop;
        bool deadline = false;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
        connect(&timer, &QTimer::timeout, &loop, [&] {
            deadline = true;
            loop.quit();
        });
        timer.start(static_cast<int>(std::max<qint64>(0, total - clock.elapsed())));
        loop.exec();
        if (!deadline) return; // the application is quitting
    }
}

void Splash::Check1_Click() {
    // Like every other option write: a settings file that cannot be written is no reason to stop.
    NumberedSteps steps(this, QStringLiteral("Splash.Check1_Click"), NumberedSteps::Mode::Quiet);
    steps(1, [&] {
        OptionStore::write(SettingsKeys::ShowAgain,
                           Check1->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    });
}
