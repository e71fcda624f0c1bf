// The life of the zoning window outside editing: loading and activation, opening the result in
// force with the hop to a handed-over permit, the permit list, the status line with the parcel
// warnings, moving, rereading, sorting, the tabs, the kept position and the Ctrl keys.
#include "zoning/zpermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/texthelpers.h"
#include "corewindows/launchers.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/editorpad.h"
#include "records/formboxtext.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// This and kByNumber give the same rows in a different order. openPermits compares the source in
// force with both, as exact text, to tell the whole table from a narrower result.
const QString kWholeTable = QStringLiteral("Select * from ZONEDAT order by BLDGPRM");
const QString kByNumber = QStringLiteral("Select * from ZONEDAT order by ZNPERMIT");
// Counted from 0: the three entry tabs are 0 to 2 and the listing is 3.
constexpr int kMiscTab = 4;

// The list's date cell: the filing date as "mm/dd/yyyy".
QString listDateOf(db::Recordset &rs) {
    // A Null or a value that holds no valid date gives an empty cell.
    const QVariant filed = rs.Fields(QStringLiteral("ZFILEDATE")).Value();
    if (filed.isNull()) return {};
    const QDate d = filed.toDate();
    return d.isValid() ? FormatDate(d.toString(QStringLiteral("MM/dd/yy"))) : QString();
}

QString columnText(db::Recordset &rs, const char *column) {
    const QVariant v = rs.Fields(QLatin1String(column)).Value();
    return v.isNull() ? QString() : v.toString();
}

// Only tells the user; reopening the table is left to openPermits.
void hopNotFound(const QString &key) {
    ui::MsgBox(QObject::tr("Permit ") + key + QObject::tr(" to hop, is not found.") +
                   QLatin1Char('\n') + QObject::tr("Entire recordset will be displayed."),
               ui::vbInformation, QObject::tr(" Record(s) not Found"));
}

} // namespace

QColor ZPermits::buttonFace() {
    return QApplication::palette().color(QPalette::Button);
}

// Runs once, at the end of the constructor. The connection string and the record source must be
// set before openPermits, and setBrowseState follows it because the screen state depends on what
// was opened.
void ZPermits::Form_Load() {
    LoadZoningFieldCatalogue();
    Image6->setVisible(gRPSImported);
    rpslook->setVisible(gRPSImported);
    gCopies = 1;
    gReportKind = 0;
    setPickerDate(DTPicker1, QDate::currentDate());
    RecordWindow::setupListColumns(ListView3, {{QStringLiteral("SEQ"), 10},
                                               {tr(" Zone Permit "), 1500},
                                               {tr(" Date "), 1200},
                                               {tr(" Owner "), 1600},
                                               {tr(" Location "), 3400},
                                               {tr(" Phone "), 1500}});
    RecordWindow::setupListColumns(ListView1, {{tr("Seq"), 6},
                                               {tr(" Contact "), 2500},
                                               {tr(" Project "), 2500},
                                               {tr(" Type "), 2100},
                                               {tr(" Notes "), 2900}});
    // The contacts database is optional. Without its file the contacts control gets no connection
    // and the tab that shows it is hidden.
    if (QFile::exists(gDataPath + QStringLiteral("/cont.mdb"))) {
        cont->setConnectionString(jetConnStr(gDataPath + QStringLiteral("/cont.mdb")));
        cont->setRecordSource(QStringLiteral("Select * from CONBASE order by RECNO"));
        passOver([this] { cont->Refresh(); });
    } else {
        SSTab1->setTabVisible(kMiscTab, false);
    }
    ReadInspectorsList();
    loadChoiceLists();
    // Opened without the launcher (the scheduler's item) it prepares the module as the launcher
    // does, so the window never opens another module's slots.
    gModule = Module::Zoning;
    if (gConnStr[Module::Zoning].isEmpty())
        gConnStr[Module::Zoning] = jetConnStr(moduleDbPath(Module::Zoning));
    // A source already set before the window opens is kept, so the window can start on a narrower
    // result.
    if (gRecSource[Module::Zoning].isEmpty()) gRecSource[Module::Zoning] = kWholeTable;
    datPrimaryRS->setConnectionString(gConnStr[Module::Zoning]);
    openPermits();
    // No number proposed yet (not opened by the launcher): proposed as the launcher does.
    if (gZoningNext.isEmpty()) {
        db::Recordset &rs = datPrimaryRS->Recordset();
        long launched = 0;
        passOver([&] { PrimeNumber(rs, *numberPriming(Module::Zoning), launched); });
        // PrimeNumber works on the window's own recordset and may leave another row current, so
        // the first row is made current and shown again. An empty table has no row to go to.
        if (!dbisempty())
            passOver([&] {
                rs.MoveFirst();
                showPermit();
            });
    }
    setBrowseState();
    WaitSeconds(1);
    SSTab1->setCurrentIndex(0);
}

