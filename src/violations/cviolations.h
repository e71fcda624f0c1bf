#pragma once
// The violations window: one incident of VIOLDATA (db5.mdb) at a time on its "Violations" tab,
// its appearance ticket, court hearing and the incident list on "Tickets", and the incident's
// actions (ORDINSP, db6.mdb, through the data-access form's data4) on "Actions". Its procedures
// live in one file per concern:
//   cviolations.ui           the controls and menus (a Designer form)
//   cviolations.cpp          what the form cannot say: pictures, stamps, the wiring
//   cviolations_browse.cpp   loading, opening the result, the list, moving, the status line, keys
//   cviolations_states.cpp   the screen states and the field groups
//   cviolations_entry.cpp    New, Edit, Add, Save, Cancel, the check and the row writes
//   cviolations_locate.cpp   the search, voiding, deleting, hops, lookups, notes
//   cviolations_library.cpp  the record library (documents and pictures)
//   cviolations_links.cpp    help, code sites, map and tag, GIS providers, fees
//   cviolations_actions.cpp  the action history, the forced close, the pickers and entry aids
//   cviolations_print.cpp    the notices, their merges and the owner's mailing label
//   cviolations_reports.cpp  the listings of the Reports menu
#include "records/entrywindow.h"
#include "records/windowkit.h"
#include "violations/ui_cviolations.h"
#include "violations/violationparcel.h"
#include "violations/violationscreen.h"

namespace violations {
enum class Listing;
}

class CViolations : public EntryWindow, public PassBoxes, public Ui::CViolations {
    Q_OBJECT
public:
    explicit CViolations(QWidget *parent = nullptr);
    ~CViolations() override;

    // ---- Public members other windows call ----------------------------------------------
    Q_INVOKABLE void INew_Click();
    Q_INVOKABLE void IAdd_Click();
    // The permit window's violations marker calls it twice: the locate state, then the search.
    Q_INVOKABLE void ILocate_Click();
    // Raises gViolNext by 1 and puts it after the year part of the number box.
    void BumpIN();
    // The index of the first entry of the list that begins with the text (any case); -1 when
    // none does, or for an empty text.
    static int ListBoxIndex(const QListWidget *list, const QString &text);
    // The column of the current action row as text; "" on any failure.
    QString getdbdata(const QString &name);

    // ---- Controls (the form's, cviolations.ui) ------------------------------------------
    std::array<TextBox *, 14> Text1{}; // boxes 0 to 6 and 13; the others stay null
    using Ui::CViolations::find;       // the Locate item, not QWidget::find

    // ---- Window values ------------------------------------------------------------------
    long recordCount = 0;
    int searchTerms = -1;
    int printContext = 5;
    QString parcelKey;
    Place saved;
    bool editing = false;
    int actionCount = 0;

    // The states: columns in State order. Tests read the table too.
    static std::span<const records::StateRow<5>> states();

    // ---- Opening and browsing (cviolations_browse.cpp) -----------------------------------
    void Form_Load();
    void openIncidents();
    void fillIncidentList();
    void setListColumns();
    void showIncident();
    void showStatus();
    void saveBookmark();
    void restoreBookmark();
    void iReset_Click();
    void showCurrent() override { showIncident(); }
    void ListView1_ItemClick(records::RecordListItem *item) { recordListClick(item); }
    void ListView1_ColumnClick(int column) { recordListColumnClick(column); }
    void SSTab1_Click(int tab);
    // A Ctrl key of the window (Ctrl alone); true when it was one.
    bool ctrlKey(int key) override;

    // ---- States (cviolations_states.cpp) -------------------------------------------------
    void setBrowseState();
    void setLocateButtons();
    void enableActionFields();
    void clearFields();
    void clearCourtFields();
    void clearActionFields();

