// Finding, retiring and leaving an incident: the two-click search by example, voiding and
// restoring, the administrator's delete (the incident and its actions together), the hop back
// to the building permit, the parcel lookups, the parcel's notes and the record information.
#include "violations/cviolations.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/delconfirm.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/examplesearch.h"
#include "records/formboxtext.h"
#include "records/parcelnote.h"
#include "records/parcelowner.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "records/waitwindow.h"
#include "violations/violationparcel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTreeWidget>

using namespace violations;

namespace {

// Serves both failing exits of ILocate_Click: no criterion filled in, and no incident opened. It
// only tells the user; the caller decides which state the window goes on in.
void notFound() {
    ui::MsgBox(QCoreApplication::translate("CViolations", "Unable to locate matching record") +
                   QLatin1Char('\n') +
                   QCoreApplication::translate("CViolations",
                                               "Please check info for accuracy and try again."),
               ui::vbCritical + ui::vbOKOnly,
               QCoreApplication::translate("CViolations", " Record not Found"));
}

// A shown choice that is an entry ("<select>", "<>" are none).
QString choice(const QComboBox *box) {
    const QString text = box->currentText().trimmed();
    // A null string here stays harmless for callers: buildLocateSQL takes left(1) of it and still
    // gets an empty value.
    return text.startsWith(QLatin1Char('<')) ? QString() : text;
}

} // namespace

// The button's caption is the state of the search. Any caption but "Find" means the first click,
// which opens the fields for criteria and returns; "Find" means the second, which turns the fields
// into a statement and runs it.
void CViolations::ILocate_Click() {
    if (ILocate->Caption() != QLatin1String("Find")) {
        // A date picker shows a date even when nobody chose one, so these flags tell whether it
        // counts as a criterion. They are cleared before the fields open, leaving earlier changes
        // out of this search.
        gDate3Changed = false;
        gDate1Changed = false;
        enableFields();
        Text1[0]->setEnabled(true);
        setLocateButtons();
        iReset->hide();
        Text1[0]->setFocus();
        Image6->setEnabled(false);
        return;
    }

    records::WaitWindow wait;
    ui::DoEvents();
    buildLocateSQL();
    // Set by buildLocateSQL when no field gave a condition; nothing has been opened yet.
    if (gCancelled) {
        notFound();
        IEdit->setEnabled(!Text1[0]->text().trimmed().isEmpty() && !gIsUserOnly);
        return; // still in the locate state, for another Find
    }
    gLookupKey.clear();
    openIncidents();
    // buildLocateSQL has just cleared the flag, so true here comes from opening the incidents.
    // Unlike the case above, this one leaves the locate state through iReset_Click.
    if (gCancelled) {
        notFound();
        iReset_Click();
        return;
    }
    iReset->show();
    setBrowseState();
    for (RuvoXPButton *b : {iLook, iNote, recinfod})
        b->setEnabled(true);
    loadActionHistory();
    if (!gIsUserOnly) {
        INew->setEnabled(true);
        iReset->show();
    }
    Image6->setEnabled(false);
}

