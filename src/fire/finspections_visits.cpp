// The visits of the parcel in front (FINSP, data control ins): opening them, their list, showing
// one, the visit commands New, Add, Edit, Save and Cancel with their states, and the parcel's
// notes.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "data/sblkey.h"
#include "fire/firechecklist.h"
#include "fire/firevisit.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "platform/ui/events.h"
#include "records/parcelnote.h"
#include "records/subrecordtab.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTreeWidget>

using namespace records;

namespace {

// applyInsState() picks the column by the numeric value of InsState, so the columns must stay in
// the order of that enumeration. In New, for example, iAddIns and iCancelIns are the only rows set
// on; in Edit it is iSaveIns and iCancelIns.
constexpr StateRow<5> kInsStates[] = {
    // control          BrowseRows     BrowseEmpty    New   Edit  Locked
    {"iNewIns", {onUnlessUser, onUnlessUser, off, off, off}},
    {"iAddIns", {off, off, on, off, off}},
    {"iEditIns", {onUnlessUser, off, off, off, off}},
    {"iSaveIns", {off, off, off, on, off}},
    {"iCancelIns", {off, off, on, on, off}},
    {"iInsPrint", {on, off, off, off, off}},
    {"IPic", {on, off, off, off, off}},
    {"IDoc", {on, off, off, off, off}},
    {"iFee", {on, off, off, off, off}},
    {"Image3", {off, off, keep, keep, keep}},
    {"File", {keep, keep, off, off, keep}},
    {"options", {keep, keep, off, off, keep}},
    {"help", {keep, keep, off, off, keep}},
    {"ListView1", {keep, keep, off, off, keep}},
};

// A stored list value in a list box; a value the list lacks is shown as typed text.
void showChoice(QComboBox *combo, const QString &text) {
    // Qt shows a text the list lacks only in an editable combo box; a fixed list would keep its
    // previous choice.
    combo->setCurrentText(text);
}

} // namespace

std::span<const StateRow<5>> FInspections::insStates() {
    return kInsStates;
}

// Remembers the state as well as applying it: iAddIns_Click() runs only in InsNew and
// iSaveIns_Click() only in InsEdit, whatever the buttons show.
void FInspections::applyInsState(InsState state) {
    insState_ = state;
    StateContext ctx;
    ctx.userOnly = gIsUserOnly;
    applyState(*this, insStates(), std::size_t(state), ctx);
    const bool browsing = state == InsBrowseRows || state == InsBrowseEmpty || state == InsLocked;
    // New and Edit close tabs 0 and 3. A browsing state does not open them again, so the Add, Save
    // and Cancel commands do that themselves once they are done.
    if (!browsing) {
        SSTab1->setTabEnabled(0, false);
        SSTab1->setTabEnabled(3, false);
    }
}

// Chooses between the two browse states by insCount, so the count must be current before the call.
// Callers that refill the list call this again afterwards, because fillInsList() can change the
// count.
void FInspections::setInsBrowseMode() {
    lockAllFields();
    applyInsState(insCount > 0 ? InsBrowseRows : InsBrowseEmpty);
}

void FInspections::lockInsButtons() {
    applyInsState(InsLocked);
}

void FInspections::setInsNewMode() {
    applyInsState(InsNew);
    resetResults();
}

void FInspections::setInsEditMode() {
    applyInsState(InsEdit);
}

// Turns on the input controls of a visit, which setInsBrowseMode() locks again through
// lockAllFields(). Image3 is marked keep under New and Edit in kInsStates, so the state applied
// after this leaves it on.
void FInspections::unlockVisitFields() {
    for (QWidget *w : std::initializer_list<QWidget *>{Combo1, Combo2, Combo3, Combo4, DTPicker1,
                                                       DTPicker2, DTPicker4, DTPicker5, Image3})
        w->setEnabled(true);
    for (int i = 20; i <= 28; ++i)
        Text1[std::size_t(i)]->setEnabled(true);
    for (int i = 37; i <= 43; ++i)
        Text1[std::size_t(i)]->setEnabled(true);
    for (int i : {1, 31, 32, 33, 34, 44})
        Text1[std::size_t(i)]->setEnabled(true);
    for (int i : {4, 5, 7, 9, 10, 11})
        Check[std::size_t(i)]->setEnabled(true);
    // Groups count from 1 up to and including kMaxGroups, so both arrays need kMaxGroups + 1
    // entries.
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        ListView2[std::size_t(g)]->setEnabled(true);
        Text2[std::size_t(g)]->setEnabled(true);
    }
}

