#include "admin/adminforms.h"

#include "admin/scan.h"
#include "platform/ui/forms.h"

void registerAdminForms() {
    ui::Forms::registerForm<Scan>(QStringLiteral("Scan"));
}
