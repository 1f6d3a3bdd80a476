#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>

// Screenshots as a user takes them, drawn by Qt itself: articles laid out by QTextDocument in a
// browser-like window, and real widgets (a file manager's main window, a settings dialog, a question
// dialog) grabbed with QWidget::grab(). Every one is kWidth pixels wide, opaque, and the same pixels on
// every run (fixed seeds, the application font). Needs a QApplication; call on its thread only.
class ScreenPictures {
public:
    static constexpr int kWidth = 1280;

    static QImage articlePage(uint32_t seed);    // kWidth x 1600: tabs, address bar, a long article
    static QImage fileWindow(uint32_t seed);     // kWidth x 800: menu bar, tool bar, tree, table, status
    static QImage settingsDialog(uint32_t seed); // kWidth x 720: form rows, check and combo boxes, buttons
    static QImage questionDialog(uint32_t seed); // kWidth x 260: icon, question, buttons
    static QImage flatTiles();                   // 1024x512 flat tiles of a few colours, one-pixel joints

    // The mix of a session's screenshots: articles, a window, articles, dialogs, in turn.
    static QImage mixed(int index);

    // Writes mixed(0) ... mixed(count - 1) as PNG files prefix-001.png ... into `folder` with Qt's
    // writer; answers their paths in order. Throws when a file cannot be written.
    static QStringList write(int count, const QString& folder, const QString& prefix);
};
