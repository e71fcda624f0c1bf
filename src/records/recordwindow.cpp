/*
 * Does the shared work of windows that browse one table through a data control: moving, showing
 * position and void stamp, filling the record list, finding, voiding and deleting records, and
 * answering data errors. What differs between modules comes from the ModuleSpec given at
 * construction. A browse button runs leaveRow(), then moveRecord(), then showCurrent(). Many steps
 * run inside passOver(), so a data error in one does not keep the next from running. Connection
 * strings, record sources and dialog answers travel in globals shared with other windows, so they
 * are set before a call that uses them and read right after a dialog.
 */
#include "records/recordwindow.h"

#include "core/apppath.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "corewindows/dbfolder.h"
#include "corewindows/delconfirm.h"
#include "corewindows/menucommands.h"
#include "corewindows/msgbadsql.h"
#include "corewindows/nodbfound.h"
#include "corewindows/recinfo.h"
#include "corewindows/windowglobals.h"
#include "corewindows/winhelpers.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"
#include "records/formboxtext.h"
#include "records/recordlibrary.h"
#include "records/recordwrite.h"
#include "records/waitwindow.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

RecordWindow::RecordWindow(const records::ModuleSpec &spec, QWidget *parent)
    : QWidget(parent), datPrimaryRS(new db::DataControl(QStringLiteral("datPrimaryRS"), this)),
      spec_(spec) {
    if (spec_.dataErrors != records::DataErrors::NotHandled)
        connect(datPrimaryRS, &db::DataControl::Error, this, &RecordWindow::onDataError);
}

RecordWindow::~RecordWindow() {
    // A window put off while the same form was opened again leaves the new one its slot.
    for (QWidget *form : ui::Forms::loadedForms()) {
        const auto *other = qobject_cast<RecordWindow *>(form);
        if (other && other != this && other->spec_.formSlot == spec_.formSlot) return;
    }
    // Cleared first, so gFormOpen no longer counts this window as open when the menu call below
    // runs.
    gFormOpen[spec_.formSlot] = false;
    // Not while every window goes at the program's end (the menu is gone first then).
    if (ui::Forms::isLoaded(QStringLiteral("MenuFrm"))) ShowMenuIfNoneOpen(spec_.formSlot);
}

// Runs one step and turns a data error into false. Only db::Error is caught, and a variable the
// step was to set keeps its earlier value, so callers give it a default first.
bool RecordWindow::passOver(const std::function<void()> &step) {
    try {
        step();
        return true;
    } catch (const db::Error &) {
        return false;
    }
}

QVariant RecordWindow::fieldValue(db::Recordset &rs, const char *column) {
    QVariant v;
    // A column that cannot be read leaves the variant invalid.
    passOver([&] { v = rs.Fields(QLatin1String(column)).Value(); });
    return v;
}

// A data error becomes the module's mark for an unreadable row, so callers can show the answer
// without a try of their own.
QString RecordWindow::getdata(const QString &field) {
    try {
        return datPrimaryRS->Recordset().Fields(field).text();
    } catch (const db::Error &) {
        return spec_.unreadableRow == records::UnreadableRow::Star ? QStringLiteral("*")
                                                                   : QString();
    }
}

bool RecordWindow::dbisempty() {
    try {
        const db::Recordset &rs = datPrimaryRS->Recordset();
        // Both ends at once mean that there are no rows; one alone means that the recordset stands
        // past that end.
        return rs.isBOF() && rs.isEOF();
    } catch (const db::Error &) {
        return spec_.unreadableRow == records::UnreadableRow::Empty;
    }
}

bool RecordWindow::isVoided() {
    try {
        return spec_.voidTest().voidedStatus(
            datPrimaryRS->Recordset().Fields(QString::fromLatin1(spec_.statusColumn)).text());
    } catch (const db::Error &) {
        // A status that cannot be read counts as not voided: no stamp is shown and the list leaves
        // the row uncoloured.
        return false;
    }
}

