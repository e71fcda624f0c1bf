#include "zoning/zoningforms.h"

#include "platform/ui/forms.h"
#include "zoning/monthfrm2.h"
#include "zoning/zpermits.h"

void registerZoningForms() {
    ui::Forms::registerForm<ZPermits>(QStringLiteral("ZPermits"));
    ui::Forms::registerForm<monthfrm2>(QStringLiteral("monthfrm2"));
}
