// The "Misc" tab: contractors, site managers, emergency contacts and the like of the permit
// shown (CONBASE of cont.mdb, tied to the permit by its number alone, so a building permit of
// the same number shares them). Without cont.mdb the tab is hidden and nothing here runs a
// query. While the permit itself is new or being edited the contact commands wait, so that a
// contact command never drops what was typed into the permit.
#include "zoning/zpermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/changelog.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/db/datacontrol.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "records/permitcontacts.h"
#include "records/subrecordtab.h"
#include "records/textbox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <exception>

using namespace records;

namespace {

} // namespace

// Keeps the current row of cont, the list in ListView1 and the contact boxes in step. Loading a
// permit opens the rows for the number in box 1, lists them and shows the current one; a click in
// the list moves cont to that row and shows it. New and Edit unlock the boxes, and Add and Save
// write them to the row, refill the list and lock them again. contactCount is shared by these
// steps: it decides whether a contact is shown or the boxes are emptied, and applyState receives
// it.
std::span<const StateRow<3>> ZPermits::contactStates() {
    return subrecords::contactStates();
}

void ZPermits::setContactFieldsEnabled(bool enabled) {
    for (QWidget *w : std::initializer_list<QWidget *>{Text15, Text16, Text17, Text18, Text19,
                                                       Text20, Combo10, finda})
        w->setEnabled(enabled);
}

void ZPermits::setContactBrowse() {
    setContactFieldsEnabled(false);
    applyState(*this, contactStates(), ContactBrowse, StateContext{gIsUserOnly, contactCount});
}

void ZPermits::clearContactFields() {
    for (TextBox *box : {Text15, Text16, Text17, Text18, Text19, Text20})
        box->setText(QString());
    Combo10->setCurrentText(QStringLiteral("<select>"));
}

// Empties and locks the boxes first, so that a failed open leaves blank boxes and not the contact
// of the permit shown before. Label92 gets the number only after the open succeeds, and
// iNewContact_Click refuses while that label is empty.
void ZPermits::loadContacts() {
    clearContactFields();
    setContactBrowse();
    const QString key = Text1[1]->text().trimmed();
    if (!subrecords::openContacts(*cont, key)) return;
    Label92->setText(key);
    Label93->setText(key);
    contactCount = subrecords::contactRows(*cont);
    fillContactList();
    // Runs last because setContactBrowse above still worked with the count from before this load.
    subrecords::offerContactCommands(*this, contactCount);
}

void ZPermits::fillContactList() {
    const double rows = subrecords::listContacts(ListView1, *cont);
    // A negative result keeps the count already known; zero or more replaces it, and zero makes
    // showContact clear the boxes.
    if (rows >= 0) contactCount = rows;
    showContact();
}

void ZPermits::showContact() {
    if (contactCount < 1) {
        clearContactFields();
        return;
    }
    Combo10->setCurrentText(subrecords::showContact(*cont, contactBoxes()));
}

void ZPermits::ListView1_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    if (subrecords::findRow(*cont, item->text(0))) {
        showContact();
        iEditContact->setEnabled(contactCount > 0 && !gIsUserOnly);
    } else {
        // The row is not found: the boxes keep the contact shown before.
        QApplication::beep();
    }
}

bool ZPermits::contactsFree() {
    if (state_ != NewState && state_ != EditState) return true;
    ui::MsgBox(tr("Please add, save or cancel the permit") + QLatin1Char('\n') +
                   tr("before changing its contacts."),
               ui::vbOKOnly + ui::vbExclamation, tr(" Contacts"));
    return false;
}

void ZPermits::iNewContact_Click() {
    if (gIsUserOnly || !contactsFree()) return;
    if (Label92->text().trimmed().isEmpty()) {
        ui::MsgBox(tr("Cannot add new contact until") + QLatin1Char('\n') +
                   tr("a permit is present or selected."));
        return;
    }
    setContactFieldsEnabled(true);
    clearContactFields();
    applyState(*this, contactStates(), ContactNew, StateContext{gIsUserOnly, contactCount});
    Text18->setFocus();
}

// Unlike New, this does not clear the boxes, so editing starts from the contact on screen.
void ZPermits::iEditContact_Click() {
    if (gIsUserOnly || !contactsFree()) return;
    setContactFieldsEnabled(true);
    applyState(*this, contactStates(), ContactEdit, StateContext{gIsUserOnly, contactCount});
    Text18->setFocus();
}

bool ZPermits::validateContact() {
    return subrecords::contactComplete(contactBoxes());
}

void ZPermits::moveContactfieldsintodb() {
    // The row is tied to the trimmed text of box 1, the same key loadContacts opens by.
    subrecords::writeContact(cont->Recordset(), Text1[1]->text().trimmed(), contactBoxes(),
                             QStringLiteral("Z"));
}

void ZPermits::iAddContact_Click() {
    if (gIsUserOnly || !contactsFree() || !validateContact()) return;
    // A refused row is said; the contact stays new, as typed.
    if (!subrecords::appendRow(
            *cont, [this] { moveContactfieldsintodb(); }, tr("The contact could not be added.")))
        return;
    subrecords::logContact(Text1[1]->text().trimmed());
    // Brings the added row into the set before fillContactList lists it; a save changes a row
    // already there and does without this.
    passOver([this] { cont->Recordset().Requery(); });
    ui::DoEvents();
    setBrowseState();
    fillContactList();
    // Comes after the refill, since it passes on the contactCount that fillContactList may have
    // changed.
    setContactBrowse();
}

void ZPermits::iSaveContact_Click() {
    if (gIsUserOnly || !contactsFree() || !validateContact()) return;
    if (!subrecords::updateRow(
            *cont, [this] { moveContactfieldsintodb(); }, tr("The contact could not be saved.")))
        return;
    subrecords::logContact(Text1[1]->text().trimmed());
    setContactFieldsEnabled(false);
    ui::DoEvents();
    fillContactList();
    setBrowseState();
    setContactBrowse();
}

void ZPermits::iCancelContact_Click() {
    clearContactFields();
    setBrowseState();
    setContactBrowse();
    // Puts the current contact back into the boxes cleared above, or leaves them empty when there
    // is none.
    fillContactList();
}
