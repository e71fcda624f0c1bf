#pragma once
// The parcel repository window "  S-B-L Repository": every row of the repository table SBL in
// one list with its owner, location, permit and flag colours, the row count, and the commands
// on the picked parcel (notes, flags, add, edit, delete, fees, import), the quick search and
// the way back to the full list. The list reads its rows from the window's own data control
// data2 as they are shown. Slot 6 of the open-window flags.
#include "platform/db/datacontrol.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <array>

class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QTreeView;
class RuvoXPButton;
class ReportProgress;
class ReportText;
class SblListModel;
class mdb;

class sblfrm : public QWidget {
    Q_OBJECT
public:
    explicit sblfrm(QWidget *parent = nullptr);
    ~sblfrm() override;

    // Back to the whole repository in a freshly set-up list (the synchronisation calls it).
    void resetdb();

    // ---- Window state other windows and the commands rely on -----------------------------
    QString mySBL;      // stored key of the parcel picked last
    QString sblConnect; // connection string of data2
    QString sblSource;  // record source of data2
    double sblTotal = 0;
    int sortToggle = 0;

    db::DataControl data2{QStringLiteral("data2")};
    QTreeView *ListView1;
    SblListModel *listModel;

    // Search panel (the Quick Locate layout) and the hidden boxes of the row clicked last.
    std::array<QLineEdit *, 19> Text1{}; // 2..6 key boxes; 17 location, 18 owner
    QLineEdit *Text2;                    // owner
    QPlainTextEdit *Text3;               // notes / historical
    QLineEdit *Text4;                    // permit
    QLineEdit *Text5;                    // location
    RuvoXPButton *ICancel;
    RuvoXPButton *ILocate;
    QLabel *Label5; // the row count

    RuvoXPButton *iNote;
    RuvoXPButton *recinfod;
    RuvoXPButton *iLook;
    RuvoXPButton *IAdd;
    RuvoXPButton *iPrint;
    RuvoXPButton *iFee;
    RuvoXPButton *IEdit;
    RuvoXPButton *iReset;
    RuvoXPButton *Import;
    RuvoXPButton *RuvoXPButton1;
    RuvoXPButton *iContinue;
    RuvoXPButton *iDelete;
    RuvoXPButton *iXREF;

    QMenu *maction;
    QAction *fother;
    QAction *ffailed;
    QAction *fViol;
    QAction *fcomplaint;
    QAction *clearit;
    QAction *Command1; // Change SBL
    QAction *hprint;

    // ---- Event handlers --------------------------------------------------------------------
    void ListView1_ItemClick(int viewRow);
    void ListView1_ColumnClick(int column);
    // Ctrl+U, Ctrl+R, Ctrl+I and Ctrl+S; true when the key was one of them.
    bool Form_KeyDown(int key, Qt::KeyboardModifiers modifiers);
    // The popup menu at the pointer, for an administrator only.
    void ListView1_MouseDown(const QPoint &at);

    void iNote_Click();
    void fother_Click();
    void ffailed_Click();
    void fViol_Click();
    void fcomplaint_Click();
    void clearit_Click();
    void IAdd_Click();
    void IEdit_Click();
    void iDelete_Click();
    void iFee_Click();
    void Import_Click();
    void iReset_Click();
    void iContinue_Click();
    void recinfod_Click();
    void Command1_Click();
    void iPrint_Click();
    void RuvoXPButton1_Click();
    // The parcel list's lines, one for each listed parcel in the list's order, the bar of the
    // progress window moving on; printList puts them on the canvas.
    ReportText listText(ReportProgress &progress);
    // Adds the parcels of the building permits that the repository lacks.
    void xref();
    qint64 xrefCount = 0;

    void iLook_Click();
    void ILocate_Click();
    void ICancel_Click();

    // One column of the current row of a record file's data control in the data-access layer,
    // as text; "" for Null and on any error. The recordset is never moved.
    QString getpdata(const QString &column); // BLDGPERM
    QString getidata(const QString &column); // INSPDTL
    QString getsdata(const QString &column); // AFFIDAVI
    QString getcdata(const QString &column); // CERTOCCU
    QString getvdata(const QString &column); // VIOLDATA
    QString getadata(const QString &column); // ORDINSP

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void defaultSource();
    void setColumns();
    void refreshList();
    void loadList();
    // Opens data2 on its connection and source; a failure is answered by the error event and
    // tried once more on the default source. False when nothing could be opened.
    bool openData2();
    void onData2Error(int number, const QString &description, bool *cancelDisplay);
    void emptyState();
    void searchRepository();
    // The stored key of the list's selected row; "" when none is selected.
    QString selectedKey() const;
    // The Notepad command, answering through gCancelled.
    void runNotepad();
    // A flag item: the note first, then the mark (setter) on the parcel's row.
    void flagParcel(void (mdb::*mark)(const QString &key));
    void showSurrounding();
    // Fills and shows the Related Information dialog for mySBL.
    void showrecinfo();
    // The history of the parcel in the key boxes, under its display key, in the preview.
    void sblhistory(QString &key);
    // Collects a record's note for the history's note list (at most 50).
    void collectNote(const QString &note);
    QStringList histNotes;
    int histNoteCount = 0;
    // The listed parcels, one fixed-width line each, in the preview.
    void printList();
    void listLayout();
    // The Quick Locate panel: its captions, boxes and buttons, out of sight under the list.
    QList<QWidget *> searchPanel_;
    void showSearchPanel(bool on);
    QStringList columnTitles() const;

    bool closing_ = false; // the database-location dialog was cancelled
    QString pickedOwner_;  // the stored owner of the row clicked last ("" for Null)
};
