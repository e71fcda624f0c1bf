#pragma once
// The fire inspections window: the inspected parcels (FPARCEL, fdb.mdb) on "General" and
// "Listing", the visits of the parcel in front (FINSP, fins.mdb, data control ins) on
// "Inspections", the checklist on "Checklist", and the checklist set-up tab SSTab2 of the second
// main-menu button. Its procedures live in one file per concern:
//   finspections.ui           the controls and menus but the checklist's (a Designer form)
//   finspections.cpp          setting the form up, loading, closing, keys
//   finspections_parcels.cpp  showing a parcel, the status line, the list, moves, the states
//   finspections_entry.cpp    New, Edit, Cancel, Locate, Add, Save, void and delete
//   finspections_visits.cpp   the visits: list, display, New, Add, Edit, Save, Cancel, notes
//   finspections_visitsave.cpp writing a visit, its equipment flags and its fee figures
//   finspections_checklist.cpp the checklist tab, its results, the group editor, tab switching
//   finspections_commands.cpp the small commands: copies, pickers, locator, fees, map, library
//   finspections_print.cpp    letters, report pages, the checklist printout, merges, receipt
#include "fire/fireparcel.h"
#include "fire/firereports.h"
#include "fire/ui_finspections.h"
#include "platform/db/error.h"
#include "records/customprintouts.h"
#include "records/windowkit.h"

class FInspections : public RecordWindow, public PassBoxes, public Ui::FInspections {
    Q_OBJECT
public:
    explicit FInspections(QWidget *parent = nullptr);
    ~FInspections() override;

    // ---- Public members other windows call ----------------------------------------------
    Q_INVOKABLE void INew_Click();
    Q_INVOKABLE void IAdd_Click();
    // True when the parcel key is in FPARCEL; the data layer's datFPrimaryRS then stands on it.
    bool FSBLExists(const QString &key);
    // Shows the parcel with the key; gCancelled True (and the window unmoved) when there is none.
    void findSBLandDisplay(const QString &key);
    QString BCode2Combo(const QString &code) const { return fire::BCode2Combo(code); }
    QString ICode2Combo(const QString &code) const { return fire::ICode2Combo(code); }
    QString RCode2Combo(const QString &code) const { return fire::RCode2Combo(code); }
    // Whether the record shown last (parcel or visit, by shownLevel) is voided.
    bool isVoided();
    Q_INVOKABLE void iNewIns_Click();
    Q_INVOKABLE void iAddIns_Click();
    // The column of the current visit as text; "" for Null or when it cannot be read.
    QString getInsdata(const QString &field);
    // Writes the inspection tab into the current row of ins (the caller stores it).
    void moveInsfieldsintodb();
    // The stored text of a checklist group's results.
    QString encodeArray(int group);
    // The window's merges: the current visit (ins) and then, or alone, the current parcel; the
    // parcel row the data layer's datFPrimaryRS stands on, for bulk printing.
    void PlugFinsVars(rtf::RichTextBox &box);
    void PlugFDBVars(rtf::RichTextBox &box);
    void PlugFDBMDBVars(rtf::RichTextBox &box, const QString &key);
    void subVerify(const QString &code, const QString &value, rtf::RichTextBox &box);
    void subHang(const QString &code, rtf::RichTextBox &box);
    // The two-column checklist: the columns in TwoCols, and the group tests.
    void CRPrintCKL(int number);
    bool hasItem(int group);
    bool hasIFail(int group);

    // The occupants of the parcel in front, one line (or, after the label dialog, one label) a
    // unit. Public: the preview's bulk printing reads what it leaves behind.
    void OccupantReport();
    // Letters or labels for every record of the last report or listing, by printout number
    // (the position of the preview's print type, 2 to 8).
    void fBulkPrinting(int &number);

    // ---- Controls (the form's, finspections.ui; the checklist's are built in code) -------
    std::array<TextBox *, fire::kParcelBoxes> Text1{};
    TextBox *Text3, *Text4;              // the checklist editor's group name and new group
    QComboBox *Combo5;                   // the checklist editor's groups
    std::array<QCheckBox *, 12> Check{}; // Check1 to Check11 (0 unused)
    RuvoXPButton *mexit;
    RuvoXPButton *RuvoXPButton2; // "Print Field Checklist" (tab 2), beside Check6 "Blank"
    // The checklist: ListView2(1) to (18) one group each, (0) the group editor; Text2(1) to
    // (18) the group notes; Label11(10) to (12) the captions of a page's notes, (4) the caution.
    std::array<QTreeWidget *, 19> ListView2{};
    std::array<TextBox *, 19> Text2{};
    std::array<QLabel *, 13> Label11{};
    QLabel *Label39;
    RuvoXPButton *iPrev, *iNext, *iAddGroup, *iCancelEdit, *iContinueSave;
    QMenu *results;
    QAction *ipass, *ifail, *iIncomplete, *iNR;
    // The Locate item, not QWidget::find.
    using Ui::FInspections::find;

