// Entering and saving incidents: New per tab, Edit, Add with its number handling, Save, Cancel,
// the check before both, the reads of a row into the screen and the reactions of the Resolved
// box and the status box. A row is stored whole or not at all; the change log, the counters and
// the parcel repository move only once the row is stored.
#include "violations/cviolations.h"

#include "controls/ruvoxpbutton.h"
#include "core/changelog.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "corewindows/dupe.h"
#include "corewindows/noaction.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/counterfile.h"
#include "records/formboxtext.h"
#include "records/recordwrite.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTime>
#include <QTreeWidget>

using namespace violations;

namespace {

// The answer is left in gAnswer, where validateEntry reads it after its Yes/No question.
void critical(const QString &text, const QString &title, int buttons = ui::vbOKOnly) {
    gAnswer = ui::MsgBox(text, buttons + ui::vbCritical, title);
}

// True says only that the row was refused, not why. The callers look the number up in the table
// before they call it a duplicate.
bool refusedKey(const db::Error &e) {
    return e.number() == db::errRowRefused || e.number() == 3022;
}

enum class Numbered { Incident, Action };

// A write that failed cancels the step: a number another row holds is told as a duplicate of
// its kind, any other failure as it is.
void refuseWrite(const db::Error &failure, bool duplicate, Numbered kind) {
    if (!duplicate)
        records::reportFailedWrite(failure);
    else if (kind == Numbered::Incident)
        critical(CViolations::tr("The Incident Number entered already exists.") + QLatin1Char('\n') +
                     CViolations::tr("You cannot add another incident with the same number."),
                 CViolations::tr(" Duplicate Incident Number"));
    else
        critical(CViolations::tr("The Action Number entered already exists.") + QLatin1Char('\n') +
                     CViolations::tr("You cannot add another action with the same number."),
                 CViolations::tr(" Duplicate Action Number"));
    gCancelled = true;
}

// The module is "5" for an incident and "6" for an action, which differs from kind(), where 6 is
// the court tab. Both are logged under the incident number, so an action's own number is not part
// of the entry.
void logLine(const char *module, const QString &number) {
    QString code = QString::fromLatin1(module);
    QString column = QStringLiteral("RECNO");
    QString key = number;
    LogChange(code, column, key);
}

} // namespace

// 5 is the incident tab and 6 the court tab; INew_Click and IAdd_Click treat any other value as
// the actions tab.
int CViolations::kind() const {
    return 5 + SSTab1->currentIndex();
}

// One recordset shared by display, entry and saving. It holds the rows that loadActionHistory last
// asked for, and its current row is the action that a save writes.
db::Recordset &CViolations::actions() {
    return mdb::get().data4.Recordset();
}

IncidentScreen CViolations::incidentScreen() const {
    IncidentScreen s;
    s.number = Text1[0]->text();
    s.section = Text1[2]->text();
    s.block = Text1[3]->text();
    s.lot = Text1[4]->text();
    s.sublot1 = Text1[5]->text();
    s.sublot2 = Text1[6]->text();
    // Not read from a box of its own but built from the section, block and lot boxes, so it
    // follows whatever is typed there.
    s.parcelDisplay = mysbl2SBL(MakeSBL(*this));
    s.location = Text7->text();
    s.status = Combo2->currentText();
    s.resolved = Check1->isChecked();
    s.stopWork = Check2->isChecked();
    s.violationDate = DTPicker3->date();
    s.resolveBy = DTPicker1->date();
    s.timeObserved = Text11->text();
    s.timeHalf = Combo1->currentText();
    s.owner = Text18->text();
    s.ownerAddress = Text17->text();
    s.phone = Text19->text();
    s.offense = Text10->text();
    s.observed = Text20->text();
    s.localLaw = Text12->text();
    s.localSection = Text13->text();
    s.localSubdivision = Text14->text();
    s.localTitle = Text15->text();
    s.stateLaw = Text8->text();
    s.stateSection = Text4->text();
    s.stateSubdivision = Text3->text();
    s.stateTitle = Text2->text();
    s.inspector = Text16->text();
    s.inspectorTitle = Text21->text();
    s.courtDate = Text1[13]->text();
    s.hearingTime = Text9->text();
    s.hearingHalf = Combo4->currentText();
    s.judge = Text5->text();
    s.courtPlace = Text6->text();
    s.ticket = Text26->text();
    s.dateResolved = DTPicker5->date();
    s.corrective = Text27->text();
    // The permit has no box on the screen. validateEntry sets it from the parcel lookup, so the
    // check must run before the row is written.
    s.permit = incidentPermit_;
    return s;
}

