// Showing a fire parcel, the status line and banners, the parcel list, moves, the control groups
// and the screen states of the parcel level.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/sidefiles.h"
#include "core/texthelpers.h"
#include "corewindows/taskfrm.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "fire/firechecklist.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/parcelowner.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <optional>

using namespace records;

namespace {

// Each row gives one control, or a group with rowsFor, its action in the five screen states. The
// column order must match the State values, because applyStateColumn uses them as the index. A
// "keep" cell leaves the control to whatever ran before, which is why callers set some controls by
// hand around a state change. A control may have several rows, as ILocate has for enabling,
// caption and default.
constexpr auto kStates = joinRows(
    std::to_array<StateRow<5>>({
        // control            BrowseEmpty          BrowseRows            Locate            New Edit
        {"INew", {keep, onUnlessUser, off, off, off}},
        {"ILocate", {off, on, on, off, off}},
        {"ILocate", {caption("&Locate"), caption("&Locate"), caption("Find"), keep, keep}},
        {"ILocate", {notDefault, notDefault, isDefault, keep, keep}},
        {"IAdd", {off, off, off, on, off}},
        {"finda", {off, off, off, on, on}},
        {"IEdit", {off, onUnlessUser, off, off, off}},
        {"ISave", {off, off, off, off, on}},
        {"ICancel", {off, off, on, on, on}},
        {"iPrint", {keep, keep, off, off, off}},
        {"iNewIns", {keep, keep, keep, off, keep}},
        {"ListView1", {keep, on, keep, off, keep}},
        {"File", {on, on, off, off, off}},
        {"help", {on, on, keep, off, off}},
        {"Label40", {keep, keep, caption("enter data"), caption("enter data"), keep}},
        {"iReset", {keep, keep, showWhenLookup, keep, keep}},
    }),
    rowsFor<5>({"iDelete", "IDoc", "IPic", "iFee", "iNote", "recinfod", "options"},
               {off, on, off, off, off}),
    rowsFor<5>({"iInsPrint", "doprint", "monthly", "listsql"}, {off, on, keep, keep, keep}),
    rowsFor<5>({"IMoveFirst", "IMovePrev", "IMoveNext", "IMoveLast"}, {off, keep, off, off, off}),
    rowsFor<5>({"newr", "delr"}, {off, onUnlessUser, keep, keep, keep}),
    rowsFor<5>({"addr", "saver", "DTPicker1", "DTPicker2", "Image5"}, {off, off, keep, keep, keep}),
    rowsFor<5>({"find", "Quit", "About"}, {on, on, keep, keep, keep}));

// An ISO value is shortened to month, day and two-digit year before FormatDate sees it. Other text
// goes to FormatDate as stored, so an odd value still shows in the list.
QString listDate(const QString &stored) {
    if (stored.isEmpty()) return {};
    const QDateTime when = QDateTime::fromString(stored, Qt::ISODate);
    return FormatDate(when.isValid() ? when.date().toString(QStringLiteral("MM/dd/yy")) : stored);
}

} // namespace

std::span<const StateRow<5>> FInspections::states() {
    return kStates;
}

// state_ is recorded first because setMode reads it afterwards. The context carries the two
// conditions that cells such as onUnlessUser and showWhenLookup depend on.
void FInspections::applyStateColumn(State state) {
    state_ = state;
    StateContext ctx;
    ctx.userOnly = gIsUserOnly;
    ctx.lookup = !gLookupKey.isEmpty();
    applyState(*this, states(), std::size_t(state), ctx);
}

// Tab 0 is left alone, since parcel entry and the search are typed there.
void FInspections::enableTabs(bool enabled) {
    for (int tab = 1; tab < 4; ++tab)
        SSTab1->setTabEnabled(tab, enabled);
}

// ---- Control groups ---------------------------------------------------------------------------

void FInspections::unlockParcelFields() {
    // These are the parcel's boxes. The ones left out, 1, 20 to 28, 31 to 34 and 37 to 44, belong
    // to the visit and are emptied by clearVisitFields; a box moved between the levels must change
    // in both places.
    for (int i :
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 29, 30, 35, 36})
        Text1[std::size_t(i)]->setEnabled(true);
    for (QWidget *w :
         std::initializer_list<QWidget *>{Combo6, Text6, Text7, Text8, finda, Check[1], Check[2],
                                          Check[3], Check[5], Check[8], DTPicker3, Image5, image7})
        w->setEnabled(true);
    // Box 1 belongs to the visit, so it is switched off even if it was open before.
    Text1[1]->setEnabled(false);
}