// A step past an end is taken back, so a row stays current: Next on record 5 of 5 reaches EOF, and
// MoveLast returns to 5. With no rows the moves may fail, which is passed over.
void RecordWindow::moveRecord(Move move) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    switch (move) {
    case Move::First:
        passOver([&] { rs.MoveFirst(); });
        // isBOF() is asked outside passOver(), so isOpen() is tested before it.
        if (rs.isOpen() && rs.isBOF()) passOver([&] { rs.MoveFirst(); });
        break;
    case Move::Previous:
        passOver([&] { rs.MovePrevious(); });
        if (rs.isOpen() && rs.isBOF()) passOver([&] { rs.MoveFirst(); });
        break;
    case Move::Next:
        passOver([&] { rs.MoveNext(); });
        if (rs.isOpen() && rs.isEOF()) passOver([&] { rs.MoveLast(); });
        break;
    case Move::Last:
        passOver([&] { rs.MoveLast(); });
        if (rs.isOpen() && rs.isEOF()) passOver([&] { rs.MoveLast(); });
        break;
    }
}

void RecordWindow::connectBrowse(const BrowseBar &bar) {
    // The bar's pointers are used again by enableMoves() and recordListColumnClick(), so this has
    // to run before either of them, and the widgets must live as long as they may be called.
    browse_ = bar;
    connect(bar.first, &QPushButton::clicked, this, &RecordWindow::IMoveFirst_Click);
    connect(bar.previous, &QPushButton::clicked, this, &RecordWindow::IMovePrev_Click);
    connect(bar.next, &QPushButton::clicked, this, &RecordWindow::IMoveNext_Click);
    connect(bar.last, &QPushButton::clicked, this, &RecordWindow::IMoveLast_Click);
    connect(bar.list, &records::RecordList::itemClicked, this, &RecordWindow::recordListClick);
    connect(bar.list->header(), &QHeaderView::sectionClicked, this,
            &RecordWindow::recordListColumnClick);
}

void RecordWindow::connectHelpMenu(QAction *dohelp, QAction *contact, QAction *about) {
    connect(dohelp, &QAction::triggered, this,
            [this] { ShowHelp(this, appPath() + QStringLiteral("/tov.chm"), 0); });
    connect(contact, &QAction::triggered, this, &ShowContactPage);
    // A window without an About entry passes null.
    if (about) connect(about, &QAction::triggered, this, &ShowAboutBox);
}

// Positions count from 1, and 0 means no current row. At 1 of 5 only next and last are enabled, at
// 5 of 5 only first and previous, at 1 of 1 none.
void RecordWindow::enableMoves(long position, long count) {
    browse_.previous->setEnabled(position >= 2);
    browse_.first->setEnabled(position >= 2);
    browse_.next->setEnabled(position != count);
    browse_.last->setEnabled(position != count);
}

void RecordWindow::showBrowseStatus(QLabel *line, long count, QWidget *stampImage,
                                    QWidget *stampBanner,
                                    const std::function<void(long)> &onListedRow) {
    QString text;
    if (!dbisempty()) {
        const long position = currentPosition();
        text = positionLine(position, count);
        // In a sorted list the record's position is no longer its view row, so no row is picked by
        // it, and the buttons stay disabled as recordListColumnClick() left them.
        if (!listSorted) {
            enableMoves(position, count);
            onListedRow(position);
        }
    } else {
        text = tr("empty database");
    }
    line->setText(text);
    const bool voided = isVoided();
    stampImage->setVisible(voided);
    stampBanner->setVisible(voided);
}

// Opens another source in the data control and returns its row count, or 0 when it cannot be read.
// The recordset reference is taken before the refresh and used after it, so the control must go on
// using the same object.
long RecordWindow::reopenSource(const QString &source) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    datPrimaryRS->setRecordSource(source);
    passOver([this] { datPrimaryRS->Refresh(); });
    long count = 0;
    passOver([&] { count = rs.RecordCount(); });
    if (count > 0) {
        // From the first row, MovePrevious goes to BOF and MoveNext comes back to row 1, so the
        // position ends where it began.
        passOver([&] { rs.MovePrevious(); });
        passOver([&] { rs.MoveNext(); });
    }
    return count;
}

