#include "permits/permitsforms.h"

#include "documents/printjobs.h"
#include "permits/apermits.h"
#include "platform/ui/forms.h"

void registerPermitsForms() {
    ui::Forms::registerForm<APermits>(QStringLiteral("APermits"));
    // The preview's letters and labels of an expired or expiring listing.
    RegisterPrintJob(QStringLiteral("APermits.labexpexpired"), [](int kind) {
        if (APermits *window = ui::Forms::loaded<APermits>()) window->labexpexpired(kind);
    });
}
