// Starting a new permit, editing the permit shown, and cancelling either.
#include "permits/apermits.h"

#include "core/globals.h"
#include "platform/db/recordset.h"
#include "records/textbox.h"

#include <QTabWidget>

void APermits::INew_Click() {
    // A read-only user writes nothing, and a proposal that is taken rewrites the counter.
    if (gIsUserOnly) return;
    savedBookmark = QVariant();
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    unlockFields();
    clearFields();
    setNewMode();
    proposePermitNumber();
    Text1[1]->setFocus();
}

void APermits::IEdit_Click() {
    if (gIsUserOnly) return;
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    unlockFields();
    setEditMode();
}

void APermits::ICancel_Click() {
    SSTab1->setCurrentIndex(0);
    setBrowseMode();
    const bool back = savedBookmark.isValid() &&
                      passOver([this] { datPrimaryRS->Recordset().setBookmark(savedBookmark); });
    if (back) {
        refreshRecord();
    } else {
        clearFields();
        // Nothing to return to on an empty table: the position line says so again.
        if (dbisempty()) showStatus(0);
    }
    SSTab1->setCurrentIndex(0);
}