// Locks the parcel and the visit level together; setMode calls it before applying a browse column.
// Check[6] is not in the list because it holds no data: printChecklistForm reads it to choose the
// blank form.
void FInspections::lockAllFields() {
    for (TextBox *box : Text1)
        box->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{
             Combo1, Combo2, Combo3, Combo4, Combo6, DTPicker1, DTPicker2, DTPicker3, DTPicker4,
             DTPicker5, Text6, Text7, Text8, Image5, Image3, image7})
        w->setEnabled(false);
    for (int i : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
        Check[std::size_t(i)]->setEnabled(false);
    // Groups count from 1, so slot 0 of these arrays is not touched.
    for (int g = 1; g <= fire::kMaxGroups; ++g) {
        ListView2[std::size_t(g)]->setEnabled(false);
        Text2[std::size_t(g)]->setEnabled(false);
    }
}

// Empties the parcel level and, through the last call, the visit level too, so no visit stays on
// screen under a parcel that is gone. The file date becomes today, as a date box cannot be empty.
void FInspections::clearParcelFields() {
    Combo6->setCurrentText(QString::fromLatin1(fire::kNoStructure));
    // showStatus colours this label for the repository banner, so the colour has to go along with
    // the text.
    Label41->setPalette(QApplication::palette(Label41));
    Label41->clear();
    for (int i = 0; i <= 19; ++i)
        Text1[std::size_t(i)]->setText({});
    for (int i : {29, 30, 35, 36})
        Text1[std::size_t(i)]->setText({});
    for (TextBox *box : {Text6, Text7, Text8})
        box->setText({});
    for (int i : {1, 2, 3, 5, 7, 8})
        Check[std::size_t(i)]->setChecked(false);
    DTPicker3->setDate(QDate::currentDate());
    clearVisitFields();
}

void FInspections::clearVisitFields() {
    for (QComboBox *c : {Combo1, Combo2, Combo3, Combo4})
        c->setCurrentText(QString::fromLatin1(fire::kNoStructure));
    // A time box cannot be empty either, so a visit starts at nine o'clock.
    DTPicker5->setTime(QTime(9, 0));
    for (int i = 20; i <= 28; ++i)
        Text1[std::size_t(i)]->setText({});
    for (int i = 37; i <= 44; ++i)
        Text1[std::size_t(i)]->setText({});
    for (int i : {34, 31, 32, 33, 1})
        Text1[std::size_t(i)]->setText({});
    for (int i : {4, 9, 10, 11})
        Check[std::size_t(i)]->setChecked(false);
    for (int g = 1; g <= fire::kMaxGroups; ++g)
        Text2[std::size_t(g)]->setText({});
    // Only the screen is emptied here; the visit recordset is not touched.
    ListView1->clear();
    Image6->setVisible(false);
    Label43->setVisible(false);
}

// Gives the window neutral values when rereadParcels finds no rows. The parcel's void mark is
// taken down as well, or it could remain from the parcel shown last.
void FInspections::resetEmptyWindow() {
    for (QComboBox *c : {Combo1, Combo2, Combo3})
        c->setCurrentText(QString::fromLatin1(fire::kNoStructure));
    DTPicker1->setDate(QDate::currentDate());
    DTPicker2->setDate(QDate::currentDate());
    Image4->setVisible(false);
    Label14->setVisible(false);
}

void FInspections::setLocateMode() {
    applyStateColumn(LocateState);
}

void FInspections::setNewMode() {
    applyStateColumn(NewState);
    ListView1->clear();
}

void FInspections::setEditMode() {
    applyStateColumn(EditState);
}

// Brings the window back to browsing. The column depends on whether the recordset has rows, so
// this must be called after a reread, not before it.
void FInspections::setMode() {
    lockAllFields();
    applyStateColumn(dbisempty() ? BrowseEmpty : BrowseRows);
    // Has to follow the state column, which switches File on in both browse states.
    if (gFireMode2) File->menuAction()->setEnabled(false);
    // The browse columns keep iReset as it is, but while a lookup key is active the user needs a
    // way back to the whole table.
    if (state_ == BrowseRows && !gLookupKey.isEmpty()) iReset->setVisible(true);
}

// ---- Showing a parcel -------------------------------------------------------------------------

