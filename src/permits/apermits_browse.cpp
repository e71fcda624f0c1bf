// The life of the permit window outside editing: loading and activation, opening the permit
// table (with a hop to one permit), the permit list, moving, rereading, the status line with
// the void banner and the parcel warnings, and keeping a position around a report.
#include "permits/apermits.h"

#include "controls/ruvoxpbutton.h"
#include "core/fieldcatalogue.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The unfiltered source, in permit-number order. Form_Load falls back to it when no launch has set
// a source, and a failed hop or a reset puts it back.
const QString kWholeTable = QStringLiteral("Select * from BLDGPERM order by PERMIT");

// A sub-record table of the window: its errors are passed over (the tabs show nothing then).
void bindTable(db::DataControl *control, const QString &file, const QString &source) {
    control->setConnectionString(jetConnStr(gDataPath + QLatin1Char('/') + file));
    control->setRecordSource(source);
    RecordWindow::passOver([control] { control->Refresh(); });
}

// The shared column globals of one list (entries from 1).
void setColumns(int &count, QString *title, int *width,
                std::initializer_list<records::ListColumn> columns) {
    // Entry 0 is left alone, so the arrays need room for one entry more than the columns given;
    // five columns fill entries 1 to 5 and leave count at 5.
    count = 0;
    for (const records::ListColumn &c : columns) {
        ++count;
        title[count] = c.title;
        width[count] = c.width;
    }
}

// The array size is deduced from the argument, so a count that is too large cannot read past the
// end: with 10 entries the loop stops after entry 9.
template <std::size_t N>
QList<records::ListColumn> columnsOf(int count, const QString (&title)[N], const int (&width)[N]) {
    QList<records::ListColumn> columns;
    for (int i = 1; i <= count && i < int(N); ++i)
        columns << records::ListColumn{title[i], width[i]};
    return columns;
}

} // namespace

void APermits::Form_Load() {
    // fillPermitList passes USEBLDG, PRMFOR, LOCN1 and OWNNAME1 in this order, so a column moved
    // or added here has to be matched there.
    setColumns(gColCount, gColTitle, gColWidth,
               {{tr(" Permit "), 990},
                {tr(" Type "), 1200},
                {tr(" Use "), 1200},
                {tr(" Location "), 3520},
                {tr(" Owner "), 2180}});
    setColumns(gCol2Count, gCol2Title, gCol2Width,
               {{tr("Seq"), 6},
                {tr(" Cert # "), 1400},
                {tr(" Company "), 3200},
                {tr(" Valid From "), 1190},
                {tr(" Valid To "), 1190},
                {tr(" Project "), 2400}});
    setColumns(gCol3Count, gCol3Title, gCol3Width,
               {{tr("Seq"), 6},
                {tr(" Contact "), 2500},
                {tr(" Project "), 2500},
                {tr(" Type "), 2100},
                {tr(" Notes "), 2900}});
    // Has to follow the three setColumns calls, because it builds the lists from the globals they
    // fill.
    setupListColumns();

    // The sub-record tables have no error event of their own.
    for (db::DataControl *c : {ins, cont})
        connect(c, &db::DataControl::Error, this,
                [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });
    // The error handlers are connected before this first Refresh, so a table that cannot be opened
    // stays silent.
    bindTable(ins, QStringLiteral("db7.mdb"),
              QStringLiteral("Select * from INSBASE order by RECNO"));
    // The contacts database is optional: without its file the control is never opened here and the
    // contacts tab is hidden.
    if (FileExists(gDataPath + QStringLiteral("/cont.mdb")))
        bindTable(cont, QStringLiteral("cont.mdb"),
                  QStringLiteral("Select * from CONBASE order by RECNO"));
    else
        SSTab1->setTabVisible(3, false);

    Image6->setVisible(gRPSImported);
    rpslook->setVisible(gRPSImported);
    gReportKind = 0;
    DTPicker1->setDate(QDate::currentDate());
    ReadInspectorsList();
    loadTypeUseLists();

    // A hopping window leaves slot 1 as an earlier launch set it; a window opened before any
    // launch still opens db1.mdb of the database folder.
    if (gConnStr[Module::Permits].isEmpty())
        gConnStr[Module::Permits] = jetConnStr(moduleDbPath(Module::Permits));
    // A source already set is kept, so a window launched with a narrower selection opens on that
    // selection and not on the whole table.
    if (gRecSource[Module::Permits].isEmpty()) gRecSource[Module::Permits] = kWholeTable;
    datPrimaryRS->setConnectionString(gConnStr[Module::Permits]);
    openPermitTable();
    setBrowseMode();

    LoadPermitFieldCatalogue();
    WaitSeconds(1);
    passOver([this] { insCount = double(ins->Recordset().RecordCount()); });
    // All the insurance buttons go off first; New comes back only when there is a permit to attach
    // an entry to and the user may do more than look.
    disableInsButtons();
    if (!dbisempty() && !gIsUserOnly) iNewIns->setEnabled(true);
}

