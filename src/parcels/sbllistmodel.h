#pragma once
// The repository list of the parcel repository window: a view over the rows of its data
// control, read when the view shows them, so a repository of any size opens at once. Each row
// shows the stored key (the zero-width first column every command reads), the display key,
// owner, location and permit ("--" for Null); a flagged parcel's display key is bold and
// coloured. Reading a row leaves the data control's current row where it was.
#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QStringList>
#include <vector>

namespace db {
class Recordset;
}

// Which columns a list shows: the key field (first column), the fields of the columns after it
// ("" for an empty column, kDisplayKey for the display form of the key) and how the OTHER mark
// counts. The default is the repository window's list.
struct SblListLayout {
    static inline const QString kDisplayKey = QStringLiteral("=display");
    QString key = QStringLiteral("SBLF");
    QStringList fields{kDisplayKey, QStringLiteral("ASSOC"), QStringLiteral("LOCN1"),
                       QStringLiteral("PERMIT")};
    bool colours = true;
    bool anyOther = false; // OTHER marks when not 0, instead of when 1
};

// One listed row as the list shows it.
struct SblListRow {
    QString cells[5]; // stored key, display key, owner, location, permit
    QColor colour;    // of the display key; invalid when no flag is set
    QString owner;    // the stored owner, "" for Null
};

// The colour of a parcel's flag marks, in the order the marks are tested (a later one wins);
// invalid when none is set. Null counts as not set.
QColor sblFlagColour(const QVariant &other, const QVariant &failed, const QVariant &viol,
                     bool anyOther = false);

class SblListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SblListModel(QObject *parent = nullptr);
    explicit SblListModel(SblListLayout layout, QObject *parent = nullptr);

    // Lists the first rows of the recordset (none: an empty list) under the titles; the
    // recordset must outlive the listing or be replaced by another list() or clear().
    void list(db::Recordset *rs, long rows, const QStringList &titles);
    void clear();
    void setTitles(const QStringList &titles);

    // The row as listed at a row of the view (after sorting).
    SblListRow row(int viewRow) const;

    // Orders the rows by the text of a column without regard to letter case.
    void sortByText(int column, bool descending);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    // The row at a 0-based position of the recordset.
    const SblListRow &rowAt(long position) const;
    SblListRow readRow(long position) const;
    long positionOf(int viewRow) const;

    SblListLayout layout_;
    db::Recordset *rs_ = nullptr;
    long rows_ = 0;
    QStringList titles_;
    std::vector<long> order_; // view row -> recordset position; empty: as read
    int columns_[8] = {-1, -1, -1, -1, -1, -1, -1, -1}; // field indexes, -1 when absent
    int shown_[4] = {-1, -1, -1, -1}; // field indexes of the columns after the key
    mutable QHash<long, SblListRow> cache_;
};
