// kalvo: the building department's record program.
#include "admin/adminforms.h"
#include "certificates/certificatesforms.h"
#include "core/startup.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "fees/feesforms.h"
#include "fire/fireforms.h"
#include "inspections/inspectionsforms.h"
#include "parcels/parcelsforms.h"
#include "permits/permitsforms.h"
#include "scheduler/schedulerforms.h"
#include "violations/violationsforms.h"
#include "zoning/zoningforms.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kalvo");
    // Closing a window never ends the program by itself: the main menu's exit does.
    QApplication::setQuitOnLastWindowClosed(false);
    // Every module library's forms, registered in this order after the core's.
    Main({registerDataForms, registerDocumentsForms, registerParcelsForms, registerPermitsForms,
          registerInspectionsForms, registerCertificatesForms, registerViolationsForms,
          registerZoningForms, registerFeesForms, registerFireForms, registerSchedulerForms,
          registerAdminForms});
    return app.exec();
}
