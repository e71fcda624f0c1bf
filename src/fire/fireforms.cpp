#include "fire/fireforms.h"

#include "fire/finspections.h"
#include "platform/ui/forms.h"

void registerFireForms() {
    ui::Forms::registerForm<FInspections>(QStringLiteral("FInspections"));
}
