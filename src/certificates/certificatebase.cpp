/*
 * Carries the behaviour the certificate-type windows share, from form setup through browsing,
 * locating, storing and deleting. startLoading fills the module's connection and record source in
 * shared globals, and reloadData opens that source, fills the list and shows a row. Commands
 * report failure through the global gCancelled, so each step that can fail is followed by a test
 * of it. The state table decides which controls are usable. Code that departs from a state's
 * column, such as offerNew, therefore has to run after the state is applied.
 */
#include "certificates/certificatebase.h"

#include "certificates/certificaterecord.h"
#include "controls/pictures.h"
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "corewindows/delconfirm.h"
#include "data/mdb.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/auxinterface.h"
#include "records/editorpad.h"
#include "records/formwidgets.h"
#include "records/recordlinks.h"
#include "records/recordwrite.h"
#include "records/surroundingparcels.h"
#include "records/textbox.h"
#include "records/waitwindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <optional>

using namespace records;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kNoOwner = QStringLiteral("--");
const QString kPermitNotFound = QStringLiteral("** PERMIT NOT FOUND **");

} // namespace

CertificateBase::CertificateBase(const records::ModuleSpec &spec, QWidget *parent)
    : RecordWindow(spec, parent), PassBoxes(this) {}

CertificateBase::~CertificateBase() = default;

// The lookup key is a global that outlives the window, so it is emptied before the base class
// handles the event.
void CertificateBase::closeEvent(QCloseEvent *event) {
    gLookupKey.clear();
    RecordWindow::closeEvent(event);
}

// ---- Setting up the form --------------------------------------------------------------------

void CertificateBase::finishForm() {
    // Runs as the last step of setupForm, because the control pointers used here are only filled
    // in there.
    pictures::show(Image4, QLatin1String(pictures::kVoid));
    records::markAsStamp(Label14);
    records::markAsStamp(Image4);
    ListView1->header()->setSectionsClickable(true);
    showToolPictures(iNote, recinfod, IDoc, IPic, iFee);
    pictures::show(iLook, QStringLiteral("go-jump"));
}

// The command pointers have no initial value, so setupForm must have run first. A button and its
// menu entry lead to the same handler, which keeps both ways in under the same checks.
void CertificateBase::connectSharedCommands() {
    connectCommand(INew, newr, &CertificateBase::INew_Click);
    connectCommand(IAdd, addr, &CertificateBase::IAdd_Click);
    connectCommand(IEdit, nullptr, &CertificateBase::IEdit_Click);
    connectCommand(ISave, saver, &CertificateBase::ISave_Click);
    connect(iFee, &RuvoXPButton::Click, this, &CertificateBase::iFee_Click);
    connect(iNote, &RuvoXPButton::Click, this, &CertificateBase::iNote_Click);
    connect(iLook, &RuvoXPButton::Click, this, &CertificateBase::iLook_Click);
    connect(IDoc, &RuvoXPButton::Click, this, &CertificateBase::IDoc_Click);
    connect(IPic, &RuvoXPButton::Click, this, &CertificateBase::IPic_Click);
    connect(ICancel, &RuvoXPButton::Click, this, &CertificateBase::ICancel_Click);
    connect(delr, &QAction::triggered, this, &CertificateBase::delr_Click);
    connect(IDelete, &RuvoXPButton::Click, this, &CertificateBase::IDelete_Click);
    connect(iReset, &RuvoXPButton::Click, this, &CertificateBase::iReset_Click);
    connect(recinfod, &RuvoXPButton::Click, this, &CertificateBase::showRecordInfo);
    connect(ILocate, &RuvoXPButton::Click, this, &CertificateBase::ILocate_Click);
    connect(find, &QAction::triggered, this, &CertificateBase::ILocate_Click);
    connectBrowse({IMoveFirst, IMovePrev, IMoveNext, IMoveLast, ListView1, iReset});
    // The signal also fires when code sets a different date, not only when the user does. A caller
    // that resets the picker must clear the flag afterwards, as ILocate_Click does.
    connect(DTPicker3, &QDateEdit::dateChanged, this, [] { gDate3Changed = true; });
    connect(browserm, &QAction::triggered, this, &AuxInterface);
    connectHelpMenu(dohelp, contact, About);
    connect(Quit, &QAction::triggered, this, [this] { close(); });
    connect(loadp, &QAction::triggered, this, &CertificateBase::loadp_Click);
    connect(nextFile, &QAction::triggered, this, &CertificateBase::NextDoc);
    connect(prevfile, &QAction::triggered, this, &CertificateBase::PrevDoc);
}