void FInspections::connectVisitCommands() {
    connect(iNewIns, &RuvoXPButton::Click, this, &FInspections::iNewIns_Click);
    connect(iAddIns, &RuvoXPButton::Click, this, &FInspections::iAddIns_Click);
    connect(iEditIns, &RuvoXPButton::Click, this, &FInspections::iEditIns_Click);
    connect(iSaveIns, &RuvoXPButton::Click, this, &FInspections::iSaveIns_Click);
    connect(iCancelIns, &RuvoXPButton::Click, this, &FInspections::iCancelIns_Click);
    connect(iNote, &RuvoXPButton::Click, this, &FInspections::iNote_Click);
    connect(doprint, &QAction::triggered, this, &FInspections::doprint_Click);
    connect(iPrint, &RuvoXPButton::Click, this, &FInspections::doprint_Click);
    connect(iInsPrint, &RuvoXPButton::Click, this, &FInspections::doprint_Click);
    connect(printreceipt, &QAction::triggered, this, &FInspections::printreceipt_Click);
    connect(ListView1, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem *item) { ListView1_ItemClick(item); });
    // The signal reports the new tab, but the handler is given the tab being left, held in
    // shownTab_. Updating shownTab_ before the call would hand over the wrong one.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        SSTab1_Click(shownTab_);
        shownTab_ = SSTab1->currentIndex();
    });
    // QLabel has no click signal, so the mouse events of both pictures have to be caught in the
    // form's event filter.
    for (QLabel *picture : {Image3, Image5})
        picture->installEventFilter(this);
}

// ---- Opening, listing and showing ------------------------------------------------------------

void FInspections::openParcelVisits() {
    // Fields, count and state are emptied before anything is read, so each early end below leaves
    // an empty visit page and not the previous parcel's.
    clearVisitFields();
    insCount = 0;
    setInsBrowseMode();
    // A parcel without a key has no visits: nothing of the visits shown before stays reachable.
    if (parcelKey.isEmpty()) {
        resetResults();
        return;
    }
    // The unit narrows the visits only while Check[8] is ticked. Ticked with an empty Text8, it
    // passes an empty unit, which is not the same as std::nullopt.
    const QString unit = Text8->text().trimmed();
    // The connection is set on each opening because the reports borrow ins and point it at their
    // own statement; they call this method to give it back.
    ins->setConnectionString(
        db::Connection::connectionStringFor(sideFilePath(gDataPath, QStringLiteral("fins.mdb"))));
    ins->setRecordSource(fire::visitsSource(
        parcelKey, Check[8]->isChecked() ? std::optional<QString>(unit) : std::nullopt));
    // If Refresh() fails, the count is never assigned and insCount keeps the 0 set above.
    passOver([this] {
        ins->Refresh();
        insCount = ins->Recordset().RecordCount();
    });
    if (!ins->hasOpenRecordset()) insCount = 0;
    fillInsList();
    setInsBrowseMode();
}

