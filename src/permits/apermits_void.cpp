// Voiding a permit (and restoring it), and an administrator's deletion of one.
#include "permits/apermits.h"

#include "core/globals.h"
#include "corewindows/delconfirm.h"
#include "corewindows/winhelpers.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"
#include "records/waitwindow.h"

// The voided state is read once, before the question, so the question asked and the action taken
// rest on the same value: a voided permit is restored, any other one is voided.
void APermits::delr_Click() {
    if (gIsUserOnly || dbisempty()) return; // a read-only user writes nothing
    const bool voided = isVoided();
    if (askVoid(voided) != ui::vbYes) return;
    voided ? unvoidPermit() : voidPermit();
}

void APermits::voidPermit() {
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), true);
    showStatus(0);
}

void APermits::unvoidPermit() {
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), false);
    showStatus(0);
}

// Nothing is touched until the user confirms. The row is deleted before the cursor moves on, and
// the table is reopened and requeried before the status is shown.
void APermits::iDelete_Click() {
    if (!confirmDeletion()) return;
    records::WaitWindow wait;
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.Delete(); });
    passOver([&] { rs.MoveNext(); });
    WaitSeconds(1);
    openPermitTable();
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([&] { rs.Requery(); });
    showStatus(0);
}