void CertificateBase::startLoading() {
    const int module = moduleSpec().module;
    DTPicker3->setDate(QDate::currentDate());
    ReadInspectorsList();
    gCopies = 1;
    locateCount = -1;
    // Connection and source are filled in only when empty, so a source put into gRecSource before
    // the window loads is kept.
    if (gConnStr[module].isEmpty()) gConnStr[module] = jetConnStr(moduleDbPath(module));
    if (gRecSource[module].isEmpty())
        gRecSource[module] = QString::fromLatin1(moduleSpec().wholeSource);
    datPrimaryRS->setConnectionString(gConnStr[module]);
    // The order matters: setupListColumns reads the column globals, which have to hold this
    // module's columns by then.
    publishListColumns();
    setupListColumns();
}

// ---- Activation and keys --------------------------------------------------------------------

void CertificateBase::Form_Activate() {
    RecordWindow::Form_Activate();
    if (!gBrowserPath.isEmpty()) browserm->setVisible(true);
    if (gFormOpen[FormSlot::NotepadFrm])
        if (QWidget *pad = ui::Forms::find(QStringLiteral("NotepadFrm"))) pad->activateWindow();
}

void CertificateBase::focusInEvent(QFocusEvent *event) {
    // Several windows share gModule, so it is set again on each focus, before the base class
    // handler runs.
    gModule = moduleSpec().module;
    RecordWindow::focusInEvent(event);
}

bool CertificateBase::eventFilter(QObject *watched, QEvent *event) {
    // The window takes its shortcuts before its boxes, only with the Ctrl key held.
    if (recordEvent(watched, event, IDoc, IPic, medit)) return true;
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A number box takes digits and the point; editing keys and the Ctrl keys (select
        // all, copy, paste) reach it as they reach any box.
        const bool typed =
            !key->text().isEmpty() && key->text().at(0).isPrint() &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
        if (typed && digitsOnly(watched)) {
            const QChar c = key->text().at(0);
            // isDigit also accepts the digits of other scripts, hence the limit to codes below
            // 128. "7" and "." go through, while "-" and "a" are swallowed here by returning true.
            if (!(c.isDigit() && c.unicode() < 128) && c != u'.') return true;
        }
    }
    return RecordWindow::eventFilter(watched, event);
}

// The result tells whether the key was used. Ctrl+U gives false for anyone but an administrator,
// and Ctrl+S gives false on an empty table, where there is no row to take a parcel from.
bool CertificateBase::ctrlKey(int key) {
    switch (key) {
    case Qt::Key_U:
        if (!gIsAdmin) return false;
        IDelete->move(twips(deleteButtonPlace().x()), twips(deleteButtonPlace().y()));
        IDelete->show();
        IDelete->raise();
        return true;
    case Qt::Key_F:
        ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
        return true;
    case Qt::Key_N:
        OpenBlankEditorPad();
        return true;
    case Qt::Key_S:
        if (dbisempty()) return false;
        return records::showSurroundingParcels(datPrimaryRS->Recordset(), surroundingKey_);
    default:
        return false;
    }
}

// ---- Loading and browsing -------------------------------------------------------------------

void CertificateBase::setupListColumns() {
    QList<records::ListColumn> columns;
    // The column globals count from 1 and at most 20 are taken: a gColCount of 25 gives 20
    // columns, and 0 gives none.
    for (int i = 1; i <= gColCount && i <= 20; ++i)
        columns << records::ListColumn{gColTitle[i], gColWidth[i]};
    RecordWindow::setupListColumns(ListView1, columns);
}