void FInspections::movedbintofields() {
    if (dbisempty()) return;
    // Clearing first means that a column which cannot be read leaves an empty box, not the value
    // of the parcel before.
    clearParcelFields();
    LoadFireParcelFieldCatalogue();
    for (int i = 1; i <= gFieldCount; ++i) {
        const int box = gFieldBox[i];
        // The same bounds as in movefieldsintodb, so the boxes filled here are the ones written
        // back there.
        if (box < 1 || box >= fire::kParcelBoxes) continue;
        QString value = getdata(gFieldName[i]);
        // The counterpart of splitSection in movefieldsintodb: two columns are shown in one box.
        if (box == 2) value = fire::sectionShown(value, getdata(QStringLiteral("SUD")));
        Text1[std::size_t(box)]->setText(value);
    }
    // FEXTRA, FNEW and FILEDATE are read in separate passOver calls, so a failure in one does not
    // stop the others.
    passOver([this] {
        const fire::Extra extra =
            fire::splitExtra(datPrimaryRS->Recordset().Fields(QStringLiteral("FEXTRA")).Value());
        gFireCertNo = extra.certNo;
        gFireFileNo = extra.fileNo;
    });
    Text6->setText(gFireCertNo);
    Text7->setText(gFireFileNo);
    Text1[0]->setText(getdata(QStringLiteral("FLOCN1")));
    Text8->setText(getdata(QStringLiteral("FMAPNO")));
    passOver([this] {
        const fire::NewFlags flags =
            fire::newFlags(datPrimaryRS->Recordset().Fields(QStringLiteral("FNEW")).Value());
        Check[3]->setChecked(flags.newConstruction);
        Check[8]->setChecked(flags.limitByUnit);
    });
    passOver([this] {
        const QVariant filed = datPrimaryRS->Recordset().Fields(QStringLiteral("FILEDATE")).Value();
        // A null or invalid date leaves the current day that clearParcelFields set.
        if (!filed.isNull() && filed.toDate().isValid()) DTPicker3->setDate(filed.toDate());
    });
    Combo6->setCurrentText(getdata(QStringLiteral("FSTRUCTYPE")));
    // Set before the visits are opened, because the visit queries go by parcelKey.
    parcelKey = getdata(QStringLiteral("FSBL"));
    openParcelVisits();
}

void FInspections::showStatus() {
    // Set first: isVoided below, and later the void commands, choose between parcel and visit by
    // this value.
    shownLevel = 1;
    QString status;
    if (dbisempty()) {
        ILocate->setEnabled(false);
        find->setEnabled(false);
        status = tr("empty database");
    } else {
        const long position = currentPosition();
        status = positionLine(position, long(parcelCount));
        ILocate->setEnabled(true);
        find->setEnabled(true);
        // In a sorted list the rows no longer stand in recordset order, so a position would select
        // the wrong row. The buttons and the selection are left alone then.
        if (!listSorted) {
            // Of five parcels, position 1 switches First and Previous off, and position 5 switches
            // Next and Last off.
            IMovePrev->setEnabled(position >= 2);
            IMoveFirst->setEnabled(position >= 2);
            IMoveNext->setEnabled(position != parcelCount);
            IMoveLast->setEnabled(position != parcelCount);
            selectListRow(ListView3, position);
            ListView3->setVisible(true);
        }
    }
    Label40->setText(status);
    const bool voided = isVoided();
    Image4->setVisible(voided);
    Label14->setVisible(voided);
    // Done last and passed over on error, so trouble with the repository costs only the banner and
    // not the status line.
    passOver([this] {
        gRS = &datPrimaryRS->Recordset();
        parcelKey = currentSBL(datPrimaryRS->Recordset());
        mdb &data = mdb::get();
        QString key = parcelKey;
        // Without a repository entry the label stays as it is; coming from showParcel, that is
        // empty.
        if (!data.SBLExists(key)) return;
        fire::RepositoryMarks marks;
        marks.hasNotes = data.SBLHasNotes(key);
        // The three further lookups are made only when there are notes; otherwise the marks keep
        // their initial values.
        if (marks.hasNotes) {
            marks.failed = data.SBLHasFailed(key);
            marks.complaint = data.SBLHasComplaint(key);
            marks.violation = data.SBLHasViol(key);
        }
        const fire::Banner banner = fire::repositoryBanner(marks);
        QPalette pal = QApplication::palette(Label41);
        // A banner without a colour gets the standard palette, which removes the colour of the
        // parcel before.
        if (banner.colour.isValid()) pal.setColor(QPalette::Window, banner.colour);
        Label41->setPalette(pal);
        Label41->setText(banner.text);
    });
}

// The order matters: movedbintofields clears the repository banner and showStatus fills it. The
// other way round the banner would be wiped at once.
void FInspections::showParcel() {
    movedbintofields();
    showStatus();
}

