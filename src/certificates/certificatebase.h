#pragma once
// The shell the certificates and affidavits windows share. Each keeps one row of its own table
// for a building permit (the permit, its parcel, the owner or applicant, the location) beside
// the list of the rows of its record source; the shell moves through the rows, fills the list,
// shows the position and the void banner, handles the keyboard shortcuts, finds rows by example
// after looking the typed permit up, voids, restores and deletes, and keeps the window's view
// around a report. A window declares its controls in its own form and gives its columns,
// states and rules.
#include "records/formsetup.h"
#include "records/windowkit.h"

#include <QColor>
#include <QPoint>

class QAction;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class RuvoXPButton;
class TextBox;

namespace certificates {

// The state rows the certificates and affidavits windows share (columns: browse with an empty
// table, browse with rows, locate, new, edit); each window joins its own rows to them.
inline constexpr auto kSharedStates = [] {
    using namespace records;
    return joinRows(
        std::to_array<StateRow<5>>({
            {"INew", {onUnlessUser, off, off, off, off}},
            {"ILocate", {on, on, on, off, off}},
            {"ILocate", {caption("&Locate"), caption("&Locate"), caption("Find"), keep, keep}},
            {"IAdd", {off, off, off, onUnlessUser, off}},
            {"IEdit", {off, onUnlessUser, off, off, off}},
            {"ISave", {off, off, off, off, onUnlessUser}},
            {"ICancel", {off, off, on, on, on}},
            {"Label40", {keep, keep, caption("enter data"), caption("enter data"), keep}},
            {"File", {on, on, off, off, off}},
            {"newr", {onUnlessUser, onUnlessUser, keep, keep, keep}},
            {"delr", {off, onUnlessUser, keep, keep, keep}},
            {"doprint", {off, on, keep, keep, keep}},
            {"help", {on, on, keep, off, off}},
        }),
        rowsFor<5>({"IMoveFirst", "IMovePrev", "IMoveNext", "IMoveLast"},
                   {off, keep, off, off, off}),
        rowsFor<5>({"addr", "saver"}, {off, off, keep, keep, keep}),
        rowsFor<5>({"find", "Quit", "About"}, {on, on, keep, keep, keep}));
}();

} // namespace certificates

class CertificateBase : public RecordWindow, public PassBoxes {
    Q_OBJECT
public:
    CertificateBase(const records::ModuleSpec &spec, QWidget *parent);
    ~CertificateBase() override;

    // Opens the record source of the module afresh and shows it: the launchers call it on a
    // window that is already open.
    Q_INVOKABLE void reloadData();

    // ---- Boxes --------------------------------------------------------------------------
    // Text1(0) the permit, Text1(2) to Text1(6) the parcel key boxes; Text1(1) stays null.
    std::array<TextBox *, 7> Text1{};
    TextBox *Text2 = nullptr, *Text7 = nullptr;   // owner or applicant, location
    TextBox *Text3 = nullptr;                     // comments
    TextBox *Text4 = nullptr;                     // the related permit's date, hidden
    TextBox *Text10 = nullptr, *Text11 = nullptr; // lot or unit type and number
    QComboBox *Combo1 = nullptr;                  // the type box
    QDateEdit *DTPicker3 = nullptr;               // the record's date
    QLabel *Label14 = nullptr, *Label40 = nullptr, *Image4 = nullptr;
    records::RecordList *ListView1 = nullptr;

    // ---- Commands -----------------------------------------------------------------------
    RuvoXPButton *ILocate, *INew, *IAdd, *IEdit, *ISave, *ICancel, *IDelete, *iReset, *iPrint;
    RuvoXPButton *iLook, *recinfod, *iNote, *IDoc, *IPic, *iFee;
    QPushButton *IMoveFirst, *IMovePrev, *IMoveNext, *IMoveLast;

