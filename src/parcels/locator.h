#pragma once
// What the four locator dialogs share: a search box or the five key boxes, Search and Cancel,
// the list of matches (the repository window's list model) with its count, and a query over
// one table of one database. Each dialog gives its table, condition, columns and heights, and
// hands the picked row back into the record window that gModule names.
//
// gCancelled is True from the dialog's load until a row is handed back, so a caller that reads
// it after the dialog closes knows whether a parcel was picked (Cancel, the close box and a
// search without matches all leave it True).
#include "corewindows/smalldialog.h"
#include "parcels/sbllistmodel.h"
#include "platform/db/datacontrol.h"

#include <array>

class QLabel;
class QLineEdit;
class QTreeView;

class Locator : public SmallDialog {
    Q_OBJECT
public:
    struct Setup {
        QString caption;
        QString database; // file name in the data folder
        QString table;
        QString order;
        QString noMatchMessage; // "" for none
        QString lookTip;
        QString help;
        SblListLayout layout;
        QStringList titles;
        QList<int> widths; // twips
        int collapsed = 1950, expanded = 5775; // the search part only; with the matches
        bool keySearch = false; // the five key boxes instead of the search box
        bool contactBox = false;
        bool greyList = true;
    };

    QLabel *Label1;
    QLabel *Label2 = nullptr;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *Label5;
    QLabel *Label6 = nullptr;
    QLabel *Label7 = nullptr;
    QLabel *Label27 = nullptr;
    std::array<QLineEdit *, 7> Text1{}; // 0: search box; 2-6: key boxes
    QLineEdit *Text2 = nullptr;         // the tax-parcel locator's contact box
    RuvoXPButton *iLook;
    RuvoXPButton *ICancel;
    QTreeView *ListView1;
    SblListModel *listModel;
    db::DataControl data2{QStringLiteral("data2")};

    float MatchCount = 0;

    ~Locator() override;

    void iLook_Click();
    void ICancel_Click();
    void ListView1_ItemClick(int row);
    void ListView1_DblClick();

    // The query the last search ran ("" before any).
    const QString &querySource() const { return query_; }
    // The picked key: the clicked row's key, or the parcel-key locator's built search key.
    const QString &pickedKey() const { return picked_; }

protected:
    explicit Locator(Setup setup, QWidget *parent = nullptr);
    // The condition of a search from the boxes; "" when there is nothing to search for.
    virtual QString condition() = 0;
    // Writes the picked row into the window gModule names.
    // False when the receiving window did not take the row (nothing was written).
    virtual bool handBack(const QString &rowKey) = 0;
    void showEvent(QShowEvent *event) override;
    // Every closing unloads the dialog, so the next opening starts empty.
    void done(int result) override;

    QString picked_;

private:
    void queryRun();
    void buildColumns();

    Setup setup_;
    QString query_;
};
