/*
 * Binds each name string to its window class and passes two report writers to the core as
 * functions; neither report is written here, since the functions are handed over and not called.
 */
#include "admin/adminforms.h"

#include "admin/appinfo.h"
#include "admin/maintr.h"
#include "admin/preffrm.h"
#include "admin/rcvdfrm.h"
#include "admin/scan.h"
#include "admin/sendfrm.h"
#include "corewindows/frmabout.h"
#include "corewindows/menucommands.h"
#include "platform/ui/forms.h"

void registerAdminForms() {
    ui::Forms::registerForm<Scan>(QStringLiteral("Scan"));
    ui::Forms::registerForm<sendfrm>(QStringLiteral("sendfrm"));
    ui::Forms::registerForm<rcvdfrm>(QStringLiteral("rcvdfrm"));
    ui::Forms::registerForm<PrefFrm>(QStringLiteral("PrefFrm"));
    ui::Forms::registerForm<MaintR>(QStringLiteral("MaintR"));
    setAppInfoReport(WriteAppInfoReport);
    frmAbout::setSystemInfoReport(WriteSystemInfoReport);
}
