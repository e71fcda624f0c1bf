// Voiding an inspection (and restoring it), and an administrator's deletion of one.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/delconfirm.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordwrite.h"

void BInspections::delr_Click() {
    if (gIsUserOnly || dbisempty()) return; // a read-only user writes nothing
    // Read once, before the question, so that the question and the action agree on the direction.
    // An answer other than No goes ahead.
    const bool voided = isVoided();
    if (askVoid(voided) == ui::vbNo) return;
    voided ? unvoidRecord() : voidRecord();
}

void BInspections::voidRecord() {
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), true);
    showStatus();
}

void BInspections::unvoidRecord() {
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), false);
    showStatus();
}

// Stops unless the deletion is confirmed and succeeds. The recordset steps after it are passed
// over when they fail, for instance when no row is left to move to, so they do not keep showStatus
// from bringing the status line up to date.
void BInspections::IDelete_Click() {
    if (!confirmDeletion()) return;
    if (!deleteCurrentRow()) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveNext(); });
    reloadData();
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([&] { rs.Requery(); });
    showStatus();
}