    // ---- Menus --------------------------------------------------------------------------
    QMenuBar *menuBar = nullptr;
    QMenu *File = nullptr, *options = nullptr, *help = nullptr, *medit = nullptr;
    QAction *newr, *addr, *delr, *saver, *find, *browserm, *doprint, *Quit;
    QAction *dohelp, *contact, *About, *loadp, *nextFile, *prevfile;

    // The boxes the states lock, open and empty, each list in the window's order: locked in
    // browse (besides the parcel boxes), opened for typing, emptied by clearFields.
    struct StateBoxes {
        QList<QWidget *> locked, opened;
        QList<TextBox *> cleared;
    };
    StateBoxes stateBoxes;

    // ---- Window state -------------------------------------------------------------------
    long recordCount = 0;
    int locateCount = -1; // criteria of the last search; -1 after loading and the reread
    Place kept;

    // ---- Showing and browsing -----------------------------------------------------------
    void showRecord();
    virtual void movedbintofields() = 0;
    void showStatus();
    void fillList();
    void setupListColumns();
    void keepPosition();
    void restorePosition();
    // The list row at the position (1-based) shows the current row again.
    void refreshListRow(long position);
    void showCurrent() override { showRecord(); }
    void ListView1_ItemClick(records::RecordListItem *item) { recordListClick(item); }

    // ---- Screen states ------------------------------------------------------------------
    // The columns of the windows' state tables.
    enum State { BrowseEmpty, BrowseRows, LocateState, NewState, EditState };
    // Browse: the boxes locked, the owner boxes white, the browse column (with or without
    // rows).
    void setBrowseMode();
    void setLocateMode();
    void setNewMode() { applyState(NewState); }
    void setEditMode() { applyState(EditState); }
    // Opens the boxes for typing: the parcel boxes 2 to 6 and the window's own.
    void unlockFields();
    // Empties the window's boxes, hides the void stamp and sets the type box and the date back.
    void clearFields();
    void ICancel_Click();
    virtual void iReset_Click() = 0;

    // ---- Adding, saving, voiding and deleting -------------------------------------------
    virtual void INew_Click() = 0;
    virtual void IAdd_Click() = 0;
    virtual void IEdit_Click() = 0;
    virtual void ISave_Click() = 0;
    // Writes the screen into the pending or current row (db::Error when a column refuses it).
    virtual void movefieldsintodb() = 0;
    void delr_Click();
    void IDelete_Click();

    // ---- Locating -----------------------------------------------------------------------
    void ILocate_Click();
    virtual void buildLocateSQL() = 0;
    void lookupPermit();
    // Looks the typed permit up; one that is not there gets the " Record not Found" message
    // and false (gCancelled True). True when none is typed or it was found.
    bool lookupTypedPermit();

    // ---- Links ----------------------------------------------------------------------------
    // The record's fee ledger (its case: the module's letter and the number shown) and the
    // parcel's note.
    void iFee_Click();
    void iNote_Click();
    // Hop to Permits: the permit window on the record's permit; this window closes.
    void iLook_Click();
    // The parcel key of the last fee or note command.
    QString parcelKeyNow;

protected:
    // The record's number box.
    virtual TextBox *numberBox() const = 0;
    // The library is keyed by the number as shown.
    std::optional<QString> libraryKey() const override;
    // The letter before the number in the record's fee case.
    virtual QChar feeLetter() const = 0;
    // The state table of the window.
    virtual std::span<const records::StateRow<5>> stateTable() const = 0;
    // The list row's cells after the key column.
    virtual QList<records::ListCell> listCells() const = 0;
    // The first cell of a list row; none: the key column.
    virtual std::optional<records::ListCell> listKey() const { return {}; }
    // Where Ctrl+U brings the delete button (twips).
    virtual QPoint deleteButtonPlace() const = 0;
    // The boxes that take digits and "." only (the fee and cost boxes).
    virtual bool digitsOnly(QObject *box) const = 0;
    // Applies a column of the window's state table.
    void applyState(State state);
    // The first steps of New: the boxes opened and emptied, the new state. False (nothing
    // done) for a read-only user, who writes nothing.
    bool startNew();