// At visit level a STATUS of "V" counts as voided, and a row that cannot be read counts as not
// voided. At parcel level the base window answers; at other levels the result is false.
bool FInspections::isVoided() {
    if (shownLevel == 2) {
        try {
            return ins->Recordset().Fields(QStringLiteral("STATUS")).text() == QLatin1String("V");
        } catch (const db::Error &) {
            return false;
        }
    }
    return shownLevel == 1 && RecordWindow::isVoided();
}

// ---- The parcel list, reread and reset -------------------------------------------------------

QList<records::ListCell> FInspections::parcelListCells() {
    // Makes a cell that reads its column when the list asks for it, not when the cell is built.
    // One set of cells therefore serves all rows, as long as the recordset stands on the row being
    // listed.
    auto data = [this](const char *column, QString (*shown)(const QString &) = nullptr) {
        const QString name = QString::fromLatin1(column);
        return records::ListCell([this, name, shown](db::Recordset &) {
            return shown ? shown(getdata(name)) : getdata(name);
        });
    };
    auto displayKey = [](const QString &stored) {
        QString key = stored;
        return mysbl2SBL(key);
    };
    // The order is the list's column order. FSEQ must stay first: setListRow skips column 0, and
    // ISave_Click finds a parcel's row by it.
    return {data("FSEQ"),      data("FSBL", displayKey), data("FILEDATE", listDate),
            data("FAPPNAME1"), data("FMAPNO"),           data("FLOCN1"),
            data("FAPPTEL")};
}

// Reads the current row, so the recordset must already stand on the parcel this item shows.
void FInspections::setListRow(records::RecordListItem *item) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    const QList<records::ListCell> cells = parcelListCells();
    for (int c = 1; c < cells.size(); ++c)
        item->setText(c, cells[c].text(rs));
}

// Requeries and lists the parcels, then returns to the row it started from. The bookmark is saved
// before the requery and restored after listing, because listing moves through the rows.
void FInspections::fillParcelList() {
    saveBookmark();
    ListView3->clear();
    passOver([this] {
        datPrimaryRS->Recordset().Requery();
        parcelCount = datPrimaryRS->Recordset().RecordCount();
    });
    const bool rows = parcelCount > 0;
    for (RuvoXPButton *b : {iInsPrint, IPic, IDoc, iFee})
        b->setEnabled(rows);
    if (!rows) return;
    // Shares the bar's 4360 units among the parcels: 10 give steps of 436, and a single one takes
    // the whole length.
    progressStep = parcelCount < 2 ? 4360.0 : 4360.0 / double(parcelCount);
    progressPos = 0;
    WaitWindow wait(WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    wait.setProgress(0);
    // The rows are read as the list shows them.
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveFirst(); });
    ListView3->list({&rs, long(parcelCount), parcelListCells(), {}, {}});
    progressPos = progressStep * double(parcelCount);
    wait.setProgress(progressPos);
    LoadFireParcelFieldCatalogue();
    restoreBookmark();
    ListView3->setVisible(true);
}

// Reads the parcels from whatever source was set last: the whole table, a search or a lookup. The
// outcome is told through gCancelled. With rows it is false, the first parcel is shown and the
// list filled; with none it is true and the window is put into its empty state.
void FInspections::rereadParcels() {
    // Inside a command that shows the wait window already, it stays that command's.
    std::optional<WaitWindow> wait;
    if (!gQCRunning)
        wait.emplace(ui::Forms::loaded<TaskFrm>() ? WaitWindow::Borrows : WaitWindow::Shows);
    passOver([this] {
        datPrimaryRS->setConnectionString(gConnStr[Module::FireInsDB]);
        datPrimaryRS->setRecordSource(gRecSource[Module::FireInsDB]);
        datPrimaryRS->Refresh();
        parcelCount = datPrimaryRS->Recordset().RecordCount();
        if (parcelCount > 0) datPrimaryRS->Recordset().MoveFirst();
    });
    // passOver hides a failed refresh, so the count could still be that of the set before. Zero
    // sends the code down the empty path.
    if (!datPrimaryRS->hasOpenRecordset()) parcelCount = 0;
    if (parcelCount >= 1) {
        gCancelled = false;
        ListView1->clear();
        showParcel();
        // Sorting goes off before filling, so rows land in recordset order and a position matches
        // its list row.
        ListView3->setSortingEnabled(false);
        fillParcelList();
        // Callers that show only part of the table, as ILocate_Click does, show the button again
        // afterwards.
        iReset->setVisible(false);
        return;
    }
    ListView3->clear();
    resetEmptyWindow();
    setMode();
    iDelete->move(twips(540), twips(7700));
    iDelete->setVisible(false);
    ListView1->clear();
    gCancelled = true;
}

