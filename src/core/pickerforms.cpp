/*
 * Registers four form classes with the form registry, each under a string key spelled exactly like
 * its class, lower-case names included.
 */
#include "core/pickerforms.h"

#include "core/dtrange.h"
#include "core/monthfrm.h"
#include "core/monthselect.h"
#include "core/monthselect2.h"
#include "platform/ui/forms.h"

void registerPickerForms() {
    ui::Forms::registerForm<MonthSelect>(QStringLiteral("MonthSelect"));
    ui::Forms::registerForm<MonthSelect2>(QStringLiteral("MonthSelect2"));
    ui::Forms::registerForm<dtrange>(QStringLiteral("dtrange"));
    ui::Forms::registerForm<monthfrm>(QStringLiteral("monthfrm"));
}
