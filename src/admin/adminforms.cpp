#include "admin/adminforms.h"

#include "admin/rcvdfrm.h"
#include "admin/scan.h"
#include "admin/sendfrm.h"
#include "platform/ui/forms.h"

void registerAdminForms() {
    ui::Forms::registerForm<Scan>(QStringLiteral("Scan"));
    ui::Forms::registerForm<sendfrm>(QStringLiteral("sendfrm"));
    ui::Forms::registerForm<rcvdfrm>(QStringLiteral("rcvdfrm"));
}
