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

void CCertificates::applyState(State state) {
    records::applyState(*this, states(), state, StateContext{gIsUserOnly, 0, false});
}

void CCertificates::setBrowseMode() {
    for (TextBox *box : Text1)
        if (box) box->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{Text2, Text3, Text7, Text8, Text10, Text11,
                                                       Text12, Text14, Combo1, DTPicker3})
        w->setEnabled(false);
    paintOwnerBoxes(Qt::white);
    applyState(dbisempty() ? BrowseEmpty : BrowseRows);
}

void CCertificates::setNewMode() {
    applyState(NewState);
}

void CCertificates::setEditMode() {
    applyState(EditState);
    Text10->setFocus();
}

void CCertificates::unlockFields() {
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)]->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{Text3, Text8, Text10, Text11, Text12, Text14,
                                                       Combo1, DTPicker3})
        w->setEnabled(true);
}

void CCertificates::clearFields() {
    for (TextBox *box : {Text3, Text8, Text10, Text11, Text12, Text14})
        box->setText(QString());
    Image4->hide();
    Label14->hide();
    paintOwnerBoxes(Qt::white);
    Combo1->setCurrentText(certificates::kSelect);
    DTPicker3->setDate(QDate::currentDate());
}

void CCertificates::INew_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    unlockFields();
    clearFields();
    setNewMode();
    Text8->setText(certificates::proposedNumber(gYear, gCertNext));
    Text8->setFocus();
}

void CCertificates::IEdit_Click() {
    if (gIsUserOnly) return;
    unlockFields();
    setEditMode();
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