// The values are matched to the members of ActionScreen by position. Several neighbours are plain
// texts, so a swapped pair would compile and store values in the wrong columns.
ActionScreen CViolations::actionScreen() const {
    return {Text1[0]->text(),  Text24->text(), DTPicker4->date(),
            DTPicker5->date(), Text23->text(), Combo3->currentText(),
            Text22->text(),    Text25->text(), Text18->text()};
}

// ---- New, Edit, Cancel ----------------------------------------------------------------------

void CViolations::INew_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    editing = false;
    // The tab decides what New means: a whole incident, the court part of the incident shown, or a
    // further action.
    switch (kind()) {
    case 5:
        enableFields();
        clearFields();
        setNewButtons();
        Text16->setText(QString());
        Text21->setText(QString());
        // The default laws are filled in after clearFields, which would otherwise wipe them.
        Text12->setText(gLocalLaw);
        Text8->setText(gStateLaw);
        // Only a proposal. gViolNext is not advanced here, so an entry that is cancelled uses up
        // no number.
        Text1[0]->setText(records::YearSerialNo(gYear, gViolNext));
        Text1[0]->setFocus();
        break;
    case 6:
        enableFields();
        clearCourtFields();
        setNewButtons();
        Text24->setEnabled(false);
        Text1[13]->setText(QString());
        Text26->setText(QString());
        break;
    default:
        enableActionFields();
        clearActionFields();
        setNewButtons();
        // Counts on from the last stored action: "3" proposes 4, and the "0" set for an incident
        // without actions proposes 1. The box is then locked, so the proposal cannot be overtyped.
        Text24->setText(records::counterText(Val(gLastActionSeq) + 1));
        Text24->setEnabled(false);
        clearDateResolved();
        break;
    }
}

void CViolations::IEdit_Click() {
    if (gIsUserOnly) return;
    enableFields();
    setEditButtons();
    // Allows Combo2_Click to act on a picked status. INew_Click clears the flag, so picking a
    // status for a new incident triggers nothing.
    editing = true;
    // Comes after enableFields, so that the action number stays locked whatever that call enables.
    Text24->setEnabled(false);
}

void CViolations::ICancel_Click() {
    // A closing action prepared and not saved is dropped.
    passOver([this] {
        // Done before anything is read again, because the calls below use the same recordset and
        // would meet the half-entered row.
        if (actions().EditMode() != db::adEditNone) actions().CancelUpdate();
    });
    // Has to precede loadActionHistory, which calls this method back while a new entry or a search
    // is under way.
    setBrowseState();
    showAction();
    movedbintofields();
    loadActionHistory();
    showStatus();
    editing = false;
    if (recordCount >= 1) {
        ListView1->show();
        ListView1->setFocus();
    }
    if (searchTerms >= 1 && !gIsUserOnly) {
        iReset->show();
        INew->setEnabled(true);
    }
}

// The new number comes from the counter, not from the digits typed; only the first two characters
// are kept. With "24-90" on screen and gViolNext at 17, the counter goes to 18 and the number
// starts with "24-" and ends in 18.
void CViolations::BumpIN() {
    gViolNext = records::counterText(Val(gViolNext) + 1);
    Text1[0]->setText(Text1[0]->text().left(2) + QLatin1Char('-') + gViolNext);
}

// ---- The check --------------------------------------------------------------------------------

