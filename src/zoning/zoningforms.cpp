#include "zoning/zoningforms.h"

#include "documents/printjobs.h"
#include "platform/ui/forms.h"
#include "zoning/monthfrm2.h"
#include "zoning/zpermits.h"

void registerZoningForms() {
    ui::Forms::registerForm<ZPermits>(QStringLiteral("ZPermits"));
    ui::Forms::registerForm<monthfrm2>(QStringLiteral("monthfrm2"));
    // The preview's letters and labels of an expired or expiring listing.
    RegisterPrintJob(QStringLiteral("ZPermits.labexpexpired"), [](int kind) {
        if (ZPermits *window = ui::Forms::loaded<ZPermits>()) window->labexpexpired(kind);
    });
}
