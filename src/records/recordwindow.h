#pragma once
// The shell of every record window (permits, zoning, inspections, certificates, affidavits,
// violations, fire): one main data control datPrimaryRS over the module's table, reading the
// current row, moving through the rows, finding a row by its key, the position line, the record
// list, the void test, record information, the library hooks the viewer calls, and the answer
// to a data error of the main data control. A window adds its fields, its states and its rules.
#include "controls/ruvoxpbutton.h"
#include "corewindows/recordwindow.h"
#include "platform/db/datacontrol.h"
#include "records/recordlist.h"
#include "records/recordmodule.h"

#include <QAction>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

class RecordWindow : public QWidget, public RecordLibraryHost {
    Q_OBJECT
public:
    explicit RecordWindow(const records::ModuleSpec &spec, QWidget *parent = nullptr);
    ~RecordWindow() override;

    db::DataControl *datPrimaryRS;

    // The column of the current row as text ("" for Null); when it cannot be read "*", or ""
    // for a module that reads unreadable rows as empty.
    QString getdata(const QString &field);
    // True when the recordset is at its start and its end at once (no row); when it cannot be
    // read False, or True for a module that reads unreadable rows as empty.
    bool dbisempty();
    // True when the status column of the current row holds the module's voided value (Null
    // counts as empty).
    bool isVoided();

    // The record library of the record shown, keyed by its number as its box shows it
    // (libraryKey): the Documents and Pictures buttons open it, the picture viewer steps
    // through it and adds to it. Nothing for a window that keeps no library.
    void IDoc_Click();
    void IPic_Click();
    void PrevDoc() override;
    void NextDoc() override;
    void loadp_Click() override;

    const records::ModuleSpec &moduleSpec() const { return spec_; }

    // A locator is about to write a picked parcel into this window's boxes. True when the
    // window takes it: the boxes are open for typing (a record being entered or edited, or a
    // search). False while it shows a stored record, which no hand-back may change. A window
    // whose locator button empties fields first empties them here, once the parcel comes.
    virtual bool takeParcel();

    // True once the window was closed while one of its handlers yielded (a wait, DoEvents, a
    // box): the window stays whole, hidden, until that handler is done, then it is destroyed.
    bool closedMeanwhile() const { return closedMeanwhile_; }

    // The browse bar: a move closes the fee window of the row left (leaveRow), moves and shows
    // the row reached (showCurrent); a click on a row of the record list shows its record, or
    // beeps when the recordset no longer holds it; a click on a column header sorts the list
    // by it, each time the other way, and leaves the moves off until the list is reset.
    void IMoveFirst_Click();
    void IMovePrev_Click();
    void IMoveNext_Click();
    void IMoveLast_Click();
    void recordListClick(records::RecordListItem *item);
    virtual void recordListColumnClick(int column);
    // The record list shows the rows in another order than the recordset's.
    bool listSorted = false;

    // Runs a step and passes over a data error (navigation, opening and status steps go on
    // with their next step). False when the step failed.
    static bool passOver(const std::function<void()> &step);
    // The value of a column of the current row of rs; an invalid QVariant when it cannot be
    // read.
    static QVariant fieldValue(db::Recordset &rs, const char *column);

protected:
    // The controls of the browse bar: the four moves, the record list and its reset button.
    struct BrowseBar {
        QPushButton *first, *previous, *next, *last;
        records::RecordList *list;
        QWidget *reset;
    };
    // Connects the moves and the list's clicks to the handlers above.
    void connectBrowse(const BrowseBar &bar);
    // Connects the entries of the help menu every record window has: the help file, the
    // contact page and, where the window's menu has one, the about box.
    void connectHelpMenu(QAction *dohelp, QAction *contact, QAction *about = nullptr);
    // Connects a command's button and, when it has one, its menu entry to the window's handler.
    template <class Window>
    void connectCommand(RuvoXPButton *button, QAction *entry, void (Window::*handler)()) {
        auto *window = static_cast<Window *>(this);
        connect(button, &RuvoXPButton::Click, window, handler);
        if (entry) connect(entry, &QAction::triggered, window, handler);
    }
    // The key of the shown record's library; none for a window that keeps no library.
    virtual std::optional<QString> libraryKey() const { return std::nullopt; }
    // A Ctrl key of the window (Ctrl alone with the key); true when the window took it.
    virtual bool ctrlKey(int /*key*/) { return false; }
    // Ctrl+U: the hidden delete button shown at its place (twips) to an administrator; false
    // for anyone else (rights are checked here, not only by the hidden button).
    static bool revealDelete(QWidget *button, int x, int y);
    // Ctrl+F: the address locator.
    static void openAddressLocator();
    // What every record window's event filter answers first: a Ctrl key the window takes (true:
    // the event is done), and a press on a library button (docs, pics), which picks that half
    // of the library; the right button offers the library's menu as well.
    bool recordEvent(QObject *watched, QEvent *event, const QObject *docs, const QObject *pics,
                     QMenu *libraryMenu);
    // Shows the current row in the window's boxes (after a move or a list click).
    virtual void showCurrent() {}
    // Before a move: closes the fee window; false when there is nothing to move over.
    virtual bool leaveRow();
    // Makes the row a record list item names current (by the key column); true when found.
    virtual bool findListed(const QString &text) { return findKey(text); }
    // Whether the last column click sorted descending (a window may keep it beyond itself).
    virtual int &sortOrder() { return sortDescending_; }