void APermits::Form_Activate() {
    RecordWindow::Form_Activate();
    savingPermit = false;
    gCopies = 1;
    gLibIndex = 0;
    flagValue = QVariant();
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    mdb::get();
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

// Reads the column globals as they stand at the time of the call. The base class version has to be
// named in full, since this member hides it.
void APermits::setupListColumns() {
    ListView1->clear();
    ListView2->clear();
    RecordWindow::setupListColumns(ListView1, columnsOf(gColCount, gColTitle, gColWidth));
    RecordWindow::setupListColumns(ListView2, columnsOf(gCol2Count, gCol2Title, gCol2Width));
    RecordWindow::setupListColumns(ListView3, columnsOf(gCol3Count, gCol3Title, gCol3Width));
}

namespace {

// The hop key is not in the table: say so, and show the whole table.
void hopNotFound(APermits &w) {
    ui::MsgBox(QObject::tr("Permit ") + gLookupKey + QObject::tr(" to hop, is not found.") +
                   QStringLiteral("\n") + QObject::tr("Entire recordset will be displayed."),
               ui::vbInformation, QObject::tr(" Record(s) not Found"));
    // The key must be empty before iReset_Click, which reopens the table: a key still set would be
    // searched again, fail again and come back here without end. The message above needs it, so it
    // is cleared only now.
    gLookupKey.clear();
    gRecSource[Module::Permits] = kWholeTable;
    w.iReset_Click();
}

} // namespace

// Opens whatever gRecSource holds, hops to gLookupKey if one is set, then fills the list. It
// leaves gCancelled False when rows were found and True when there were none.
void APermits::openPermitTable() {
    db::Recordset &rs = datPrimaryRS->Recordset();
    datPrimaryRS->setRecordSource(gRecSource[Module::Permits]);
    passOver([this] { datPrimaryRS->Refresh(); });
    WaitSeconds(1);
    passOver([this] { datPrimaryRS->Refresh(); });

    // Zeroed first, so that a count that cannot be read takes the empty branch below instead of
    // keeping the count of the earlier source.
    recCount = 0;
    passOver([&] { recCount = double(rs.RecordCount()); });
    if (recCount > 0) {
        passOver([&] { rs.MovePrevious(); });
        passOver([&] { rs.MoveNext(); });
    }

    if (recCount >= 1) {
        gCancelled = false;
        movedbintofields();
        showStatus(0);
        if (!gLookupKey.isEmpty()) {
            // A found key offers the reset button as the way back to all rows. A failed one
            // reopens the table inside this call, and the lines below then go on with the rows of
            // that reopening.
            if (findKey(gLookupKey))
                iReset->show();
            else
                hopNotFound(*this);
            gLookupKey.clear();
        } else {
            passOver([&] { rs.MoveFirst(); });
        }
        flagValue = getdata(QStringLiteral("FLAG"));
        if (flagValue.toString() == QLatin1String("U")) Image5->show();
        // Only the shared global goes back to the earlier source; the control keeps the one it has
        // just opened.
        if (!priorSource.isEmpty()) gRecSource[Module::Permits] = priorSource;
        ListView1->clear();
        // Rows must be added in recordset order, because showStatus picks the list row by the
        // record's position. With sorting on, the widget would move them as they arrive.
        ListView1->setSortingEnabled(false);
        fillPermitList();
        ListView1->show();
        // Repeated because the call above ran before the list was filled; now the row of the
        // current permit can be selected.
        showStatus(0);
    } else {
        clearFields();
        setBrowseMode();
        // The position line says the table is empty.
        showStatus(0);
        iDelete->move(iDelete->x(), twips(7465));
        gCancelled = true;
        // Reached when a narrowed source has no rows. The whole table is opened once; if that is
        // empty too, the key is already gone and the call ends here.
        if (!gLookupKey.isEmpty()) hopNotFound(*this);
    }
}

void APermits::fillPermitList() {
    ListView1->clear();
    if (recCount < 1) return;
    records::WaitWindow wait(records::WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    Label68->setText(tr("Listing ") + QString::number(recCount));
    fillRecordList(ListView1, long(recCount),
                   {QStringLiteral("USEBLDG"), QStringLiteral("PRMFOR"), QStringLiteral("LOCN1"),
                    QStringLiteral("OWNNAME1")},
                   [&wait](double width) { wait.setProgress(width); });
}

// The colour goes on the strip, but the explanation becomes the tooltip of the permit-number box.
void APermits::setParcelStrip(const QColor &colour, const QString &tip) {
    QPalette p = Label28->palette();
    p.setColor(QPalette::Window, colour);
    Label28->setPalette(p);
    Text1[1]->setToolTip(tip);
}

void APermits::showStatus(long position) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    long p = currentPosition();
    if (recCount > 1) {
        if (position == 0) {
            p = currentPosition();
        } else {
            p = position;
            // Move counts from the current row, so a position is right only when the first row is
            // current: 5 moves 4 rows and lands on row 5, but from row 3 it would land on row 7.
            passOver([&] { rs.Move(p - 1); });
        }
    }
    QString text = positionLine(p, long(recCount));
    if (dbisempty()) {
        text = tr("empty database");
    } else if (!listSorted) {
        // The position is read again after the move. On row 1 of 10 only Next and Last are
        // enabled, on row 10 only First and Previous, and with a single row none of the four.
        const long q = currentPosition();
        IMovePrev->setEnabled(q >= 2);
        IMoveFirst->setEnabled(q >= 2);
        IMoveNext->setEnabled(double(q) != recCount);
        IMoveLast->setEnabled(double(q) != recCount);
        selectListRow(ListView1, q);
    }
    Label40->setText(text);

    const bool voided = isVoided();
    Image4->setVisible(voided);
    Label14->setVisible(voided);

    gRS = &rs;
    // Cleared first, so a parcel key that cannot be read ends up empty and not as the key of the
    // permit shown before.
    permitSBL.clear();
    passOver([&] { permitSBL = currentSBL(rs); });

    // The strip starts neutral, so a parcel missing from the repository never keeps the
    // warning of the permit shown before.
    const QColor neutral = palette().color(QPalette::Button);
    setParcelStrip(neutral, tr(" Permit Number "));
    mdb &data = mdb::get();
    QString key = permitSBL;
    // Later tests overwrite earlier ones: a parcel with notes and a violation turns green, then
    // red. Without notes the strip stays neutral and the other three are not asked. An error on
    // the way keeps the colour reached so far.
    passOver([&] {
        if (!data.SBLExists(key)) return;
        if (!data.SBLHasNotes(key)) {
            setParcelStrip(neutral, tr(" Permit Number "));
            return;
        }
        setParcelStrip(QColor(0x00, 0xFF, 0x00), tr(" This property had note-it notes "));
        if (data.SBLHasFailed(key))
            setParcelStrip(QColor(0xFF, 0xFF, 0x00), tr(" This property had a failed inspection "));
        if (data.SBLHasComplaint(key))
            setParcelStrip(QColor(0xFF, 0x00, 0xFF), tr(" This property had a failed inspection "));
        if (data.SBLHasViol(key))
            setParcelStrip(QColor(0xFF, 0x00, 0x00), tr(" This property had a Violation "));
    });
    // Waiting events are handled before this returns, so other handlers of the window can run
    // inside the call.
    ui::DoEvents();
}

void APermits::refreshRecord() {
    for (TextBox *box : {Text1[1], Text1[34]}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, Qt::white);
        box->setPalette(p);
    }
    // The void marks are taken down before the new row is read; showStatus puts them back if that
    // row is voided.
    Image4->hide();
    Label14->hide();
    movedbintofields();
    showStatus(0);
    // Certificates gathered for the permit shown before must not carry over to this one. Entries
    // are used from 1.
    for (int i = 1; i <= 50; ++i) {
        gCertList[i].clear();
        gCertFlag[i] = 0;
    }
}

void APermits::iReset_Click() {
    records::WaitWindow wait;
    gRecSource[Module::Permits] = kWholeTable;
    // Has to be off before the table is opened, or showStatus would skip the move buttons and the
    // list selection.
    listSorted = false;
    openPermitTable();
    setBrowseMode();
    // Hiding this button also brings the lower reread button back, through the window's event
    // filter.
    iReset->hide();
}

// Keeps source, bookmark and count together, since a report may open other rows in the same
// control. restorePosition relies on all three.
void APermits::savePosition() {
    passOver([this] { savedBookmark = datPrimaryRS->Recordset().Bookmark(); });
    markSource = datPrimaryRS->RecordSource();
    markCount = int(recCount);
}

void APermits::restorePosition() {
    // The source is reopened before the bookmark is set, because the bookmark belongs to a row of
    // that source. If it cannot be set, the row the reopening left current is shown.
    datPrimaryRS->setRecordSource(markSource);
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([this] { datPrimaryRS->Recordset().setBookmark(savedBookmark); });
    // Taken from the mark without counting again, and before refreshRecord, whose status line and
    // buttons depend on it.
    recCount = markCount;
    refreshRecord();
}