    // ---- Entry and saving (cviolations_entry.cpp) ----------------------------------------
    void IEdit_Click();
    void ISave_Click();
    void ICancel_Click();
    // The check before Add and Save; gCancelled True when nothing may be stored.
    void validateEntry();
    void movedbintofields();
    // Writes the screen into the incident and the current action row and stores both; false
    // when a store failed (told to the user).
    bool saveIncidentAndAction();
    void Check1_Click();
    void Combo2_Click();
    violations::IncidentScreen incidentScreen() const;
    violations::ActionScreen actionScreen() const;

    // ---- Locating, voiding, hops (cviolations_locate.cpp) --------------------------------
    // The search by example from the boxes into gRecSource(5); gCancelled True when no box
    // gives a condition.
    void buildLocateSQL();
    void delr_Click();
    void iDelete_Click();
    void iLook_Click();
    void Image6_Click();
    void iNote_Click();
    // Record information: the incident's, or on "Actions" the action's.
    void showInfo();

    // ---- Record library (cviolations_library.cpp; the viewer calls these) -----------------

    // ---- Links and side windows (cviolations_links.cpp) -----------------------------------
    void Image5_Click();
    void loadGISProviders();
    void iFee_Click();

    // ---- Actions (cviolations_actions.cpp) -----------------------------------------------
    void loadActionHistory();
    void showActionControls();
    void showAction();
    void forceClose();
    void markResolvedNow();
    void pickCourtDate();
    void formatActionDate();
    void formatDateResolved();
    void clearActionDate();
    void clearDateResolved();
    void ListView2_ItemClick(QTreeWidgetItem *item);
    void Image1_Click();
    void Text16_Change();
    void Text21_Change();
    void Text18_DblClick();
    void DTPicker5_Change();
    void courtDateLostFocus();

    // ---- Printouts (cviolations_print.cpp) ------------------------------------------------
    // The print command: the three types of the tab in front, then the one picked.
    void doprint_Click();
    // The notice named by gPrintType for the shown incident, printed or opened in the pad.
    void printNotice();
    // The notice's template into the canvas, merged; gCancelled True when nothing may print.
    void loadNotice();
    // The standard codes and the current incident row (the listings' header merge too).
    void PlugFormVars(rtf::RichTextBox &box);
    // The current action row of the data-access form's data4.
    void PlugActionVars(rtf::RichTextBox &box);
    // One label for the owner on the screen, in the cell picked in the label dialog.
    void printOwnerLabel();

    // ---- Listings (cviolations_reports.cpp) ---------------------------------------------
    // A command of the Reports menu: its period (picked or the current month), title and
    // statement, then the listing.
    void runListing(violations::Listing listing);
    // The listing of the statement in gRecSource(5) under the title in gPassText; month 1 to
    // 13 and the two-digit year give the period words. The kind has no effect.
    void violationListing(int month, int year, int kind);

protected:
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void rereadWhole() override { iReset_Click(); }
    std::span<const records::StateRow<5>> stateTable() const override { return states(); }
    QList<QWidget *> entryFields() const override;
    std::optional<QString> libraryKey() const override;

private:
    void connectCommands();
    void connectLinks();
    void connectReports();
    int kind() const;
    // The data-access form's action recordset.
    db::Recordset &actions();
    // The parcel answer of the last check, written to the repository once the incident is
    // stored.
    std::optional<violations::IncidentParcel> pendingParcel_;
    void updateParcel();
    void addIncident();
    void addAction();
    // Save's part after the check: both rows stored, then the browse state.
    void finishSave(long position);
    // An action refused for its number when that number is really stored.
    bool actionExists(const QString &number, const QString &seq);
    // The actions of a renumbered incident follow it.
    bool moveActions(const QString &from, const QString &to);
    QString incidentPermit_;
    void refreshListRow(records::RecordListItem *item, bool normalised);
    void setPickerDate(QDateEdit *picker, const QDate &date);
    // A time of day as the boxes show it ("h:mm") and the half of the day.
    static QString timeNow();
    static QString halfNow();
    // True while the court date is picked, so the box taking the focus does not pick again.
    bool pickingCourt_ = false;
    QString numberBeforeEdit_;
};
