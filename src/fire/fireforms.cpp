#include "fire/fireforms.h"

#include "documents/printjobs.h"
#include "fire/finspections.h"
#include "fire/monthselectf.h"
#include "platform/ui/forms.h"

void registerFireForms() {
    ui::Forms::registerForm<FInspections>(QStringLiteral("FInspections"));
    ui::Forms::registerForm<MonthSelectF>(QStringLiteral("MonthSelectF"));
    // The preview's letters and labels for a fire report, by the position of the type picked.
    RegisterPrintJob(QStringLiteral("FInspections.fBulkPrinting"), [](int number) {
        if (FInspections *window = ui::Forms::loaded<FInspections>()) window->fBulkPrinting(number);
    });
}