    // ---- Setting up the form ------------------------------------------------------------
    // Sets up the window's Designer form and takes the controls and menus the shell works
    // with from it (both windows' forms name them alike), then gives them what a form cannot
    // hold: the pictures, the stamp and the list's clickable header.
    template <class Form> void setupForm(Form &form) {
        form.setupUi(this);
        records::restoreFormNames(*this);
        records::fillByName(*this, Text1, QStringLiteral("Text1"));
        Text2 = form.Text2;
        Text7 = form.Text7;
        Text3 = form.Text3;
        Text4 = form.Text4;
        Text10 = form.Text10;
        Text11 = form.Text11;
        Combo1 = form.Combo1;
        DTPicker3 = form.DTPicker3;
        Label14 = form.Label14;
        Label40 = form.Label40;
        Image4 = form.Image4;
        ListView1 = form.ListView1;
        ILocate = form.ILocate;
        INew = form.INew;
        IAdd = form.IAdd;
        IEdit = form.IEdit;
        ISave = form.ISave;
        ICancel = form.ICancel;
        IDelete = form.IDelete;
        iReset = form.iReset;
        iPrint = form.iPrint;
        iLook = form.iLook;
        recinfod = form.recinfod;
        iNote = form.iNote;
        IDoc = form.IDoc;
        IPic = form.IPic;
        iFee = form.iFee;
        IMoveFirst = form.IMoveFirst;
        IMovePrev = form.IMovePrev;
        IMoveNext = form.IMoveNext;
        IMoveLast = form.IMoveLast;
        menuBar = form.menuBar;
        File = form.File;
        options = form.options;
        help = form.help;
        medit = form.medit;
        newr = form.newr;
        addr = form.addr;
        delr = form.delr;
        saver = form.saver;
        find = form.find;
        browserm = form.browserm;
        doprint = form.doprint;
        Quit = form.Quit;
        dohelp = form.dohelp;
        contact = form.contact;
        About = form.About;
        loadp = form.loadp;
        nextFile = form.nextFile;
        prevfile = form.prevfile;
        finishForm();
    }
    // The first steps of loading: the date picker on today, the inspectors list, one copy, no
    // search yet, the data control on the module's connection (the record source of the
    // whole table when none was handed over), and the list's columns: the module's, through
    // the shared column globals.
    void startLoading();
    // The commands every such window has; the window connects its own after.
    void connectSharedCommands();

    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void rereadWhole() override { iReset_Click(); }

    // ---- Storing ------------------------------------------------------------------------
    // The required fields: the number, the type box and the section, block and lot; what is
    // missing is listed by these lines in the " Missing Information" message (gCancelled True).
    void checkRequiredFields(const QString &numberLine, const QString &typeLine);
    // The number box trimmed; nullopt (gCancelled True, nothing said) when it holds no "-", as
    // such a number is never stored.
    std::optional<QString> typedNumber();
    // Stores the screen (movefieldsintodb) into a new row or the current one, then logs the
    // number for field transfer. A refusal of a number the table holds is told with the
    // window's duplicate message (title, text), any other failure as it is; nothing then stays
    // pending and gCancelled is True (false returned).
    bool storeScreen(bool append, const QString &number, const QString &title, const QString &text);
    // The required-field check of the window (checkRequiredFields with its lines).
    virtual void validateFields() = 0;
    // Saves the record edited, checked first; a number the table holds already is refused
    // with the window's duplicate message (title, text).
    void saveEdited(const QString &title, const QString &text);
    // After a saved edit: browse on the same row, its list row shown again.
    void showSaved(long position);
    // After an add: the record source read (the new record among its rows), New offered again.
    void showAdded(const QString &source);

    void paintOwnerBoxes(const QColor &colour);
    // New may be offered and the reread shown, after an add or a search with criteria.
    void offerNew();

private:
    void finishForm();
    bool ctrlKey(int key) override;
    QString surroundingKey_; // the parcel key of the last Ctrl+S
};