// Rebuilds the list from the open recordset, corrects insCount to the rows really listed and then
// shows the current visit. It does not query again; a caller that needs new rows must requery
// first.
void FInspections::fillInsList() {
    ListView1->clear();
    const bool rows = insCount > 0 && ins->hasOpenRecordset();
    if (!rows) {
        for (RuvoXPButton *b : {iInsPrint, IPic, IDoc, iFee})
            b->setEnabled(false);
        resetResults();
        return;
    }
    // The bar's full length of 4360 is shared among the visits: 4 visits give steps of 1090, a
    // single visit one step of 4360.
    progressStep = insCount < 2 ? 4360.0 : 4360.0 / double(insCount);
    progressPos = 0;
    WaitWindow wait(WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    const double listed = subrecords::fillList(
        ListView1, *ins,
        {QStringLiteral("FIBLDG"), QStringLiteral("FIFL"), QStringLiteral("FIUNIT"),
         QStringLiteral("FINSDATE"), QStringLiteral("FISTATUS"), QStringLiteral("FITYPE"),
         QStringLiteral("FIRESULT"), QStringLiteral("FINSPECTOR")},
        "FISEQ");
    // A negative result counts as no visits, so the methods that test insCount do not work on a
    // list that was not filled.
    insCount = listed < 0 ? 0 : qint64(listed);
    progressPos = progressStep * double(insCount);
    wait.setProgress(progressPos);
    moveInsdbintofields();
}

// Shows the row ins stands on, so the caller positions the recordset first. Without visits it only
// turns the four buttons off; the boxes keep their content unless the caller has cleared them.
void FInspections::moveInsdbintofields() {
    shownLevel = 2;
    if (insCount < 1) {
        for (RuvoXPButton *b : {iInsPrint, IPic, IDoc, iFee})
            b->setEnabled(false);
        return;
    }
    LoadFireParcelFieldCatalogue();
    const auto text = [this](const char *column) { return getInsdata(QLatin1String(column)); };
    Text1[1]->setText(text("FCERT"));
    Text1[20]->setText(text("FIBLDG"));
    Text1[21]->setText(text("FIFL"));
    Text1[22]->setText(text("FIUNIT"));
    const struct {
        const char *column;
        QDateEdit *picker;
        int box;
    } dates[] = {
        {"FINSDATE", DTPicker1, 34}, {"FNEXTTDATE", DTPicker2, 37}, {"FPDATE", DTPicker4, 43}};
    for (const auto &d : dates) {
        // Declared inside the loop, so a column that cannot be read gives an empty value and not
        // the date of the column before it.
        QVariant value;
        passOver([&] { value = ins->Recordset().Fields(QLatin1String(d.column)).Value(); });
        const QString shown = fire::visitDateShown(value);
        Text1[std::size_t(d.box)]->setText(shown);
        // The picker moves only when the shown text is a date. Otherwise it keeps its earlier
        // date, and the text box is what tells that the visit has none.
        if (!shown.isEmpty())
            if (const auto date = fire::visitBoxDate(shown)) d.picker->setDate(*date);
    }
    showChoice(Combo1, text("FITYPE"));
    showChoice(Combo2, text("FIRESULT"));
    showChoice(Combo4, text("FISTATUS"));
    Text1[28]->setText(text("FINSPECTOR"));
    Text1[24]->setText(text("FOCCNAME1"));
    Text1[25]->setText(text("FOCCADDR1"));
    Text1[26]->setText(text("FOCCTEL"));
    Text1[27]->setText(text("FOCCEMAIL"));
    Text1[38]->setText(text("FOCCEMG"));
    Text1[39]->setText(text("FITOTAREA"));
    Text1[40]->setText(text("FICOST"));
    QVariant time;
    passOver([&] { time = ins->Recordset().Fields(QStringLiteral("EXTRA1")).Value(); });
    DTPicker5->setTime(fire::appointmentTime(time));
    showInsFlags();
    Text1[31]->setText(fire::moneyShown(text("FITOTFEE")));
    Text1[32]->setText(fire::moneyShown(text("FTOTPAID")));
    Text1[33]->setText(fire::moneyShown(text("FTOTDUE")));
    Text1[41]->setText(text("FICLASS"));
    showChoice(Combo3, text("FIUSE"));
    Text1[42]->setText(text("FINOTES"));
    const bool voided = isVoided();
    Image6->setVisible(voided);
    Label43->setVisible(voided);
    // Each group starts from "N/R", so no result of the visit shown before shows here.
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        fire::resetGroupResults(g);
        decodeArray(getInsdata(fire::resultsColumn(g)), g);
        Text2[std::size_t(g)]->setText(getInsdata(fire::notesColumn(g)));
    }
    // Called after the loop, when the results of all groups have been decoded.
    showResults();
    for (RuvoXPButton *b : {iInsPrint, IPic, IDoc, iFee})
        b->setEnabled(true);
}

