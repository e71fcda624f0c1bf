// The parcel commands of the fire window: New, Edit, Cancel, Locate, Add, Save, void and the
// delete.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "corewindows/delconfirm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "fire/firevisit.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "records/recordmodule.h"
#include "records/recordwrite.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

// Takes a plain snapshot of the parcel tab, which buildLocateSQL turns into a query and
// verifyParcel checks for missing items, so both judge the same picture of the screen. The file
// date travels with gDate3Changed because a date box always holds some date; the flag lets the
// reader tell whether it was changed.
fire::ParcelScreen FInspections::parcelScreen() const {
    fire::ParcelScreen s;
    // Box i goes to slot i, so the snapshot needs at least as many slots as the window has Text1
    // boxes.
    for (std::size_t i = 0; i < Text1.size(); ++i)
        s.text1[i] = Text1[i]->text();
    s.certNo = Text6->text();
    s.fileNo = Text7->text();
    s.unit = Text8->text();
    s.structure = Combo6->currentText();
    s.fileDateChanged = gDate3Changed;
    s.fileDate = DTPicker3->date();
    return s;
}

// ---- New, Edit, Cancel -----------------------------------------------------------------------

void FInspections::INew_Click() {
    unlockParcelFields();
    clearParcelFields();
    lockInsButtons();
    setNewMode();
    // The other tabs stay closed while the new parcel is not stored; IAdd_Click opens them on
    // success, ICancel_Click on giving up.
    enableTabs(false);
}

// Unlike New, nothing is cleared here: the edit starts from the values shown, and ISave_Click
// writes the boxes back.
void FInspections::IEdit_Click() {
    if (gIsUserOnly) return;
    // The state before the edit; ISave_Click compares with it to decide whether the visits must be
    // read again.
    unitLimitAtEdit = Check[8]->isChecked();
    unlockParcelFields();
    setEditMode();
    enableTabs(false);
}

void FInspections::ICancel_Click() {
    showParcel();
    if (parcelCount < 1) {
        rereadParcels();
        showStatus();
    }
    ListView1->setVisible(true);
    ListView1->setEnabled(true);
    showStatus();
    iReset->setVisible(true);
    // Must come before setMode. The BrowseEmpty column leaves INew as it finds it, so this line is
    // what allows a first parcel to be entered into an empty table.
    INew->setEnabled(!gIsUserOnly);
    setMode();
    // New, Edit and Locate switch iPrint off and the browse columns keep it as it is, so it is set
    // by hand.
    iPrint->setEnabled(!dbisempty());
    enableTabs(true);
}

// ---- Locate ----------------------------------------------------------------------------------

void FInspections::buildLocateSQL() {
    datPrimaryRS->setConnectionString(gConnStr[Module::FireInsDB]);
    const QString query = fire::buildLocateSQL(parcelScreen());
    gLastSearchSQL = query;
    // An empty query means no search could be built. The record source is replaced only by a
    // usable one, so a failed attempt leaves the next reread with the set it had.
    gCancelled = query.isEmpty();
    if (!gCancelled) gRecSource[Module::FireInsDB] = query;
}

// One button does both halves of a search. The first click empties the boxes and the Locate state
// changes the caption to "Find"; the next click sees that caption and runs the query. The caption
// therefore acts as program state, and its text in the state table must agree with the comparison
// here.
void FInspections::ILocate_Click() {
    SSTab1->setCurrentIndex(0);
    gCancelled = false;
    if (ILocate->Caption() != QLatin1String("Find")) {
        unlockParcelFields();
        clearParcelFields();
        lockInsButtons();
        clearVisitFields();
        setLocateMode();
        enableTabs(false); // the search is typed on this tab; its end opens them again
        // Reset after clearParcelFields has put today into DTPicker3, so the flags speak only for
        // dates changed from here on.
        gDate1Changed = gDate2Changed = gDate3Changed = false;
        image7->setEnabled(false);
        return;
    }
    {
        records::WaitWindow wait;
        ui::DoEvents();
        buildLocateSQL();
        // The window stays in its Locate state with the typed values, ready for another try.
        if (gCancelled) return;
        gLookupKey.clear();
        rereadParcels();
    }
    // This time the flag is the answer of rereadParcels: true when the query brought no rows.
    if (gCancelled) {
        ui::MsgBox(tr("Unable to locate a matching record.") + '\n' +
                       tr("Please check info for accuracy and try again."),
                   ui::vbCritical, tr(" Record not Found"));
        iReset_Click();
    }
    enableTabs(true);
    setMode();
    // rereadParcels hid the button and the browse column keeps it hidden, so it is shown after
    // both.
    iReset->setVisible(true);
    image7->setEnabled(false);
}

// ---- The check and the write -----------------------------------------------------------------

