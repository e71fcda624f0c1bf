// Every window and dialog a clerk works in has its page in the help book.
#include "admin/adminforms.h"
#include "certificates/certificatesforms.h"
#include "corewindows/helpwindow.h"
#include "corewindows/placeholders.h"
#include "corewindows/startup.h"
#include "data/dataforms.h"
#include "documents/documentsforms.h"
#include "fees/feesforms.h"
#include "fire/fireforms.h"
#include "inspections/inspectionsforms.h"
#include "parcels/parcelsforms.h"
#include "permits/permitsforms.h"
#include "platform/ui/forms.h"
#include "scheduler/schedulerforms.h"
#include "violations/violationsforms.h"
#include "zoning/zoningforms.h"

#include <gtest/gtest.h>

TEST(HelpTopics, EveryWorkingWindowHasItsPage) {
    registerCoreForms();
    for (FormRegistration r :
         {registerDataForms, registerDocumentsForms, registerParcelsForms, registerPermitsForms,
          registerInspectionsForms, registerCertificatesForms, registerViolationsForms,
          registerZoningForms, registerFeesForms, registerFireForms, registerSchedulerForms,
          registerAdminForms})
        r();
    // Windows that only show progress, hold data or cover the desktop, and the program's
    // fixed boxes (about, messages), have nothing to explain.
    const QStringList without = {"TaskFrm", "waitfrm",  "Preview", "mdb",  "query",
                                 "TwoCols", "frmAbout", "credits", "warn", "notes"};
    const QStringList names = ui::Forms::registeredNames();
    ASSERT_GT(names.size(), 30);
    QStringList missing;
    for (const QString &name : names)
        if (!without.contains(name) && HelpPageForName(name).isEmpty()) missing << name;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}