void CViolations::validateEntry() {
    // gCancelled is the result of the check and is tested by both callers. The pending parcel is
    // dropped first, so one left by an entry that was never stored cannot be written with this
    // one.
    gCancelled = false;
    pendingParcel_.reset();
    QString missing;
    // Collects every missing item before anything is said, so the user gets one message with the
    // full list.
    auto require = [&](bool ok, const QString &item) {
        if (ok) return;
        missing += item + QLatin1Char('\n');
        gCancelled = true;
    };
    const QString status = Combo2->currentText();
    require(!Text7->text().trimmed().isEmpty(), tr("--Location"));
    // "<select>" is the entry that stands for no choice, so it counts as missing just like an
    // empty box.
    require(status != QLatin1String("<select>") && !status.isEmpty(), tr("--Status"));
    require(!Text18->text().trimmed().isEmpty(), tr("--Owner"));
    require(!Text16->text().trimmed().isEmpty(), tr("--Inspector"));
    // Section, block and lot are all needed to look up the parcel. The two sublot boxes may stay
    // empty.
    require(!Text1[2]->text().trimmed().isEmpty() && !Text1[3]->text().trimmed().isEmpty() &&
                !Text1[4]->text().trimmed().isEmpty(),
            tr("--S-B-L"));
    if (gCancelled) {
        critical(tr("Missing: ") + missing + QLatin1Char('\n') + tr("Please ensure required") +
                     QLatin1Char('\n') + tr("fields are filled in correctly."),
                 tr(" Missing Information"));
        return;
    }

    parcelKey = MakeSBL(*this);
    IncidentParcel parcel;
    parcel.key = parcelKey;
    parcel.number = Text1[0]->text().trimmed();
    // Either sign is enough: the Resolved box, or a status that begins with C in upper or lower
    // case, such as "Closed".
    parcel.closed = Check1->isChecked() || status.trimmed().left(1).toUpper() == QLatin1String("C");
    parcel.owner = Text18->text().trimmed();
    parcel.location = Text7->text().trimmed();
    parcel.notes = Text10->text().trimmed() + QLatin1Char('\n') + Text20->text().trimmed();
    gPassText = parcel.notes;

    // A copy is handed to the lookup, so parcelKey keeps the key made from the screen while
    // parcel.key takes whatever the variable holds afterwards.
    QString key = parcelKey;
    if (mdb::get().SBLExists(key)) {
        parcel.key = key;
        incidentPermit_ = gSBLPermit;
    } else {
        critical(tr("The Section, Block and Lot info cannot be found.") + QLatin1Char('\n') +
                     tr("Please ensure the S-B-L format is followed") + QStringLiteral("\n\n") +
                     tr("If this is a new S-B-L, click 'Yes' to add this as a new record."),
                 tr(" SBL not found"), ui::vbYesNo);
        // Answering No leaves pendingParcel_ empty, because it is filled only at the very end, so
        // no parcel can be written for this entry.
        if (gAnswer == ui::vbNo) {
            gCancelled = true;
            return;
        }
        gCancelled = false;
        // Only marks the parcel as new. The row itself is added by updateParcel once the incident
        // is stored.
        parcel.add = true;
        // A parcel just added holds no permit yet; gSBLPermit belongs to another parcel.
        incidentPermit_.clear();
    }
    pendingParcel_ = parcel;
}

void CViolations::updateParcel() {
    // Nothing is pending when no check has passed or the parcel was already written. The number is
    // taken from the screen again below, since BumpIN may have changed it after the check.
    if (!pendingParcel_) return;
    // Written once the incident is stored; the whole unit of incident and parcel row is the
    // kit's business.
    pendingParcel_->number = Text1[0]->text().trimmed();
    updateParcelForIncident(*pendingParcel_);
    pendingParcel_.reset();
}

// ---- Add ----------------------------------------------------------------------------------------

void CViolations::IAdd_Click() {
    if (gIsUserOnly) return;
    const int k = kind();
    editing = false;
    validateEntry();
    if (gCancelled) return;
    // Add on the court tab stores no new row. The court data are part of the incident row, so the
    // current incident is saved instead.
    if (k == 5)
        addIncident();
    else if (k == 6)
        finishSave(currentPosition());
    else
        addAction();
}

