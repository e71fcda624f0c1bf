// The screen states of the affidavits window as one state table, the locking and clearing of
// the boxes, and the commands that change state without writing: New, Edit, the reread.
#include "certificates/caffidavits.h"

#include "certificates/certificaterecord.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "records/counterfile.h"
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
        {"ILocate", {notDefault, notDefault, isDefault, keep, keep}},
        {"ListView1", {off, on, keep, keep, off}},
    }),
    rowsFor<5>({"IDelete", "options"}, {off, on, off, off, off}),
    rowsFor<5>({"IDoc", "IPic", "iFee", "iLook", "iNote", "recinfod", "iPrint"},
               {off, on, off, off, keep}));

} // namespace

std::span<const StateRow<5>> CAffidavits::states() {
    return kStates;
}

void CAffidavits::setStateBoxes() {
    stateBoxes.locked = {Text2,  Text3,  Text7,  Text8,  Text9,  Text10,
                         Text11, Text13, Text14, Text15, Combo1, DTPicker3};
    stateBoxes.opened = {Text8,  Text9,  Text10, Text11, Text13,
                         Text15, Text14, Text3,  Combo1, DTPicker3};
    stateBoxes.cleared = {Text3, Text8, Text9, Text10, Text11, Text13, Text15, Text14};
}

void CAffidavits::INew_Click() {
    if (!startNew()) return;
    Text9->setText(records::YearSerialNo(gYear, gAffidNext));
    Text9->setFocus();
}

void CAffidavits::IEdit_Click() {
    if (gIsUserOnly || dbisempty()) return;
    unlockFields();
    setEditMode();
    Text9->setEnabled(false); // the number cannot change
}

void CAffidavits::iReset_Click() {
    gRecSource[Module::Affidavits] = QStringLiteral("Select * from AFFIDAVI order by AFFIN");
    ListView1->hide();
    locateCount = -1;
    reloadData();
    setBrowseMode();
    iReset->hide();
    listSorted = false;
    ListView1->show();
    showStatus();
}
