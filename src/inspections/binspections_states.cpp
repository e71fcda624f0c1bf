// The screen states of the inspections window (browse with an empty table or with rows, locate,
// new and edit) as one state table, the locking and clearing of the entry fields, and the three
// commands that change state without writing: New, Edit and Cancel.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

using namespace records;

namespace {

// Columns: browse with an empty table, browse with rows, locate, new, edit.
constexpr auto kStates = joinRows(
    std::to_array<StateRow<5>>({
        {"INew", {onUnlessUser, onWhenLookup, onWhenLookup, off, off}},
        {"ILocate", {on, on, on, off, off}},
        {"ILocate", {caption("&Locate"), caption("&Locate"), caption("Find"), keep, keep}},
        {"ILocate", {keep, notDefault, isDefault, keep, keep}},
        {"IAdd", {off, off, off, onUnlessUser, off}},
        {"finda", {off, off, off, on, on}},
        {"IEdit", {off, onUnlessUser, off, off, off}},
        {"ISave", {off, off, off, off, onUnlessUser}},
        {"ICancel", {off, off, on, on, on}},
        {"iReset", {keep, showWhenLookup, showWhenLookup, keep, keep}},
        {"ListView1", {keep, on, off, off, keep}},
        {"ListView1", {keep, keep, keep, keep, hidden}},
        {"Label40", {keep, keep, caption("enter data"), caption("enter data"), keep}},
        {"File", {on, on, off, off, off}},
        {"help", {on, on, keep, off, off}},
    }),
    rowsFor<5>(
        {"IDelete", "IDoc", "IPic", "iFee", "iLook", "iNote", "recinfod", "iPrint", "options"},
        {off, on, off, off, off}),
    // Navigation: the status line sets it from the position while browsing rows.
    rowsFor<5>({"IMoveFirst", "IMovePrev", "IMoveNext", "IMoveLast"}, {off, keep, off, off, off}),
    rowsFor<5>({"newr", "delr"}, {off, onUnlessUser, keep, keep, keep}),
    rowsFor<5>({"addr", "saver"}, {off, off, keep, keep, keep}),
    rowsFor<5>({"find", "Quit", "About"}, {on, on, keep, keep, keep}),
    rowsFor<5>({"doprint", "monthlyinspections"}, {off, on, keep, keep, keep}));

} // namespace

void BInspections::paintOwnerBoxes(const QColor &colour) {
    for (TextBox *box : {Text2, Text7}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, colour);
        box->setPalette(p);
    }
}

std::span<const StateRow<5>> BInspections::states() {
    return kStates;
}

// The conditional cells of the table are decided from these values at the moment of the call, so
// gIsUserOnly and gLookupKey must be up to date before it.
void BInspections::applyState(State state) {
    records::applyState(*this, states(), state,
                        StateContext{gIsUserOnly, 0, !gLookupKey.isEmpty()});
}

// The fields that setBrowseMode locks and unlockFields opens. Text1[0] is left out: browse mode
// locks it separately, and unlockFields leaves it as it is.
QList<QWidget *> BInspections::entryFields() const {
    return {Text1[2],  Text1[3],  Text1[4], Text1[5], Text1[6], Text2,  Text7,
            Text8,     Text9,     Text10,   Combo1,   Combo2,   Combo3, DTPicker2,
            DTPicker1, DTPicker3, Text3,    Text4,    Text5,    Text6,  Text11,
            Text12,    Text13,    Text14,   Text15,   Text16,   image6};
}

// Asks dbisempty at the time of the call to choose between the two browse columns, so a reload has
// to come before this and not after it.
void BInspections::setBrowseMode() {
    Text1[0]->setEnabled(false);
    for (QWidget *w : entryFields())
        w->setEnabled(false);
    applyState(dbisempty() ? BrowseEmpty : BrowseRows);
    About->setEnabled(true);
    for (QDateEdit *d : {DTPicker1, DTPicker2, DTPicker3})
        d->setEnabled(false);
    paintOwnerBoxes(Qt::white);
}

