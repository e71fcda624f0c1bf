#pragma once
// The inspections window: one row of INSPDTL (db2.mdb) at a time above, the rows of the record
// source in the list of the "Inspections " tab, and the complaint fields on the "Complaint" tab.
// The window's procedures live in one file per concern:
//   binspections.ui           the controls and menus (a Designer form)
//   binspections.cpp          what the form cannot say: pictures, stamps, the wiring
//   binspections_record.cpp   showing a row, the code boxes and their type lists
//   binspections_browse.cpp   loading, reloading, moving, the list, the status line, Ctrl keys
//   binspections_states.cpp   the screen states; New, Edit and Cancel
//   binspections_save.cpp     Add and Save with their check, numbering and the parcel upkeep
//   binspections_void.cpp     voiding and deleting
#include "data/sblkey.h"
#include "inspections/inspectionscreen.h"
#include "inspections/ui_binspections.h"
#include "records/windowkit.h"

#include <QColor>

class QTreeWidget;
class QTreeWidgetItem;
namespace db {
class Recordset;
}

class BInspections : public RecordWindow, public PassBoxes, public Ui::BInspections {
    Q_OBJECT
public:
    explicit BInspections(QWidget *parent = nullptr);
    ~BInspections() override;

    // ---- Public members other windows call ----------------------------------------------
    // The words of the stored codes (the code is taken by reference, as callers pass it).
    QString ICode2Combo(QString &code);
    QString BCode2Combo(QString &code);
    QString RCode2Combo(QString &code);
    void INew_Click();
    void IAdd_Click();
    // True when INSPDTL (the whole table) holds the number.
    bool ICNExists(const QString &number);
    // gInspNext + 1, shown in the ICN box.
    void BumpICN();
    // Opens the record source gRecSource(2) afresh and shows it: the launcher and a permit's hop
    // call it on a window that is already open.
    Q_INVOKABLE void reloadData();
    // A permit's hop that found no inspection of it: New on the inspection tab starts the
    // permit's first inspection, its number, owner, location and parcel looked up, until a
    // search or Reset shows other rows.
    Q_INVOKABLE void carryPermit(const QString &permit);

    // ---- Controls (the form's, binspections.ui) -----------------------------------------
    // Text1(0) the permit, Text1(2) to Text1(6) the parcel key boxes; Text1(1) stays null.
    std::array<TextBox *, 7> Text1{};
    // Of the form's: Text2 and Text7 the owner and location of the permit or the row, Text8
    // the ICN, Text9 the initials, Text10 the comments; DTPicker2 the inspection date, DTPicker3
    // the next inspection, DTPicker1 the report date; Image2 the list switch, Image5 the FLAG
    // marker; Combo9 the GIS providers, hidden until Ctrl+G; the hidden Text14 the permit of
    // the row shown and Text17 the display key the address locator picked.
    using Ui::BInspections::find; // the Locate item, not QWidget::find

    // ---- Window state -------------------------------------------------------------------
    long recordCount = 0;
    int locateCount = 0;
    QString permitFilter;
    Place kept;
    QString parcelKeyNow;

    // ---- Showing a row ------------------------------------------------------------------
    void showRecord();
    void movedbintofields();
    void showStatus();
    void loadTypeList();
    void Combo1_Click();

    // ---- Loading and browsing -----------------------------------------------------------
    void Form_Load();
    void fillList();
    void setupListColumns();
    // Rewrites the list item at the position (1-based) from the current row.
    void refreshListRow(long position);
    void keepPosition();
    void restorePosition();
    void iReset_Click();
    void showCurrent() override { showRecord(); }
    void ListView1_ItemClick(records::RecordListItem *item) { recordListClick(item); }

    // ---- Screen states ------------------------------------------------------------------
    // Columns of the state table, in this order.
    enum State { BrowseEmpty, BrowseRows, LocateState, NewState, EditState };
    static std::span<const records::StateRow<5>> states();
    void setBrowseMode();
    void setLocateMode();
    void setNewMode();
    void setEditMode();
    void unlockFields();
    void clearDetail();
    void clearAll();
    // The entry controls that lock together, in the order they unlock.
    QList<QWidget *> entryFields() const;
    void IEdit_Click();
    void ICancel_Click();

