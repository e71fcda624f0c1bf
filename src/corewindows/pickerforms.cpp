/*
 * Binds four picker classes to the names by which they are looked up, so each string must stay
 * equal to the name its callers use.
 */
#include "corewindows/pickerforms.h"

#include "corewindows/dtrange.h"
#include "corewindows/monthfrm.h"
#include "corewindows/monthselect.h"
#include "corewindows/monthselect2.h"
#include "platform/ui/forms.h"

void registerPickerForms() {
    ui::Forms::registerForm<MonthSelect>(QStringLiteral("MonthSelect"));
    ui::Forms::registerForm<MonthSelect2>(QStringLiteral("MonthSelect2"));
    ui::Forms::registerForm<dtrange>(QStringLiteral("dtrange"));
    ui::Forms::registerForm<monthfrm>(QStringLiteral("monthfrm"));
}
