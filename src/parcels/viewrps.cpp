/*
 * Shows the RPS table of rps.mdb in a tree view without loading it whole. The constructor opens
 * data2 through resetRPS, then loadRPSList sets up the columns and hands the recordset to
 * RpsListModel. From then on the view drives the reading: for each cell it asks for, the model
 * moves the shared recordset to that row and caches the texts. Column count, titles and widths
 * pass through the globals gColCount, gColTitle and gColWidth, which are filled from index 1.
 */
#include "parcels/viewrps.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "corewindows/taskfrm.h"
#include "platform/db/error.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/twips.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QLabel>
#include <QTreeView>

namespace {

// In the order of kColumns: the two arrays are matched by index, so a column added or moved in one
// must be changed in the other.
const char *const kFields[] = {"RSSBL", "RASSOC", "RLOCN1", "RCONTACT", "RADDR1"};

struct Column {
    const char *title;
    // In twips, converted when the view's columns are sized.
    int width;
};
const Column kColumns[] = {{" S-B-L ", 1700},
                           {" Name ", 2200},
                           {" Site ", 2700},
                           {" Contact ", 2400},
                           {" Address ", 3200}};

} // namespace

// The rows of the tax roll, read as the view shows them; an empty cell for Null or a value that
// cannot be read.
class RpsListModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    // The recordset is borrowed, not owned. Cached rows outlive a Refresh of data2, so call this
    // again after one; the reset also makes the view ask anew for rows, columns and headings.
    void list(db::Recordset *rs, long rows) {
        beginResetModel();
        rs_ = rs;
        rows_ = rs ? rows : 0;
        cache_.clear();
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(rows_);
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : gColCount;
    }
    QVariant data(const QModelIndex &index, int role) const override {
        // The column count comes from a global that other code can change, while a cached row has
        // five cells; the bound keeps the index inside them.
        if (role != Qt::DisplayRole || !index.isValid() || index.column() >= 5) return {};
        return row(index.row())[index.column()];
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < 20)
            return gColTitle[section + 1];
        return QAbstractTableModel::headerData(section, orientation, role);
    }

private:
    // The reference points into cache_ and holds only until the next call that adds a row, so data
    // copies its cell at once.
    const QStringList &row(int r) const {
        auto it = cache_.constFind(r);
        if (it != cache_.constEnd()) return *it;
        // Emptied whole once it has passed 4096 rows, before the new row goes in, so the row being
        // returned is not lost. Scrolling back then reads rows again.
        if (cache_.size() > 4096) cache_.clear();
        QStringList cells(5);
        try {
            // Model rows count from 0 and recordset positions from 1. If the move fails, all five
            // cells stay empty; if one field fails, only its own does. Either way the row is
            // cached and not tried again until the cache is emptied.
            rs_->setAbsolutePosition(r + 1);
            for (int c = 0; c < 5; ++c) {
                try {
                    cells[c] = rs_->Fields(QLatin1String(kFields[c])).text();
                } catch (const db::Error &) {
                }
            }
        } catch (const db::Error &) {
        }
        return *cache_.insert(r, cells);
    }

    db::Recordset *rs_ = nullptr;
    long rows_ = 0;
    mutable QHash<int, QStringList> cache_;
};

viewRPS::viewRPS(QWidget *parent)
    : SmallDialog(tr(" View Tax Parcel Import File"), 11685, 6600, parent) {
    setObjectName(QStringLiteral("viewRPS"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    Label2 = label(tr("Tax Parcel Database Contents"), 75, 120, 2355, 240);
    listModel = new RpsListModel(this);
    ListView1 = new QTreeView(this);
    ListView1->setGeometry(twips(90, 390, 11475, 5430));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setModel(listModel);
    Label1 = label(QString(), 120, 6000, 1965, 255);
    iContinue = push(tr("Continue"), 10290, 6030, 1245, 390);
    connect(iContinue, &RuvoXPButton::Click, this, [this] { ui::Forms::unload(this); });
    // The viewer tells of a tax roll it cannot open itself, once.
    connect(&data2, &db::DataControl::Error, this,
            [](int, const QString &, bool *cancelDisplay) { *cancelDisplay = true; });

    // A failure is reported here and the window still opens: loadRPSList then finds no open
    // recordset and leaves the headings over an empty list.
    try {
        resetRPS();
    } catch (const db::Error &e) {
        ui::MsgBox(tr("The tax parcel database cannot be read.") + QStringLiteral("\n") +
                       e.description(),
                   ui::vbCritical + ui::vbOKOnly, tr(" View Tax Parcel Import File"));
    }
    loadRPSList();
    ui::Forms::unload<TaskFrm>();
}

void viewRPS::resetRPS() {
    data2.setConnectionString(jetConnStr(gDataPath + QStringLiteral("/rps.mdb")));
    data2.setRecordSource(QStringLiteral("Select * from RPS"));
    data2.Refresh();
}

void viewRPS::loadRPSList() {
    gColCount = 5;
    for (int c = 0; c < 5; ++c) {
        gColTitle[c + 1] = tr(kColumns[c].title);
        gColWidth[c + 1] = kColumns[c].width;
    }
    // Resets the model after gColCount is set, so that the view knows its five columns before
    // their widths are applied; a width set for a column it does not have yet would be lost.
    listModel->list(nullptr, 0);
    for (int c = 0; c < 5; ++c)
        ListView1->setColumnWidth(c, twips(gColWidth[c + 1]));
    if (!data2.hasOpenRecordset()) return;
    long rows = 0;
    try {
        rows = data2.Recordset().RecordCount();
    } catch (const db::Error &) {
        return;
    }
    // An empty table leaves the count label blank and the model without a recordset.
    if (rows < 1) return;
    Label1->setText(QString::number(rows) + tr(" records"));
    listModel->list(&data2.Recordset(), rows);
    ListView1->show();
}