// Empties the permit, owner and location boxes, so that the search does not start with values of
// the row shown before.
void BInspections::setLocateMode() {
    applyState(LocateState);
    Text1[0]->setText(QString());
    Text2->setText(QString());
    Text7->setText(QString());
}

void BInspections::setNewMode() {
    applyState(NewState);
}

void BInspections::setEditMode() {
    applyState(EditState);
    // Qt gives the focus to an enabled widget only, so unlockFields has to run before this method.
    Text10->setFocus();
}

void BInspections::unlockFields() {
    for (QWidget *w : entryFields())
        w->setEnabled(true);
    finda->setEnabled(true);
}

// Leaves Text1, the owner, the location and the number alone; a caller that wants those empty
// clears them itself, as clearAll does for Text1.
void BInspections::clearDetail() {
    paintOwnerBoxes(Qt::white);
    Text9->setText(QString());
    Text10->setText(QString());
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->setCurrentText(inspections::kSelect);
    DTPicker2->setDate(QDate::currentDate());
    DTPicker1->setDate(QDate::currentDate());
    // A date box cannot be left empty, so this fixed date stands for having no next inspection.
    DTPicker3->setDate(inspections::kNoNextInspection);
    for (TextBox *box : {Text3, Text4, Text5, Text6, Text13, Text14, Text15, Text16})
        box->setText(QString());
    if (!iReset->isHidden()) {
        Text11->setText(QString());
        Text12->setText(QString());
    }
    Image4->hide();
    Label14->hide();
}

// Text1 can have empty slots, hence the null test.
void BInspections::clearAll() {
    for (TextBox *box : Text1)
        if (box) box->setText(QString());
    clearDetail();
}

// The order matters: clearDetail runs before the carried permit is copied to Text14, or it would
// empty that box again. The number shown is a proposal; the counter does not move until IAdd_Click
// adds the row, so a cancelled New uses up no number.
void BInspections::INew_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    unlockFields();
    clearDetail();
    setNewMode();
    Text8->setText(gInspNext);
    if (SSTab1->currentIndex() == 0 && !carriedPermit_.isEmpty()) {
        Text1[0]->setText(carriedPermit_);
        lookupPermit();
        // Cleared after the lookup, so that its outcome does not count as a cancelled command.
        // Text14 is filled next and so takes whatever the lookup left in Text1[0].
        gCancelled = false;
        Text14->setText(Text1[0]->text());
    }
    // Tab 1 starts blank: the owner and the location, which clearAll leaves alone, are emptied
    // too, and Text11 and Text12 even while iReset is hidden. Text8 keeps the number.
    if (SSTab1->currentIndex() == 1) {
        clearAll();
        for (TextBox *box : {Text2, Text3, Text4, Text5, Text6, Text7, Text10, Text11, Text12,
                             Text13, Text15, Text16})
            box->setText(QString());
        DTPicker1->setDate(QDate::currentDate());
    }
}

void BInspections::IEdit_Click() {
    if (gIsUserOnly) return;
    unlockFields();
    setEditMode();
    // Loading the list for the category can drop the type shown, so the type is saved before and
    // put back after. Without a category there is no list to load.
    if (Combo1->currentText() != inspections::kSelect) {
        const QString type = Combo2->currentText();
        loadTypeList();
        Combo2->setCurrentText(type);
    }
    // unlockFields opened this box as well; it is locked again so that an edit keeps the number of
    // its row.
    Text8->setEnabled(false);
}

// What was entered is dropped by filling the boxes from the row again. When no rows are loaded, as
// after a search without a match, the data is reloaded and the list returns if that brings rows.
// setBrowseMode follows the reload so that it picks the state that fits.
void BInspections::ICancel_Click() {
    const auto showList = [this] {
        ListView1->show();
        ListView1->setEnabled(true);
        ListView1->setFocus();
        showStatus();
    };
    movedbintofields();
    showStatus();
    if (recordCount > 0) {
        showList();
    } else {
        reloadData();
        showStatus();
        if (recordCount > 0) {
            showList();
            iReset->show();
            offerNew();
        }
    }
    setBrowseMode();
    if (locateCount > 0) {
        iReset->show();
        offerNew();
    }
}
