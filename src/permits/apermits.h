#pragma once
// The building-permit window: one row of BLDGPERM (db1.mdb) at a time on its "Detail " tab,
// the list of the open permits on "Listing ", the permit's insurance on "Insurance" and its
// contacts on "Misc". The window's procedures live in one file per concern:
//   apermits.ui             the controls and menus (a Designer form)
//   apermits.cpp            what the form cannot say: pictures, stamps, the date boxes
//   apermits_record.cpp     showing a row, the type and use lists
//   apermits_browse.cpp     loading, opening the table, moving, the list, the status line
//   apermits_states.cpp     the screen states
//   apermits_numbering.cpp  permit numbers and the counter files
//   apermits_entry.cpp      New, Edit and Cancel
//   apermits_library.cpp    the record library (documents and pictures)
//   apermits_links.cpp      parcel, map and tax-parcel lookups; hops to the other modules
//   apermits_commands.cpp   Ctrl keys, menus, tabs, small commands
//   apermits_qc.cpp         test permits
//   apermits_reports.cpp    the Reports menu and the List button
//   apermits_save.cpp       Add and Save with their checks, the write, the entry aids
//   apermits_locate.cpp     the search by example
//   apermits_void.cpp       voiding and deleting
//   apermits_insurance.cpp  the insurance tab, and what both sub-record tabs share
//   apermits_contacts.cpp   the contacts tab
//   apermits_print.cpp      printing the permit, its label, receipt and insurance summary
#include "permits/permitparcel.h"
#include "permits/permitprintouts.h"
#include "permits/permitreports.h"
#include "permits/ui_apermits.h"
#include "platform/db/error.h"
#include "records/permitcontacts.h"
#include "records/windowkit.h"

struct PermitParcel;
struct PermitScreen;

