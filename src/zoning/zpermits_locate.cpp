// Finding and retiring permits: the two-click search by example, voiding and restoring, the
// administrator's delete, the parcel lookups, the parcel's notes.
#include "zoning/zpermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/delconfirm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/examplesearch.h"
#include "records/parcelnote.h"
#include "records/parcelowner.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// The catalogue entries of the parcel parts, compared whole.
bool parcelPart(const QString &column) {
    for (const char *part : {"SEC", "BLK", "LOT", "LOD", "SUB"})
        if (column == QLatin1String(part)) return true;
    return false;
}

// These columns are kept out of the text comparison in buildLocateSQL, which compares them as
// dates through onDate instead.
bool dateColumn(const QString &column) {
    return column == QLatin1String("ZFILEDATE") || column == QLatin1String("ZSTARTDATE") ||
           column == QLatin1String("ZEXPIRYDATE");
}

} // namespace

void ZPermits::ILocate_Click() {
    // The caption tells the clicks apart: anything but "Find" is the first click, which empties
    // the window for the criteria; "Find" runs the search.
    if (ILocate->Caption() != QLatin1String("Find")) {
        passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
        // buildLocateSQL uses these two pickers only when their flags are set, since a picker
        // holds a date even if nobody chose one.
        gDate1Changed = false;
        gDate3Changed = false;
        enableFields();
        clearFields();
        setLocateButtons();
        Text1[1]->setFocus();
        return;
    }
    buildLocateSQL();
    if (gCancelled) return; // no criterion: still in the locate state, silently
    // A key left here would make openPermits look for that permit instead of just showing the
    // result.
    gLookupKey.clear();
    openPermits();
    // Here the flag comes from openPermits and means that no permit matched; iReset_Click then
    // ends the search.
    if (gCancelled) {
        ui::MsgBox(tr("Unable to locate a matching record.") + QLatin1Char('\n') +
                       tr("Please check info for accuracy and try again."),
                   ui::vbCritical + ui::vbOKOnly, tr(" Record not Found"));
        iReset_Click();
        return;
    }
    iReset->show();
    setBrowseState();
    Image6->setEnabled(false);
}

void ZPermits::buildLocateSQL() {
    gCancelled = false;
    // Keeps the source in use before the search query replaces it at the end.
    baseSource = gRecSource[Module::Zoning];
    records::ExampleSearch search;
    search.equals(QStringLiteral("ZNPERMIT"), Text1[1]->text().trimmed());

    // The catalogue is shared between modules, so the zoning entries are loaded before the loop
    // relies on them.
    LoadZoningFieldCatalogue();
    QString section = Text1[2]->text().trimmed();
    QString subSection;
    // Box 2 can hold two parts: "12.3" gives section "12" and subSection "3", while "12" leaves
    // subSection empty. Blank values add no criterion, which is why the loops below can pass them
    // on unchecked.
    if (const qsizetype dot = section.indexOf(QLatin1Char('.')); dot >= 0) {
        subSection = section.mid(dot + 1).trimmed();
        section = section.left(dot).trimmed();
    }
    for (int i = 2; i <= gFieldCount; ++i) {
        const QString &column = gFieldName[i];
        QString value;
        // SUD takes its value from the part after the dot, whatever its box entry says; box 2 in
        // turn supplies only the part before it.
        if (column == QLatin1String("SUD"))
            value = subSection;
        else if (gFieldBox[i] > 0 && !dateColumn(column))
            value = gFieldBox[i] == 2 ? section : Text1[size_t(gFieldBox[i])]->text().trimmed();
        // Parcel parts must match whole, so that section 1 does not also find 10 or 21; other
        // columns match on contained text.
        if (parcelPart(column))
            search.equals(column, value);
        else
            search.containsText(column, value);
    }
    // The empty first entry lets the column names share the combo boxes' numbering from 1 to 8.
    const char *combos[] = {nullptr,       "ZTYPE",      "ZUSE",      "ZACC",      "ZCURZONE",
                            "ZFOLLOWUPBY", "ZSTRUCTYPE", "ZFOOTTYPE", "ZFOOTERMAT"};
    for (size_t i = 1; i <= 8; ++i)
        search.containsText(QLatin1String(combos[i]), Combo[i]->currentText());

    bool dated = false;
    auto onDate = [&](const char *column, const QDate &date) {
        if (!date.isValid()) return;
        search.onDate(QLatin1String(column), date);
        dated = true;
    };
    if (gDate1Changed) onDate("ZSTARTDATE", DTPicker1->date());
    if (gDate3Changed) onDate("ZFILEDATE", DTPicker3->date());
    // Text that cannot be read as a date adds no criterion.
    if (const QString expires = Text1[21]->text().trimmed(); !expires.isEmpty())
        if (const auto d = VbDateValue(expires)) onDate("ZEXPIRYDATE", d->date());

    // Returns before gRecSource is touched, so the window keeps its present source.
    if (search.empty()) {
        gCancelled = true;
        return;
    }
    gRecSource[Module::Zoning] =
        search.query(QStringLiteral("ZONEDAT"), QStringLiteral("ZNPERMIT"));
}

