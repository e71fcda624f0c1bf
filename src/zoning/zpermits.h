#pragma once
// The zoning-permit window: one permit of ZONEDAT (db8.mdb) at a time on its "Applicant",
// "Property" and "Structure" tabs, the permits of the result on "Listing" and the permit's
// contacts on "Misc". Its procedures live in one file per concern:
//   zpermits.ui           the controls and menus (a Designer form)
//   zpermits.cpp          what the form cannot say: pictures, hidden menus, the wiring
//   zpermits_browse.cpp   loading, opening the result, the list, moving, the status line, keys
//   zpermits_states.cpp   the screen states and the field groups
//   zpermits_entry.cpp    New, Edit, Add, Save, Cancel, the check, the numbering, entry aids
//   zpermits_print.cpp    the printouts, the merge, the owner's label, the receipt
//   zpermits_reports.cpp  the reports and the letters and labels of an expiry listing
#include "platform/db/error.h"
#include "records/customprintouts.h"
#include "records/entrywindow.h"
#include "records/permitcontacts.h"
#include "records/windowkit.h"
#include "zoning/ui_zpermits.h"
#include "zoning/zoningparcel.h"
#include "zoning/zoningscreen.h"

#include <QColor>

struct ReportFrame;

class ZPermits : public EntryWindow, public PassBoxes, public Ui::ZPermits {
    Q_OBJECT
public:
    explicit ZPermits(QWidget *parent = nullptr);
    ~ZPermits() override;

    // ---- Public members other windows call ----------------------------------------------
    Q_INVOKABLE void INew_Click();
    Q_INVOKABLE void IAdd_Click();
    // Raises the counter part of box 1 by 1; gZoningNext follows it.
    void BumpPermit();
    // Whether the whole table holds the number (never the window's own result); False when
    // the table cannot be read.
    bool PermitExists(const QString &number);
    // The window into the table's current (or pending) row; the caller stores it.
    void movefieldsintodb();
    // Test permits: gQCCount new permits added with random parcel parts.
    void qcload();
    // The two-step Locate: the locate state, then the search.
    Q_INVOKABLE void ILocate_Click();

    // ---- Controls (the form's, zpermits.ui) ----------------------------------------------
    std::array<TextBox *, 63> Text1{}; // boxes 0 to 62
    std::array<QComboBox *, 10> Combo{};
    std::array<QRadioButton *, 9> Option{}; // Option1 to Option8
    db::DataControl *cont;                  // the "Misc" tab's contacts (CONBASE of cont.mdb)
    // The Locate item, not QWidget::find.
    using Ui::ZPermits::find;

    // ---- Window values ------------------------------------------------------------------
    long recordCount = 0;
    QString parcelKey;
    QVariant savedBookmark;
    QString savedSource;
    long savedCount = 0;
    QString baseSource;
    // Survives the window: the first column click after start sorts descending.
    static int sortDescending;
    bool savingPermit = false;
    double contactCount = 0;

    static std::span<const records::StateRow<5>> states();

    // The bar colours of the parcel warnings, and the tooltip of box 1 with each.
    static QColor buttonFace();

    // ---- Opening and browsing (zpermits_browse.cpp) -------------------------------------
    void Form_Load();
    void openPermits();
    void fillPermitList();
    void showPermit();
    void showStatus(long pos = 0);
    void saveBookmark();
    void restoreBookmark();
    void iReset_Click();
    void showCurrent() override { showPermit(); }
    bool leaveRow() override { return true; } // no fee window to close
    int &sortOrder() override { return sortDescending; }
    void recordListColumnClick(int column) override;
    void ListView3_ItemClick(records::RecordListItem *item) { recordListClick(item); }
    void ListView3_ColumnClick(int column) { recordListColumnClick(column); }
    void SSTab1_Click(int tab);
    // A Ctrl key of the window (Ctrl alone); true when it was one.
    bool ctrlKey(int key) override;

    // ---- States (zpermits_states.cpp) ---------------------------------------------------
    void setBrowseState();
    void setLocateButtons();
    void clearFields();

    // ---- Entry and saving (zpermits_entry.cpp) ------------------------------------------
    void IEdit_Click();
    void ISave_Click();
    void ICancel_Click();
    // The check before Add and Save; gCancelled True when nothing may be stored.
    void validateEntry();
    void movedbintofields();
    void loadChoiceLists();
    void pickExpiryDate();
    void sameAs(QCheckBox *box);
    zoning::ZoningScreen screen() const;
    void showScreen(const zoning::ZoningScreen &s);

