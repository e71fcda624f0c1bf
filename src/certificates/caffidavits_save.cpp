// Adding a new affidavit and saving the one edited, with their required-field check, the
// number check and the counter; voiding, restoring and an administrator's deletion.
#include "certificates/caffidavits.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "data/mdb.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/counterfile.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>

namespace {

// Line break placed between the two sentences of the duplicate messages.
const QString kCrLf = QStringLiteral("\r\n");

} // namespace

// Takes the boxes as they stand, untrimmed and unchecked. A box added to the window reaches the
// table only if it is copied here and written by writeAffidavitRow.
certificates::AffidavitScreen CAffidavits::screenValues() const {
    certificates::AffidavitScreen s;
    s.number = Text9->text();
    s.permit = Text1[0]->text();
    s.applicant = Text2->text();
    s.type = Combo1->currentText();
    s.date = DTPicker3->date();
    s.location = Text7->text();
    s.comments = Text3->toPlainText();
    s.permitFee = Text8->text();
    s.estimatedCost = Text13->text();
    s.finalCost = Text14->text();
    s.additionalFee = Text15->text();
    s.section = Text1[2]->text();
    s.block = Text1[3]->text();
    s.lot = Text1[4]->text();
    s.sublot1 = Text1[5]->text();
    s.sublot2 = Text1[6]->text();
    s.unitType = Text10->text();
    s.unitNo = Text11->text();
    s.permitDate = Text4->text();
    return s;
}

// The outcome comes back in gCancelled, which IAdd_Click tests right after the call.
void CAffidavits::validateFields() {
    checkRequiredFields(QStringLiteral("--Affidavit #"), QStringLiteral("--Applicant Type"));
}

void CAffidavits::movefieldsintodb() {
    setCFields();
    certificates::writeAffidavitRow(datPrimaryRS->Recordset(), screenValues(), gUserName,
                                    QDateTime::currentDateTime());
}

// Searches through a control of its own, so the window's current row stays where it is. False is
// also the answer for an empty table and after a database error.
bool CAffidavits::AFFIExists(const QString &number) {
    // The data-access layer's affidavit control, bound to the whole table when the launcher
    // has not bound it.
    db::DataControl &affi = mdb::get().affi;
    try {
        if (!affi.hasOpenRecordset()) {
            affi.setConnectionString(gConnStr[Module::Affidavits]);
            affi.setRecordSource(QString::fromLatin1(moduleSpec().wholeSource));
            affi.Refresh();
        }
        db::Recordset &rs = affi.Recordset();
        // Rereads the table, so rows added since the control was opened are found too.
        rs.Requery();
        if (rs.RecordCount() < 1) return false;
        rs.MoveLast();
        rs.MoveFirst();
        // Overwrites the shared gCriteria; the search then starts from the first row, and a miss
        // ends past the last one.
        gCriteria = keyCriterion("[FILENO]", number);
        rs.Find(gCriteria);
        return !rs.isEOF();
    } catch (const db::Error &) {
        return false;
    }
}

// Each check returns before anything is stored, so a refused add leaves both the table and the
// counter as they were.
void CAffidavits::IAdd_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    validateFields();
    if (gCancelled) return;
    const auto number = typedNumber();
    if (!number) return;
    const QString title = tr(" Duplicate Affidavit Number");
    const QString text = tr("The Affidavit number entered already exists.") + kCrLf +
                         tr("You cannot add another affidavit with the same number.");
    // The typed number is first put in its normalised form, because AFFIExists compares it with
    // FILENO as stored.
    if (AFFIExists(certificates::normalisedAffidavitNumber(*number))) {
        gAnswer = ui::MsgBox(text, ui::vbCritical + ui::vbOKOnly, title);
        gCancelled = true;
        return; // still new, with what was typed
    }
    // The duplicate message goes along for storeScreen to use. When it returns false, the window
    // does not go back to browsing and the counter stays put.
    if (!storeScreen(true, *number, title, text)) return;
    setBrowseMode();

    // The counter moves on from its last proposal, whatever number was typed.
    gAffidNext = records::counterText(Val(gAffidNext) + 1);
    records::saveCounter(Module::Affidavits);

    // The whole table is the source here, not the last Locate query, which might leave out the new
    // row.
    showAdded(QString::fromLatin1(moduleSpec().wholeSource));
}

// IEdit_Click disables the number box, so the number is normally the row's own; no counter is
// moved here.
void CAffidavits::ISave_Click() {
    saveEdited(tr(" Duplicate Affidavit Number"),
               tr("Record number entered already exists. Update canceled.") + kCrLf +
                   tr("You cannot add another affidavit with the same number."));
}
