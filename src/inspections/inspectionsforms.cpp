#include "inspections/inspectionsforms.h"

#include "inspections/binspections.h"
#include "inspections/checklist.h"
#include "platform/ui/forms.h"

void registerInspectionsForms() {
    ui::Forms::registerForm<BInspections>(QStringLiteral("BInspections"));
    ui::Forms::registerForm<checklist>(QStringLiteral("checklist"));
}
