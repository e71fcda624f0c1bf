#pragma once
// The fee ledger window: the fee lines (PBFEES of pbfees.mdb) of the one case handed over, with
// the line on screen in the entry area, the list of the case's lines and its totals line. A
// caller writes the hidden boxes vPass1 (the case), vPass2 (a name), vPass3 (its address) and
// vPass4 (the parcel key) and shows the window; the window reads them whenever it is shown or
// activated and opens the case when it changed. The window's procedures live by concern:
//   feesfrm.cpp         building the controls, keys and the small commands
//   feesfrm_case.cpp    the hand-over, opening and reloading the case, moving, the status line
//   feesfrm_states.cpp  the screen states, locking and clearing the entry area
//   feesfrm_lines.cpp   showing, entering, storing, voiding and deleting a line
//   feesfrm_list.cpp    the list of the case's lines and its totals line
//   feesfrm_print.cpp   the printouts, the receipt, the label and the template codes
//   feesfrm_library.cpp the case's documents and pictures
//   feesfrm_reports.cpp the Reports menu, the reports and the case listing
//   feesfrm_collected.cpp the collected fees of a span of days
#include "fees/ui_feesfrm.h"
#include "records/windowkit.h"

#include <QVariant>

class QDate;

class feesfrm : public RecordWindow, public PassBoxes, public Ui::feesfrm {
    Q_OBJECT
public:
    explicit feesfrm(QWidget *parent = nullptr);
    ~feesfrm() override;

    // ---- Public members -----------------------------------------------------------------
    void movefieldsintodb();
    static QString verboseCode(const QString &code);
    static void setFeeFields();

    // ---- Controls (the form's, feesfrm.ui) ------------------------------------------------
    // vPass1 to vPass5: the hand-over boxes, below the visible area.
    std::array<TextBox *, 7> Text1{};  // the parcel boxes 2 to 6
    std::array<TextBox *, 10> Text3{}; // the entry boxes 1 to 9
    // Starts the desktop's calculator that Form_Load found; the window does not wait.
    void Image5_Click();

    // ---- Window state -------------------------------------------------------------------
    QString feeCase;
    QString feeParcel;
    double lineCount = 0;
    QVariant savedBookmark;
    QString savedSource;
    int savedLine = 0;
    static constexpr int moduleNo = 12;

    // ---- The case -----------------------------------------------------------------------
    void Form_Load();
    QString calculator_; // the desktop's calculator program; none: Image5 is hidden
    void Form_Activate() override;
    void openCase();
    void reloadFees();
    // The query of the lines of a case, in line order.
    static QString caseQuery(const QString &caseNumber);
    void showStatus(long target);
    void showFeeLine();
    void savePosition();
    void restorePosition();
    void IMoveFirst_Click();
    void IMovePrev_Click();
    void IMoveNext_Click();
    void IMoveLast_Click();
    void iReset_Click();
    void Quit_Click();

    // ---- Screen states: columns in Mode order; tests read the table -------------------------
    enum Mode { BrowseLines, BrowseEmpty, NewMode, EditMode };
    static std::span<const records::StateRow<4>> modeStates();
    void setBrowseMode();
    void setNewMode();
    void setEditMode();
    void lockFields();
    void unlockFields();
    void clearFields();
    void setMaxLengths();

    // ---- Lines --------------------------------------------------------------------------
    void movedbintofields();
    // True (and the " Missing Information" box shown) when a required box is blank.
    bool checkFeeLine();
    void INew_Click();
    void IEdit_Click();
    void IAdd_Click();
    void ISave_Click();
    void ICancel_Click();
    void Text3_LostFocus();
    void Option9_Click();
    void delr_Click();
    void iDelete_Click();

    // ---- List ---------------------------------------------------------------------------
    void setListColumns();
    void fillFeeList();
    void ListView3_ItemClick(QTreeWidgetItem *item);
    // Selects the list row of the line with this SEQ.
    void selectFeeRow(const QString &seq);

    // ---- Record library (the kit's commands; no add command here) ---------------------------
    QMenu *medit;
    QAction *loadp, *nextFile, *prevfile;

    // ---- Printing -----------------------------------------------------------------------
    void doprint_Click();
    void printreceipt_Click();
    void printMailingLabel();
    // The listing of the case's fees (kind 1) and the billing letter (kind 2).
    void printFeeListing(int kind);

    // ---- Reports ------------------------------------------------------------------------
    // A report kind (fees::ReportKind) for month 1 to 12 or 13 (the year) of a four-digit year.
    void reportFees(int month, int fullYear, int kind);
    QAction *monthlyCat, *dailyFees;
    // The collected fees of the days after `after` and before `before`: every category when
    // the category is "" or "<select>", else the one named.
    void reportCollected(const QString &category, const QDate &after, const QDate &before);
    static QString paidRangeSource(const QDate &after, const QDate &before, const QString &letter);
    void PlugFeeVars(rtf::RichTextBox &box);

protected:
    void rereadWhole() override { iReset_Click(); }
    // The case number as the case box shows it.
    std::optional<QString> libraryKey() const override;
    // Ctrl+U: the hidden delete button to an administrator; taken from anyone.
    bool ctrlKey(int key) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildReportsMenu();
    // The month picker, then the report of the kind for the period picked.
    void monthReport(int kind);
    // The parcel key of the parcel boxes for the parcel reports; false (told) when blank.
    bool takeParcelKey();
    // The date-range picker (with its category list or without), then the collected fees.
    void collectedFees(bool byCategory);
    // Opens one category's paid lines of the span; their count.
    long openPaidRange(const QDate &after, const QDate &before, const QString &letter);
    void buildLibraryMenu();
    void connectCommands();
    void applyMode(Mode mode);
    QList<QWidget *> entryFields() const;
    // Reads the hand-over boxes (every showing and activation).
    void readHandOver();
    // Opens the case typed into the case box of a window opened without one.
    void openTypedCase(const QString &typed);
    bool handOverRead_ = false;
    bool readingHandOver_ = false;
    QString lastHandedCase_;
};
