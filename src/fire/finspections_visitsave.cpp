// Writing the inspection tab into a visit row, storing it (certificate numbers kept unique, dates
// checked first, the change log after the store), the equipment flags and the fee figures.
#include "fire/finspections.h"

#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "corewindows/datepicker.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "fire/firechecklist.h"
#include "fire/fireparcel.h"
#include "fire/firevisit.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/ui/msgbox.h"
#include "records/notapplicabledate.h"
#include "records/recordmodule.h"
#include "records/recordwrite.h"
#include "records/textbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QTimeEdit>

namespace {

constexpr const char *kNoParcel = "0-0-0-0-0-0-0-0";

// The date boxes of a visit: box, picker, column.
struct DateBox {
    int box;
    // A pointer to member, joined to a window only at this->*d.picker, so the table can be a
    // constant shared by all windows.
    DatePicker *Ui::FInspections::*picker;
    const char *column;
};
// Both storeVisit, which checks the boxes, and moveInsfieldsintodb, which writes them, go through
// this table. A date column added here is therefore checked as well as stored.
constexpr DateBox kDateBoxes[] = {{34, &FInspections::DTPicker1, "FINSDATE"},
                                  {37, &FInspections::DTPicker2, "FNEXTTDATE"},
                                  {43, &FInspections::DTPicker4, "FPDATE"}};

// The most characters the FINSP catalogue (loaded) stores in the column; -1 no limit.
int catalogueWidth(const QString &column) {
    // The catalogue arrays count from 1 to gFieldCount inclusive. They must hold the FINSP
    // catalogue at this point, which is why moveInsfieldsintodb calls setInsFields before its
    // first lookup.
    for (int i = 1; i <= gFieldCount; ++i)
        if (gFieldName[i] == column) return gFieldWidth[i];
    return -1;
}

} // namespace

// ---- The write ---------------------------------------------------------------------------------

void FInspections::setInsFields() {
    LoadFireInspectionFieldCatalogue();
}

// Fills the fields of the row but does not store it: storeVisit passes it to records::storeRow as
// the step that does the filling. It changes the window too, since parcelKey and the date pickers
// are brought into line with what the row receives.
void FInspections::moveInsfieldsintodb() {
    db::Recordset &rs = ins->Recordset();
    setInsFields();
    const auto set = [&rs](const QString &column, const QString &text) {
        const int width = catalogueWidth(column);
        // Text longer than the column is cut without a message: with a width of 10, a text of 12
        // characters keeps its first 10. A width of 0, or -1 for a column not in the catalogue,
        // stores the text whole.
        rs.Fields(column) = width > 0 ? text.left(width) : text;
    };
    // Trims what was typed. The key parts further down read Text1 directly instead, so their
    // blanks are kept.
    const auto box = [this](int i) { return Text1[std::size_t(i)]->text().trimmed(); };
    set(QStringLiteral("FCERT"), box(1));
    // The member itself is replaced, not just the stored value, so the window and FISBL hold the
    // same key after a save.
    if (parcelKey.isEmpty()) parcelKey = QLatin1String(kNoParcel);
    set(QStringLiteral("FISBL"), parcelKey);
    set(QStringLiteral("FIBLDG"), box(20));
    set(QStringLiteral("FIFL"), box(21));
    set(QStringLiteral("FIUNIT"), box(22));
    // The boxes were checked before the write began (storeVisit).
    for (const DateBox &d : kDateBoxes) {
        QDateEdit *picker = this->*d.picker;
        // storeVisit has already refused text that visitBoxDate cannot read, so kNoDate is a
        // fallback for a call made without that check.
        picker->setDate(fire::visitBoxDate(Text1[std::size_t(d.box)]->text()).value_or(kNoDate));
        // The row takes its date from the picker just set, not from the box, so the two cannot
        // differ.
        rs.Fields(QLatin1String(d.column)) = picker->date();
    }
    set(QStringLiteral("FITYPE"), Combo1->currentText());
    set(QStringLiteral("FIRESULT"), Combo2->currentText());
    set(QStringLiteral("FISTATUS"), Combo4->currentText());
    // Pairs each column with its index in Text1. A wrong index would put one box's text under
    // another column without any error, so check both when adding a line.
    const struct {
        const char *column;
        int box;
    } texts[] = {{"FINSPECTOR", 28}, {"FOCCNAME1", 24}, {"FOCCADDR1", 25}, {"FOCCEMAIL", 27},
                 {"FOCCTEL", 26},    {"FOCCEMG", 38},   {"FITOTAREA", 39}, {"FICOST", 40},
                 {"FITOTFEE", 31},   {"FTOTPAID", 32},  {"FTOTDUE", 33},   {"FICLASS", 41},
                 {"FINOTES", 42},    {"FLOCN1", 0}};
    for (const auto &t : texts)
        set(QLatin1String(t.column), box(t.box));
    set(QStringLiteral("FIUSE"), Combo3->currentText().trimmed());
    set(QStringLiteral("EXTRA1"), fire::appointmentText(DTPicker5->time()));
    // Sets EXTRA2 in the same row, so it has to run while that row is being filled.
    saveInsFlags();
    // The key parts as typed; a Section "12.3" keeps 3 in SUD, one without a dot stores "0".
    const fire::Section section = fire::splitSection(Text1[2]->text());
    set(QStringLiteral("SEC"), section.sec);
    set(QStringLiteral("BLK"), Text1[3]->text());
    set(QStringLiteral("LOT"), Text1[4]->text());
    set(QStringLiteral("LOD"), Text1[5]->text());
    set(QStringLiteral("SUB"), Text1[6]->text());
    set(QStringLiteral("SUD"), fire::storedSud(section));
    // encodeArray reads gFireChecklist and not the controls, so the results on screen must be
    // collected before the loop below.
    collectResults();
    // Runs over all kMaxGroups groups, not just the gFireGroupCount in use. Groups above the count
    // get an empty results text, which replaces whatever the row held there.
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        rs.Fields(fire::resultsColumn(g)) = encodeArray(g);
        rs.Fields(fire::notesColumn(g)) = Text2[std::size_t(g)]->text().trimmed();
    }
    set(QStringLiteral("BYUSER"), gUserName);
    rs.Fields(QStringLiteral("TSTAMP")) = QDateTime::currentDateTime();
}

