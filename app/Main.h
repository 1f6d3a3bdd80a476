#pragma once

#include <QByteArray>
#include <QString>

class QWidget;
class SkinFramework;

// Small utilities of the program.
class Main {
public:
    // Moves a top-level window to the centre of the primary screen; a window larger than the screen
    // gets a negative coordinate.
    static void CenterForm(QWidget* window);

    // True when the file system can report the last-change time of `path`. Never fails.
    static bool FileExists(const QString& path);

    // In about one start in a hundred, opens the maker's home page.
    static void OpenHomePageByChance();

    // Dresses the main window with the skin file of the program folder through its `skin`, when
    // there is one.
    static void ApplySkin(QWidget& form, SkinFramework& skin);

    // True in a development (debug) build.
    static bool InDevelopmentMode();

    static QString HomePageAddress();
    // The program folder followed by a relative name, with the platform's separator.
    static QString ProgramFile(const QString& relative);
};
