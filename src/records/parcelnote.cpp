/*
 * Brings a parcel's notes from the repository into the Postit dialog. openParcelNote does the
 * whole job in one call; parcelKnown, showParcelNote and violationNoteRead split it up, so that a
 * window can run its own checks between the lookup and the dialog. The parts share gPassText,
 * which holds the gathered notes, and gCancelled, which tells the window that the parcel was not
 * found or the note was cancelled.
 */
#include "records/parcelnote.h"

#include "core/globals.h"
#include "data/mdb.h"
#include "documents/postit.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace records {

bool openParcelNote(const QString &key, const QString &owner) {
    QString parcel = key;
    gCancelled = false;
    // Emptied before the checks below, because an empty gPassText afterwards is what decides that
    // the parcel has no notes; text left from another parcel would be shown as this one's.
    gPassText.clear();
    mdb &data = mdb::get();
    // The lookup must come first: the checks that follow work on the row it finds. They and Pass1
    // use the local copy of the key.
    if (!data.SBLExists(parcel)) {
        ui::MsgBox(QCoreApplication::translate("RecordWindow",
                                               "The Section, Block and Lot info cannot be found.") +
                       '\n' +
                       QCoreApplication::translate("RecordWindow",
                                                   "Please ensure the S-B-L format is followed") +
                       '\n',
                   ui::vbCritical, QCoreApplication::translate("RecordWindow", " SBL not found"));
        gCancelled = true;
        return false;
    }
    // Each answers on the row SBLExists found and leaves its notes in gPassText when True.
    data.SBLHasNotes(parcel);
    data.SBLHasComplaint(parcel);
    data.SBLHasFailed(parcel);
    data.SBLHasOther(parcel);
    data.SBLHasViol(parcel);
    Postit &note = ui::Forms::get<Postit>();
    note.Pass1->setText(parcel);
    note.Pass2->setText(owner);
    if (gPassText.isEmpty()) {
        note.Text1->clear();
        note.noteEdit_Click(); // a read-only user is left reading
    } else {
        note.Label1->setText(gPassText);
        note.Text1->setPlainText(gPassText);
    }
    ui::Forms::showModal(note);
    return true;
}

// Resets both globals before the lookup, so the caller's checks start with empty notes.
bool parcelKnown(QString &key) {
    gCancelled = false;
    gPassText.clear();
    if (mdb::get().SBLExists(key)) return true;
    gAnswer = ui::MsgBox(
        QCoreApplication::translate("RecordWindow",
                                    "The Section, Block and Lot info cannot be found.") +
            QLatin1Char('\n') +
            QCoreApplication::translate("RecordWindow",
                                        "Please ensure the S-B-L format is followed") +
            QLatin1Char('\n'),
        ui::vbCritical + ui::vbOKOnly, QCoreApplication::translate("RecordWindow", " SBL not found"));
    gCancelled = true;
    return false;
}

// Relies on gPassText as the caller's checks left it and doesn't clear it, so nothing else should
// write to it between parcelKnown and this call.
void showParcelNote(const QString &key, const QString &owner) {
    Postit &note = ui::Forms::get<Postit>();
    note.Pass1->setText(key);
    note.Pass2->setText(owner);
    if (gPassText.isEmpty()) {
        note.Text1->clear();
        note.noteEdit_Click();
    } else {
        note.Label1->setText(gPassText);
    }
    ui::Forms::showModal(note);
}

bool violationNoteRead(const QString &key, const QString &owner) {
    Postit &note = ui::Forms::get<Postit>();
    note.Label1->setText(gPassText);
    note.Pass1->setText(key);
    note.Pass2->setText(owner);
    // Reset just before the dialog opens, so a True found afterwards was set while it was showing
    // and not by an earlier step.
    gCancelled = false;
    ui::Forms::showModal(note);
    return !gCancelled;
}

} // namespace records