    // The visits' data control (fins.mdb).
    db::DataControl *ins;

    // ---- Window values ------------------------------------------------------------------
    qint64 parcelCount = 0;
    qint64 insTotal = 0;
    qint64 insCount = 0;
    int checklistPage = 1, checklistPages = 1;
    int editGroup = 0;
    bool groupsAdded = false;
    int resultGroup = 0, resultItem = 0;
    int shownLevel = 0;
    QString parcelKey;
    QVariant unitLimitAtEdit;
    QVariant savedBookmark;
    QString savedSource;
    qint64 savedCount = 0;
    double progressStep = 0, progressPos = 0;

    // The parcel level's states: columns in State order. Tests read the table too.
    enum State { BrowseEmpty, BrowseRows, LocateState, NewState, EditState };
    static std::span<const records::StateRow<5>> states();
    State state() const { return state_; }

    // ---- Loading and browsing (finspections.cpp, finspections_parcels.cpp) ---------------
    void Form_Load();
    void fillParcelList();
    void rereadParcels();
    void iReset_Click();
    void showParcel();
    void movedbintofields();
    void showStatus();
    void setMode();
    void saveBookmark();
    void restoreBookmark();
    void showCurrent() override { showParcel(); }
    bool leaveRow() override;
    // A parcel list row names its parcel by its sequence number.
    bool findListed(const QString &text) override;
    void ListView3_ItemClick(records::RecordListItem *item) { recordListClick(item); }
    void ListView3_ColumnClick(int column) { recordListColumnClick(column); }
    // A Ctrl key of the window; true when it was one.
    bool ctrlKey(int key) override;
    void image7_Click();
    // The address locator, which writes the parcel it finds into the window.
    void finda_Click();
    // Takes a located parcel while entering or searching; after finda the parcel fields are
    // emptied first, now that the parcel comes.
    bool takeParcel() override;
    void Text1_DblClick(int index);

    // ---- Control groups and states (finspections_parcels.cpp) ----------------------------
    void unlockParcelFields();
    void lockAllFields();
    void clearParcelFields();
    void clearVisitFields();
    void resetEmptyWindow();
    void setLocateMode();
    void setNewMode();
    void setEditMode();

    // ---- Entry (finspections_entry.cpp) --------------------------------------------------
    void IEdit_Click();
    void ICancel_Click();
    void ISave_Click();
    void ILocate_Click();
    // The Locate query into gRecSource(9); gCancelled True when no criterion was given.
    void buildLocateSQL();
    // The required-field check; gCancelled True (and told) when something is missing.
    void verifyParcel();
    // Stores the screen into the current row; false when refused (told).
    bool saveParcel();
    void movefieldsintodb();
    void delr_Click();
    void voidRecord();
    void unvoidRecord();
    void iDelete_Click();
    fire::ParcelScreen parcelScreen() const;

    // ---- Visits (finspections_visits.cpp, finspections_visitsave.cpp) -------------------
    // The visit level's states: columns in InsState order. Tests read the table too.
    enum InsState { InsBrowseRows, InsBrowseEmpty, InsNew, InsEdit, InsLocked };
    static std::span<const records::StateRow<5>> insStates();
    InsState insState() const { return insState_; }
    void openParcelVisits();
    void fillInsList();
    void moveInsdbintofields();
    void showIns();
    void setInsBrowseMode();
    void lockInsButtons();
    void setInsNewMode();
    void setInsEditMode();
    void unlockVisitFields();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void iEditIns_Click();
    void iSaveIns_Click();
    void iCancelIns_Click();
    void iNote_Click();
    // The check and the store of the current visit; false when refused (told).
    bool saveIns();
    void saveInsFlags();
    void showInsFlags();
    // The FINSP field catalogue into the shared catalogue arrays.
    void setInsFields();
    // The visit fee, and the parcel's totals over its visits.
    void Image3_Click();
    void Image5_Click();