// Reads everything from the globals, so a caller changes gRecSource first and then calls this.
// Afterwards gCancelled is true when no row was found and false otherwise. Only the empty case
// sets the browse state; with rows, the caller sees to it.
void CertificateBase::reloadData() {
    const int module = moduleSpec().module;
    records::WaitWindow wait;
    ui::DoEvents();
    db::Recordset &rs = datPrimaryRS->Recordset();
    datPrimaryRS->setConnectionString(gConnStr[module]);
    datPrimaryRS->setRecordSource(gRecSource[module]);
    passOver([this] { datPrimaryRS->Refresh(); });
    ui::DoEvents();
    // DoEvents lets the user close the window while the data loads, so this is checked before the
    // controls are touched again.
    if (closedMeanwhile()) return;
    // Zero is set first so that a count that cannot be read ends in the empty branch below instead
    // of keeping the previous figure.
    recordCount = 0;
    passOver([&] { recordCount = rs.RecordCount(); });
    if (recordCount < 1) {
        clearFields();
        ListView1->clear();
        setBrowseMode();
        IDelete->move(IDelete->x(), twips(6465));
        gCancelled = true;
        // A search that found nothing, or a table that holds nothing yet.
        Label40->setText(locateCount >= 1 ? tr("not found") : tr("empty database"));
        return;
    }
    passOver([&] { rs.MovePrevious(); });
    passOver([&] { rs.MoveNext(); });
    gCancelled = false;
    ListView1->clear();
    fillList();
    showRecord();
    ListView1->show();
    // The reread is offered only after a search with criteria; with locateCount at -1 or 0 the
    // button is hidden.
    iReset->setVisible(locateCount >= 1);
}

void CertificateBase::fillList() {
    if (recordCount == 0) {
        iPrint->setEnabled(false);
        return;
    }
    iPrint->setEnabled(true);
    listWithProgress(ListView1, recordCount, listCells(), listKey());
    ListView1->show();
}

// The cells come from the data control's current row, so that row must already be the one at this
// position. Positions count from 1 and list items from 0: position 3 is item 2. Cell 0 goes to
// column 1, since column 0 holds the key, which is not rewritten here. A position outside the list
// is ignored.
void CertificateBase::refreshListRow(long position) {
    if (position < 1 || position > ListView1->topLevelItemCount()) return;
    records::RecordListItem *item = ListView1->topLevelItem(int(position - 1));
    const QList<records::ListCell> cells = listCells();
    for (int c = 0; c < cells.size(); ++c) {
        const records::ListCell &cell = cells[c];
        item->setText(c + 1, cell.computed ? cell.computed(datPrimaryRS->Recordset())
                                           : getdata(cell.column));
    }
}

void CertificateBase::showStatus() {
    showBrowseStatus(Label40, recordCount, Image4, Label14, [this](long position) {
        ListView1->setFocus();
        selectListRow(ListView1, position);
    });
}

void CertificateBase::showRecord() {
    movedbintofields();
    showStatus();
}

// There is a single kept place, so a second call replaces the first. Reports call this before they
// move through the rows and restorePosition afterwards.
void CertificateBase::keepPosition() {
    kept = keptPlace(recordCount);
}

void CertificateBase::restorePosition() {
    recordCount = returnTo(kept);
    showRecord();
}

// ---- States ---------------------------------------------------------------------------------

void CertificateBase::paintOwnerBoxes(const QColor &colour) {
    for (TextBox *box : {Text2, Text7}) {
        QPalette p = box->palette();
        p.setColor(QPalette::Base, colour);
        box->setPalette(p);
    }
}

// The browse column for a table with rows switches New off, so this must follow setBrowseMode or
// its effect is lost. A read-only user gets neither New nor the reread button from here.
void CertificateBase::offerNew() {
    if (gIsUserOnly) return;
    INew->setEnabled(true);
    newr->setEnabled(true);
    iReset->show();
}

void CertificateBase::applyState(State state) {
    records::applyState(*this, stateTable(), state, StateContext{gIsUserOnly, 0, false});
}

void CertificateBase::setBrowseMode() {
    // Text1(1) is null, so the loop has to test each box before using it.
    for (TextBox *box : Text1)
        if (box) box->setEnabled(false);
    for (QWidget *w : stateBoxes.locked)
        w->setEnabled(false);
    paintOwnerBoxes(Qt::white);
    applyState(dbisempty() ? BrowseEmpty : BrowseRows);
}

void CertificateBase::unlockFields() {
    // Starts at 2 because box 1 is null and box 0, the permit, stays locked; ILocate_Click opens
    // that one itself.
    for (int i = 2; i <= 6; ++i)
        Text1[size_t(i)]->setEnabled(true);
    for (QWidget *w : stateBoxes.opened)
        w->setEnabled(true);
}

void CertificateBase::setLocateMode() {
    applyState(LocateState);
    // clearFields does not touch the permit and parcel boxes, so they are emptied here. Otherwise
    // the shown record's values would become search criteria.
    for (TextBox *box : Text1)
        if (box) box->setText(QString());
    for (TextBox *box : {Text2, Text7}) {
        box->setEnabled(true);
        box->setText(QString());
    }
}