// Ends a search or lookup by restoring all three parts of the source: the file fdb.mdb in the data
// folder, its connection and the whole-table query. Changing only the query could leave the window
// on another file.
void FInspections::iReset_Click() {
    gDbFile = sideFilePath(gDataPath, QStringLiteral("fdb.mdb"));
    gConnStr[Module::FireInsDB] = db::Connection::connectionStringFor(gDbFile);
    gRecSource[Module::FireInsDB] = QString::fromLatin1(moduleSpec().wholeSource);
    rereadParcels();
    setMode();
    iReset->setVisible(false);
    // Cleared before showStatus, which does not touch the move buttons or the selection while the
    // list counts as sorted.
    listSorted = false;
    showStatus();
}

// The bookmark is read last, so if that fails the source and the count have already been saved.
void FInspections::saveBookmark() {
    passOver([this] {
        savedSource = datPrimaryRS->RecordSource();
        savedCount = parcelCount;
        savedBookmark = datPrimaryRS->Recordset().Bookmark();
    });
}

void FInspections::restoreBookmark() {
    passOver([this] {
        parcelCount = savedCount;
        datPrimaryRS->Recordset().setBookmark(savedBookmark);
    });
}

// ---- Moves and list clicks -------------------------------------------------------------------

bool FInspections::leaveRow() {
    // The base window does its part in any case; the answer then tells the caller whether there
    // are rows to move among.
    RecordWindow::leaveRow();
    return !dbisempty();
}

// Searches by FSEQ, and only for a whole number: "12" looks for [FSEQ] = 12, while "12a" or an
// empty text returns false without moving. After a search without a match the recordset stands at
// its end, so the caller has to move it back.
bool FInspections::findListed(const QString &text) {
    bool found = false;
    passOver([&] {
        db::Recordset &rs = datPrimaryRS->Recordset();
        bool whole = false;
        const qint64 seq = text.toLongLong(&whole);
        if (!whole) return;
        gCriteria = QStringLiteral("[FSEQ] = %1").arg(seq);
        rs.MoveFirst();
        rs.Find(gCriteria);
        found = !rs.isEOF();
    });
    return found;
}

// ---- Lookups ---------------------------------------------------------------------------------

bool FInspections::FSBLExists(const QString &key) {
    // Searches the data-access form's parcel recordset, so this window's current row does not
    // move. The current module's record source is set to the whole table on the way. An error
    // counts as not found.
    bool found = false;
    passOver([&] {
        mdb &data = mdb::get();
        gRecSource[gModule] = QString::fromLatin1(moduleSpec().wholeSource);
        data.populateFDB(gRecSource[gModule]);
        db::Recordset &rs = data.datFPrimaryRS.Recordset();
        if (rs.isBOF() && rs.isEOF()) return;
        rs.MoveFirst();
        gCriteria = keyCriterion("[FSBL]", key);
        rs.Find(gCriteria);
        found = !rs.isEOF();
    });
    return found;
}

// Answers through gCancelled. A miss goes back to the row saved at the start, so row and screen
// still agree. The status line is not refreshed here.
void FInspections::findSBLandDisplay(const QString &key) {
    saveBookmark();
    gCancelled = false;
    if (dbisempty()) {
        gCancelled = true;
        return;
    }
    const bool found = findKey(key);
    if (!found) {
        gCancelled = true;
        restoreBookmark();
        return;
    }
    movedbintofields();
}

// With the key boxes filled, the parcel's owner, location and mailing address are looked up; an
// unknown key leaves the boxes as they are. With the key incomplete, the rpsloc form opens
// instead.
void FInspections::image7_Click() {
    const SBLBoxes boxes = sblBoxesOf(Text1);
    if (SBLfilled(boxes)) {
        if (const auto owner = lookUpParcelOwner(MakeSBL(boxes))) {
            Text1[12]->setText(owner->owner);
            Text1[0]->setText(owner->location);
            Text1[13]->setText(owner->mailing);
        }
        return;
    }
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("rpsloc")));
}

void FInspections::Text1_DblClick(int index) {
    TextBox *box = Text1[std::size_t(index)];
    // Trimmed first, so blanks around the name take no part in the flip.
    box->setText(FlipName(box->text().trimmed()));
}
