// Adding a new inspection and saving the one edited: the required-field check, the number of a
// new row, the write of the screen into the row, and, once the row is stored, the parcel
// repository's flag, the change log and the counter file.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/msgbox.h"
#include "records/counterfile.h"
#include "records/recordwrite.h"
#include "records/textbox.h"

#include <QComboBox>
#include <QDateEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Renumbering a new row whose number another computer stored meanwhile stops after this many
// tries, so a refusal of another kind never loops.
constexpr int kRenumberTries = 50;

} // namespace

// Takes the text of the boxes as typed, untrimmed; whoever uses it trims it, as afterStore does
// for the comments and the nature. The required-field check and the row write both see the screen
// through this, so a box left out here is neither checked nor stored.
InspectionScreen BInspections::screenValues() const {
    InspectionScreen s;
    s.permit = Text1[0]->text();
    s.permitCopy = Text14->text();
    s.section = Text1[2]->text();
    s.block = Text1[3]->text();
    s.lot = Text1[4]->text();
    s.sublot1 = Text1[5]->text();
    s.sublot2 = Text1[6]->text();
    s.owner = Text2->text();
    s.location = Text7->text();
    s.icn = Text8->text();
    s.category = Combo1->currentText();
    s.type = Combo2->currentText();
    s.result = Combo3->currentText();
    s.initials = Text9->text();
    s.comments = Text10->text();
    s.inspected = DTPicker2->date();
    s.next = DTPicker3->date();
    s.reported = DTPicker1->date();
    s.complainant = Text3->text();
    s.complainantPhone = Text4->text();
    s.complainantAddress = Text5->text();
    s.investigator = Text6->text();
    s.propertyLocation = Text11->text();
    s.possibleOwner = Text12->text();
    s.nature = Text13->text();
    s.ownerPhone = Text15->text();
    s.resolved = Text16->text();
    return s;
}

// Gives its verdict through gCancelled and sets it on both outcomes, so a true left by an earlier
// command cannot stop the caller. Callers test it right after the call.
void BInspections::validateFields() {
    const inspections::Findings f = inspections::missingFields(screenValues());
    gCancelled = f.refused;
    if (!f.refused) return;
    gAnswer = ui::MsgBox(tr("Missing: ") + f.lines.join(QLatin1Char('\n')) +
                             QStringLiteral("\n\n") + tr("Please ensure required") +
                             QStringLiteral("\n") + tr("fields are filled in correctly."),
                         ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
}

// Handed to storeRow as the step that fills the row, so a renumbered try reads the screen afresh
// and picks up the new number. It leaves two results behind: written_ for afterStore, and
// permitFilter, where the permit the row write returns wins over the typed one unless it is empty.
void BInspections::movefieldsintodb() {
    permitFilter = Text1[0]->text().trimmed();
    written_ = inspections::writeInspectionRow(datPrimaryRS->Recordset(), screenValues(), gUserName,
                                               QDateTime::currentDateTime());
    if (!written_.permit.isEmpty()) permitFilter = written_.permit;
}

// Looks the number up in the form in which it is stored, so "12abc" and "12" find the same row.
bool BInspections::ICNExists(const QString &number) {
    return keyExists(records::counterText(Val(number)));
}

// Goes on from the counter, not from the number in the box: with gInspNext at 100 and a taken 57
// typed in, the row is offered 101, not 58. The counter moves in memory here; IAdd_Click saves it
// once the row is stored.
void BInspections::BumpICN() {
    gInspNext = records::counterText(Val(gInspNext) + 1);
    Text8->setText(gInspNext);
}

// ---- Add ------------------------------------------------------------------------------------

void BInspections::IAdd_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    gCancelled = false;
    // With gQCRunning set, the required fields, the numeric check and this first duplicate check
    // are all skipped; a taken number is then left to the retries of storeNew.
    if (!gQCRunning) {
        validateFields();
        if (gCancelled) return;
        // Val reads the leading digits, so "12abc" passes as 12, while "abc", "0" and an empty box
        // are refused.
        if (!(Val(Text8->text().trimmed()) > 0)) {
            gAnswer =
                ui::MsgBox(tr("The ICN number entered must be numeric.") + QStringLiteral("\n") +
                               tr("You cannot use non-numeric info in this field."),
                           ui::vbCritical + ui::vbOKOnly, tr(" Inspection not a Number"));
            gCancelled = true;
            return;
        }
        if (ICNExists(Text8->text().trimmed())) BumpICN();
    }
    // The number as stored: "12abc" is 12.
    Text8->setText(records::counterText(Val(Text8->text().trimmed())));
    if (!storeNew()) {
        gCancelled = true;
        return;
    }
    afterStore();
    setBrowseMode();

    // The counter moves on from itself, not from the number stored.
    gInspNext = records::counterText(Val(gInspNext) + 1);
    // With the counter at 100, an add that needed no renumbering saves 101; one that was moved
    // from 100 to 101 saves 102.
    records::saveCounter(Module::Inspections);

    // Tab 1 is not reloaded. On another tab the window then shows the inspections of the stored
    // permit, or the whole table when there is no permit.
    if (SSTab1->currentIndex() != 1) {
        gRecSource[Module::Inspections] =
            permitFilter.isEmpty()
                ? QStringLiteral("Select * from INSPDTL")
                : QStringLiteral("Select * from INSPDTL where [PERMIT] = ") +
                      db::quote(permitFilter) + QStringLiteral(" order by [RECNO]");
        reloadData();
    }
    if (!gIsUserOnly) {
        INew->setEnabled(true);
        iReset->show();
        ICancel->setEnabled(false);
    }
}

