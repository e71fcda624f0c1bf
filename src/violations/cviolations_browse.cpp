// The life of the violations window outside editing: loading and activation, opening the result
// in force, the incident list, the status line, moving, rereading, sorting, the tabs, the kept
// position, the Ctrl keys and closing.
#include "violations/cviolations.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "corewindows/menucommands.h"
#include "corewindows/winhelpers.h"
#include "data/mdb.h"
#include "data/sblkey.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"
#include "records/editorpad.h"
#include "records/formboxtext.h"
#include "records/surroundingparcels.h"
#include "records/textbox.h"
#include "records/waitwindow.h"
#include "violations/violationtables.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// The source without a search. Form_Load falls back to it when no source is set, and iReset_Click
// returns to it.
const QString kWholeTable = QStringLiteral("Select * from VIOLDATA order by RECNO");

// The list's date cell: the split columns, m/d/yy normalised.
QString listDateOf(db::Recordset &rs) {
    auto text = [&rs](const char *c) { return rs.Fields(QString::fromLatin1(c)).text(); };
    return violations::listDate(text("MONT"), text("DATE"), text("YEAR"));
}

} // namespace

void CViolations::Form_Load() {
    MarkFormOpen(FormSlot::CViolations);
    ReadInspectorsList();
    Image6->setVisible(gRPSImported);
    rpslook->setVisible(gRPSImported);
    gCopies = 1;
    DTPicker1->setDate(QDate::currentDate());
    DTPicker3->setDate(QDate::currentDate());
    violations::LoadViolationFieldCatalogue();
    // Stands for no search in force. It is set before openIncidents, which shows iReset only when
    // the count is above 0.
    searchTerms = -1;
    if (gConnStr[Module::Violations].isEmpty())
        gConnStr[Module::Violations] = jetConnStr(moduleDbPath(Module::Violations));
    // A source that is already set is kept, so the window opens on that result instead of the
    // whole table.
    if (gRecSource[Module::Violations].isEmpty()) gRecSource[Module::Violations] = kWholeTable;
    datPrimaryRS->setConnectionString(gConnStr[Module::Violations]);
    // The columns must exist before openIncidents fills the list.
    setListColumns();
    openIncidents();
    setBrowseState();
    List1->clear();
    // The names start at index 1 and end at the first blank one or after 50. With 1 to 3 filled
    // and 4 blank, three are listed, whatever follows the blank.
    for (int i = 1; i <= 50 && !gInspectors[i].trimmed().isEmpty(); ++i)
        List1->addItem(gInspectors[i]);
    gModule = Module::Violations;
    printContext = 5;
}

void CViolations::Form_Activate() {
    RecordWindow::Form_Activate();
    // The first tab gives 5, the second 6 and the third 7, the same numbering that kind() returns.
    printContext = 5 + SSTab1->currentIndex();
    if (!gCodesLink.isEmpty()) RuvoXPButton1->show();
    if (!gGISServer.isEmpty()) RuvoXPButton2->show();
    // An open notepad is brought back in front, since activating this window may have covered it.
    // The lookup can return null even when the flag is set, hence the second test.
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
    if (!gViolLookup.isEmpty()) iLook->show();
}

void CViolations::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

void CViolations::setListColumns() {
    RecordWindow::setupListColumns(ListView1, {{tr(" Viol # "), 850},
                                               {tr(" Name "), 2000},
                                               {tr(" Location "), 3800},
                                               {tr(" Date "), 1200},
                                               {tr(" Inspector"), 1300}});
    // The third column is given a width of 1 but keeps its place, because loadActionHistory fills
    // the cells by position and puts RESDATE there.
    RecordWindow::setupListColumns(ListView2, {{tr(" Seq # "), 900},
                                               {tr(" Insp Date "), 1400},
                                               {tr(" Off Date "), 1},
                                               {tr(" Inspector"), 2000}});
}

