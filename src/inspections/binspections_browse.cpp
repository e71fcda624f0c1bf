// The life of the inspections window outside editing: loading and activation, reloading the
// record source, the list, moving, rereading, the status line with the void banner, and keeping
// a position around a report.
#include "inspections/binspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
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

using namespace inspections;

namespace {

QString columnText(db::Recordset &rs, const char *column) {
    return rs.Fields(QLatin1String(column)).text();
}

// An invalid Qt date formats as an empty string, so a row without a usable date gets a blank cell;
// 5 March 2024 shows as 03/05/2024.
QString shownDate(db::Recordset &rs, const char *column) {
    return storedDate(rs.Fields(QLatin1String(column)).Value())
        .toString(QStringLiteral("MM/dd/yyyy"));
}

// The cells after the ICN; the permit cell of a rewritten row keeps an empty permit empty.
QList<records::ListCell> listCells(bool permitAsStored) {
    // The order must follow the list columns from the second one on, because refreshListRow writes
    // cell c into column c + 1.
    return {
        records::ListCell(
            [](db::Recordset &rs) { return categoryWord(columnText(rs, "INSPCATEG")); }),
        records::ListCell([](db::Recordset &rs) { return typeText(columnText(rs, "INSPTYPE")); }),
        records::ListCell([](db::Recordset &rs) { return shownDate(rs, "DATEINSP"); }),
        records::ListCell([](db::Recordset &rs) {
            // Null is tested before the text is read, so a result never entered shows as "--" and
            // does not go through resultWord.
            const db::Field f = rs.Fields(QStringLiteral("INSPRESULT"));
            return f.isNull() ? QStringLiteral("--") : resultWord(f.text());
        }),
        records::ListCell("INSPINIT"),
        records::ListCell("INSPCOMM1"),
        records::ListCell([permitAsStored](db::Recordset &rs) {
            const QString permit = columnText(rs, "PERMIT");
            return permit.isEmpty() && !permitAsStored ? QStringLiteral("N/A") : permit;
        }),
    };
}

} // namespace

// Runs once, at the end of the constructor. The connection text and the code lists come before
// reloadData, which opens the source and shows the first row.
void BInspections::Form_Load() {
    DTPicker2->setDate(QDate::currentDate());
    DTPicker1->setDate(QDate::currentDate());
    gReportKind = 0;
    ReadInspectorsList();
    ReadInspectionCodes();
    if (gConnStr[Module::Inspections].isEmpty())
        gConnStr[Module::Inspections] = jetConnStr(moduleDbPath(Module::Inspections));
    // A source set before the window was built is kept, so the window can open on selected rows;
    // the whole table is only the fallback.
    if (gRecSource[Module::Inspections].isEmpty())
        gRecSource[Module::Inspections] = QString::fromLatin1(moduleSpec().wholeSource);
    datPrimaryRS->setConnectionString(gConnStr[Module::Inspections]);
    publishListColumns();
    setupListColumns();
    image6->setVisible(gRPSImported);
    rpslook->setVisible(gRPSImported);
    reloadData();
    setBrowseMode();
}

