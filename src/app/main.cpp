// kalvo: the building department's record program.
#include "platform/sys/singleinstance.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvo");

    sys::SingleInstance instance;
    if (!instance.tryLock()) {
        ui::MsgBox(QObject::tr("Kalvo is already running."));
        instance.askRunningToComeForward();
        return 0;
    }

    // Until the start-up sequence lives in the core, open the main menu (a placeholder while
    // the menu is not built).
    QWidget &menu = ui::Forms::byName("MenuFrm");
    QObject::connect(&instance, &sys::SingleInstance::comeForwardRequested, &menu, [&menu] {
        menu.showNormal();
        menu.raise();
        menu.activateWindow();
    });
    ui::Forms::show(menu);
    QObject::connect(&menu, &QObject::destroyed, &app, &QApplication::quit);
    return app.exec();
}