void CViolations::addIncident() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    const QDate today = QDate::currentDate();
    // Each pass tries to store the number on screen. The loop ends when the row is stored, when
    // the user declines a new number, or on a failure other than a duplicate.
    for (;;) {
        // The screen is read inside the callback, so each try picks up the number that BumpIN has
        // just put there.
        const auto failure =
            records::storeRow(rs, true, [&] { writeIncidentRow(rs, incidentScreen(), today); });
        ui::DoEvents();
        if (!failure) break;
        // A refusal is a duplicate only when the number is really stored; then renumber or ask.
        if (refusedKey(*failure) && keyExists(Text1[0]->text().trimmed())) {
            // With gDupeOK set, the number is raised without asking. Otherwise the dialog opens
            // for each number found taken, and gCancelled tells afterwards whether the user gave
            // up.
            if (!gDupeOK) {
                dupe &dialog = ui::Forms::get<dupe>();
                SetFormBoxText(dialog, QStringLiteral("Label1"),
                               tr("The Incident Number entered already exists. You cannot add "
                                  "another incident with the same number."));
                SetFormBoxText(
                    dialog, QStringLiteral("Label2"),
                    tr("If your operation does not utilize pre-numbered forms, the program can "
                       "resolve duplicate numbers simply by incrementing your number "
                       "automatically. If you want for the program to resolve this "
                       "automatically, simply check the box 'Resolve duplicate numbers "
                       "automatically.'"));
                ui::Forms::showModal(dialog);
                if (gCancelled) {
                    gCancelled = true;
                    return; // the new state stays, with the number typed
                }
            }
            BumpIN();
            continue;
        }
        // Any other failure: said, and the incident stays on screen to be added again.
        records::reportFailedWrite(*failure);
        gCancelled = true;
        return;
    }

    // Read only now, because the number stored may differ from the one first proposed.
    const QString number = Text1[0]->text().trimmed();
    logLine("5", number);
    updateParcel();
    gLookupKey = Text1[0]->text();
    Label26->setText(tr("No Action on Incident ") + gLookupKey);
    // Makes the stored row current; getdata and refreshListRow below read the list cells from it.
    findKey(number);

    records::RecordListItem *item = ListView1->addItem();
    // The number is set here because refreshListRow starts at column 1.
    item->setText(0, getdata(QStringLiteral("RECNO")));
    refreshListRow(item, true);
    setBrowseState();
    passOver([&] { recordCount = rs.RecordCount(); });
    // Items are counted from 0 and positions from 1, hence the 1 added.
    selectListRow(ListView1, ListView1->indexOfTopLevelItem(item) + 1);
    showStatus();

    // The counter moves on from the proposal, whatever number was stored.
    gViolNext = records::counterText(Val(gViolNext) + 1);
    // Saved after the last step up. If 17 was proposed and found taken, BumpIN made it 18, that
    // was stored, and 19 is what gets saved for the next incident.
    records::saveCounter(Module::Violations);
    showIncident();
}

// Takes its values from the current incident row, so the caller must have that row current and
// pass the list item that belongs to it.
void CViolations::refreshListRow(records::RecordListItem *item, bool added) {
    auto cell = [&](const char *column) {
        // An empty name or location shows as "--" in a row just added, while a row refreshed after
        // a save leaves the cell empty.
        const QString value = getdata(QLatin1String(column));
        return value.isEmpty() && added ? QStringLiteral("--") : value;
    };
    item->setText(1, cell("NAME1"));
    item->setText(2, cell("ADDR1"));
    // Only the last two digits of the year are shown: month 3, day 5 and year 2024 read 3/5/24 in
    // a refreshed row.
    const QString month = getdata(QStringLiteral("MONT")), day = getdata(QStringLiteral("DATE")),
                  year = getdata(QStringLiteral("YEAR")).right(2);
    item->setText(3, added ? listDate(month, day, year)
                           : month + QLatin1Char('/') + day + QLatin1Char('/') + year);
    item->setText(4, getdata(QStringLiteral("INSP")));
    // The normal colour is set explicitly too, so a row that is no longer voided loses the colour
    // of the voided ones.
    const QBrush colour =
        isVoided() ? QBrush(records::voidedRowColour()) : ListView1->palette().text();
    for (int c = 0; c < ListView1->columnCount(); ++c)
        item->setForeground(c, colour);
}

bool CViolations::actionExists(const QString &number, const QString &seq) {
    try {
        // A recordset of its own, so the question does not move the current row of actions() in
        // the middle of a save.
        db::Recordset rs;
        rs.Open(QStringLiteral("Select SEQ from ORDINSP where RECNO = ") + db::quote(number) +
                    QStringLiteral(" and SEQ = ") + QString::number(Val(seq), 'g', 15),
                jetConnStr(gDataPath + QStringLiteral("/db6.mdb")));
        return rs.RecordCount() > 0;
    } catch (const db::Error &) {
        // If the lookup itself fails, the answer is no, and the caller then reports the refused
        // write as an ordinary failure instead of a duplicate.
        return false;
    }
}

void CViolations::addAction() {
    db::Recordset &a = actions();
    const auto failure = records::storeRow(
        a, true, [&] { writeActionRow(a, actionScreen(), QDate::currentDate()); });
    if (failure) {
        // On a failure the method ends before the browse state is set, so the action stays on
        // screen to be corrected and added again.
        refuseWrite(*failure,
                    refusedKey(*failure) && actionExists(Text1[0]->text().trimmed(), Text24->text()),
                    Numbered::Action);
        return;
    }
    logLine("6", Text1[0]->text().trimmed());
    updateParcel();
    gLastActionSeq = records::counterText(Val(gLastActionSeq) + 1);
    // Must come before loadActionHistory, which would otherwise still see a new entry under way
    // and cancel it.
    setBrowseState();
    loadActionHistory();
    showStatus();
}