    // ---- Locating, voiding, lookups (zpermits_locate.cpp) -------------------------------
    // The search by example from the boxes into gRecSource(8); gCancelled True when no box
    // gives a condition (the record source then stays as it was).
    void buildLocateSQL();
    void delr_Click();
    void iDelete_Click();
    void iSBLLoc_Click();
    void Image6_Click();
    void iNote_Click();

    // ---- Contacts (zpermits_contacts.cpp) ---------------------------------------------
    enum ContactState { ContactBrowse, ContactNew, ContactEdit };
    static std::span<const records::StateRow<3>> contactStates();
    void loadContacts();
    void fillContactList();
    void showContact();
    void moveContactfieldsintodb();
    subrecords::ContactBoxes contactBoxes() const {
        return {Text18, Text19, Text20, Text17, Text16, Text15, Combo10};
    }
    bool validateContact();
    void clearContactFields();
    void setContactBrowse();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void iNewContact_Click();
    void iAddContact_Click();
    void iEditContact_Click();
    void iSaveContact_Click();
    void iCancelContact_Click();

    // ---- Record library (zpermits_library.cpp; the viewer calls these) ------------------

    // ---- Printing (zpermits_print.cpp) --------------------------------------------------
    // The print dialog with the printout types, then the print of the one picked.
    void doprint_Click();
    // The stored permit on a template: kind 1 the permit, 2 the expiry notice gPrintType
    // names, 5 the custom template (a file of the forms folder); printed, or handed to the
    // editor pad when the dialog asked to view and edit it. A template that cannot be read is
    // told and nothing is printed.
    void printPermitForm(int kind, const QString &templateName = {});
    // One mailing label for the owner, in the cell picked in the label dialog.
    void printOwnerLabel();
    // The window's merge of the current row: the standard codes, "%sbl", then the four codes
    // of every zoning catalogue column, in that order.
    void PlugFormVars(rtf::RichTextBox &box);
    void printreceipt_Click();
    // The entries of zcustom.txt read for the last print dialog.
    QList<CustomPrintout> customPrintouts;

    // ---- Reports, letters and labels (zpermits_reports.cpp) ----------------------------
    // Month 1 to 12, or 13 for the whole year, of the two-digit year.
    void monthlyReport(int month, int year2);
    // Kind 1 expired (asks the date range), 2 expiring (the period in Pass1 and Pass2).
    void expiryReport(int kind);
    void followUpReport();
    // The letters (gLabelsOK False) or labels (True) of the last expired (81) or expiring (82)
    // listing, for the preview's print command.
    void labexpexpired(int kind);

    // ---- Tools and links (zpermits_links.cpp) -------------------------------------------
    void Image5_Click();
    void Image7_Click();
    void Image1_Click();
    void Text1_DblClick(int index);
    void loadGISProviders();

protected:
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void rereadWhole() override { iReset_Click(); }
    std::span<const records::StateRow<5>> stateTable() const override { return states(); }
    QList<QWidget *> entryFields() const override;
    std::optional<QString> libraryKey() const override;

private:
    void setContactFieldsEnabled(bool enabled);
    // False, after saying so, while the permit itself is new or being edited.
    bool contactsFree();
    void connectCommands();
    void connectLinks();
    // The print commands and the "&Reports" menu.
    void connectPrinting();
    // The report frame on the window's data control, the zoning slot and the window's view.
    ReportFrame reportFrame(const QString &source);
    // The statements of the last expired and expiring listings.
    std::array<QString, 2> expirySource_;
    void setBar(const QColor &colour, const QString &tip);
    void setPickerDate(QDateEdit *picker, const QDate &date);
    // The parcel row the check decided on, written with the permit as one unit.
    std::optional<zoning::ZoningParcel> pendingParcel_;
    zoning::ZoningParcel parcelValues(bool newParcel) const;
    // Stores the window into a new row or the current one, with the parcel row in the same unit.
    std::optional<db::Error> storePermit(bool append);
    // The number loop of an add: free, or bumped / asked until free; false when refused.
    bool numberFree();
    bool opening_ = false;
    bool settingDate_ = false;
    bool pickingExpiry_ = false;
};
