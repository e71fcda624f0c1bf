// The screen states of the certificates window as one state table, the locking and clearing of
// the boxes, and the commands that change state without writing: New, Edit, the reread.
#include "certificates/ccertificates.h"

#include "certificates/yearserial.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTreeWidget>

using namespace records;

namespace {

// Columns: browse with an empty table, browse with rows, locate, new, edit. With rows, New is
// not offered while browsing: an add or a search with criteria offers it (offerNew); an empty
// table offers it at once, for the first record.
constexpr auto kStates = joinRows(
    certificates::kSharedStates,
    std::to_array<StateRow<5>>({
        {"ILocate", {keep, notDefault, isDefault, keep, keep}},
        {"iLook", {off, on, keep, keep, off}},
        {"iReset", {keep, hidden, hidden, keep, keep}},
    }),
    rowsFor<5>(
        {"IDelete", "IDoc", "IPic", "iFee", "iNote", "recinfod", "iPrint", "ListView1", "options"},
        {off, on, off, off, off}));

} // namespace

std::span<const StateRow<5>> CCertificates::states() {
    return kStates;
}

void CCertificates::setStateBoxes() {
    stateBoxes.locked = {Text2,  Text3,  Text7,  Text8,  Text10,
                         Text11, Text12, Text14, Combo1, DTPicker3};
    stateBoxes.opened = {Text3, Text8, Text10, Text11, Text12, Text14, Combo1, DTPicker3};
    stateBoxes.cleared = {Text3, Text8, Text10, Text11, Text12, Text14};
}

void CCertificates::INew_Click() {
    if (!startNew()) return;
    Text8->setText(certificates::proposedNumber(gYear, gCertNext));
    Text8->setFocus();
}

void CCertificates::IEdit_Click() {
    if (gIsUserOnly) return;
    unlockFields();
    setEditMode();
    Text10->setFocus();
    Text8->setEnabled(false);
}

void CCertificates::iReset_Click() {
    gRecSource[Module::Certificates] = QStringLiteral("Select * from CERTOCCU order by CERTNO");
    locateCount = -1;
    reloadData();
    setBrowseMode();
    iReset->hide();
    listSorted = false;
    showStatus();
}
