#include "Form1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Corvalith"));
    QApplication::setOrganizationName(QStringLiteral("Tarvelkin"));
    QApplication::setDesktopFileName(QStringLiteral("org.tarvelkin.Corvalith"));
    Form1 form;
    form.show();
    return app.exec();
}