bool BInspections::storeNew() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    for (int tries = 0;; ++tries) {
        const auto failure = records::storeRow(rs, true, [this] { movefieldsintodb(); });
        ui::DoEvents();
        if (!failure) return true;
        // Refused for a number stored meanwhile: the next number, a bounded number of times.
        const bool taken =
            failure->number() == db::errRowRefused && ICNExists(Text8->text().trimmed());
        // tries starts at 0, so the number is bumped at most 50 times and a 51st refusal is
        // reported like another failure. A refusal while the number is still free has a different
        // cause, which a new number would not cure.
        if (taken && tries < kRenumberTries) {
            BumpICN();
            continue;
        }
        records::reportFailedWrite(*failure);
        return false;
    }
}

// Needs a successful store before it, since it works from written_ and reads the result back from
// the row. The log entry comes last and is written whether or not a parcel was found or added.
void BInspections::afterStore() {
    const InspectionScreen s = screenValues();
    const bool resolved = written_.resolved;
    QString key = MakeSBL(sblBoxesOf(Text1));
    const bool failed = getdata(QStringLiteral("INSPRESULT")).toUpper() == QLatin1String("F");
    const QString comments = s.comments.trimmed();
    const QString nature = s.nature.trimmed();
    mdb &data = mdb::get();
    // A repository statement that fails is passed over; the others still run.
    const auto setFlags = [&](bool clearOnResolve) {
        // A failed inspection that also has a nature text takes both branches, the failed flag
        // first. gPassText is replaced between them, so it holds the text that belongs to the call
        // that follows.
        if (failed) {
            gPassText = comments;
            passOver([&] { data.SBLSetFailed(key); });
        }
        // clearOnResolve separates the two callers: on a parcel already on file a resolved
        // inspection clears the flag, while on one just added the nature goes through
        // SBLSetComplaint even when resolved.
        if (!nature.isEmpty()) {
            gPassText = nature;
            if (resolved && clearOnResolve)
                passOver([&] { data.SBLClearFailed(key); });
            else
                passOver([&] { data.SBLSetComplaint(key); });
        }
    };
    if (data.SBLExists(key)) {
        setFlags(true);
    } else {
        gAnswer = ui::MsgBox(
            tr("The Section, Block and Lot info cannot be found.") + QStringLiteral("\n") +
                tr("Please ensure the S-B-L format is followed") + QStringLiteral("\n\n") +
                tr("If this is a new S-B-L, click 'Yes' to add this as a new record."),
            ui::vbCritical + ui::vbYesNo, tr(" SBL not found"));
        if (gAnswer == ui::vbYes) {
            gCancelled = false;
            passOver([&] {
                data.SBLAdd(key, permitFilter, written_.owner, comments, written_.location);
            });
            // passOver hides a failed add, so the parcel is looked up again before flags are set
            // on it.
            if (!gCancelled && data.SBLExists(key)) setFlags(false);
        }
        // No: the inspection stays stored without a parcel entry.
    }
    records::logStored(moduleSpec(), Text8->text());
}

// ---- Save -----------------------------------------------------------------------------------

void BInspections::ISave_Click() {
    if (gIsUserOnly) return;
    // Taken before the store, so that the same list row can be selected and refreshed afterwards.
    const long position = currentPosition();
    validateFields();
    if (gCancelled) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (const auto failure = records::storeRow(rs, false, [this] { movefieldsintodb(); })) {
        gCancelled = true;
        if (failure->number() == db::errRowRefused)
            gAnswer = ui::MsgBox(tr("The inspection number already exists.") +
                                     QStringLiteral("\n") + tr("The update was cancelled."),
                                 ui::vbCritical + ui::vbOKOnly, tr(" Duplicate Inspection Number"));
        else
            records::reportFailedWrite(*failure);
        return; // the edit stays open with what was entered
    }
    afterStore();
    setBrowseMode();
    showStatus();
    // The edit state hides the list and the browse state does not show it again, so it is shown
    // here before it takes the focus.
    ListView1->show();
    ListView1->setFocus();
    selectListRow(ListView1, position);
    refreshListRow(position);
    // Has to follow setBrowseMode, whose state table also sets iReset.
    if (locateCount > 0) {
        iReset->show();
        offerNew();
    }
}