// The permit and parcel boxes are left alone, so a new record begins on the permit that was
// showing. Setting the date back may raise gDate3Changed.
void CertificateBase::clearFields() {
    for (TextBox *box : stateBoxes.cleared)
        box->setText(QString());
    Image4->hide();
    Label14->hide();
    paintOwnerBoxes(Qt::white);
    Combo1->setCurrentText(certificates::kSelect);
    DTPicker3->setDate(QDate::currentDate());
}

bool CertificateBase::startNew() {
    if (gIsUserOnly) return false;
    unlockFields();
    clearFields();
    setNewMode();
    return true;
}

// Showing the current row again overwrites whatever was typed. New is offered last, because the
// browse state has just set its button.
void CertificateBase::ICancel_Click() {
    setBrowseMode();
    showRecord();
    if (recordCount > 0) {
        ListView1->show();
        ListView1->setFocus();
    }
    if (locateCount > 0) offerNew();
}

// ---- Storing, voiding and deleting ----------------------------------------------------------

void CertificateBase::checkRequiredFields(const QString &numberLine, const QString &typeLine) {
    // Reset first so that an earlier cancel is not taken for a missing field. With the certificate
    // lines, an empty number and an empty block give "Missing: --Cert #" and then "--S-B-L" on the
    // next line.
    gCancelled = false;
    QStringList lines;
    if (numberBox()->text().trimmed().isEmpty()) lines << numberLine;
    const QString type = Combo1->currentText();
    if (type == certificates::kSelect || type.isEmpty()) lines << typeLine;
    // Boxes 2 to 4 are section, block and lot. The line is added once however many of them are
    // blank, and the sublot boxes 5 and 6 may stay empty.
    for (int i = 2; i <= 4; ++i)
        if (Text1[size_t(i)]->text().trimmed().isEmpty()) {
            lines << QStringLiteral("--S-B-L");
            break;
        }
    if (lines.isEmpty()) return;
    gCancelled = true;
    QString text = tr("Missing: ");
    for (const QString &line : lines)
        text += line + kCrLf;
    gAnswer = ui::MsgBox(text + tr("Please ensure required") + kCrLf +
                             tr("fields are filled in correctly."),
                         ui::vbCritical + ui::vbOKOnly, tr(" Missing Information"));
}

// " 2024-15 " gives "2024-15", while "202415" and an empty box give nullopt. The caller must stop
// on nullopt before it writes.
std::optional<QString> CertificateBase::typedNumber() {
    const QString number = numberBox()->text().trimmed();
    if (number.contains(u'-')) return number;
    gCancelled = true;
    return std::nullopt;
}

bool CertificateBase::storeScreen(bool append, const QString &number, const QString &title,
                                  const QString &text) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    // movefieldsintodb runs inside storeRow, so filling the columns and writing the row both end
    // in the one failure handled here.
    if (const auto failure = records::storeRow(rs, append, [this] { movefieldsintodb(); })) {
        gCancelled = true;
        // Only a refusal of a number really stored is a duplicate; others are told as they are.
        if (failure->number() == db::errRowRefused && keyExists(number))
            gAnswer = ui::MsgBox(text, ui::vbCritical + ui::vbOKOnly, title);
        else
            records::reportFailedWrite(*failure);
        return false; // the window stays in its new or edit state with what was typed
    }
    gCancelled = false;
    // Reached only after the row was written, so a refused record leaves no entry in the log.
    records::logStored(moduleSpec(), number);
    return true;
}

void CertificateBase::saveEdited(const QString &title, const QString &text) {
    if (gIsUserOnly || dbisempty()) return;
    // Taken before the write so that showSaved can select the same list row afterwards.
    const long position = currentPosition();
    validateFields();
    if (gCancelled) return;
    const auto number = typedNumber();
    if (!number || !storeScreen(false, *number, title, text)) return;
    showSaved(position);
}

void CertificateBase::showAdded(const QString &source) {
    // The new source stays in the global, so later reloads show the same set of rows until a
    // search or the reread replaces it.
    gRecSource[moduleSpec().module] = source;
    reloadData();
    if (!gIsUserOnly) {
        // reloadData leaves the buttons as they are when it finds rows, so they are set here for
        // browsing the record just added.
        offerNew();
        ICancel->setEnabled(false);
        IEdit->setEnabled(true);
    }
}