void FInspections::verifyParcel() {
    const QStringList missing = fire::missingItems(parcelScreen());
    // Callers must test gCancelled right after the call. It is set both ways, so an earlier cancel
    // does not carry over.
    gCancelled = !missing.isEmpty();
    if (gCancelled)
        gAnswer =
            ui::MsgBox(fire::missingMessage(missing), ui::vbCritical, tr(" Missing Information"));
}

// Fills the fields of the current row but does not store them; storeParcel hands this method to
// storeRowInUnit, which calls it at the right moment. The catalogue's columns come first, then
// those that need their own treatment.
void FInspections::movefieldsintodb() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    LoadFireParcelFieldCatalogue();
    // Box 2 shows the section and SUD together, as movedbintofields joined them, so they are split
    // into their two columns again.
    const fire::Section section = fire::splitSection(Text1[2]->text());
    for (int i = 1; i <= gFieldCount; ++i) {
        const int box = gFieldBox[i];
        if (box < 1 || box >= fire::kParcelBoxes) continue;
        QString value = box == 2 ? section.sec : Text1[std::size_t(box)]->text();
        // A width of 30 keeps the first 30 characters; a width below 1 means no cut.
        if (gFieldWidth[i] >= 1) value = value.left(gFieldWidth[i]);
        rs.Fields(gFieldName[i]) = value;
    }
    rs.Fields(QStringLiteral("SUD")) = fire::storedSud(section).left(4);
    // Both numbers share the FEXTRA column. The globals are renewed too, because the print merges
    // take "%cert" and "%file" from them.
    gFireCertNo = Text6->text().trimmed();
    gFireFileNo = Text7->text().trimmed();
    rs.Fields(QStringLiteral("FEXTRA")) = fire::joinExtra(gFireCertNo, gFireFileNo);
    rs.Fields(QStringLiteral("FLOCN1")) = Text1[0]->text();
    rs.Fields(QStringLiteral("FTOTPAID")) = Text1[29]->text();
    rs.Fields(QStringLiteral("FTOTDUE")) = Text1[30]->text();
    rs.Fields(QStringLiteral("FSTORIES")) = Text1[35]->text();
    rs.Fields(QStringLiteral("FTOTAREA")) = Text1[36]->text();
    rs.Fields(QStringLiteral("FMAPNO")) = Text8->text().trimmed();
    // A box in its third state keeps the stored letter.
    if (Check[3]->checkState() != Qt::PartiallyChecked &&
        Check[8]->checkState() != Qt::PartiallyChecked)
        rs.Fields(QStringLiteral("FNEW")) =
            fire::newLetter({Check[3]->isChecked(), Check[8]->isChecked()});
    rs.Fields(QStringLiteral("FILEDATE")) = DTPicker3->date();
    rs.Fields(QStringLiteral("FSTRUCTYPE")) = Combo6->currentText();
    // Rebuilt from the boxes at each store, so a changed key box rekeys the parcel. storeParcel
    // builds the repository's key with the same call, which keeps the two alike.
    rs.Fields(QStringLiteral("FSBL")) = MakeSBL(*this);
    rs.Fields(QStringLiteral("BYUSER")) = gUserName.left(18);
    rs.Fields(QStringLiteral("TSTAMP")) = QDateTime::currentDateTime();
}

// Stores the row and its repository entry through one storeRowInUnit call, appending or updating.
// The error is returned rather than told, since Add and Save word it differently; nullopt means
// stored, and only then is the entry logged.
std::optional<db::Error> FInspections::storeParcel(bool append) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    mdb &data = mdb::get();
    const QString repository = db::Connection::filePathOf(data.data2.ConnectionString());
    const fire::RepositoryParcel parcel{MakeSBL(*this), Text1[12]->text().trimmed(),
                                        Text1[0]->text().trimmed(), Text1[13]->text(),
                                        gSBLVersion == 13 ? 13 : 18};
    const auto failure = records::storeRowInUnit(
        rs, append, [this] { movefieldsintodb(); }, {{QStringLiteral("sbl"), repository}},
        [&parcel](db::Connection &c) {
            fire::addToRepository(c, QStringLiteral("sbl.SBL"), parcel);
        });
    if (failure) return failure;
    // The data-access form's copy of the repository reads what the unit stored.
    passOver([&data] { data.data2.Recordset().Requery(); });
    records::logStored(moduleSpec(), parcel.key);
    return std::nullopt;
}

// Turns a failed update into a message and gCancelled. A refused row is told as a duplicate
// inspection number, anything else goes to the general report.
bool FInspections::saveParcel() {
    const auto failure = storeParcel(false);
    if (!failure) return true;
    if (failure->number() == db::errRowRefused)
        gAnswer = ui::MsgBox(tr("Record number entered already exists. Update canceled.") + '\n' +
                                 tr("You cannot add another inspection with the same number."),
                             ui::vbCritical, tr(" Duplicate Inspection Number"));
    else
        records::reportFailedWrite(*failure);
    gCancelled = true;
    return false;
}

