#pragma once
// The certificates window: one row of CERTOCCU (db4.mdb) at a time beside the list of the rows of
// the record source. The window's procedures live in one file per concern:
//   ccertificates.cpp          building the controls, loading, the list, moving, the status
//   ccertificates_states.cpp   the screen states; New, Edit, Cancel and the reread
//   ccertificates_save.cpp     Add and Save with their check and the counter; void and delete
//   ccertificates_locate.cpp   Locate with the permit lookup
//   ccertificates_links.cpp    fees, the parcel note, the hop to the permit, the library
//   ccertificates_print.cpp    printing the certificate; the receipt
//   ccertificates_reports.cpp  the listings of the certificates issued
#include "certificates/certificaterecord.h"
#include "certificates/certificatereports.h"
#include "core/passboxes.h"
#include "records/recordwindow.h"
#include "records/statetable.h"

#include <QColor>
#include <array>
#include <span>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class ReportText;
class RuvoXPButton;
class TextBox;
namespace rtf {
class RichTextBox;
}

class CCertificates : public RecordWindow, public PassBoxes {
    Q_OBJECT
public:
    explicit CCertificates(QWidget *parent = nullptr);
    ~CCertificates() override;

    // ---- Public members other windows call ----------------------------------------------
    bool CERTExists(const QString &number);
    void IAdd_Click();
    void INew_Click();
    // Opens the record source gRecSource(4) afresh and shows it: the launcher and a permit's
    // certificate command call it on a window that is already open.
    Q_INVOKABLE void reloadData();

    // ---- Boxes --------------------------------------------------------------------------
    // Text1(0) the permit, Text1(2) to Text1(6) the parcel key boxes; Text1(1) stays null.
    std::array<TextBox *, 7> Text1{};
    TextBox *Text2, *Text7;   // owner, location
    TextBox *Text8;           // the certificate number
    TextBox *Text3;           // comments
    TextBox *Text4;           // the related permit's date, hidden
    TextBox *Text10, *Text11; // lot or unit type and number
    TextBox *Text12;          // expiry date
    TextBox *Text14;          // fee paid
    QComboBox *Combo1;        // type
    QDateEdit *DTPicker3;     // certificate date
    QLabel *Label14, *Label40, *Image4;
    QTreeWidget *ListView1;

    // ---- Commands -----------------------------------------------------------------------
    RuvoXPButton *ILocate, *INew, *IAdd, *IEdit, *ISave, *ICancel, *IDelete, *iReset, *iPrint;
    RuvoXPButton *iLook, *recinfod, *iNote, *IDoc, *IPic, *iFee;
    QPushButton *IMoveFirst, *IMovePrev, *IMoveNext, *IMoveLast;

    // ---- Menus --------------------------------------------------------------------------
    QMenuBar *menuBar;
    QMenu *File, *options, *help, *medit;
    QAction *newr, *addr, *delr, *saver, *find, *browserm, *doprint, *printreceipt, *Quit;
    QAction *monthlycerts, *monthlyco, *dohelp, *contact, *About;
    QAction *loadp, *nextFile, *prevfile;

    // ---- Window state -------------------------------------------------------------------
    long recordCount = 0;
    int locateCount = -1; // criteria of the last search; -1 after loading and the reread
    bool listSorted = false;
    int sortDescending = 0;
    QVariant keptBookmark;
    QString keptRecordSource;
    long keptCount = 0;

    // ---- Showing and browsing -----------------------------------------------------------
    void Form_Load();
    void showRecord();
    void movedbintofields();
    void showStatus();
    void fillList();
    void setupListColumns();
    void refreshListRow(long position);
    void keepPosition();
    void restorePosition();
    void IMoveFirst_Click();
    void IMovePrev_Click();
    void IMoveNext_Click();
    void IMoveLast_Click();
    void ListView1_ItemClick(QTreeWidgetItem *item);
    void ListView1_ColumnClick(int column);

    // ---- Screen states ------------------------------------------------------------------
    enum State { BrowseEmpty, BrowseRows, LocateState, NewState, EditState };
    static std::span<const records::StateRow<5>> states();
    void setBrowseMode();
    void setLocateMode();
    void setNewMode();
    void setEditMode();
    void unlockFields();
    void clearFields();
    void IEdit_Click();
    void ICancel_Click();
    void iReset_Click();

    // ---- Adding, saving, voiding and deleting -------------------------------------------
    certificates::CertificateScreen screenValues() const;
    void validateFields();
    void movefieldsintodb();
    void ISave_Click();
    void delr_Click();
    void voidRecord();
    void unvoidRecord();
    void IDelete_Click();

    // ---- Locating -----------------------------------------------------------------------
    void ILocate_Click();
    void buildLocateSQL();
    void lookupPermit();

    // ---- Links and library --------------------------------------------------------------
    void iFee_Click();
    void iNote_Click();
    // Hop to Permits: the permit window on the certificate's permit; this window closes.
    void iLook_Click();
    void IDoc_Click();
    void IPic_Click();
    void PrevDoc() override;
    void NextDoc() override;
    void loadp_Click() override;
    // The parcel key of the last fee or note command.
    QString parcelKeyNow;

    // ---- Printing and reports -----------------------------------------------------------
    void doprint_Click();
    // Loads, checks, merges and prints (or hands to the editor pad) the certificate on screen;
    // runs after the print dialog was answered with Print.
    void PrintCertificate();
    // The certificate's merge of the current row of datPrimaryRS over the catalogue loaded.
    void PlugFormVars(rtf::RichTextBox &box);
    void printreceipt_Click();
    void monthlycerts_Click();
    void monthlyco_Click();
    // Lists the certificates of a month (13: the whole year) of a four-digit year, of every
    // type (kind 1) or of occupancy (kind 2); gCancelled True when nothing was listed.
    void buildCertificateReport(int month, int year, int kind);
    void writeCertificateEntry(const certificates::CertificateEntry &entry, ReportText &out);
    // The counts of the listing running or last run.
    certificates::CertificateCounts reportCounts;

protected:
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void rereadWhole() override { iReset_Click(); }

private:
    void buildBoxes();
    void buildCommands();
    void buildMenus();
    void connectCommands();
    void connectPrintCommands();
    void applyState(State state);
    void paintOwnerBoxes(const QColor &colour);
    // New may be offered and the reread shown, after an add or a search with criteria.
    void offerNew();
    bool ctrlKey(int key);
};