// Shows the button to an administrator only; for others it is left as it was. The place is given
// in twips, and raise() puts the button above whatever else lies there.
bool RecordWindow::revealDelete(QWidget *button, int x, int y) {
    if (!gIsAdmin) return false;
    button->move(twips(x), twips(y));
    button->show();
    button->raise();
    return true;
}

void RecordWindow::openAddressLocator() {
    ui::Forms::showModal(ui::Forms::byName(QStringLiteral("adloc")));
}

bool RecordWindow::recordEvent(QObject *watched, QEvent *event, const QObject *docs,
                               const QObject *pics, QMenu *libraryMenu) {
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // True means the key was used up. The keypad flag is masked out, so Ctrl with a keypad key
        // counts as Ctrl alone, while Ctrl+Shift does not.
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier &&
               ctrlKey(key->key());
    }
    if (event->type() == QEvent::MouseButtonPress && (watched == docs || watched == pics)) {
        // Set on the press, before the menu opens, so a command chosen from it works on the half
        // whose button was pressed. The press is not used up: the false below lets the button have
        // it too.
        gLibDocs = watched == docs;
        gLibPics = !gLibDocs;
        if (static_cast<QMouseEvent *>(event)->button() == Qt::RightButton)
            libraryMenu->popup(QCursor::pos());
    }
    return false;
}

bool RecordWindow::leaveRow() {
    // The fee ledger was opened on the case of the row being left, so it closes before the move.
    ui::Forms::unload(QStringLiteral("feesfrm"));
    return true;
}

void RecordWindow::browseMove(Move move) {
    // Asked while the old row is still current; a false answer keeps the window on it.
    if (!leaveRow()) return;
    moveRecord(move);
    showCurrent();
}

void RecordWindow::IMoveFirst_Click() {
    browseMove(Move::First);
}

void RecordWindow::IMovePrev_Click() {
    browseMove(Move::Previous);
}

void RecordWindow::IMoveNext_Click() {
    browseMove(Move::Next);
}

void RecordWindow::IMoveLast_Click() {
    browseMove(Move::Last);
}

void RecordWindow::recordListClick(records::RecordListItem *item) {
    if (!item) return;
    // The first column holds the record's key, and the search goes by that text and not by the row
    // number, so a click finds its record in a sorted list too. A key that is not found only
    // beeps.
    if (findListed(item->text(0)))
        showCurrent();
    else
        QApplication::beep();
    // Left to the end because a yield can run other handlers, and one of them may refill the list
    // and delete the item.
    if (spec_.listClickYields) ui::DoEvents();
}

void RecordWindow::recordListColumnClick(int column) {
    // The reference reaches a stored flag that flips at each header click, whichever column is
    // clicked: from 0 the next click sorts descending, the one after it ascending.
    int &descending = sortOrder();
    descending = descending == 0 ? 1 : 0;
    browse_.list->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    // The buttons step in the recordset's order, which the list no longer shows. They go off
    // together with this flag, which keeps showBrowseStatus() from enabling them again, and the
    // reset button appears.
    listSorted = true;
    for (QPushButton *b : {browse_.first, browse_.previous, browse_.next, browse_.last})
        b->setEnabled(false);
    browse_.reset->show();
}

// Notes the bookmark, the record source and the caller's count for returnTo(). A bookmark that
// cannot be read is passed over, and the other two are still kept.
RecordWindow::Place RecordWindow::keptPlace(long count) {
    Place place;
    passOver([&] { place.bookmark = datPrimaryRS->Recordset().Bookmark(); });
    place.source = datPrimaryRS->RecordSource();
    place.count = count;
    return place;
}