    // The current row, record source and count, kept over a step that changes them.
    struct Place {
        QVariant bookmark;
        QString source;
        long count = 0;
    };
    Place keptPlace(long count);
    // Back to a kept place: its record source reread and its row current; answers its count.
    long returnTo(const Place &place);

    // Opens the main data control on the source anew: refreshed, counted (0 when the count
    // cannot be read) and, when it has rows, a step back and forth to make one current.
    long reopenSource(const QString &source);

    enum class Move { First, Previous, Next, Last };
    // Moves the main recordset, staying on the first or last row at the ends.
    void moveRecord(Move move);
    // Searches the main recordset from its first row for the row whose key equals the text
    // (gCriteria is set to the criterion); true when found.
    bool findKey(const QString &key);
    // The criterion "COLUMN = 'text'" with the text quoted.
    static QString keyCriterion(const char *column, const QString &key);
    // 1-based position of the current row; 0 when there is none.
    long currentPosition();
    // "Record p of n".
    static QString positionLine(long position, long count);
    // The browse bar's moves for row position of count: back from the second row on, forward
    // before the last.
    void enableMoves(long position, long count);
    // The status of the current row of count: "Record p of n" ("empty database" without a
    // row) in the line, the moves (and onListedRow(position)) while the list is not sorted,
    // and the void stamp (image and banner) shown for a voided row.
    void showBrowseStatus(QLabel *line, long count, QWidget *stampImage, QWidget *stampBanner,
                          const std::function<void(long)> &onListedRow);
    // Whether the module's table (the whole of it, whatever the window shows) holds a row with
    // this key; its own query on the window's connection string, so no record source of another
    // window moves. False on any data error.
    bool keyExists(const QString &key);

    // Puts the module's list columns (ModuleSpec::listColumns) into the shared column globals
    // (gColCount, gColTitle, gColWidth), which the list's header and the reports read.
    void publishListColumns();
    // Record lists: headers from the shared column globals' titles and widths (twips).
    static void setupListColumns(QTreeWidget *list, const QList<records::ListColumn> &columns);
    static void setupListColumns(records::RecordList *list,
                                 const QList<records::ListColumn> &columns);
    // Fills the list from the main recordset: count rows from the first, each with the key
    // column as its text and the cells after it; a voided row is drawn in the module's void
    // colour. progress gets the width of the wait window's bar (4360 = full) after each row.
    // Ends on the first row.
    void fillRecordList(QTreeWidget *list, long count, const QList<records::ListCell> &cells,
                        const std::function<void(double)> &progress = {});
    // The same as a list read on demand: the rows are read when shown, so the bar is full at
    // once. A key cell given shows in the first column instead of the key column.
    void fillRecordList(records::RecordList *list, long count,
                        const QList<records::ListCell> &cells,
                        const std::function<void(double)> &progress = {},
                        const std::optional<records::ListCell> &keyCell = {});
    // fillRecordList under the wait window's "Reading database.." and its bar.
    void listWithProgress(records::RecordList *list, long count,
                          const QList<records::ListCell> &cells,
                          const std::optional<records::ListCell> &keyCell = {});
    // The key column of the current row as a list shows it (as getdata reads it).
    records::ListCell keyListCell();
    // Selects row q (1-based) and scrolls it into view.
    static void selectListRow(QTreeWidget *list, long q);
    static void selectListRow(records::RecordList *list, long q);

    // Asks the clerk to void the current record, or to restore it when it is voided; answers
    // vbYes or vbNo (gAnswer holds it too).
    static int askVoid(bool voided);

    // An administrator's deletion of the current record begins with the confirmation box:
    // false when the user is no administrator, no record is shown or the clerk cancels.
    bool confirmDeletion();
    // Deletes the current row of the main recordset; a refusal is told with its reason (false).
    bool deleteCurrentRow();
    // The void command of a window whose records are voided as they stand: nothing for a
    // read-only user or without a record; else the clerk is asked, and the record is voided, or
    // restored when it is voided. True when the clerk agreed (the status then wants showing).
    bool voidOrRestore();
    // The delete command of such a window: the confirmed deletion, then the next row, the
    // record source reloaded and read again. True when the row was deleted.
    bool deleteAndReload(const std::function<void()> &reload);

    // The record-information dialog: who saved the row last and when.
    void showRecordInfo();
    // The same for the current row of another recordset of the window (a sub-record's).
    void showRecordInfoOf(db::Recordset &rs, const QString &user);

    // The data-control error event of datPrimaryRS: 16389 the database-location dialog (the
    // program ends when it is cancelled); 3604 and 3639 the bad-search dialog, then the whole
    // table reread; any other number is shown and ends the program, or is shown and the window
    // goes on (the module's choice). A module whose errors the kit does not handle has no
    // handler connected.
    void onDataError(int number, const QString &description, bool *cancelDisplay);
    // Reopens the whole table (the window's reread command).
    virtual void rereadWhole() = 0;
    // Activation of the window: the module and its open-window slot.
    virtual void Form_Activate();

    bool event(QEvent *e) override;

private:
    void browseMove(Move move);

    records::ModuleSpec spec_;
    BrowseBar browse_{};
    int sortDescending_ = 0;
    bool closedMeanwhile_ = false;
    bool deletionQueued_ = false;
};
