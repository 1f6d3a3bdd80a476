#include "Splash.h"

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {}

void Splash::SplashShow() {}