// ---- Add and Save ----------------------------------------------------------------------------

void FInspections::IAdd_Click() {
    if (gIsUserOnly) return; // a read-only user writes nothing
    gCancelled = false;
    // An empty box 8 takes over the whole group four places up: 12 to 8, 13 to 9, 14 to 10, 15 to
    // 11. Only box 8 is tested, so text already in 9 to 11 is replaced.
    if (Text1[8]->text().trimmed().isEmpty()) {
        Text1[8]->setText(Text1[12]->text());
        Text1[9]->setText(Text1[13]->text());
        Text1[11]->setText(Text1[15]->text());
        Text1[10]->setText(Text1[14]->text());
    }
    // What Save would refuse is not stored either: a parcel without its key among it.
    verifyParcel();
    if (gCancelled) return;
    if (const auto failure = storeParcel(true)) {
        // Said, and the new parcel stays on screen to be added again.
        records::reportFailedWrite(*failure);
        gCancelled = true;
        return;
    }
    db::Recordset &rs = datPrimaryRS->Recordset();
    // The position read below is that of the last row, so the move has to come first.
    passOver([&] {
        parcelCount = rs.RecordCount();
        rs.MoveLast();
    });
    ui::DoEvents();
    const long position = currentPosition();
    showParcel();
    SSTab1->setCurrentIndex(0);
    // One row is added instead of refilling the whole list. Column 0 is written here because
    // setListRow starts at column 1.
    records::RecordListItem *item = ListView3->addItem();
    item->setText(0, getdata(QStringLiteral("FSEQ")));
    setListRow(item);
    selectListRow(ListView3, position);
    setMode();
    enableTabs(true);
}

void FInspections::ISave_Click() {
    if (gIsUserOnly) return;
    const long position = currentPosition();
    verifyParcel();
    if (gCancelled) return; // the edit and the typed values stay
    if (!saveParcel()) return;
    const QString seq = getdata(QStringLiteral("FSEQ"));
    // The saved parcel is mostly listed where it stands in the recordset.
    if (records::RecordListItem *item = ListView3->findItem(0, seq, currentPosition() - 1)) {
        setListRow(item);
        ListView3->setCurrentItem(item);
    }
    setMode();
    // The browse column keeps the move buttons as Edit left them, off; showStatus switches them by
    // position.
    showStatus();
    Q_UNUSED(position);
    iPrint->setEnabled(!dbisempty());
    // The remembered state is renewed before the visits are reread, so a second Save without a
    // change does not read them again.
    if (QVariant(Check[8]->isChecked()) != unitLimitAtEdit) {
        unitLimitAtEdit = Check[8]->isChecked();
        openParcelVisits();
    }
    enableTabs(true);
}

// ---- Void and delete -------------------------------------------------------------------------

void FInspections::delr_Click() {
    if (gIsUserOnly) return;
    // Read once, so that the question asked and the action taken rest on the same state.
    const bool voided = isVoided();
    if (askVoid(voided) == ui::vbNo) return;
    voided ? unvoidRecord() : voidRecord();
}

// shownLevel picks the row: 1 is the parcel, 2 the visit. At another level nothing is written.
void FInspections::voidRecord() {
    if (shownLevel == 1) {
        if (records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), true)) showStatus();
    } else if (shownLevel == 2) {
        records::setVoided(ins->Recordset(), fire::visitModule(), true);
    }
}

// The marks are hidden only after the write succeeded, so a refused change leaves them on screen.
void FInspections::unvoidRecord() {
    if (shownLevel == 1) {
        if (!records::setVoided(datPrimaryRS->Recordset(), moduleSpec(), false)) return;
        Image4->setVisible(false);
        Label14->setVisible(false);
    } else if (shownLevel == 2) {
        if (!records::setVoided(ins->Recordset(), fire::visitModule(), false)) return;
        Image6->setVisible(false);
        Label43->setVisible(false);
    }
}

void FInspections::iDelete_Click() {
    // Deleting is an administrator's right, whatever the window showed.
    if (!gIsAdmin || gIsUserOnly) return;
    ui::Forms::showModal(ui::Forms::get<Delconfirm>());
    if (gCancelled) return;
    const int tab = SSTab1->currentIndex();
    db::Recordset &rs = tab == 0 ? datPrimaryRS->Recordset() : ins->Recordset();
    // Only the first two tabs have a row to delete; the others leave before anything happens.
    if (tab != 0 && tab != 1) return;
    try {
        rs.Delete();
    } catch (const db::Error &e) {
        records::reportFailedWrite(e);
        return;
    }
    if (tab == 0) {
        // Steps off the deleted row before the parcels are reread; with no next row the error is
        // passed over.
        passOver([&rs] { rs.MoveNext(); });
        rereadParcels();
        showStatus();
    } else {
        passOver([this] { ins->Refresh(); });
        openParcelVisits();
    }
}
