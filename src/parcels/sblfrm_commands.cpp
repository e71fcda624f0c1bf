// The commands of the parcel repository window on the picked parcel and on the repository.
// The rights are checked here, whatever control reaches a command.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/delconfirm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "documents/postit.h"
#include "parcels/changesbl.h"
#include "parcels/sbledit.h"
#include "parcels/sblfrm.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/formboxtext.h"
#include "records/parcelnote.h"
#include "records/recordwrite.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void mustPickFirst() {
    ui::MsgBox(sblfrm::tr("You must click and highlight a parcel") + QStringLiteral("\n") +
               sblfrm::tr("first before you can edit it."));
}

} // namespace

void sblfrm::runNotepad() {
    // The key is taken from the list's current selection, so mySBL and pickedOwner_ below are
    // meant to speak of the same row.
    mySBL = selectedKey();
    // Cleared first because the callers read gCancelled as the outcome; a parcel that cannot be
    // found sets it again and ends here, before the note is shown.
    gCancelled = false;
    gPassText.clear();
    mdb &data = mdb::get();
    if (!data.SBLExists(mySBL)) {
        gAnswer =
            ui::MsgBox(tr("The Section, Block and Lot info cannot be found.") +
                           QStringLiteral("\n") + tr("Please ensure the S-B-L format is followed"),
                       ui::vbCritical + ui::vbOKOnly, tr(" SBL not found"));
        gCancelled = true;
        return;
    }
    try {
        // The note comes back in gPassText, not in the return value. A failed read empties it, so
        // the box opens blank and not with half-read text.
        data.SBLHasNotes(mySBL);
    } catch (const db::Error &) {
        gPassText.clear();
    }
    ui::Forms::get<Postit>().Pass3->setText(gPassText);
    records::showParcelNote(mySBL, pickedOwner_);
}

void sblfrm::iNote_Click() {
    runNotepad();
}

// The mark is a pointer to one of mdb's setters, so the four flag commands share one path. The
// note comes first, and a cancelled note leaves the parcel unmarked.
void sblfrm::flagParcel(void (mdb::*mark)(const QString &key)) {
    if (!gIsAdmin) return;
    runNotepad();
    if (gCancelled) return;
    // The lookup of the note left the parcel's row current in the data-access layer.
    try {
        (mdb::get().*mark)(mySBL);
    } catch (const db::Error &e) {
        records::reportFailedWrite(e);
    }
}

void sblfrm::fother_Click() {
    flagParcel(&mdb::SBLSetOther);
}
void sblfrm::ffailed_Click() {
    flagParcel(&mdb::SBLSetFailed);
}
void sblfrm::fViol_Click() {
    flagParcel(&mdb::SBLSetViol);
}
void sblfrm::fcomplaint_Click() {
    flagParcel(&mdb::SBLSetComplaint);
}

void sblfrm::clearit_Click() {
    if (!gIsAdmin) return;
    mdb &data = mdb::get();
    // This works on mySBL, the key stored last, and not on the selection; a blank or unknown key
    // ends it without a message.
    if (mySBL.trimmed().isEmpty() || !data.SBLExists(mySBL)) return;
    try {
        data.SBLClearFlag(mySBL);
    } catch (const db::Error &e) {
        records::reportFailedWrite(e);
    }
}

void sblfrm::Command1_Click() {
    if (!gIsAdmin) return;
    mySBL = selectedKey();
    if (mySBL.trimmed().isEmpty()) return;
    gOldSBL = mySBL;
    gCancelled = false;
    gPassText.clear();
    gOldSBLNotes.clear();
    mdb &data = mdb::get();
    try {
        QString key = mySBL;
        // SBLHasNotes leaves its text in gPassText, which is copied at once because that global is
        // shared. When there is no note, or the read fails, gOldSBLNotes stays empty.
        if (data.SBLExists(key) && data.SBLHasNotes(key)) gOldSBLNotes = gPassText;
    } catch (const db::Error &) {
    }
    hide();
    // Unloading first makes the next get build the dialog anew, without entries left from an
    // earlier parcel.
    ui::Forms::unload<ChangeSBL>();
    ui::Forms::show(ui::Forms::get<ChangeSBL>());
}

void sblfrm::IAdd_Click() {
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("Scan")));
    // Whatever happened there, the list shows the whole repository again.
    resetdb();
    ui::DoEvents();
}

void sblfrm::IEdit_Click() {
    if (mySBL.trimmed().isEmpty()) {
        mustPickFirst();
        return;
    }
    SBLEdit &editor = ui::Forms::get<SBLEdit>();
    editor.Text11->setText(mySBL);
    ui::Forms::showModal(editor);
    // A cancelled edit keeps the list as it stands; otherwise it is reloaded to show the changed
    // row.
    if (!gCancelled) resetdb();
}

void sblfrm::iDelete_Click() {
    if (!gIsAdmin) return;
    ui::Forms::showModal(ui::Forms::get<Delconfirm>());
    if (gCancelled) return;
    // The picked parcel's own row, wherever a reload left data2: a row nobody picked is never
    // removed.
    bool found = false;
    db::Recordset &rs = data2.Recordset();
    if (!mySBL.trimmed().isEmpty()) {
        try {
            // The search starts at the first row with nothing skipped, so the position data2 had
            // before does not matter. The text is then compared again exactly, case included,
            // before the row counts as found.
            rs.Find(QStringLiteral("SBLF = ") + db::quote(mySBL), 0, db::adSearchForward,
                    QVariant(int(db::adBookmarkFirst)));
            found = !rs.isEOF() && rs.Fields(QStringLiteral("SBLF")).text() == mySBL;
        } catch (const db::Error &) {
        }
    }
    if (!found) {
        mustPickFirst();
        return;
    }
    try {
        rs.Delete();
    } catch (const db::Error &e) {
        records::reportFailedWrite(e);
        return;
    }
    try {
        // After a delete the recordset still stands on the removed row until it is moved. An error
        // here is ignored because the row is already gone.
        rs.MoveNext();
    } catch (const db::Error &) {
    }
    resetdb();
    ui::Forms::unload<mdb>();
    ui::DoEvents();
}

void sblfrm::iFee_Click() {
    QWidget &fees = ui::Forms::byName(QStringLiteral("feesfrm"));
    // The fee window is reached by name as a plain QWidget, so its values go in through named
    // boxes: the display key behind a "T", owner, location, then the stored key.
    SetFormBoxText(fees, QStringLiteral("vPass1"), QStringLiteral("T") + mysbl2SBL(QString(mySBL)));
    SetFormBoxText(fees, QStringLiteral("vPass2"), Text1[18]->text());
    SetFormBoxText(fees, QStringLiteral("vPass3"), Text1[17]->text());
    SetFormBoxText(fees, QStringLiteral("vPass4"), mySBL);
    ui::Forms::show(fees);
}

void sblfrm::Import_Click() {
    if (!gIsAdmin || !gRPSImported) return;
    // The import pass over the file and target code the tax-roll import window holds.
    QMetaObject::invokeMethod(&ui::Forms::byName(QStringLiteral("rpsimport")), "ImportIn",
                              Q_ARG(int, 2));
    resetdb();
}

void sblfrm::iReset_Click() {
    resetdb();
    iReset->hide();
}

void sblfrm::iContinue_Click() {
    ui::Forms::unload<mdb>();
    ui::Forms::unload(this);
}