    // ---- Checklist (finspections_checklist.cpp) -----------------------------------------
    void loadChecklist();
    void readChecklistFiles();
    void fillChecklistLists();
    void showResults();
    void resetResults();
    void decodeArray(const QString &text, int group);
    void collectResults();
    void showChecklistPage(int page);
    void showGroupForEdit(int group);
    // Writes the group's file from the editor; false when it could not be written (told).
    bool saveGroupFile(int group);
    void iPrev_Click();
    void iNext_Click();
    // A press on a checklist list: the right button on a selected item opens the Results menu.
    void ListView2_MouseDown(int index, Qt::MouseButton button);
    // Sets the result of the item last right-clicked.
    void setResult(const QString &result);
    void iAddGroup_Click();
    void Text4_Change();
    void iCancelEdit_Click();
    void iContinueSave_Click();
    void Combo5_Click();
    void SSTab1_Click(int previousTab);

    // ---- Printing (finspections_print.cpp) ----------------------------------------------
    void doprint_Click();
    // One letter by its printout number (the custom template for the custom number).
    void printFireLetter(int number, const QString &customTemplate = {});
    QString printoutJobName() const;
    void printReportPage2(int number);
    void printChecklistForm(int number);
    void printChecklist(int number);
    // The report page 2 and checklist of each visit of the parcel not pending.
    void printParcelInspections(const QString &key);
    void printreceipt_Click();
    // The custom printouts of fcustom.txt offered by the last "&Print..".
    QList<CustomPrintout> customPrintouts;

    // ---- Reports (finspections_reports.cpp, finspections_bulk.cpp) ------------------------
    // The statement of the last report or listing; bulk printing runs it again.
    QString reportQuery;
    void monthlyinspections_Click();
    void monthlysummary_Click();
    void reportbytype_Click();
    void monthlycomplaints_Click();
    void reinspection_Click();
    void sortdialog_Click();
    void listown_Click() { OwnerReport(); }
    void listocc_Click() { OccupantReport(); }
    // True the first time a unit text is seen since the list was emptied.
    bool isNewUnit(const QString &unit) { return unitsSeen_.isNew(unit); }

    // ---- Small commands and the library (finspections_commands.cpp) ---------------------
    // A "same as" box (Check1, 2, 4, 5 or 7) ticked: its source block into its target block.
    void sameAs_Click(int check);
    // A visit date picker (DTPicker1, 2 or 4) changed or touched: the date, today for the
    // empty date, into the picker and its box as "mm/dd/yyyy".
    void mirrorPickerDate(QDateEdit *picker);
    void iFee_Click();
    void Image8_Click();

protected:
    std::optional<QString> libraryKey() const override;
    void Form_Activate() override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void rereadWhole() override { iReset_Click(); }

private:
    void buildReportMenu();
    // Asks for the period and runs the report of the base kind.
    void periodReportCommand(int baseKind);
    void runFireReport(int month, int year, int kind, const QString &type);
    void OwnerReport();
    void occupantList(const QString &source);
    void occupantLabels(const QString &source);
    // The label template lab.rtf is in the labels folder; told (gCancelled True) when not.
    bool labelTemplateReady();
    fire::SeenSet unitsSeen_;
    void connectSmallCommands();
    void buildChecklistTab(QWidget *tab);
    void buildChecklistEditor(QWidget *tab);
    void connectVisitCommands();
    void applyInsState(InsState state);
    // The certificate number is held by a visit other than the current one (or than none).
    bool certificateTaken(const QString &cert, bool exceptCurrent);
    // Stores the visit on screen (a new row or the current one); false when refused (told).
    bool storeVisit(bool append);
    void tellDuplicateInspection();
    void connectCommands();
    void applyStateColumn(State state);
    void enableTabs(bool enabled);
    // Stores the parcel (a new row or the current one) with its repository row as one unit;
    // the failure, when any, is handed back untold.
    std::optional<db::Error> storeParcel(bool append);
    // The parcel list's cells of the current row: the sequence number, then the columns.
    QList<records::ListCell> parcelListCells();
    void setListRow(records::RecordListItem *item);
    State state_ = BrowseEmpty;
    bool clearOnParcel_ = false; // finda's locator is open
    InsState insState_ = InsLocked;
    int shownTab_ = 0;
};