// Turns the filled fields into one statement in the violations slot of gRecSource, ordered by
// RECNO, and counts them in searchTerms. With no condition at all it sets gCancelled and leaves
// the slot as it was, so callers must test the flag before opening.
void CViolations::buildLocateSQL() {
    records::ExampleSearch search;
    searchTerms = 0;
    // Counts a field only if its call changed the search: going from 2 criteria to 3 adds one to
    // searchTerms, staying at 2 adds none. Blank fields can therefore be passed without a test of
    // their own.
    auto counted = [&](const std::function<void()> &add) {
        const bool before = search.empty();
        const int criteria = search.criteria();
        add();
        if (search.criteria() != criteria || before != search.empty()) ++searchTerms;
    };
    auto text = [&](const char *column, const TextBox *box) {
        counted([&] { search.containsText(QLatin1String(column), box->text().trimmed()); });
    };
    auto part = [&](const char *column, const TextBox *box) {
        counted([&] { search.number(QLatin1String(column), box->text().trimmed()); });
    };
    auto equals = [&](const char *column, const QString &value) {
        counted([&] { search.equals(QLatin1String(column), value); });
    };
    // A valid date is a condition by itself, so it is counted directly; an invalid one is neither
    // added nor counted.
    auto onDate = [&](const char *column, const QDate &date) {
        if (date.isValid()) {
            search.onDate(QLatin1String(column), date);
            ++searchTerms;
        }
    };

    text("RECNO", Text1[0]);
    text("LOCN", Text7);
    // The section and its sub-section are one condition.
    const QString section = Text1[2]->text().trimmed();
    // "12.3" searches SEC for "12" and SUD for the number "3"; "12" searches SEC alone. Passing
    // both parts through the counting helper could count this one field twice, hence the single
    // increment.
    if (!section.isEmpty()) {
        const qsizetype dot = section.indexOf(QLatin1Char('.'));
        search.containsText(QStringLiteral("SEC"), dot < 0 ? section : section.left(dot));
        if (dot >= 0) search.number(QStringLiteral("SUD"), section.mid(dot + 1));
        ++searchTerms;
    }
    part("BLK", Text1[3]);
    part("LOT", Text1[4]);
    part("LOD", Text1[5]);
    part("SUB", Text1[6]);
    text("INSP", Text16);
    text("TITLE", Text21);
    // ACTION is compared with the first character of the choice, not its whole text.
    equals("ACTION", choice(Combo2).left(1));
    // An unchecked box sets no condition, so it does not limit the search to rows without the
    // mark.
    if (Check2->isChecked()) equals("ASUD", QStringLiteral("1"));
    if (gDate3Changed) onDate("VIOLDATE", DTPicker3->date());
    if (gDate1Changed) onDate("DTEFU", DTPicker1->date());
    text("OFFTIMEHR", Text11);
    equals("OFFTIMEAM", choice(Combo1));
    text("NAME1", Text18);
    text("ADDR1", Text17);
    text("PHONE", Text19);
    text("OFFENSE", Text10);
    text("LAWTYPE", Text12);
    text("STATTYPE", Text8);
    text("LAWSEC", Text13);
    text("STATSEC", Text4);
    text("LAWSUBD", Text14);
    text("STATSUBD", Text3);
    text("LAWTITLE", Text15);
    text("STATTITLE", Text2);
    text("NOTES", Text20);
    // The court date is typed text; if courtDateOf cannot make a valid date of it, onDate drops
    // it.
    if (!Text1[13]->text().trimmed().isEmpty()) onDate("COURTDT", courtDateOf(Text1[13]->text()));
    text("COURTHR", Text9);
    equals("COURTAMPM", choice(Combo4));
    text("JUDGE", Text5);
    text("ADDR21", Text6);

    if (search.empty()) {
        gCancelled = true;
        return;
    }
    gCancelled = false;
    gRecSource[Module::Violations] =
        search.query(QStringLiteral("VIOLDATA"), QStringLiteral("RECNO"));
}

// ---- Voiding and deleting ----------------------------------------------------------------------

void CViolations::delr_Click() {
    if (gIsUserOnly || dbisempty()) return; // a read-only user writes nothing
    // Read before the change, because the old state decides the question asked, the new value
    // written and what happens to the parcel.
    const bool voided = isVoided();
    if (askVoid(voided) == ui::vbNo) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    if (records::setVoided(rs, moduleSpec(), !voided)) {
        // A voided incident no longer marks its parcel; one restored marks it again.
        violations::IncidentParcel parcel = violations::incidentOfRow(rs);
        // The parcel follows only a successful write. Restoring an incident that is already closed
        // leaves the parcel untouched.
        if (!voided)
            violations::releaseParcelOfIncident(parcel);
        else if (!parcel.closed)
            violations::updateParcelForIncident(parcel);
    }
    // Positions count from 1 and list items from 0, so position 3 refreshes item 2. A sorted list
    // is skipped, as its rows need not stand in record order.
    const long position = currentPosition();
    if (position >= 1 && position <= ListView1->topLevelItemCount() && !listSorted)
        refreshListRow(ListView1->topLevelItem(int(position - 1)), false);
    showStatus();
}

