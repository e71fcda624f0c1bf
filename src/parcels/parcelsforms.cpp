/*
 * Ties the parcel windows to the names by which the rest of the program opens them, and hooks two
 * actions into other modules: a print job and the main menu's synchronise step. Both hooks look up
 * their window when they run, not at registration, so no window is needed at start-up.
 */
#include "parcels/parcelsforms.h"

#include "corewindows/menucommands.h"
#include "documents/printjobs.h"

#include "parcels/addrinfo.h"
#include "parcels/ccalc.h"
#include "parcels/changesbl.h"
#include "parcels/locators.h"
#include "parcels/rps.h"
#include "parcels/rpsimport.h"
#include "parcels/sbledit.h"
#include "parcels/sblfrm.h"
#include "parcels/surrounding.h"
#include "parcels/viewrps.h"
#include "platform/ui/forms.h"

void registerParcelsForms() {
    ui::Forms::registerForm<sblfrm>(QStringLiteral("sblfrm"));
    ui::Forms::registerForm<SBLEdit>(QStringLiteral("SBLEdit"));
    ui::Forms::registerForm<rps>(QStringLiteral("rps"));
    ui::Forms::registerForm<viewRPS>(QStringLiteral("viewRPS"));
    ui::Forms::registerForm<rpsimport>(QStringLiteral("rpsimport"));
    ui::Forms::registerForm<ccalc>(QStringLiteral("ccalc"));
    ui::Forms::registerForm<adloc>(QStringLiteral("adloc"));
    ui::Forms::registerForm<sblloc>(QStringLiteral("sblloc"));
    ui::Forms::registerForm<rpsloc>(QStringLiteral("rpsloc"));
    ui::Forms::registerForm<conloc>(QStringLiteral("conloc"));
    ui::Forms::registerForm<Surrounding>(QStringLiteral("Surrounding"));
    // The preview's "Labels for mailing" of the surrounding-parcels listing.
    RegisterPrintJob(QStringLiteral("Surrounding.lablisting"), [](int argument) {
        // The job works on a listing that is already loaded and does nothing when there is none;
        // the synchronise step below uses get() and needs no such test.
        if (auto *window = ui::Forms::loaded<Surrounding>()) window->lablisting(argument);
    });
    ui::Forms::registerForm<addrinfo>(QStringLiteral("addrinfo"));
    ui::Forms::registerForm<ChangeSBL>(QStringLiteral("ChangeSBL"));
    // The main menu's synchronise step.
    setSyncSBL([] { ui::Forms::get<rps>().syncSBL(); });
}
