/*
 * Registers two window types with the form registry and ties three print-job names to member
 * functions of the inspection window.
 */
#include "inspections/inspectionsforms.h"

#include "documents/printjobs.h"
#include "inspections/binspections.h"
#include "inspections/checklist.h"
#include "platform/ui/forms.h"

void registerInspectionsForms() {
    ui::Forms::registerForm<BInspections>(QStringLiteral("BInspections"));
    ui::Forms::registerForm<checklist>(QStringLiteral("checklist"));
    // The print dialog runs the printout picked for the inspection on screen.
    const auto job = [](void (BInspections::*print)()) {
        // The window is looked up when the job runs, not at registration, so a job does nothing
        // while no inspection window is loaded.
        return [print](int) {
            if (BInspections *window = ui::Forms::loaded<BInspections>()) (window->*print)();
        };
    };
    RegisterPrintJob(QStringLiteral("BInspections.PrintInspRep"), job(&BInspections::PrintInspRep));
    RegisterPrintJob(QStringLiteral("BInspections.PrintComplaint"),
                     job(&BInspections::PrintComplaint));
    RegisterPrintJob(QStringLiteral("BInspections.PrintInspDetail"),
                     job(&BInspections::PrintInspDetail));
}