long RecordWindow::returnTo(const Place &place) {
    datPrimaryRS->setRecordSource(place.source);
    passOver([this] { datPrimaryRS->Refresh(); });
    // The bookmark comes after the refresh, which reopens the rows and would lose a position set
    // earlier. If it is refused, the recordset stays where the refresh left it. The count returned
    // is the one kept, not a new one.
    passOver([&] { datPrimaryRS->Recordset().setBookmark(place.bookmark); });
    return place.count;
}

// Serves both as a Find criterion and as the where clause in keyExists(), so its form has to suit
// both.
QString RecordWindow::keyCriterion(const char *column, const QString &key) {
    return QString::fromLatin1(column) + QStringLiteral(" = ") + db::quote(key);
}

// Find searches forward from the current row, so the move to the first row has to come before it.
// A miss leaves the recordset at EOF, and the caller has to move it back to a row. The criterion
// stays in gCriteria.
bool RecordWindow::findKey(const QString &key) {
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveLast(); });
    passOver([&] { rs.MoveFirst(); });
    gCriteria = keyCriterion(spec_.keyColumn, key);
    bool found = false;
    passOver([&] {
        rs.Find(gCriteria);
        found = !rs.isEOF();
    });
    return found;
}

long RecordWindow::currentPosition() {
    try {
        const long p = datPrimaryRS->Recordset().AbsolutePosition();
        // ADO positions count from 1, and negative values stand for BOF, EOF or unknown; all of
        // these become 0, for no current row.
        return p > 0 ? p : 0;
    } catch (const db::Error &) {
        return 0;
    }
}

QString RecordWindow::positionLine(long position, long count) {
    return tr("Record ") + QString::number(position) + tr(" of ") + QString::number(count);
}

// Asks through a recordset of its own, so the window's current row and any edit in it are left
// alone. A query that fails also answers false, so false alone does not prove that the key is
// free.
bool RecordWindow::keyExists(const QString &key) {
    try {
        db::Recordset rs;
        rs.Open(QStringLiteral("Select %1 from %2 where %3")
                    .arg(QString::fromLatin1(spec_.keyColumn), QString::fromLatin1(spec_.table),
                         keyCriterion(spec_.keyColumn, key)),
                gConnStr[spec_.module]);
        return rs.RecordCount() > 0;
    } catch (const db::Error &) {
        return false;
    }
}

namespace {

// The same for both kinds of list.
template <class List> void setupColumns(List *list, const QList<records::ListColumn> &columns) {
    list->clear();
    list->setColumnCount(int(columns.size()));
    QStringList titles;
    for (const records::ListColumn &c : columns)
        titles << c.title;
    list->setHeaderLabels(titles);
    // Widths come last, because a column must exist before its width can be set.
    for (int i = 0; i < columns.size(); ++i)
        list->setColumnWidth(i, twips(columns[i].width));
    list->update();
}

template <class List> void selectRow(List *list, long q) {
    // q is a record position counted from 1, so 3 selects view row 2. Position 0, for no current
    // row, and numbers beyond the list change nothing.
    if (q < 1 || q > list->topLevelItemCount()) return;
    auto *item = list->topLevelItem(int(q - 1));
    list->setCurrentItem(item);
    list->scrollToItem(item);
}

} // namespace

void RecordWindow::publishListColumns() {
    // The column globals are filled from slot 1, so gColCount is also the last slot in use, and
    // the arrays need one entry more than there are columns.
    gColCount = 0;
    for (const records::ListColumn &c : spec_.listColumns) {
        ++gColCount;
        gColTitle[gColCount] = c.title;
        gColWidth[gColCount] = c.width;
    }
}

void RecordWindow::setupListColumns(QTreeWidget *list, const QList<records::ListColumn> &columns) {
    setupColumns(list, columns);
}

