/*
 * Names the application and organization before creating CKestranaApp, so lookups by those names
 * find them set, then runs the event loop.
 */
#include "app/KestranaApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrana"));
    QApplication::setOrganizationName(QStringLiteral("Kestrana"));
    QApplication::setDesktopFileName(QStringLiteral("kestrana"));
    CKestranaApp app;
    app.InitInstance(QApplication::arguments());
    return QApplication::exec();
}
