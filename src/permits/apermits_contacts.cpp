// The contacts tab ("Misc"): contractors, site managers, emergency contacts and the like of
// the permit shown (CONBASE of cont.mdb, tied to the permit by its number alone, so a zoning
// permit of the same number shares them). The twin of the insurance tab; without cont.mdb the
// tab is hidden and nothing here runs a query.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/changelog.h"
#include "core/globals.h"
#include "corewindows/winhelpers.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/permitcontacts.h"
#include "records/subrecordtab.h"
#include "records/textbox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTreeWidget>
#include <exception>

// Empties the boxes and sets browse mode before opening the rows, so a failed open does not leave
// the former permit's contact on show. Label67 is filled only after openContacts succeeds, and
// iNewContact_Click refuses to start while it is blank.
void APermits::loadPermitContacts() {
    clearContactFields();
    setContactBrowseMode();
    const QString key = Text1[1]->text().trimmed();
    if (!subrecords::openContacts(*cont, key)) return;
    Label67->setText(key);
    Label66->setText(key);
    contactCount = subrecords::contactRows(*cont);
    fillContactList();
    subrecords::offerContactCommands(*this, contactCount);
}

// A negative answer from listContacts leaves contactCount as it was, so the earlier count still
// decides whether showContactRecord reads a row or empties the boxes.
void APermits::fillContactList() {
    const double rows = subrecords::listContacts(ListView3, *cont);
    if (rows >= 0) contactCount = rows;
    showContactRecord();
}

void APermits::showContactRecord() {
    if (contactCount < 1) {
        clearContactFields();
        return;
    }
    const QString type = subrecords::showContact(*cont, contactBoxes());
    // A combo box that is not editable ignores setCurrentText for an entry it lacks, so an unknown
    // type is added first.
    if (Combo5->findText(type) < 0) Combo5->addItem(type);
    Combo5->setCurrentText(type);
}

void APermits::ListView3_ItemClick(QTreeWidgetItem *item) {
    if (!item) return;
    // When no row matches the first column's text, the boxes keep the record already shown and
    // only a beep tells the user.
    if (subrecords::findRow(*cont, item->text(0))) {
        showContactRecord();
        iEditContact->setEnabled(contactCount > 0 && !gIsUserOnly);
    } else {
        QApplication::beep();
    }
    ui::DoEvents();
}

void APermits::iNewContact_Click() {
    if (gIsUserOnly) return;
    if (Label67->text().trimmed().isEmpty()) {
        ui::MsgBox(tr("Cannot add new contact until") + QLatin1Char('\n') +
                   tr("a permit is present or selected."));
        return;
    }
    unlockContactFields();
    clearContactFields();
    setContactNewMode();
    Text18->setFocus();
}

bool APermits::checkContactFields() {
    return subrecords::contactComplete(contactBoxes());
}

// Passed as the write step to appendRow and updateRow, so one list of columns serves both Add and
// Save. The permit number is taken from the number box at that moment and ties the contact to the
// permit.
void APermits::moveContactfieldsintodb() {
    subrecords::writeContact(cont->Recordset(), Text1[1]->text().trimmed(), contactBoxes(),
                             QStringLiteral("P"));
}

void APermits::iAddContact_Click() {
    if (gIsUserOnly || !checkContactFields()) return;
    // A failed append returns here, before any mode change, so what was typed stays on screen for
    // another try.
    if (!subrecords::appendRow(
            *cont, [this] { moveContactfieldsintodb(); }, tr("The contact could not be added.")))
        return;
    subrecords::logContact(Text1[1]->text().trimmed());
    passOver([this] { cont->Recordset().Requery(); });
    ui::DoEvents();
    // The permit's own state is restored first and the tab's browse mode set afterwards, so the
    // tab has the last word on its controls.
    restoreMainState();
    fillContactList();
    setContactBrowseMode();
}

void APermits::iEditContact_Click() {
    if (gIsUserOnly) return;
    unlockContactFields();
    setContactEditMode();
    Text18->setFocus();
}

void APermits::iSaveContact_Click() {
    if (gIsUserOnly || !checkContactFields()) return;
    if (!subrecords::updateRow(
            *cont, [this] { moveContactfieldsintodb(); }, tr("The contact could not be saved.")))
        return;
    subrecords::logContact(Text1[1]->text().trimmed());
    lockContactFields();
    fillContactList();
    restoreMainState();
    setContactBrowseMode();
}

// The boxes are emptied first and fillContactList then shows the current row again. With no
// contacts they stay empty.
void APermits::iCancelContact_Click() {
    clearContactFields();
    restoreMainState();
    setContactBrowseMode();
    fillContactList();
}
