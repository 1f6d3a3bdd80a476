#pragma once

#include <QWidget>

class LineControl;
class QCheckBox;
class QLabel;

// The start-up splash window: the first picture of the program folder's Splash folder above a strip
// with the "Hide this at next startup" box, framed by four lines.
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    QLabel* Image1 = nullptr;
    QCheckBox* Check1 = nullptr;
    LineControl* Line1 = nullptr;
    LineControl* Line2 = nullptr;
    LineControl* Line3 = nullptr;
    LineControl* Line4 = nullptr;

    // Shows the splash if it is wanted and has a picture, waits, hides it; returns when done.
    void SplashShow();

    // Returns after `seconds` have passed, handling the window's events meanwhile. Returns early only
    // when the application is quitting.
    void WaitSeconds(double seconds);

    // How long the splash stays up: shorter in a development build.
    static double ShowSeconds();

public slots:
    void Check1_Click();

private:
    bool loadPicture(const QString& path);
};
