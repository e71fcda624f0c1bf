/*
 * Ties the form name "CViolations" to the class that makes its window.
 */
#include "violations/violationsforms.h"

#include "platform/ui/forms.h"
#include "violations/cviolations.h"

void registerViolationsForms() {
    ui::Forms::registerForm<CViolations>(QStringLiteral("CViolations"));
}