// ---- Save ---------------------------------------------------------------------------------------

void CViolations::ISave_Click() {
    if (gIsUserOnly) return;
    // Taken before the check and the store, so that finishSave refreshes the list row of the
    // incident that was being edited.
    const long position = currentPosition();
    validateEntry();
    if (gCancelled) return;
    finishSave(position);
}

void CViolations::finishSave(long position) {
    // A failed store keeps the edit state, so the clerk can correct and save again.
    if (!saveIncidentAndAction()) return;
    setBrowseState();
    showStatus();
    editing = false;
    // Positions count from 1 and items from 0, so position 1 refreshes item 0. Position 0, or one
    // beyond the list, has no row to refresh.
    if (position >= 1 && position <= ListView1->topLevelItemCount())
        refreshListRow(ListView1->topLevelItem(int(position - 1)), false);
}

// Actions are tied to their incident only by RECNO, so a renumbered incident would lose them
// without this update. INCDYEAR follows the first two characters of the new number: "24-0012"
// gives 24.
bool CViolations::moveActions(const QString &from, const QString &to) {
    try {
        db::Connection(jetConnStr(gDataPath + QStringLiteral("/db6.mdb")))
            .execute(QStringLiteral("UPDATE ORDINSP SET RECNO = ?, INCDYEAR = ? WHERE RECNO = ?"),
                     {to, Val(to.left(2)), from});
        return true;
    } catch (const db::Error &e) {
        records::reportFailedWrite(e);
        return false;
    }
}

bool CViolations::saveIncidentAndAction() {
    printContext = kind();
    db::Recordset &rs = datPrimaryRS->Recordset();
    // Must be read before the store, after which the row holds the new number and the old one
    // could no longer be found.
    const QString before = getdata(QStringLiteral("RECNO"));
    const QString number = Text1[0]->text().trimmed();
    if (const auto failure = records::storeRow(
            rs, false, [&] { writeIncidentRow(rs, incidentScreen(), QDate::currentDate()); })) {
        // A duplicate is possible only if the number was changed. For an unchanged one keyExists
        // would find the incident's own row and blame the wrong cause.
        refuseWrite(*failure,
                    refusedKey(*failure) && number.compare(before, Qt::CaseInsensitive) != 0 &&
                        keyExists(number),
                    Numbered::Incident);
        return false;
    }
    logLine("5", number);
    updateParcel();
    // A change of case alone is not a renumbering, and a row that had no number has no actions to
    // carry over.
    if (!before.isEmpty() && number.compare(before, Qt::CaseInsensitive) != 0) {
        moveActions(before, number);
        gLookupKey = Text1[0]->text();
    }

    // The current action (or the closing one prepared) is written with its incident.
    db::Recordset &a = actions();
    bool hasAction = false;
    // A prepared row counts as an action by its edit mode, whatever the position says. Otherwise
    // there must be a current row, neither before the first nor past the last.
    passOver([&] { hasAction = a.EditMode() == db::adEditAdd || (!a.isBOF() && !a.isEOF()); });
    // An incident without any action is complete as it stands, so this counts as success.
    if (!hasAction) return true;
    // Told not to add a row, because the closing action has already been started by AddNew in
    // forceClose and any other action is an existing row.
    if (const auto failure = records::storeRow(
            a, false, [&] { writeActionRow(a, actionScreen(), QDate::currentDate()); })) {
        refuseWrite(*failure, refusedKey(*failure) && actionExists(number, Text24->text()),
                    Numbered::Action);
        // The incident is already stored at this point. Returning false makes finishSave keep the
        // edit state, so that the action can be corrected.
        return false;
    }
    logLine("6", number);
    return true;
}

// ---- Reading the incident -------------------------------------------------------------------

