/*
 * Ties the three fee form classes to the string names under which ui::Forms knows them.
 */
#include "fees/feesforms.h"

#include "fees/feesfrm.h"
#include "fees/feetot.h"
#include "fees/receipt.h"
#include "platform/ui/forms.h"

void registerFeesForms() {
    ui::Forms::registerForm<feesfrm>(QStringLiteral("feesfrm"));
    ui::Forms::registerForm<receipt>(QStringLiteral("receipt"));
    ui::Forms::registerForm<feetot>(QStringLiteral("feetot"));
}
