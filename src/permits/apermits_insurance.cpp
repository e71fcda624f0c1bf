// The insurance and contacts of the permit shown. Their lists are filled by the tabs' own
// commands; showing a permit clears the tabs and puts them into their browse state.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"

void APermits::loadPermitInsurance() {
    clearInsFields();
    setInsBrowseMode();
}

void APermits::loadPermitContacts() {
    clearContactFields();
    setContactBrowseMode();
}

void APermits::insuranceRowPicked() {
    iEditIns->setEnabled(insCount > 0 && !gIsUserOnly);
}

void APermits::contactRowPicked() {
    iEditContact->setEnabled(contactCount > 0 && !gIsUserOnly);
}
