#include "parcels/parcelsforms.h"

#include "parcels/sbledit.h"
#include "parcels/sblfrm.h"
#include "platform/ui/forms.h"

void registerParcelsForms() {
    ui::Forms::registerForm<sblfrm>(QStringLiteral("sblfrm"));
    ui::Forms::registerForm<SBLEdit>(QStringLiteral("SBLEdit"));
}