void RecordWindow::setupListColumns(records::RecordList *list,
                                    const QList<records::ListColumn> &columns) {
    setupColumns(list, columns);
}

records::ListCell RecordWindow::keyListCell() {
    const QString key = QString::fromLatin1(spec_.keyColumn);
    // Goes through getdata() and not the recordset passed in, so an unreadable key shows the
    // module's mark instead of "--". That fits only lists read from this window's data control,
    // and the cell must not outlive the window.
    return records::ListCell([this, key](db::Recordset &) { return getdata(key); });
}

void RecordWindow::fillRecordList(QTreeWidget *list, long count,
                                  const QList<records::ListCell> &cells,
                                  const std::function<void(double)> &progress) {
    // Cleared before the count is tested, so a count below 1 leaves an empty list and not the old
    // rows.
    list->clear();
    if (count < 1) return;
    // The progress runs to 4360 in equal steps: with 4 rows each adds 1090.
    const double step = count < 2 ? 4360.0 : 4360.0 / double(count);
    double done = 0;
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveFirst(); });
    const records::ListCell key = keyListCell();
    const bool colourVoided = spec_.voidRowColour.isValid();
    QList<QTreeWidgetItem *> items;
    // The count is only an upper limit; the walk also ends at EOF when there are fewer rows.
    for (long i = 0; i < count && !rs.isEOF(); ++i) {
        QStringList texts{key.text(rs)};
        for (const records::ListCell &c : cells)
            texts << c.text(rs);
        auto *item = new QTreeWidgetItem(texts);
        // isVoided() reads the data control's current row, so it has to be asked before the move
        // to the next one.
        if (colourVoided && isVoided())
            for (int c = 0; c < texts.size(); ++c)
                item->setForeground(c, spec_.voidRowColour);
        items << item;
        // After a failed move the same row would be read again, so the list ends with the rows it
        // has.
        if (!passOver([&] { rs.MoveNext(); })) break;
        done += step;
        if (progress) progress(done);
    }
    list->addTopLevelItems(items);
    // Leaves the first row current, not the one that was current before the fill.
    passOver([&] { rs.MoveFirst(); });
}

// Reads no rows into the list here: it gets the recordset, the count and the cells, and reads as
// rows are shown. So the recordset must stay usable for as long as the list shows it. A keyCell
// given by the caller takes the place of the usual first column.
void RecordWindow::fillRecordList(records::RecordList *list, long count,
                                  const QList<records::ListCell> &cells,
                                  const std::function<void(double)> &progress,
                                  const std::optional<records::ListCell> &keyCell) {
    list->clear();
    if (count < 1) return;
    db::Recordset &rs = datPrimaryRS->Recordset();
    passOver([&] { rs.MoveFirst(); });
    records::ListSource source;
    source.recordset = &rs;
    source.rows = count;
    source.cells << (keyCell ? *keyCell : keyListCell()) << cells;
    if (spec_.voidRowColour.isValid()) {
        // The qualified call keeps to this class's own test, so a derived window's isVoided() has
        // no say in the colouring.
        source.voided = [this](db::Recordset &) { return RecordWindow::isVoided(); };
        source.voidColour = spec_.voidRowColour;
    }
    list->list(std::move(source));
    // There is no row-by-row work to report, so the progress goes straight to its end.
    if (progress) progress(4360.0);
}

void RecordWindow::listWithProgress(records::RecordList *list, long count,
                                    const QList<records::ListCell> &cells,
                                    const std::optional<records::ListCell> &keyCell) {
    records::WaitWindow wait(records::WaitWindow::Borrows);
    wait.setMessage(tr("Reading database.."));
    // The callback refers to the local wait window, which is sound because fillRecordList() calls
    // it only before it returns and does not keep it.
    fillRecordList(
        list, count, cells, [&wait](double width) { wait.setProgress(width); }, keyCell);
}

void RecordWindow::selectListRow(QTreeWidget *list, long q) {
    selectRow(list, q);
}

