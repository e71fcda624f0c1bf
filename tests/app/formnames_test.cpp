// Every module's forms open under the names the program asks them by, as the forms of their
// own classes, on a new installation.
#include "programfolder.h"

#include "admin/adminforms.h"
#include "certificates/certificatesforms.h"
#include "fees/feesforms.h"
#include "fire/fireforms.h"
#include "inspections/inspectionsforms.h"
#include "parcels/parcelsforms.h"
#include "scheduler/schedulerforms.h"
#include "zoning/zoningforms.h"

#include <QMetaObject>

namespace {

class FormNames : public ProgramFolder {};

TEST_F(FormNames, EachNameOpensItsOwnForm) {
    // Main is not run here, so the data path and the connection strings 0 to 12 are filled in by
    // hand before any form is created.
    gDataPath = data;
    for (int m = 0; m <= 12; ++m)
        gConnStr[m] = jetConnStr(moduleDbPath(m));
    // The name is what the program asks for, the class name what the opened form must report. They
    // are equal in these rows but checked separately.
    const struct {
        void (*registration)();
        const char *name;
        const char *className;
    } forms[] = {
        {registerAdminForms, "Scan", "Scan"},
        {registerCertificatesForms, "CAffidavits", "CAffidavits"},
        {registerCertificatesForms, "CCertificates", "CCertificates"},
        {registerFeesForms, "feesfrm", "feesfrm"},
        {registerFeesForms, "receipt", "receipt"},
        {registerFireForms, "FInspections", "FInspections"},
        {registerInspectionsForms, "BInspections", "BInspections"},
        {registerParcelsForms, "sblfrm", "sblfrm"},
        {registerParcelsForms, "SBLEdit", "SBLEdit"},
        {registerSchedulerForms, "scheduler", "scheduler"},
        {registerZoningForms, "monthfrm2", "monthfrm2"},
    };
    for (const auto &f : forms) {
        SCOPED_TRACE(f.name);
        // Runs once for each row, so a module with two forms, such as fees, is registered twice
        // and must tolerate it.
        f.registration();
        const QString name = QString::fromLatin1(f.name);
        ASSERT_TRUE(ui::Forms::isRegistered(name));
        QWidget &form = ui::Forms::byName(name);
        // A registered name is not enough: the form must be a real one and not a placeholder.
        EXPECT_FALSE(ui::Forms::isPlaceholder(form));
        EXPECT_STREQ(form.metaObject()->className(), f.className);
        // Leaves no form loaded when the next name is opened.
        ui::Forms::unloadAll();
    }
}

} // namespace
