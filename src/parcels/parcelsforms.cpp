#include "parcels/parcelsforms.h"

#include "core/menucommands.h"

#include "parcels/addrinfo.h"
#include "parcels/changesbl.h"
#include "parcels/rps.h"
#include "parcels/rpsimport.h"
#include "parcels/sbledit.h"
#include "parcels/sblfrm.h"
#include "parcels/viewrps.h"
#include "platform/ui/forms.h"

void registerParcelsForms() {
    ui::Forms::registerForm<sblfrm>(QStringLiteral("sblfrm"));
    ui::Forms::registerForm<SBLEdit>(QStringLiteral("SBLEdit"));
    ui::Forms::registerForm<rps>(QStringLiteral("rps"));
    ui::Forms::registerForm<viewRPS>(QStringLiteral("viewRPS"));
    ui::Forms::registerForm<rpsimport>(QStringLiteral("rpsimport"));
    ui::Forms::registerForm<addrinfo>(QStringLiteral("addrinfo"));
    ui::Forms::registerForm<ChangeSBL>(QStringLiteral("ChangeSBL"));
    // The main menu's synchronise step.
    setSyncSBL([] { ui::Forms::get<rps>().syncSBL(); });
}
