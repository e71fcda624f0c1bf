#pragma once
// The record list of a record window: a view over the rows of the window's recordset, read when
// the view shows them, so a table of any size opens at once. Rows keep the order of the
// recordset until sorted by a column; a row the window wrote into itself (after a save) keeps
// what was written; a row added after the read ones is the window's own. The list answers the
// item calls the windows make of a list (top-level items, the current item, sorting), with a
// light item that reads and writes through the list.
#include <QAbstractTableModel>
#include <QBrush>
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

namespace db {
class Recordset;
}

namespace records {

// One cell of a record-list row: a column of the row ("--" for Null, or when it cannot be read)
// or a text computed from the row.
struct ListCell {
    ListCell(const QString &column) : column(column) {}
    ListCell(const char *column) : column(QString::fromLatin1(column)) {}
    ListCell(std::function<QString(db::Recordset &)> computed) : computed(std::move(computed)) {}

    QString column;
    std::function<QString(db::Recordset &)> computed;

    // The cell's text on the current row of the recordset.
    QString text(db::Recordset &rs) const;
};

// How the rows of a list are read: the first rows of a recordset, a cell for each column, and
// the test that draws a row in the void colour (none: no row is).
struct ListSource {
    db::Recordset *recordset = nullptr;
    long rows = 0;
    QList<ListCell> cells;
    std::function<bool(db::Recordset &)> voided;
    QColor voidColour;
};

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Lists the rows of the source (a recordset that must outlive the listing, or be replaced by
    // another list() or clearRows()).
    void list(ListSource source);
    void clearRows();
    void setColumnCount(int columns);
    void setTitles(const QStringList &titles);
    QString title(int column) const;

    // Rows by their place in the listing (0-based, in the recordset's order, added rows after
    // the read ones); a view row is a row's place after sorting.
    long rowOf(int viewRow) const;
    int viewRowOf(long row) const;
    long rows() const;
    // Adds a row of empty texts after the last; its place.
    long addRow();
    // The place of the first row whose column shows the text, trying the place hinted first;
    // -1 when none does.
    long find(int column, const QString &text, long hint = -1) const;

    QString text(long row, int column) const;
    void setText(long row, int column, const QString &text);
    QBrush foreground(long row, int column) const;
    void setForeground(long row, int column, const QBrush &brush);

    // Orders the rows by the text of a column as a tree of items does: letter case counts, rows
    // of equal text keep their order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    struct Row {
        QStringList texts;
        QList<QBrush> brushes; // empty: the list's own colours
    };
    const Row &rowAt(long row) const;
    Row readRow(long row) const;
    Row &ownRow(long row);
    // Every row's text of a column, by place.
    std::vector<QString> columnTexts(int column) const;

    ListSource source_;
    int columns_ = 0;
    QStringList titles_;
    std::vector<long> order_;    // view row -> place; empty: as listed
    std::vector<int> viewRowOf_; // place -> view row, while sorted
    QHash<long, Row> own_;       // rows written by the window
    std::vector<Row> added_;     // rows after the read ones
    mutable QHash<long, Row> cache_;
};

class RecordList;

// A row of a record list, as long as the list is not cleared or listed anew.
class RecordListItem {
public:
    QString text(int column) const;
    void setText(int column, const QString &text);
    QBrush foreground(int column) const;
    void setForeground(int column, const QBrush &brush);

private:
    friend class RecordList;
    RecordListItem(RecordListModel *model, long row) : model_(model), row_(row) {}
    RecordListModel *model_;
    long row_;
};

// A table without grid or row numbers, which lays out no row it does not show (a tree view
// lays out every row of its model when first painted).
class RecordList : public QTableView {
    Q_OBJECT
public:
    explicit RecordList(QWidget *parent = nullptr);
    ~RecordList() override;

    QHeaderView *header() const { return horizontalHeader(); }

    RecordListModel *listModel() const { return model_; }

    void list(ListSource source);
    // No rows; the columns stay.
    void clear();
    void setColumnCount(int columns);
    int columnCount() const;
    void setHeaderLabels(const QStringList &titles);

    int topLevelItemCount() const;
    // The row shown at a place of the view (after sorting); null outside the rows.
    RecordListItem *topLevelItem(int viewRow);
    int indexOfTopLevelItem(const RecordListItem *item) const;
    // The row listed at a place (0-based, the recordset's order), wherever sorting moved it.
    RecordListItem *listedItem(long row);
    // A row after the last, shown at the end of an unsorted list.
    RecordListItem *addItem();
    // The first row whose column shows the text (the row listed at the hinted place is tried
    // first); null when none does.
    RecordListItem *findItem(int column, const QString &text, long hint = -1);
    RecordListItem *currentItem();
    void setCurrentItem(RecordListItem *item);
    void scrollToItem(RecordListItem *item);
    void sortItems(int column, Qt::SortOrder order);

signals:
    void itemClicked(records::RecordListItem *item);

private:
    void forgetItems();

    RecordListModel *model_;
    std::unordered_map<long, std::unique_ptr<RecordListItem>> items_;
};

} // namespace records