// Packs three check boxes and the occupancy text into the single column EXTRA2; showInsFlags
// unpacks them. A partly checked box counts as ticked, because anything other than Unchecked does.
void FInspections::saveInsFlags() {
    fire::Equipment e;
    e.sprinkler = Check[9]->checkState() != Qt::Unchecked;
    e.fireAlarm = Check[10]->checkState() != Qt::Unchecked;
    e.knoxBox = Check[11]->checkState() != Qt::Unchecked;
    e.occupancy = Text1[44]->text();
    ins->Recordset().Fields(QStringLiteral("EXTRA2")) = fire::encodeEquipment(e);
}

void FInspections::showInsFlags() {
    // Starts as a null value, which is what decodeEquipment receives if the read below puts
    // nothing in it.
    QVariant stored;
    passOver([&] { stored = ins->Recordset().Fields(QStringLiteral("EXTRA2")).Value(); });
    // All four controls are set from the decoded value, so none of them keeps the state of the
    // visit shown before.
    const fire::Equipment e = fire::decodeEquipment(stored);
    Check[9]->setChecked(e.sprinkler);
    Check[10]->setChecked(e.fireAlarm);
    Check[11]->setChecked(e.knoxBox);
    Text1[44]->setText(e.occupancy);
}

// ---- The store ---------------------------------------------------------------------------------

bool FInspections::certificateTaken(const QString &cert, bool exceptCurrent) {
    // Counts the rows with the same certificate number, ignoring the case of ASCII letters, so
    // "ab12" clashes with "AB12". ifnull makes a Null number equal to an empty one, and an empty
    // number is compared like any other.
    try {
        // A connection of its own, so the count does not move the ins recordset off the visit
        // being edited.
        db::Connection connection(ins->ConnectionString());
        QString sql =
            QStringLiteral("SELECT count(*) FROM FINSP WHERE ifnull(FCERT, '') = ? COLLATE NOCASE");
        QVariantList values{cert.trimmed()};
        // An update has to leave out the visit's own row by its FISEQ; otherwise saving a visit
        // with its number unchanged would find itself and be refused.
        if (exceptCurrent) {
            sql += QStringLiteral(" AND FISEQ <> ?");
            values << getInsdata(QStringLiteral("FISEQ")).toLongLong();
        }
        return connection.scalar(sql, values).toLongLong() > 0;
    } catch (const db::Error &) {
        return false; // the store that follows tells what is wrong with the database
    }
}