void CViolations::iDelete_Click() {
    if (!confirmDeletion()) return;
    // The number and the parcel are taken now, while the row still exists; the log entry and the
    // parcel's release need them after the delete.
    const QString number = getdata(QStringLiteral("RECNO"));
    const violations::IncidentParcel parcel = violations::incidentOfRow(datPrimaryRS->Recordset());
    // The incident and its actions go together or not at all.
    try {
        db::Connection incidents(gConnStr[Module::Violations]);
        // Attaching the actions file to the incidents' connection lets a single transaction cover
        // both tables.
        incidents.execute(QStringLiteral("ATTACH DATABASE ? AS actions"),
                          {gDataPath + QStringLiteral("/db6.mdb")});
        // The inner block ends the transaction's scope before either DETACH runs, since SQLite
        // refuses to detach a database inside an open transaction. The rethrow passes the error on
        // to the outer handler for reporting.
        try {
            db::Transaction unit(incidents);
            incidents.execute(QStringLiteral("DELETE FROM actions.ORDINSP WHERE RECNO = ?"),
                              {number});
            incidents.execute(QStringLiteral("DELETE FROM VIOLDATA WHERE RECNO = ?"), {number});
            unit.commit();
        } catch (const db::Error &) {
            incidents.execute(QStringLiteral("DETACH DATABASE actions"));
            throw;
        }
        incidents.execute(QStringLiteral("DETACH DATABASE actions"));
    } catch (const db::Error &e) {
        records::reportFailedWrite(e);
        return;
    }
    // Reached only after the commit, so a failed delete is not logged and does not release the
    // parcel.
    records::logStored(moduleSpec(), number);
    violations::releaseParcelOfIncident(parcel);
    openIncidents();
    setBrowseState();
    showStatus();
}

// ---- Hops and lookups
// ----------------------------------------------------------------------------

void CViolations::iLook_Click() {
    if (gViolLookup.isEmpty()) return;
    // The permit key is moved, not copied: once used, a further click does nothing until
    // gViolLookup is filled again.
    gLookupKey = gViolLookup;
    gViolLookup.clear();
    // Module, database file and statement are all set before the permits window is fetched and
    // shown.
    gModule = Module::Permits;
    gDbFile = moduleDbPath(Module::Permits);
    gRecSource[Module::Permits] = QStringLiteral("Select * from BLDGPERM where PERMIT = ") +
                                  db::quote(gLookupKey) + QStringLiteral(" order by PERMIT");
    {
        // The inner block closes the wait window before this form is unloaded.
        records::WaitWindow wait;
        wait.setProgress(500);
        ui::DoEvents();
        ui::Forms::show(ui::Forms::byName(QStringLiteral("APermits")));
    }
    ui::Forms::unload(this);
}

// Without a complete parcel key the click opens the rpsloc dialog and ends there; the lookup takes
// another click. With one, the owner, location and mailing address found replace the texts on
// screen, and nothing is stored here. An unknown parcel leaves them unchanged.
void CViolations::Image6_Click() {
    if (!SBLfilled(*this)) {
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc")));
        return;
    }
    if (const auto found = records::lookUpParcelOwner(MakeSBL(*this))) {
        Text18->setText(found->owner);
        Text7->setText(found->location);
        Text17->setText(found->mailing);
    }
}

void CViolations::iNote_Click() {
    parcelKey = MakeSBL(*this);
    // Must precede the calls below, which rely on the row found for this key. For an unknown
    // parcel nothing is shown, though parcelKey already holds the new key.
    if (!records::parcelKnown(parcelKey)) return;
    mdb &data = mdb::get();
    // Each answers on the row SBLExists found and leaves its notes in gPassText when True.
    passOver([&] {
        // The four answers are dropped; the calls are made for the notes they leave.
        data.SBLHasNotes(parcelKey);
        data.SBLHasFailed(parcelKey);
        data.SBLHasOther(parcelKey);
        data.SBLHasViol(parcelKey);
    });
    records::showParcelNote(parcelKey, Text18->text());
}

void CViolations::showInfo() {
    // Tabs 0 and 1 show the incident's own record information; from tab 2 on it is that of the
    // current action, with the user from its BYUSER column.
    if (SSTab1->currentIndex() < 2)
        showRecordInfo();
    else
        showRecordInfoOf(actions(), getdbdata(QStringLiteral("BYUSER")));
}
