// kalvo: the building department's record program.
#include "admin/adminforms.h"
#include "app/commandline.h"
#include "certificates/certificatesforms.h"
#include "core/apppath.h"
#include "corewindows/startup.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "fees/feesforms.h"
#include "fire/fireforms.h"
#include "inspections/inspectionsforms.h"
#include "parcels/parcelsforms.h"
#include "permits/permitsforms.h"
#include "platform/ui/guiapp.h"
#include "scheduler/schedulerforms.h"
#include "violations/violationsforms.h"
#include "zoning/zoningforms.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char **argv) {
    const StartOptions options = readCommandLine(argc, argv);
    if (!options.home.isEmpty()) setAppPath(options.home);
    const auto app = ui::openDisplay(argc, argv, "kalvo");
    QApplication::setApplicationName("Kalvo");
    QApplication::setDesktopFileName(QStringLiteral(KALVO_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/appicon/kalvo.png")));
    // Closing a window never ends the program by itself: the main menu's exit does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every module library's forms, registered in this order after the core's.
    Main({registerDataForms, registerDocumentsForms, registerParcelsForms, registerPermitsForms,
          registerInspectionsForms, registerCertificatesForms, registerViolationsForms,
          registerZoningForms, registerFeesForms, registerFireForms, registerSchedulerForms,
          registerAdminForms});
    return app->exec();
}
