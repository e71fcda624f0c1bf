#pragma once
// The affidavits window: one row of AFFIDAVI (db3.mdb) at a time beside the list of the rows of
// the record source. The window's procedures live in one file per concern:
//   caffidavits.cpp            building the controls, loading, the list, moving, the status
//   caffidavits_states.cpp     the screen states; New, Edit, Cancel and the reread
//   caffidavits_save.cpp       Add and Save with their check and the counter; void and delete
//   caffidavits_locate.cpp     Locate with the permit lookup
//   caffidavits_links.cpp      fees, the parcel note, the hop to the permit, the library
//   affidavitprint.cpp         the printed affidavit and its merge
//   affidavitreport.cpp        the monthly listing
#include "certificates/affidavitrecord.h"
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
class RuvoXPButton;
class TextBox;
namespace rtf {
class RichTextBox;
}

class CAffidavits : public RecordWindow, public PassBoxes {
    Q_OBJECT
public:
    explicit CAffidavits(QWidget *parent = nullptr);
    ~CAffidavits() override;

    // ---- Public members other windows call ----------------------------------------------
    // True when an affidavit with this number (as stored in FILENO) exists in the table.
    bool AFFIExists(const QString &number);
    void doprint_Click();
    // Loads the affidavit field catalogue (44 entries) into the shared catalogue.
    void setCFields();
    // Opens the record source gRecSource(3) afresh and shows it: the launcher calls it on a
    // window that is already open.
    Q_INVOKABLE void reloadData();

    // ---- Boxes --------------------------------------------------------------------------
    // Text1(0) the permit, Text1(2) to Text1(6) the parcel key boxes; Text1(1) stays null.
    std::array<TextBox *, 7> Text1{};
    TextBox *Text9;                            // the affidavit number
    TextBox *Text2, *Text7;                    // applicant, location
    TextBox *Text3;                            // comments
    TextBox *Text4;                            // the related permit's date, hidden
    TextBox *Text8, *Text13, *Text14, *Text15; // permit fee, estimated and final cost, added fee
    TextBox *Text10, *Text11;                  // lot or unit type and number
    QComboBox *Combo1;                         // applicant type
    QDateEdit *DTPicker3;                      // affidavit date
    QLabel *Label14, *Label40, *Image4;
    QTreeWidget *ListView1;

    // ---- Commands -----------------------------------------------------------------------
    RuvoXPButton *ILocate, *INew, *IAdd, *IEdit, *ISave, *ICancel, *IDelete, *iReset, *iPrint;
    RuvoXPButton *iLook, *recinfod, *iNote, *IDoc, *IPic, *iFee;
    QPushButton *IMoveFirst, *IMovePrev, *IMoveNext, *IMoveLast;

    // ---- Menus --------------------------------------------------------------------------
    QMenuBar *menuBar;
    QMenu *File, *options, *appsmenu, *help, *medit;
    QAction *newr, *addr, *delr, *saver, *find, *browserm, *doprint, *Quit;
    QAction *monthlyaffidavits, *listSQL, *dohelp, *contact, *About;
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
    certificates::AffidavitScreen screenValues() const;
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

    // ---- Printing and the report --------------------------------------------------------
    void PrintAffidavit();
    void PlugFormVars(rtf::RichTextBox &box);
    void monthlyaffidavits_Click();
    void buildAffidavitReport(int month, int year);

    // ---- Links and library --------------------------------------------------------------
    void iFee_Click();
    void iNote_Click();
    // Hop to Permits: the permit window on the affidavit's permit; this window closes.
    void iLook_Click();
    void IDoc_Click();
    void IPic_Click();
    void PrevDoc() override;
    void NextDoc() override;
    void loadp_Click() override;
    // The parcel key of the last fee or note command.
    QString parcelKeyNow;

protected:
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void rereadWhole() override { iReset_Click(); }

private:
    // New and Add: private in this window (the launcher opens no new affidavit).
    void INew_Click();
    void IAdd_Click();
    void buildMenus();
    void buildBoxes();
    void buildCommands();
    void connectCommands();
    void applyState(State state);
    void paintOwnerBoxes(const QColor &colour);
    // New may be offered and the reread shown, after an add or a search with criteria.
    void offerNew();
    bool ctrlKey(int key);
    // The money boxes take digits and "." only.
    bool digitsOnly(QObject *box, const QKeyEvent &key) const;
};