void BInspections::Form_Activate() {
    RecordWindow::Form_Activate();
    mdb::get();
    gCopies = 1;
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

void BInspections::focusInEvent(QFocusEvent *event) {
    gModule = Module::Inspections;
    RecordWindow::focusInEvent(event);
}

void BInspections::setupListColumns() {
    QList<records::ListColumn> columns;
    // The global column tables count from 1 and must already hold this window's columns, which is
    // why Form_Load calls publishListColumns first.
    for (int i = 1; i <= gColCount; ++i)
        columns << records::ListColumn{gColTitle[i], gColWidth[i]};
    RecordWindow::setupListColumns(ListView1, columns);
}

// Opens the source and shows its first state; gCancelled tells the caller whether there were rows
// (False) or none (True). While gQCRunning is set, the wait window, the list and the detail are
// skipped and gCancelled is left alone.
void BInspections::reloadData() {
    std::optional<records::WaitWindow> wait;
    if (!gQCRunning) wait.emplace();
    // Lets the wait window paint before the query holds up the event loop.
    ui::DoEvents();
    recordCount = reopenSource(gRecSource[Module::Inspections]);
    if (!gQCRunning) {
        if (recordCount < 1) {
            clearDetail();
            // Nothing of a row shown before stays.
            for (TextBox *box : {Text8, Text2, Text7})
                box->setText(QString());
            setBrowseMode();
            // Puts the delete button back at its resting height, since Ctrl+U may have moved it
            // up.
            IDelete->move(IDelete->x(), twips(6464));
            ListView1->show();
            ListView1->clear();
            showStatus();
            gCancelled = true;
            return;
        }
        gCancelled = false;
        ListView1->clear();
        fillList();
        ListView1->show();
        showRecord();
    }
    if (getdata(QStringLiteral("FLAG")) == QLatin1String("U")) Image5->show();
    // Zero, the starting value, and -1, set by iReset_Click, both mean that no search is in force:
    // Reset is hidden and New is off. A positive count shows Reset and offers New, unless the user
    // is read-only.
    if (locateCount <= 0) {
        iReset->hide();
        INew->setEnabled(false);
    } else {
        iReset->show();
        offerNew();
    }
}

void BInspections::offerNew() {
    INew->setEnabled(!gIsUserOnly);
}

// Relies on recordCount, so reloadData sets that first. With no rows, printing is switched off and
// the list is not touched.
void BInspections::fillList() {
    if (recordCount == 0) {
        iPrint->setEnabled(false);
        return;
    }
    iPrint->setEnabled(true);
    listWithProgress(ListView1, recordCount, listCells(false));
    ListView1->show();
}

// The record set must already stand on the row that belongs to the position, as the cells are read
// from the current row. Position 3 rewrites the item at index 2; a position outside the list is
// ignored. The ICN in column 0 stays as it is.
void BInspections::refreshListRow(long position) {
    if (position < 1 || position > ListView1->topLevelItemCount()) return;
    records::RecordListItem *item = ListView1->topLevelItem(int(position - 1));
    db::Recordset &rs = datPrimaryRS->Recordset();
    const QList<records::ListCell> cells = listCells(true);
    for (int c = 0; c < cells.size(); ++c)
        item->setText(c + 1, cells[c].text(rs));
}

void BInspections::showRecord() {
    movedbintofields();
    showStatus();
}

void BInspections::showStatus() {
    // The callback selects the matching list item, which keeps the list in step with the row shown
    // above it.
    showBrowseStatus(Label40, recordCount, Image4, Label14, [this](long position) {
        selectListRow(ListView1, position);
        ListView1->show();
    });
}

void BInspections::iReset_Click() {
    carriedPermit_.clear();
    // Sorting goes off before the refill; otherwise the tree would sort the new items and their
    // positions would no longer match the record order.
    ListView1->setSortingEnabled(false);
    gDbFile = moduleDbPath(Module::Inspections);
    datPrimaryRS->setConnectionString(jetConnStr(gDbFile));
    gRecSource[Module::Inspections] = QStringLiteral("Select * from INSPDTL order by RECNO");
    // Must precede reloadData, which reads it to decide on Reset and New.
    locateCount = -1;
    reloadData();
    setBrowseMode();
    iReset->hide();
    // Tests the tab the user is still on. The switch to tab 0 comes last and, if another tab was
    // current, fires SSTab1_Click.
    if (SSTab1->currentIndex() == 1)
        offerNew();
    else if (iReset->isHidden())
        INew->setEnabled(false);
    SSTab1->setTabEnabled(0, true);
    listSorted = false;
    showStatus();
    SSTab1->setCurrentIndex(0);
}

// Pairs with restorePosition around work that moves or reopens the record set. There is one saved
// place, so a second call before the restore overwrites the first.
void BInspections::keepPosition() {
    kept = keptPlace(recordCount);
}

void BInspections::restorePosition() {
    // The count is taken anew from returnTo, and showRecord needs it for the status line.
    recordCount = returnTo(kept);
    showRecord();
}
