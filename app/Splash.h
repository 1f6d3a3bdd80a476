#pragma once

#include <QWidget>

// The start-up splash window.
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);

    // Shows the splash if it is wanted and has a picture, waits, hides it; returns when done.
    void SplashShow();
};
