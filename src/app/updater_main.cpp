// Updater.exe: brings Kalvo's installed files up to date and restarts it.
#include "updater/updaterstart.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kalvo updater"));
    QApplication::setQuitOnLastWindowClosed(false);
    updater::RunUpdater();
    return 0;
}