// Reads the source in force afresh and leaves the outcome in gCancelled: false when there are rows
// to show, true when the result is empty.
void CViolations::openIncidents() {
    records::WaitWindow wait;
    ui::DoEvents();
    gDbFile = moduleDbPath(Module::Violations);
    gConnStr[Module::Violations] = jetConnStr(gDbFile);
    datPrimaryRS->setConnectionString(gConnStr[Module::Violations]);
    recordCount = reopenSource(gRecSource[Module::Violations]);
    if (recordCount > 0) {
        ListView1->clear();
        gCancelled = false;
        fillIncidentList();
        ListView1->show();
        showIncident();
        iReset->setVisible(searchTerms > 0);
    } else {
        // With no row to read, the fields are emptied by hand; otherwise those of the incident
        // shown before would stay on screen.
        clearFields();
        ListView1->clear();
        setBrowseState();
        iDelete->move(iDelete->x(), twips(7465));
        gCancelled = true;
        showStatus();
    }
}

void CViolations::fillIncidentList() {
    // The place is kept before Refresh reopens the rows, and taken back by restoreBookmark once
    // the list is filled. An empty result has no place to return to and only disables printing.
    saveBookmark();
    ListView1->clear();
    passOver([this] { datPrimaryRS->Refresh(); });
    records::WaitWindow wait(records::WaitWindow::Borrows);
    if (recordCount >= 1) {
        iPrint->setEnabled(true);
        wait.setMessage(tr("Reading database.."));
        // The four cells go to the columns after the number. refreshListRow writes the same
        // columns 1 to 4, so a change of their order has to be made in both.
        fillRecordList(ListView1, recordCount,
                       {QStringLiteral("NAME1"), QStringLiteral("ADDR1"),
                        records::ListCell(listDateOf), QStringLiteral("INSP")},
                       [&wait](double width) { wait.setProgress(width); });
        restoreBookmark();
    } else {
        iPrint->setEnabled(false);
    }
}

void CViolations::showIncident() {
    printContext = 5 + SSTab1->currentIndex();
    showAction();
    // Must run before loadActionHistory, which builds its query from the number this puts into
    // Text1[0]. The other way round, the actions of the previous incident would be read.
    movedbintofields();
    loadActionHistory();
    showStatus();
}

void CViolations::showStatus() {
    passOver([this] {
        QString text;
        if (dbisempty()) {
            text = tr("empty database");
        } else {
            const long pos = currentPosition();
            text = positionLine(pos, recordCount);
            // Record position and list row agree only while the list is unsorted: record 3 is then
            // row 3. In a sorted list the selection and the move buttons are left alone.
            if (!listSorted) {
                enableMoves(pos, recordCount);
                selectListRow(ListView1, pos);
            }
        }
        Label40->setText(text);
        // Set both ways on each call, so the voided mark goes away when the next incident is not
        // voided.
        const bool voided = isVoided();
        Image4->setVisible(voided);
        Label36->setVisible(voided);
    });
}

void CViolations::saveBookmark() {
    saved = keptPlace(recordCount);
}

void CViolations::restoreBookmark() {
    // The count is taken over from returnTo, so recordCount agrees with the recordset before
    // showIncident uses it in the status line.
    recordCount = returnTo(saved);
    showIncident();
}

void CViolations::iReset_Click() {
    gRecSource[Module::Violations] = kWholeTable;
    searchTerms = -1;
    openIncidents();
    setBrowseState();
    iReset->hide();
    // openIncidents ran while listSorted could still be true, and showStatus then skips the row
    // selection and the move buttons. With the flag cleared, the call below sets both.
    listSorted = false;
    showStatus();
}

void CViolations::SSTab1_Click(int tab) {
    gModule = Module::Violations;
    printContext = 5 + tab;
    ui::DoEvents();
    const long pos = currentPosition();
    passOver([this] { recordCount = datPrimaryRS->Recordset().RecordCount(); });
    // Position 0 means there is no current record, so there is no row to select.
    if (pos > 0 && !listSorted) selectListRow(ListView1, pos);
}

// Returns true for a key that was dealt with and false for one that has no meaning here. For U, S
// and so on the called helper may decide the answer itself.
bool CViolations::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        return revealDelete(iDelete, 8800, 0);
    case Qt::Key_I:
        showInfo();
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_G:
        loadGISProviders();
        return true;
    case Qt::Key_F:
        openAddressLocator();
        return true;
    case Qt::Key_S:
        return records::showSurroundingParcels(datPrimaryRS->Recordset(), parcelKey);
    default:
        return false;
    }
}
