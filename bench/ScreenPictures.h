#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

// Screenshots as a user takes them, drawn by Qt itself: articles laid out by QTextDocument in a
// browser-like window, and real widgets (a file manager's main window, a settings dialog, a question
// dialog) grabbed with QWidget::grab(). Opaque, and the same pixels on every run (fixed seeds, the
// application font). Needs a QApplication; call on its thread only.
class ScreenPictures {
public:
    // One screen: every picture of the mix has this size, so that a join of them pads nothing and
    // every tool's grid of equal cells joins them too. Twelve of them stay under the 16000 pixels a
    // side that ImageMagick's default policy allows.
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 1024;

    static QImage articlePage(uint32_t seed);    // one screen: tabs, address bar, a long article
    static QImage fileWindow(uint32_t seed);     // one screen: menu bar, tool bar, tree, table, status bar
    static QImage settingsDialog(uint32_t seed); // 880x620: form rows, check and combo boxes, buttons
    static QImage questionDialog(uint32_t seed); // 560x170: icon, question, buttons
    static QImage flatTiles();                   // 1024x512 flat tiles of a few colours, one-pixel joints

    // The mix of a session's screenshots, one screen each: articles, the window, articles, the window
    // with a dialog in front, in turn.
    static QImage mixed(int index);

    // Writes mixed(0) ... mixed(count - 1) as PNG files prefix-001.png ... into `folder` with Qt's
    // writer; answers their paths in order. Throws when a file cannot be written.
    static QStringList write(int count, const QString& folder, const QString& prefix);
};