class APermits : public RecordWindow,
                 public PassBoxes,
                 public PermitReportHost,
                 public Ui::APermits {
    Q_OBJECT
public:
    explicit APermits(QWidget *parent = nullptr);
    ~APermits() override;

    // ---- Public members other windows call ----------------------------------------------
    // Letters (gLabelsOK False) or labels (True) for the permits of the last expired (1) or
    // expiring (2) listing; the preview's print command runs it (apermits_reports.cpp).
    void labexpexpired(int &kind);
    // True when the certificate control holds a certificate of the permit.
    bool hasCO(QString &permit);
    void INew_Click();
    // Adds 1 to gPermitNext and puts it after the year part of the number box.
    void BumpPermit();
    // True when BLDGPERM (the whole table) holds the permit number.
    bool PermitExists(const QString &number);

    // ---- Controls (the form's, apermits.ui) ----------------------------------------------
    // Indices 1 to 28, 32 to 42, 62 and 63; the other entries stay null.
    std::array<TextBox *, 64> Text1{};
    // The hidden boxes Pass1 to Pass4 that the pickers answer into come from PassBoxes.
    // The insurance dates' boxes, laid over their pickers' text.
    TextBox *Text13, *Text14;
    db::DataControl *ins;  // INSBASE of db7.mdb
    db::DataControl *cont; // CONBASE of cont.mdb
    // The Locate item, not QWidget::find.
    using Ui::APermits::find;

    // ---- Window state -------------------------------------------------------------------
    double recCount = 0;
    double insCount = 0, contactCount = 0;
    QString priorSource;
    QString permitSBL;
    QVariant savedBookmark;
    QString markSource;
    int markCount = 0;
    QVariant flagValue;
    bool savingPermit = false;

    // ---- Showing a row ------------------------------------------------------------------
    void movedbintofields();
    void loadTypeUseLists();
    // The insurance and contacts of the permit shown.
    void loadPermitInsurance();
    void loadPermitContacts();

    // ---- Opening and browsing -----------------------------------------------------------
    void Form_Load();
    void openPermitTable();
    void refreshRecord();
    // 0 = the current record; n > 0 moves n - 1 rows on first (right after an opening).
    void showStatus(long position);
    void fillPermitList();
    void setupListColumns();
    void savePosition() override;
    void restorePosition() override;
    void iReset_Click();
    void showCurrent() override { refreshRecord(); }
    void ListView1_ItemClick(records::RecordListItem *item) { recordListClick(item); }
    void ListView1_ColumnClick(int column) { recordListColumnClick(column); }

    // ---- Screen states ------------------------------------------------------------------
    void setBrowseMode();
    void setNewMode();
    void setEditMode();
    void setLocateMode();
    void unlockFields();
    void lockFields();
    void clearFields();
    void setInsBrowseMode();
    void setInsNewMode();
    void setInsEditMode();
    void unlockInsFields();
    void lockInsFields();
    void clearInsFields();
    void disableInsButtons();
    void setContactBrowseMode();
    void setContactNewMode();
    void setContactEditMode();
    void unlockContactFields();
    void lockContactFields();
    void clearContactFields();

    // The state tables: the main window (columns in MainState order) and each tab (columns
    // in TabState order). Tests read them too.
    enum MainState { BrowseRows, BrowseEmpty, NewState, EditState, LocateState };
    enum TabState { TabBrowse, TabNew, TabEdit };
    static std::span<const records::StateRow<5>> mainStates();
    static std::span<const records::StateRow<3>> insuranceStates();
    static std::span<const records::StateRow<3>> contactStates();
    // The main fields that lock and unlock together; the insurance and contacts fields.
    QList<QWidget *> mainFields() const;
    QList<QWidget *> insuranceFields() const;
    QList<QWidget *> contactFields() const;

    // ---- Numbering ----------------------------------------------------------------------
    void saveCounter();
    // Puts the next free number into the number box, raising the counter while it is taken.
    void proposePermitNumber();

    // ---- Entry --------------------------------------------------------------------------
    void IEdit_Click();
    void ICancel_Click();

    // ---- Record library (the viewer calls these) ----------------------------------------
    QMenu *medit;
    QAction *loadp, *nextFile, *prevfile;

    // ---- Lookups and hops ---------------------------------------------------------------
    QLabel *image7;    // tag and map
    QComboBox *Combo9; // GIS providers, hidden until loaded
    void Image6_Click();
    void image7_Click();
    void iNote_Click();
    void loadGISList();
    void Combo9_Click(int index);
    void iLook_Click();
    void iCertInfo_Click();
    void Label28_DblClick();
    void iFee_Click();
    void doins_Click();
    void docerts_Click();
    void doviol_Click();
    QMenu *hop;
    QAction *doins, *doaffi, *docerts, *doviol;

    // ---- Small commands -----------------------------------------------------------------
    // Creates test permits through New and Add (administrators, Ctrl+Q).
    void qcload();
    void SSTab1_Click(int tab);
    void SSTab1_DblClick();
    QPushButton *Command1;
    QMenu *appsmenu;
    std::array<QAction *, 6> apps{};
    QAction *dohelp, *contact;
    // ---- Insurance and contacts tabs ----------------------------------------------------
    // The commands of the tabs' buttons. A tab command keeps the main state it found: a
    // permit being entered or edited stays open. The Add and Save buttons refuse to store
    // while a new permit is entered (its insurance is stored by the permit add) or a search
    // is typed; the members themselves store.
    void iNewIns_Click();
    // Stores the new entry under the permit number on screen. The permit add calls it right
    // after it has stored a new permit, when iAddIns is on.
    void iAddIns_Click();
    void iEditIns_Click();
    void iSaveIns_Click();
    void iCancelIns_Click();
    void iNewContact_Click();
    void iAddContact_Click();
    void iEditContact_Click();
    void iSaveContact_Click();
    void iCancelContact_Click();
    void ListView2_ItemClick(QTreeWidgetItem *item);
    void ListView3_ItemClick(QTreeWidgetItem *item);
    // The column of the current insurance / contact row as text ("" for Null); "*" when it
    // cannot be read.
    QString getInsdata(const QString &column);
    // The insurance boxes as the columns of their row, in the order of writing.
    QList<std::pair<const char *, QVariant>> insuranceValues();
    // The tab's boxes into the current row (appended or picked by the caller, stored after).
    void moveInsfieldsintodb();
    // The insurance entry as a new row of the INSBASE table that the connection has attached
    // under the schema name: part of the new permit's unit.
    void insertInsurance(db::Connection &connection, const QString &schema);
    // After the unit that stored it: the insurance logged and the tab showing the new permit's.
    void insuranceStoredWithPermit();
    void moveContactfieldsintodb();
    subrecords::ContactBoxes contactBoxes() const {
        return {Text18, Text19, Text20, Text17, Text16, Text15, Combo5};
    }
    void fillInsList();
    void fillContactList();
    void showInsRecord();
    void showContactRecord();
    // The required fields; false (gCancelled set, after the message) when one is missing.
    bool checkInsFields();
    bool checkContactFields();
    // The field catalogue of INSBASE, for the insurance merge.
    static void setInsFields();

    // ---- Printing -----------------------------------------------------------------------
    void doprint_Click();
    void printreceipt_Click();
    void iInsPrint_Click();
    // kind 1 to 6 (permitprintouts.h); templateFile names the template of kind 6.
    void printPermit(int kind, const QString &templateFile);
    void printPermitLabel();
    void printInsurance(int mode);
    // The custom printouts read when the print dialog was last offered.
    QList<CustomPrintout> customPrintouts;

    // The main state last applied (the tabs' commands restore it).
    MainState mainState = BrowseEmpty;

    // ---- Adding and saving --------------------------------------------------------------
    void IAdd_Click();
    void ISave_Click();
    // The screen into the current (or new) row; the row is not stored.
    void movefieldsintodb();
    // The checks of Add and Save; gCancelled True when the permit must not be stored.
    void checkPermit();
    void updatePermitRecord();
    // What the checks decided for the parcel's repository row, stored with the permit.
    ParcelStep parcelStep = ParcelStep::None;
    bool parcelAddsHistory = false; // an add, not a save: the permit joins the parcel's history
    // Stores the screen into a new row (append) or the current one, the parcel's repository
    // row and (withInsurance) the insurance entered with a new permit, as one unit: all or
    // nothing. The error when nothing was stored.
    std::optional<db::Error> storePermitUnit(bool append, bool withInsurance = false);
    void pickExpirationDate();
    // The values of the form's fields.
    PermitScreen screenValues() const;
    records::RecordListItem *permitListItem = nullptr;

    // ---- Locating -----------------------------------------------------------------------
    void ILocate_Click();
    void buildLocateSQL();
    // 2 = the right mouse button: the filing-date range.
    void pickFilingRange(int button);

    // ---- Voiding and deleting -----------------------------------------------------------
    void delr_Click();
    void voidPermit();
    void unvoidPermit();
    void iDelete_Click();

protected:
    std::optional<QString> libraryKey() const override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void rereadWhole() override { iReset_Click(); }

    // What the reports use of the window (apermits_reports.cpp); savePosition and
    // restorePosition are the window's own.
    db::DataControl &permitControl() override { return *datPrimaryRS; }
    db::DataControl &insuranceControl() override { return *ins; }
    double permitCount() override { return recCount; }
    void openReportRows() override;
    void resetWholeTable() override { iReset_Click(); }
    QString permitOnScreen() override;
    // Merges the current insurance row and the standard codes into the box
    // (apermits_print.cpp).
    void plugInsVars(rtf::RichTextBox &box) override;
    void setInsuranceCount(double count) override { insCount = count; }
    void setPermitSBL(const QString &key) override { permitSBL = key; }

private:
    void buildLinks();
    // A Ctrl key of the window (Ctrl alone); true when it was one.
    bool ctrlKey(int key) override;
    // Double clicks on the entry boxes.
    void textDblClick(int index);
    void connectReportsMenu();
    void connectListButton();
    void connectCommands();
    void connectEditing();
    // The entry aids' events (expiration calendar, filing-date presses, money keys); true when
    // the event is used up.
    bool entryAidEvent(QObject *watched, QEvent *e);
    void storeNewPermit();
    PermitParcel parcelValues() const;
    void applyMain(MainState state);
    void setParcelStrip(const QColor &colour, const QString &tip);
    // The end of a tab's Add, Save or Cancel: the main browse state, or the new, edit or
    // locate state the window was in, with its fields still open.
    void restoreMainState();
    // False, after a message, while a new permit is entered or a search is typed: an entry
    // stored then would go to a permit number that is not stored.
    bool tabMayStore(const QString &entry);
    // The commands of the insurance and contacts tabs and the print commands.
    void connectTabs();
};
