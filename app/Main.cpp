/*
 * Collects static helpers for the program's windows and start-up. They centre a window on the
 * primary screen, hold the home page and a one-in-a-hundred chance of opening it, and build paths
 * under the program folder. They also apply an optional skin and report the build mode. ApplySkin
 * needs its skin file in the program folder, and returns without change when the listing of that
 * path is empty.
 */
#include "Main.h"

#include "SkinFramework.h"
#include "core/FileHelpers.h"
#include "platform/Environment.h"
#include "platform/FileSystem.h"
#include "platform/RandomSource.h"
#include "platform/Services.h"
#include "platform/Shell.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>
#include <QScreen>

#include <cmath>
#include <exception>

void Main::CenterForm(QWidget* window) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !window) return;
    const QSize screenSize = screen->geometry().size();
    const QSize outer = window->frameGeometry().size();
    // For example, a 1920-pixel screen and an 800-pixel frame give left 560; a 2000-pixel frame
    // gives -40.
    const float left = (static_cast<float>(screenSize.width()) - static_cast<float>(outer.width())) / 2.0f;
    const float top = (static_cast<float>(screenSize.height()) - static_cast<float>(outer.height())) / 2.0f;
    const QPoint origin = screen->geometry().topLeft();
    // A shown window reports its new place only once the window system confirms it, so the left edge
    // is not read back for the second move.
    const int x = origin.x() + static_cast<int>(std::lround(left));
    window->move(x, window->y());
    window->move(x, origin.y() + static_cast<int>(std::lround(top)));
}

bool Main::FileExists(const QString& path) {
    return FileHelpers::FileExists(path);
}

QString Main::HomePageAddress() {
    return QStringLiteral("https://tarvelkin.org/corvalith");
}

void Main::OpenHomePageByChance() {
    const double r = Services::random().next();
    // n is floor(r × 100) + 1. For example, r = 0.065 gives 7 and opens the page, while r = 0.07
    // gives 8 and does not.
    const int n = static_cast<int>(std::floor(r * 100.0)) + 1;
    if (n == 7) Services::shell().openUrl(HomePageAddress());
}

QString Main::ProgramFile(const QString& relative) {
    // The relative name is appended as given after separator conversion, so it brings its own
    // leading separator.
    return Environment::programFolder() + QDir::toNativeSeparators(relative);
}

void Main::ApplySkin(QWidget& form, SkinFramework& skin) {
    const QString path = ProgramFile(QStringLiteral("/x/o.cjs"));
    // With no file listed at that path, the form keeps its palette and the skin is not loaded.
    if (FileSystem::listPath(path, FileSystem::Normal).isEmpty()) return;

    const QColor buttonFace = form.palette().color(QPalette::Button);
    auto paint = [&](QWidget* widget) {
        QPalette palette = widget->palette();
        // The form and its labels, radio buttons, check boxes and group boxes get the button
        // colour as their window colour; other children keep theirs.
        palette.setColor(QPalette::Window, buttonFace);
        widget->setPalette(palette);
    };
    paint(&form);
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (qobject_cast<QRadioButton*>(child) || qobject_cast<QCheckBox*>(child) ||
            qobject_cast<QGroupBox*>(child) || qobject_cast<QLabel*>(child))
            paint(child);
    }

    // The skin is loaded before its members are set, and applied to the form last.
    skin.call(SkinFramework::LoadSkin, {path, QString()});
    skin.setMember(SkinFramework::Options,
                   skin.member(SkinFramework::Options).toInt() | SkinFramework::ColourOwnControls);
    skin.setMember(SkinFramework::FramesAndBackground, true);
    skin.setMember(SkinFramework::Controls, true);
    skin.call(SkinFramework::ApplySkin, {QVariant::fromValue<QObject*>(&form)});
}

bool Main::InDevelopmentMode() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}