void RecordWindow::selectListRow(records::RecordList *list, long q) {
    selectRow(list, q);
}

// The flag picks the question, to restore or to void. The answer is returned and also stays in
// gAnswer.
int RecordWindow::askVoid(bool voided) {
    if (voided)
        gAnswer = ui::MsgBox(tr("This record is already voided. Do you want to reset it?") +
                                 QLatin1Char('\n') + tr("Clicking 'Yes' will restore/unvoid it"),
                             ui::vbYesNo + ui::vbExclamation, tr(" Record Void"));
    else
        gAnswer = ui::MsgBox(tr("Are you sure you want to void this record?") + QLatin1Char('\n') +
                                 tr("Clicking 'Yes' will void the record."),
                             ui::vbYesNo + ui::vbExclamation, tr(" Void a Record"));
    return gAnswer;
}

bool RecordWindow::confirmDeletion() {
    if (!gIsAdmin || dbisempty()) return false; // whatever the window shows
    ui::Forms::showModal(ui::Forms::get<Delconfirm>());
    // The dialog leaves its answer in gCancelled, which other dialogs write too, so it is read as
    // soon as the modal call returns.
    return !gCancelled;
}

bool RecordWindow::voidOrRestore() {
    if (gIsUserOnly || dbisempty()) return false; // a read-only user writes nothing
    // The state is read before the question, and its opposite is written after it: a voided row is
    // restored, a valid one voided. True tells the caller that a write was made.
    const bool voided = isVoided();
    if (askVoid(voided) == ui::vbNo) return false;
    records::setVoided(datPrimaryRS->Recordset(), spec_, !voided);
    return true;
}

bool RecordWindow::deleteAndReload(const std::function<void()> &reload) {
    if (!confirmDeletion()) return false;
    // A refused deletion stops here, so the row stays current and nothing is reloaded.
    if (!deleteCurrentRow()) return false;
    db::Recordset &rs = datPrimaryRS->Recordset();
    // A deleted row stays current until the recordset moves, so it is left before reload() reads
    // anything.
    passOver([&] { rs.MoveNext(); });
    reload();
    passOver([this] { datPrimaryRS->Refresh(); });
    passOver([&] { rs.Requery(); });
    return true;
}

// Tells the user of a failure itself, so a caller has only to stop on false.
bool RecordWindow::deleteCurrentRow() {
    try {
        datPrimaryRS->Recordset().Delete();
        return true;
    } catch (const db::Error &e) {
        // A row another program removed meanwhile, or a file that refuses the change.
        ui::MsgBox(tr("The record could not be deleted.") + QLatin1Char('\n') + e.description(),
                   ui::vbCritical + ui::vbOKOnly, tr(" Record not Deleted"));
        return false;
    }
}

void RecordWindow::showRecordInfo() {
    showRecordInfoOf(datPrimaryRS->Recordset(), getdata(QStringLiteral("BYUSER")));
}

// The recordset and the user name are parameters, so a row from outside the data control can be
// shown as well.
void RecordWindow::showRecordInfoOf(db::Recordset &rs, const QString &user) {
    recinfo &box = ui::Forms::get<recinfo>();
    box.Text1->setText(user);
    QVariant stamp;
    passOver([&] { stamp = rs.Fields(QStringLiteral("TSTAMP")).Value(); });
    // A row written by other means may have no stamp: nothing is said of when.
    if (stamp.isValid() && !stamp.isNull()) {
        box.Text2->setPlainText(Format(stamp, QStringLiteral("dddd, mmmm dd, yyyy")) +
                                QStringLiteral("\r\n"));
        box.Text2->setPlainText(box.Text2->toPlainText() + tr("Recorded time: ") +
                                Format(stamp, QStringLiteral("hh:mm AM/PM")));
    } else {
        // Cleared, so that no time set for another record can remain in the box.
        box.Text2->clear();
    }
    ui::Forms::showModal(box);
}

