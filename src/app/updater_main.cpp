// Updater.exe: brings Kalvo's installed files up to date and restarts it.
#include "platform/ui/guiapp.h"
#include "updater/updaterstart.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    const auto app = ui::openDisplay(argc, argv, "Updater.exe");
    QApplication::setApplicationName(QStringLiteral("Kalvo updater"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/appicon/kalvo.png")));
    QApplication::setQuitOnLastWindowClosed(false);
    updater::RunUpdater();
    return 0;
}