void CertificateBase::showSaved(long position) {
    setBrowseMode();
    showStatus();
    ListView1->setFocus();
    selectListRow(ListView1, position);
    // Comes after the row is selected, because the cells are read from the current row.
    refreshListRow(position);
    if (locateCount > 0) offerNew();
}

void CertificateBase::delr_Click() {
    if (voidOrRestore()) showStatus();
}

void CertificateBase::IDelete_Click() {
    if (deleteAndReload([this] { reloadData(); })) showStatus();
}

// ---- Locating -------------------------------------------------------------------------------

void CertificateBase::ILocate_Click() {
    // The button's caption holds the step: the first press finds "&Locate" and opens the boxes,
    // the locate state changes the caption to "Find", and the next press searches. These literals
    // must match the captions in kSharedStates.
    const QString caption = ILocate->Caption();
    if (caption == QLatin1String("&Locate")) {
        unlockFields();
        Text1[0]->setEnabled(true);
        clearFields();
        Text4->setText(QString());
        setLocateMode();
        // Emptying the boxes is no change of the date.
        gDate3Changed = false;
        iReset->hide();
        Text1[0]->setFocus();
        return;
    }
    if (caption != QLatin1String("Find")) return;

    // Held in an optional so that it can be closed before reloadData puts up its own wait window.
    std::optional<records::WaitWindow> wait;
    wait.emplace();
    ui::DoEvents();
    buildLocateSQL();
    const auto offerEdit = [this] {
        IEdit->setEnabled(!numberBox()->text().trimmed().isEmpty() && !gIsUserOnly);
    };
    if (gCancelled) {
        offerEdit();
        Text1[0]->setFocus();
        paintOwnerBoxes(Qt::white);
        // Nothing to search, or the permit was not found: still locating, for another try.
        if (numberBox()->text().trimmed().isEmpty()) return;
    }
    gLookupKey.clear();
    wait.reset();
    reloadData();
    if (recordCount < 1) {
        // Nothing found: silent. The boxes keep what the permit lookup brought (clearFields
        // leaves them), and a search with criteria offers New for a first record of the permit.
        if (locateCount >= 1) offerNew();
        return;
    }
    iLook->setEnabled(true);
    iNote->setEnabled(true);
    recinfod->setEnabled(true);
    setBrowseMode();
    if (locateCount >= 1) offerNew();
    // Runs after setBrowseMode, which enables Edit for any table with rows; this takes it back
    // when the number box is blank.
    offerEdit();
}

// An empty permit box counts as success, so a search can rest on the other boxes alone.
// lookupPermit only marks the boxes; the message is given here.
bool CertificateBase::lookupTypedPermit() {
    gCancelled = false;
    if (Text1[0]->text().trimmed().isEmpty()) return true;
    lookupPermit();
    if (!gCancelled) return true;
    gAnswer = ui::MsgBox(tr("Unable to locate a matching record.") + kCrLf +
                             tr("Please check info for accuracy and try again."),
                         ui::vbCritical + ui::vbOKOnly, tr(" Record not Found"));
    return false;
}

void CertificateBase::iLook_Click() {
    records::hopToPermit(this, Text1[0]->text());
}

void CertificateBase::lookupPermit() {
    gCancelled = false;
    mdb &data = mdb::get();
    // A lookup that fails with an error is treated like a permit that does not exist: both end in
    // the yellow boxes below.
    if (!passOver([&] { data.ValidatePermit(Text1[0]->text().trimmed()); })) gCancelled = true;
    if (gCancelled) {
        paintOwnerBoxes(QColor(0xFF, 0xFF, 0x00));
        Text2->setText(kNoOwner);
        Text7->setText(kPermitNotFound);
        return;
    }
    const auto column = [&data](const char *name) { return data.getmdbdata(QLatin1String(name)); };
    // The typed permit is replaced by the one stored in the permit record, and the parcel boxes
    // are filled from the same record. When nothing is found, these boxes keep what they held.
    Text1[0]->setText(column("PERMIT"));
    Text2->setText(column("OWNNAME1"));
    Text7->setText(column("LOCN1"));
    Text4->setText(column("VD3"));
    Text1[2]->setText(certificates::sectionText(column("SEC"), column("SUD")));
    Text1[3]->setText(column("BLK"));
    Text1[4]->setText(column("LOT"));
    Text1[5]->setText(column("LOD"));
    Text1[6]->setText(column("SUB"));
    paintOwnerBoxes(Qt::white);
}