void ZPermits::Form_Activate() {
    RecordWindow::Form_Activate();
    savingPermit = false;
    gLibIndex = 0;
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    mdb::get();
    // An open editor pad is brought back in front whenever this window is activated.
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

// Opens the statement in gRecSource and leaves the outcome in gCancelled: false when it gave rows,
// true when it was empty. A key in gLookupKey asks for a hop to that permit. If the key is not in
// the result, the user is told and the whole table is opened instead.
void ZPermits::openPermits() {
    // A Reset run from here opens the result once more; it never comes back in again.
    if (opening_) return;
    opening_ = true;
    db::Recordset &rs = datPrimaryRS->Recordset();
    recordCount = reopenSource(gRecSource[Module::Zoning]);
    if (recordCount > 0) {
        // With sorting on, the list would place each new row by the sorted column; with it off,
        // the rows keep the order of the result.
        ListView3->setSortingEnabled(false);
        gCancelled = false;
        passOver([this] { showPermit(); });
        if (!gLookupKey.isEmpty()) {
            const QString key = gLookupKey;
            // Cleared before the search, so the reopening after a failed hop does not look for the
            // same key again.
            gLookupKey.clear();
            if (findKey(key)) {
                passOver([this] { showPermit(); });
                iReset->show();
            } else {
                hopNotFound(key);
                gRecSource[Module::Zoning] = kByNumber;
                // Must be lowered before iReset_Click, whose own call of openPermits would
                // otherwise return at once and leave the old result open.
                opening_ = false;
                iReset_Click();
                return;
            }
        } else {
            passOver([&] { rs.MoveFirst(); });
        }
        // Changes only the statement for the next opening. The list below is still filled from the
        // result just opened, because saveBookmark takes the source from the data control and not
        // from gRecSource.
        if (!baseSource.isEmpty()) gRecSource[Module::Zoning] = baseSource;
        fillPermitList();
        opening_ = false;
        return;
    }

    clearFields();
    ListView3->clear();
    setBrowseState();
    iDelete->move(iDelete->x(), twips(7465));
    gCancelled = true;
    const QString key = gLookupKey;
    gLookupKey.clear();
    if (!key.isEmpty()) hopNotFound(key);
    showStatus();
    opening_ = false;
    // The whole table once; an empty table stays empty without coming back here.
    const QString source = gRecSource[Module::Zoning];
    // The old source was copied first because the test below needs it. If a search finds nothing,
    // iReset_Click opens kWholeTable; if that is empty too, the second pass finds kWholeTable in
    // the copy and stops, so there is one reread at most.
    gRecSource[Module::Zoning] = kByNumber;
    if (source != kWholeTable && source != kByNumber) {
        iReset_Click();
        gCancelled = true; // the result opened was empty, whatever the reread showed
    }
}

// Filling the list walks the same recordset the window shows, so the position is saved first and
// restored at the end, which also shows the permit again.
void ZPermits::fillPermitList() {
    saveBookmark();
    ListView3->clear();
    passOver([this] { datPrimaryRS->Refresh(); });
    records::WaitWindow wait(records::WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    long n = 0;
    passOver([&] { n = datPrimaryRS->Recordset().RecordCount(); });
    auto cell = [](const char *column) {
        return records::ListCell([column](db::Recordset &rs) { return columnText(rs, column); });
    };
    // The five cells match the list columns after SEQ set up in Form_Load, in the same order; a
    // column added there needs a cell here.
    if (n > 0)
        fillRecordList(ListView3, n,
                       {cell("ZNPERMIT"), records::ListCell(listDateOf), cell("ZOWNRNAME1"),
                        cell("ZOWNRADDR1"), cell("ZOWNTEL")},
                       [&wait](double width) { wait.setProgress(width); });
    restoreBookmark();
    ListView3->show();
}

// Clears the marks of the previous permit before the new row is loaded; showStatus then puts back
// those that apply.
void ZPermits::showPermit() {
    QPalette p = Text1[1]->palette();
    p.setColor(QPalette::Base, Qt::white);
    Text1[1]->setPalette(p);
    Label14->hide();
    Image4->hide();
    movedbintofields();
    showStatus();
    // These globals belong to the permit on screen and are emptied so nothing carries over from
    // the row before. Slots 1 to 10 are used here; slot 0 is left alone.
    for (int i = 1; i <= 10; ++i) {
        gCertFlag[i] = 0;
        gCertList[i].clear();
    }
}

void ZPermits::setBar(const QColor &colour, const QString &tip) {
    QPalette p = Label28->palette();
    p.setColor(QPalette::Window, colour);
    Label28->setPalette(p);
    Text1[1]->setToolTip(tip);
}

void ZPermits::showStatus(long pos) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    // 0, the default, asks for the current position. A value above 1 moves the recordset first, so
    // 5 calls Move(4); 1 moves nothing.
    if (pos == 0)
        pos = currentPosition();
    else if (pos > 1)
        passOver([&] { rs.Move(pos - 1); });
    if (dbisempty()) {
        Label40->setText(tr("empty database"));
    } else {
        Label40->setText(positionLine(pos, recordCount));
        // On row 1 of 8 only the two forward buttons are enabled, on row 8 only the two backward
        // ones, and with a single row all four are disabled.
        IMovePrev->setEnabled(pos >= 2);
        IMoveFirst->setEnabled(pos >= 2);
        IMoveNext->setEnabled(pos != recordCount);
        IMoveLast->setEnabled(pos != recordCount);
    }
    const bool voided = isVoided();
    Label14->setVisible(voided);
    Image4->setVisible(voided);
    gRS = &rs;
    passOver([&] { parcelKey = currentSBL(rs); });

    mdb &data = mdb::get();
    QString key = parcelKey;
    passOver([&] {
        if (!data.SBLExists(key)) return;
        if (!data.SBLHasNotes(key)) return setBar(buttonFace(), tr(" Permit Number "));
        // Each later test overwrites the colour and tooltip of the earlier ones, so the order is
        // the ranking: a parcel with notes, a failed inspection and a violation ends up red.
        setBar(QColor(0, 255, 0), tr(" This property had note-it notes "));
        if (data.SBLHasFailed(key))
            setBar(QColor(255, 255, 0), tr(" This property had a failed inspection "));
        if (data.SBLHasComplaint(key))
            setBar(QColor(255, 0, 255), tr(" This property had a failed inspection "));
        if (data.SBLHasViol(key)) setBar(QColor(255, 0, 0), tr(" This property had a Violation "));
    });
    // Pending events run here, so other handlers may run before showStatus returns.
    ui::DoEvents();
}

// There is one set of saved values, so a second save before the restore replaces the first.
void ZPermits::saveBookmark() {
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    savedSource = datPrimaryRS->RecordSource();
    savedCount = recordCount;
}

// The source is set and refreshed before the bookmark, because the bookmark needs the reopened
// rows. The count is put back from the saved value rather than counted again.
void ZPermits::restoreBookmark() {
    datPrimaryRS->setRecordSource(savedSource);
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([this] { datPrimaryRS->Recordset().setBookmark(savedBookmark); });
    recordCount = savedCount;
    if (!dbisempty()) passOver([this] { showPermit(); });
}

void ZPermits::iReset_Click() {
    records::WaitWindow wait;
    gRecSource[Module::Zoning] = kWholeTable;
    openPermits();
    setBrowseState();
    // Hidden last, because openPermits shows the button after a successful hop.
    iReset->hide();
}

void ZPermits::recordListColumnClick(int column) {
    // openPermits turns sorting off when it loads rows; it comes back on here, before the base
    // class handles the column.
    ListView3->setSortingEnabled(true);
    RecordWindow::recordListColumnClick(column);
}

void ZPermits::SSTab1_Click(int tab) {
    const bool entering = ISave->isEnabled() || IAdd->isEnabled();
    // The box that takes the focus on tabs 0, 1 and 2. During entry, going to tab 1 puts the
    // cursor in box 22; while browsing, the focus is left alone.
    const int focus[] = {60, 22, 61};
    if (tab <= 2) {
        if (entering) Text1[size_t(focus[tab])]->setFocus();
        Frame3->show();
        return;
    }
    Frame3->hide();
    if (tab == kMiscTab) {
        // The permit number is copied each time the tab is opened, so it matches box 1 at that
        // moment.
        Label92->setText(Text1[1]->text().trimmed());
        Label93->setText(Text1[1]->text().trimmed());
    }
}

// True means the key was taken, even if nothing opened; false leaves it to others, as for Ctrl+Q
// when the user is no administrator.
bool ZPermits::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        return revealDelete(iDelete, 6120, 330);
    case Qt::Key_Q:
        if (!gIsAdmin) return false;
        qcload();
        return true;
    case Qt::Key_I:
        showRecordInfo();
        return true;
    case Qt::Key_G:
        loadGISProviders();
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_F:
        openAddressLocator();
        return true;
    case Qt::Key_S: {
        if (gSBLVersion < 14) return false;
        gRS = &datPrimaryRS->Recordset();
        passOver([this] { parcelKey = currentSBL(datPrimaryRS->Recordset()); });
        // Without a parcel there is no target to show, so the key is taken and no window opens.
        if (parcelKey.isEmpty() || parcelKey == zoning::kNoParcelKey) return true;
        QWidget &surrounding = ui::Forms::byName(QStringLiteral("Surrounding"));
        const QString shown = mysbl2SBL(QString(parcelKey));
        SetFormBoxText(surrounding, QStringLiteral("Text1"), parcelKey);
        SetFormBoxText(surrounding, QStringLiteral("Text2"), shown);
        SetFormBoxText(surrounding, QStringLiteral("Label3"), tr("Target ") + shown);
        ui::Forms::show(surrounding);
        return true;
    }
    default:
        return false;
    }
}