// Each branch sets cancelDisplay, since the user is told here. A missing file is asked for, a bad
// search falls back to the whole table, and any other error is shown and then ends the program or
// not, as the module chooses.
void RecordWindow::onDataError(int number, const QString &description, bool *cancelDisplay) {
    switch (number) {
    case db::errFileNotFound: {
        noDbfound &dialog = ui::Forms::get<noDbfound>();
        dialog.Label2->setText(gDbFile);
        ui::Forms::showModal(dialog);
        // Without a database file there is nothing to go on with, so cancelling the dialog ends
        // the program.
        if (gCancelled) EndProgram();
        // The dialog has pointed the module's connection string at the file found.
        datPrimaryRS->setConnectionString(gConnStr[spec_.module]);
        *cancelDisplay = true;
        break;
    }
    case db::errSyntax:
    case db::errBadName:
        ui::Forms::showModal(ui::Forms::get<msgbadSQL>());
        // The failed search is still the module's record source, so path, connection string and
        // source are all set back to the whole table.
        gDbFile = moduleDbPath(spec_.module);
        gConnStr[spec_.module] = jetConnStr(gDbFile);
        gRecSource[spec_.module] = QString::fromLatin1(spec_.wholeSource);
        datPrimaryRS->setConnectionString(gConnStr[spec_.module]);
        *cancelDisplay = true;
        // Comes last, once the connection and the source have replaced those that failed.
        rereadWhole();
        break;
    default:
        // Say which; a window that cannot go on from it then ends the program.
        *cancelDisplay = true;
        ui::MsgBox(tr("Error %1: %2").arg(number).arg(description), ui::vbOKOnly | ui::vbCritical);
        if (spec_.dataErrors == records::DataErrors::ShowAndEnd) EndProgram();
    }
}

// Called by event() whenever the window becomes active. The windows share gModule, so the one
// brought to the front has to claim it again.
void RecordWindow::Form_Activate() {
    gModule = spec_.module;
    MarkFormOpen(spec_.formSlot);
}

bool RecordWindow::event(QEvent *e) {
    // Closed while a handler yields: destroyed only once no handler is inside a yield, so the
    // handler that waited goes on over a whole (hidden) window.
    if (e->type() == QEvent::DeferredDelete && ui::Yielding::active()) {
        closedMeanwhile_ = true;
        hide();
        // However many delete events arrive during the yield, one callback is queued. It clears
        // the flag before deleteLater(), so a yield running when that event arrives can put the
        // deletion off again.
        if (!deletionQueued_) {
            deletionQueued_ = true;
            ui::Yielding::whenDone(this, [this] {
                deletionQueued_ = false;
                deleteLater();
            });
        }
        // Returning here keeps the event from the base class, which would delete the window at
        // once.
        return true;
    }
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QWidget::event(e);
}

void RecordWindow::IDoc_Click() {
    // Each library command makes a RecordLibrary from the module's spec and drops it afterwards,
    // so nothing is kept in the object between commands. When libraryKey() gives no value, the
    // command does nothing.
    if (const auto key = libraryKey()) RecordLibrary(spec_, this).IDoc_Click(*key);
}

void RecordWindow::IPic_Click() {
    if (const auto key = libraryKey()) RecordLibrary(spec_, this).IPic_Click(*key);
}

void RecordWindow::NextDoc() {
    if (const auto key = libraryKey()) RecordLibrary(spec_, this).NextDoc(*key);
}

void RecordWindow::PrevDoc() {
    if (const auto key = libraryKey()) RecordLibrary(spec_, this).PrevDoc(*key);
}

void RecordWindow::loadp_Click() {
    if (const auto key = libraryKey()) RecordLibrary(spec_, this).loadp_Click(*key);
}

bool RecordWindow::takeParcel() {
    // The first parcel-key box stands for the record's boxes: open while entering or searching.
    return boxTakesTyping(*this, arrayBoxName(QStringLiteral("Text1"), 2));
}