void FInspections::showIns() {
    moveInsdbintofields();
    // Picking a row does not reapply the browse state, so the edit button is set here by the same
    // rule as in kInsStates: there are visits and the user is not limited to viewing.
    iEditIns->setEnabled(insCount >= 1 && !gIsUserOnly);
}

// Gives an empty string without an open recordset, off either end of the rows, or when reading
// throws. Callers therefore cannot tell an unreadable column from an empty one.
QString FInspections::getInsdata(const QString &field) {
    if (!ins->hasOpenRecordset()) return {};
    try {
        db::Recordset &rs = ins->Recordset();
        if (rs.isBOF() || rs.isEOF()) return {};
        return rs.Fields(field).text();
    } catch (const std::exception &) {
        return {};
    }
}

void FInspections::ListView1_ItemClick(QTreeWidgetItem *item) {
    if (!item || insCount < 1) return;
    // The list's first column is matched against FISEQ, which moves the recordset to that visit
    // before it is shown. When no row matches, the form beeps and the fields stay as they were.
    if (subrecords::findRow(*ins, item->text(0), "FISEQ"))
        showIns();
    else
        QApplication::beep();
}

// ---- Commands --------------------------------------------------------------------------------

void FInspections::iNewIns_Click() {
    if (gIsUserOnly) return;
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    unlockVisitFields();
    clearVisitFields();
    // The Part's number, raised past the numbers other visits hold: the certificate number is
    // the key of the visit's change-log line.
    qint64 serial = fire::firstSerial(insTotal);
    // If the first serial were 7, with 7 and 8 taken, the visit would get 9. Nothing is stored
    // until iAddIns_Click(), so the number is only proposed here.
    while (certificateTaken(fire::certificateNumber(sys::today(), serial), false))
        ++serial;
    Text1[1]->setText(fire::certificateNumber(sys::today(), serial));
    setInsNewMode();
}

void FInspections::iAddIns_Click() {
    if (gIsUserOnly || insState_ != InsNew) return;
    // insTotal is raised only after the visit is stored, so a failed attempt does not use up a
    // number.
    if (!storeVisit(true)) return; // told; the new visit stays on screen
    insTotal += 1;
    ui::DoEvents();
    // DoEvents() can let the form be closed, so this must be checked before its controls and
    // recordset are touched again.
    if (closedMeanwhile()) return;
    setMode();
    passOver([this] {
        // The requery brings the added visit into the recordset; the count is then read anew for
        // the browse state and the list.
        ins->Recordset().Requery();
        insCount = ins->Recordset().RecordCount();
    });
    setInsBrowseMode();
    fillInsList();
    setInsBrowseMode();
    // New turned the list off and the browse states leave it as it stands, so it has to be turned
    // on explicitly.
    ListView1->setEnabled(true);
    SSTab1->setTabEnabled(0, true);
    SSTab1->setTabEnabled(3, true);
}

void FInspections::iEditIns_Click() {
    if (gIsUserOnly || insCount < 1) return;
    unlockVisitFields();
    setInsEditMode();
}

void FInspections::iSaveIns_Click() {
    if (gIsUserOnly || insState_ != InsEdit) return;
    if (!saveIns()) return; // told; the edit and the typed values stay
    lockAllFields();
    ui::DoEvents();
    if (closedMeanwhile()) return;
    // Refilled from the recordset already open, without the requery that iAddIns_Click() makes for
    // its added row.
    fillInsList();
    setMode();
    setInsBrowseMode();
    SSTab1->setTabEnabled(0, true);
    SSTab1->setTabEnabled(3, true);
}

// Serves both New and Edit and stores nothing itself. Refilling the list puts the stored values
// back over the cleared fields; with no visits the fields stay empty.
void FInspections::iCancelIns_Click() {
    clearVisitFields();
    setMode();
    setInsBrowseMode();
    fillInsList();
    setInsBrowseMode();
    SSTab1->setTabEnabled(0, true);
    SSTab1->setTabEnabled(3, true);
}

void FInspections::iNote_Click() {
    // Replaces the shared parcelKey with the key built from the form, so later visit queries use
    // this key too.
    parcelKey = MakeSBL(*this);
    records::openParcelNote(parcelKey, Text1[12]->text());
}