// ---- Voiding and deleting -------------------------------------------------------------------

void ZPermits::delr_Click() {
    if (gIsUserOnly || dbisempty()) return; // a read-only user writes nothing
    // Read once, so that the question asked and the value written rest on the same state; the
    // command voids a valid permit and restores a voided one.
    const bool voided = isVoided();
    if (askVoid(voided) == ui::vbNo) return;
    records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), !voided);
    showStatus();
}

void ZPermits::iDelete_Click() {
    if (!confirmDeletion()) return;
    // Taken from the stored row, not from box 1, so the delete hits the permit that is current in
    // the table.
    const QString number = getdata(QStringLiteral("ZNPERMIT"));
    {
        // The block limits the wait window to the delete itself; it is gone before the permits are
        // opened again.
        records::WaitWindow wait;
        wait.setMessage(tr("One moment please.."));
        ui::DoEvents();
        try {
            // The number is bound as a parameter, so a quote in it cannot break the statement. A
            // failure is reported and returns before anything is logged.
            db::Connection(gConnStr[Module::Zoning])
                .execute(QStringLiteral("DELETE FROM ZONEDAT WHERE ZNPERMIT = ?"), {number});
        } catch (const db::Error &e) {
            records::reportFailedWrite(e);
            return;
        }
    }
    records::logStored(moduleSpec(), number);
    openPermits();
    setBrowseState();
    showStatus();
}

// ---- Lookups and notes ----------------------------------------------------------------------

void ZPermits::iSBLLoc_Click() {
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("sblloc")));
}

void ZPermits::Image6_Click() {
    // Without a parcel entered, the rpsloc dialog opens instead. With one, its owner, location and
    // mailing address replace boxes 12, 7 and 13; a parcel that is not found leaves them
    // unchanged.
    if (!SBLfilled(*this)) {
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc")));
        return;
    }
    if (const auto found = records::lookUpParcelOwner(MakeSBL(*this))) {
        Text1[12]->setText(found->owner);
        Text1[7]->setText(found->location);
        Text1[13]->setText(found->mailing);
    }
}

void ZPermits::iNote_Click() {
    parcelKey = MakeSBL(*this);
    // Must come before the calls below, which need the parcel's row to have been found.
    if (!records::parcelKnown(parcelKey)) return;
    mdb &data = mdb::get();
    // Each answers on the row SBLExists found and leaves its notes in gPassText.
    passOver([&] {
        data.SBLHasNotes(parcelKey);
        data.SBLHasComplaint(parcelKey);
        data.SBLHasFailed(parcelKey);
        data.SBLHasOther(parcelKey);
        data.SBLHasViol(parcelKey);
    });
    // Runs even if one of the lookups failed, with the notes gathered up to then.
    records::showParcelNote(parcelKey, Text1[12]->text());
}
