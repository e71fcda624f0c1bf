/*
 * Collects the form registration functions of twelve modules into one list, which a test hands to
 * Main so that it can open the windows of those modules.
 */
#pragma once
// The windows of every module, registered as the program registers them.
#include "admin/adminforms.h"
#include "certificates/certificatesforms.h"
#include "corewindows/startup.h"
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

// Inline, so that several test sources can include it. The list holds the functions uncalled;
// nothing is registered until its receiver calls them.
inline QList<FormRegistration> everyModuleForms() {
    return {registerDataForms,       registerDocumentsForms,   registerParcelsForms,
            registerPermitsForms,    registerInspectionsForms, registerCertificatesForms,
            registerViolationsForms, registerZoningForms,      registerFeesForms,
            registerFireForms,       registerSchedulerForms,   registerAdminForms};
}
