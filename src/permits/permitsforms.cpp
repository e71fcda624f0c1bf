#include "permits/permitsforms.h"

#include "permits/apermits.h"
#include "platform/ui/forms.h"

void registerPermitsForms() {
    ui::Forms::registerForm<APermits>(QStringLiteral("APermits"));
}