void CViolations::movedbintofields() {
    // With no incident to read, the screen is left as it is; openIncidents empties it through
    // clearFields.
    if (dbisempty()) return;
    auto get = [this](const char *c) { return getdata(QLatin1String(c)); };
    Text1[0]->setText(get("RECNO"));
    gLookupKey = Text1[0]->text();
    Text1[2]->setText(sectionShown(get("SEC"), get("SUD")));
    Text1[3]->setText(get("BLK"));
    Text1[4]->setText(get("LOT"));
    Text1[5]->setText(get("LOD"));
    Text1[6]->setText(get("SUB"));
    Text7->setText(get("LOCN"));
    const StatusShown status = statusShown(get("ACTION"));
    // A status missing from the list gives -1 from findText, which leaves the box without a
    // selection.
    Combo2->setCurrentIndex(Combo2->findText(status.text));
    // A negative value means the stored status does not decide the matter, and the box keeps its
    // present state.
    if (status.resolved >= 0) Check1->setChecked(status.resolved == 1);
    Check2->setChecked(get("ASUD").trimmed() == QLatin1String("1"));
    auto dateOf = [&](const char *c) {
        // The time part is cut off before the date is read. Unlike the action pickers, these two
        // have no blank state, so an unreadable date shows as today.
        const QDate d = courtDateOf(FormatDate(get(c).section(QLatin1Char(' '), 0, 0)));
        return d.isValid() ? d : QDate::currentDate();
    };
    DTPicker3->setDate(dateOf("VIOLDATE"));
    DTPicker1->setDate(dateOf("DTEFU"));
    Text11->setText(timeShown(get("OFFTIMEHR")));
    Combo1->setCurrentText(halfShown(get("OFFTIMEAM")));
    Text18->setText(get("NAME1"));
    Text17->setText(get("ADDR1"));
    Text19->setText(get("PHONE"));
    Text10->setText(get("OFFENSE"));
    Text12->setText(get("LAWTYPE"));
    Text8->setText(get("STATTYPE"));
    Text13->setText(get("LAWSEC"));
    Text4->setText(get("STATSEC"));
    Text14->setText(get("LAWSUBD"));
    Text3->setText(get("STATSUBD"));
    Text15->setText(titleShown(get("LAWTITLE"), get("LAWPAGE")));
    Text2->setText(titleShown(get("STATTITLE"), get("STATPAGE")));
    Text20->setText(get("NOTES"));
    Text16->setText(get("INSP"));
    Text21->setText(get("TITLE"));
    const QString hearing = get("COURTHR");
    // An empty hearing time is shown as kNoTime, so the box is not left blank.
    Text9->setText(hearing.isEmpty() ? kNoTime : hearing);
    Combo4->setCurrentText(halfShown(get("COURTAMPM")));
    Text5->setText(get("JUDGE"));
    Text6->setText(get("ADDR21"));
    Text26->setText(get("SPARE3"));
    Text1[13]->setText(get("COURTDT").section(QLatin1Char(' '), 0, 0));
}

// ---- The Resolved box and the status box --------------------------------------------------

void CViolations::Check1_Click() {
    // The box leads, and the status and date follow: ticking it closes the incident as of today,
    // clearing it makes the incident pending and removes the date.
    if (Check1->isChecked()) {
        Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("Closed")));
        setPickerDate(DTPicker5, QDate::currentDate());
        formatDateResolved();
    } else {
        Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("Pending")));
        clearDateResolved();
    }
}

void CViolations::Combo2_Click() {
    const QString picked = Combo2->currentText();
    // Outside an edit, a change of the status box has no further effect, so it cannot mark an
    // incident as resolved.
    if (picked == QLatin1String("<select>") || !editing) return;
    // Closing needs an action to carry it. With none on record the user is asked first; agreeing
    // prepares a closing action, declining puts the status back to Pending.
    if (picked == QLatin1String("Closed") && actionCount < 1) {
        ui::Forms::showModal(ui::Forms::get<noaction>());
        if (!gCancelled)
            forceClose();
        else
            Combo2->setCurrentIndex(Combo2->findText(QStringLiteral("Pending")));
    } else {
        // Reached by any other pick, Pending and Open included. For those two the resolved mark
        // and date are taken back below.
        markResolvedNow();
    }
    // An incident that is not closed is not resolved, whether it reads Pending or Open.
    const QString now = Combo2->currentText();
    // The box is read again because a declined closing has just set it to Pending, which differs
    // from the entry picked.
    if (now == QLatin1String("Pending") || now == QLatin1String("Open")) {
        Check1->setChecked(false);
        clearDateResolved();
    }
}

QString CViolations::timeNow() {
    return QTime::currentTime().toString(QStringLiteral("hh:mm"));
}

// Hours 0 to 11 are AM and 12 to 23 PM, so midnight is AM and noon is PM.
QString CViolations::halfNow() {
    return QTime::currentTime().hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
}