void FInspections::tellDuplicateInspection() {
    gAnswer = ui::MsgBox(tr("Record number entered already exists. Update canceled.") + '\n' +
                             tr("You cannot add another inspection with the same number."),
                         ui::vbCritical, tr(" Duplicate Inspection Number"));
}

// Checks the dates, then the certificate number, then writes and logs; the first step that fails
// ends it with false. With append a new row is added, otherwise the current one is updated.
bool FInspections::storeVisit(bool append) {
    // Set before any check and cleared only after the log entry, so every early return leaves the
    // action marked as cancelled.
    gCancelled = true;
    for (const DateBox &d : kDateBoxes)
        if (!fire::visitBoxDate(Text1[std::size_t(d.box)]->text())) {
            ui::MsgBox(tr("The date entered is not a valid date: ") +
                           Text1[std::size_t(d.box)]->text().trimmed() + '\n' +
                           tr("Please enter it as mm/dd/yyyy, or leave the box empty."),
                       ui::vbExclamation, tr(" Invalid Date"));
            // The loop stops at the first bad date with the cursor in its box, so several bad
            // dates are reported one save at a time.
            Text1[std::size_t(d.box)]->setFocus();
            return false;
        }
    const QString cert = Text1[1]->text().trimmed();
    // A new visit is compared with every row, an update with every row but its own.
    if (certificateTaken(cert, !append)) {
        tellDuplicateInspection();
        return false;
    }
    // storeRow gives back a failure or nothing. On a failure the function returns before
    // logStored, so the change log holds no entry for a row that was refused.
    if (const auto failure =
            records::storeRow(ins->Recordset(), append, [this] { moveInsfieldsintodb(); })) {
        records::reportFailedWrite(*failure);
        return false;
    }
    records::logStored(fire::visitModule(), cert);
    gCancelled = false;
    return true;
}

bool FInspections::saveIns() {
    // With no open recordset or no visits there is no row to update. This return comes before
    // storeVisit, so gCancelled keeps its earlier value.
    if (!ins->hasOpenRecordset() || insCount < 1) return false;
    return storeVisit(false);
}

// ---- Fee figures -------------------------------------------------------------------------------

void FInspections::Image3_Click() {
    // Works from the area (39), the cost (40) and the amount paid (32). When visitFee gives no
    // result, the total fee and the balance keep what they showed.
    if (const auto fee = fire::visitFee(Text1[39]->text(), Text1[40]->text(), Text1[32]->text())) {
        Text1[31]->setText(fee->totalFee);
        Text1[33]->setText(fee->balanceDue);
    }
}

// Adds up the fees and payments of the parcel's visits for the parcel boxes 7, 29 and 30. The key
// is built afresh from the window first, so the totals belong to the parcel on screen.
void FInspections::Image5_Click() {
    parcelKey = MakeSBL(*this);
    if (parcelKey.isEmpty()) parcelKey = QLatin1String(kNoParcel);
    if (parcelKey == QLatin1String(kNoParcel)) return;
    QList<fire::VisitAmounts> visits;
    passOver([&] {
        mdb &data = mdb::get();
        data.populateInsFDB(fire::visitsSource(parcelKey));
        // Both a cancelled load and a recordset that did not open leave visits empty, and the
        // boxes are then not touched.
        if (gCancelled || !data.ins.hasOpenRecordset()) return;
        db::Recordset &rs = data.ins.Recordset();
        if (rs.RecordCount() < 1) return;
        // The amounts are copied out as text, with a mark for visits whose STATUS is "V";
        // parcelTotals does the adding once the loop is over.
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext())
            visits.append({rs.Fields(QStringLiteral("FITOTFEE")).text(),
                           rs.Fields(QStringLiteral("FTOTPAID")).text(),
                           rs.Fields(QStringLiteral("STATUS")).text() == QLatin1String("V")});
    });
    if (visits.isEmpty()) return; // the boxes keep what they showed
    const fire::ParcelTotals totals = fire::parcelTotals(visits);
    Text1[7]->setText(totals.fees);
    Text1[29]->setText(totals.paid);
    Text1[30]->setText(totals.due);
}
