// kalvo: the building department's record program.
#include "core/startup.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "permits/permitsforms.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvo");
    // Closing a window never ends the program by itself: the main menu's exit does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every module library's forms, registered in this order after the core's.
    Main({registerDataForms, registerDocumentsForms, registerPermitsForms});
    return app.exec();
}