    // ---- Adding and saving --------------------------------------------------------------
    InspectionScreen screenValues() const;
    // The required-field check; gCancelled True (after the message) when something is missing.
    void validateFields();
    // The screen into the current or pending row; the row is not stored.
    void movefieldsintodb();
    void ISave_Click();

    // ---- Voiding and deleting -----------------------------------------------------------
    void delr_Click();
    void IDelete_Click();

    // ---- Locating -----------------------------------------------------------------------
    void ILocate_Click();
    // The query of the filled boxes into gRecSource(2); gCancelled when there is nothing to
    // search or the permit typed is not found.
    void buildLocateSQL();
    // The typed permit's owner, location and parcel into the boxes; gCancelled when not found.
    void lookupPermit();
    // The parcel-key boxes from the current row.
    void showParcelKeyParts();
    // The owner lookup of the complaint tab: the typed parcel's owner and location.
    void Image6_Click();
    void SSTab1_Click(int tab);
    bool savedNewEnabled = false;
    QString carriedPermit_; // see carryPermit

    // ---- Printing -----------------------------------------------------------------------
    // Offers the four printout types and shows the print dialog, which runs the one picked.
    void doprint_Click();
    void PrintInspRep();
    void PrintComplaint();
    void PrintInspDetail();
    // The standard codes and every column of the current row merged into the box.
    void PlugVars(rtf::RichTextBox &box);
    // One report line per row of the category ("B" or "O"), then an empty line.
    void appendInspectionRows(db::Recordset &rows, const QString &category);

    // ---- Reports ------------------------------------------------------------------------
    // The Reports menu: each command asks for its period, range or parcel, then builds.
    void monthlyinspections_Click();
    void monthlysummary_Click();
    void nextinsp_Click();
    void monthlycomplaints_Click();
    void inspbyaddress_Click();
    void complaintsbyaddress_Click();
    void reportbytype_Click();
    // One report of a kind (inspections::ReportKind) over a month (13: the whole year) of a
    // four-digit year; the window shows the row it showed before.
    void buildInspectionReport(int month, int year, int kind);
    QString reportCategory;
    QString reportTypeCode;
    QString nextInspSQL;
    bool complaintsByAddress = false;

    // ---- Links, library and test records ------------------------------------------------
    void iFee_Click();
    void iNote_Click();
    // Hop to Permits: the permit window on the inspection's permit; this window closes.
    void iLook_Click();
    // Test inspections through New and Add (administrators, Ctrl+Q).
    void qcload();
    // The parcel key of the last fee or note command.
    QString noteKey;

    // ---- Commands of the complaint tab and the links ------------------------------------
    // The "Address Locator": the fields cleared, then the locator shown modally.
    void finda_Click();
    // Takes a located parcel while entering or searching, and in its by-address listings;
    // after finda or those listings its fields are emptied first, now that the parcel comes.
    bool takeParcel() override;
    enum class ParcelPick { None, Entry, Listing };
    ParcelPick parcelPick_ = ParcelPick::None; // whose locator is open
    // Shows the address locator for the pick; true when a parcel was taken.
    bool pickParcel(ParcelPick pick);
    // Ctrl+G: the map providers into Combo9.
    void fillGISList();
    // Ctrl+S: the surrounding parcels of the row's parcel.
    void showSurrounding();

protected:
    std::optional<QString> libraryKey() const override;
    void Form_Activate() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void rereadWhole() override { iReset_Click(); }

private:
    void connectCommands();
    void applyState(State state);
    // The background of the owner and location boxes: white, or yellow for a permit not found.
    void paintOwnerBoxes(const QColor &colour);
    static inline const QColor kNotFoundColour{0xFF, 0xFF, 0x00};
    // The parcel boxes' texts of the current row (section with its sub-section).
    SBLBoxes rowParcel();
    // A Ctrl key of the window (Ctrl alone); true when it was one.
    bool ctrlKey(int key) override;
    // The end of a successful add or save: the row's parcel kept in step, the change log.
    void afterStore();
    // What the last write put into the row (movefieldsintodb).
    inspections::WrittenInspection written_;
    // Stores the screen as a new row, renumbering while the number is taken; false when the
    // row was not stored (told to the user).
    bool storeNew();
    // New may be offered: enabled unless the user is read-only.
    void offerNew();
};
