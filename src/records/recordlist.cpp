/*
 * Shows the rows of a recordset in a table view and reads a row when it is first asked for. A row
 * is known by its place in the listing, which sorting leaves alone; two vectors translate between
 * places and view rows, and both stay empty until the first sort. A row's texts come from the
 * added rows, the rows the window wrote, the cache or the recordset, tried in that order. Items
 * hold a place and go through the model, and listing anew deletes them. Reading moves the
 * recordset, so nothing is read while an edit is pending.
 */
#include "records/recordlist.h"

#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "records/rowvisit.h"

#include <QHeaderView>
#include <algorithm>
#include <optional>

namespace records {

namespace {

// find() and sort() see this text like any other, so a search for "--" stops at the first Null
// cell.
const QString kNull = QStringLiteral("--");

// A recordset the list may read from now: open, with no edit pending (moving would store it).
bool readable(const db::Recordset *rs) {
    return rs && rs->isOpen() && rs->EditMode() == db::adEditNone;
}

} // namespace

// A computed text goes before the column name. A data error from either becomes "--", so one bad
// cell does not stop the reading of its row.
QString ListCell::text(db::Recordset &rs) const {
    try {
        if (computed) return computed(rs);
        const db::Field f = rs.Fields(column);
        return f.isNull() ? kNull : f.text();
    } catch (const db::Error &) {
        return kNull;
    }
}

// ---- The model -------------------------------------------------------------------------------

void RecordListModel::list(ListSource source) {
    // The count asked for is cut to what the recordset reports: 500 from a recordset of 320 lists
    // 320 rows, and a reported count of -1 lists none.
    beginResetModel();
    source_ = std::move(source);
    if (!source_.recordset) source_.rows = 0;
    try {
        if (source_.recordset)
            source_.rows = std::max(0L, std::min(source_.rows, source_.recordset->RecordCount()));
    } catch (const db::Error &) {
        source_.rows = 0;
    }
    // Everything below is kept by place, and a place now means another row, so all of it goes
    // together.
    order_.clear();
    viewRowOf_.clear();
    own_.clear();
    added_.clear();
    cache_.clear();
    endResetModel();
}

void RecordListModel::clearRows() {
    // An empty source has no recordset, which list() turns into zero rows; columns and titles are
    // not touched.
    list({});
}

void RecordListModel::setColumnCount(int columns) {
    // A reset costs the view its selection and current row, so an unchanged count returns before
    // it.
    if (columns == columns_) return;
    beginResetModel();
    columns_ = std::max(0, columns);
    endResetModel();
}

void RecordListModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    // More titles than columns widen the model; fewer leave the column count alone, and the
    // columns beyond them get an empty header.
    if (int(titles.size()) > columns_)
        setColumnCount(int(titles.size()));
    else if (columns_ > 0)
        emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

QString RecordListModel::title(int column) const {
    return column >= 0 && column < titles_.size() ? titles_[column] : QString();
}

long RecordListModel::rows() const {
    return source_.rows + long(added_.size());
}

long RecordListModel::rowOf(int viewRow) const {
    // Unsorted, a view row is its own place. After a sort the vector is indexed without a check,
    // so the caller must pass a row inside the list.
    return order_.empty() ? viewRow : order_[size_t(viewRow)];
}

int RecordListModel::viewRowOf(long row) const {
    // The inverse of rowOf(), with the same precondition.
    return viewRowOf_.empty() ? int(row) : viewRowOf_[size_t(row)];
}

long RecordListModel::addRow() {
    const long row = rows();
    beginInsertRows({}, int(row), int(row));
    added_.push_back(Row{});
    // The new row is last both by place and on the screen, so in a sorted list it is appended to
    // both maps at the same number and not sorted in.
    if (!order_.empty()) {
        order_.push_back(row);
        viewRowOf_.push_back(int(row));
    }
    endInsertRows();
    return row;
}

long RecordListModel::find(int column, const QString &text, long hint) const {
    // A right hint costs one row read instead of a walk through the column. Where several rows
    // show the text, the hinted one wins even over an earlier one.
    if (hint >= 0 && hint < rows() && this->text(hint, column) == text) return hint;
    const std::vector<QString> texts = columnTexts(column);
    const auto it = std::find(texts.begin(), texts.end(), text);
    return it == texts.end() ? -1 : long(it - texts.begin());
}

RecordListModel::Row RecordListModel::readRow(long row) const {
    Row r;
    db::Recordset &rs = *source_.recordset;
    RowVisit visit(rs);
    try {
        // AbsolutePosition counts from 1, so place 0 is position 1. When the move fails the row
        // comes back without texts, which text() answers as empty strings.
        rs.setAbsolutePosition(row + 1);
    } catch (const db::Error &) {
        return r;
    }
    for (const ListCell &cell : source_.cells)
        r.texts << cell.text(rs);
    // The test reads the current row, so it has to run while the recordset still stands on it.
    // Other rows get no brushes at all.
    if (source_.voided && source_.voidColour.isValid() && source_.voided(rs))
        r.brushes = QList<QBrush>(r.texts.size(), QBrush(source_.voidColour));
    return r;
}

// The reference points into a container and may not survive the next row that is read, added or
// written, so callers copy from it at once.
const RecordListModel::Row &RecordListModel::rowAt(long row) const {
    static const Row none;
    if (row < 0 || row >= rows()) return none;
    if (row >= source_.rows) return added_[size_t(row - source_.rows)];
    // Written rows are looked up before the cache, which may still hold the row as it was before
    // the window wrote into it.
    if (auto it = own_.constFind(row); it != own_.constEnd()) return *it;
    if (auto it = cache_.constFind(row); it != cache_.constEnd()) return *it;
    // The empty answer is not cached, so the row is read properly once the recordset can be read
    // again.
    if (!readable(source_.recordset)) return none;
    // The view asks for the rows it shows; a few screens of them are kept.
    if (cache_.size() > 4096) cache_.clear();
    return *cache_.insert(row, readRow(row));
}

// The first write to a read row copies the whole row into own_, so its other cells keep their
// texts. From then on the recordset is not asked for that row.
RecordListModel::Row &RecordListModel::ownRow(long row) {
    if (row >= source_.rows) return added_[size_t(row - source_.rows)];
    auto it = own_.find(row);
    if (it == own_.end()) it = own_.insert(row, rowAt(row));
    return *it;
}

QString RecordListModel::text(long row, int column) const {
    const Row &r = rowAt(row);
    return column >= 0 && column < r.texts.size() ? r.texts[column] : QString();
}

void RecordListModel::setText(long row, int column, const QString &text) {
    if (row < 0 || row >= rows() || column < 0) return;
    Row &r = ownRow(row);
    // An added row starts with no texts, so the list grows to the column written: writing column 2
    // first makes three texts, two of them empty.
    while (r.texts.size() <= column)
        r.texts << QString();
    r.texts[column] = text;
    // Views are told in view rows, so the place is translated before the signal.
    const QModelIndex i = index(viewRowOf(row), column);
    emit dataChanged(i, i);
}

QBrush RecordListModel::foreground(long row, int column) const {
    const Row &r = rowAt(row);
    return column >= 0 && column < r.brushes.size() ? r.brushes[column] : QBrush();
}

void RecordListModel::setForeground(long row, int column, const QBrush &brush) {
    if (row < 0 || row >= rows() || column < 0) return;
    Row &r = ownRow(row);
    // The brushes filled in have no style, which data() passes over, so the columns before this
    // one keep the list's own colour.
    while (r.brushes.size() <= column)
        r.brushes << QBrush();
    r.brushes[column] = brush;
    const QModelIndex i = index(viewRowOf(row), column);
    emit dataChanged(i, i);
}

// Gets a column for the whole list in one forward walk that bypasses the row cache, then lays the
// written and added rows over it. While the recordset cannot be read, its rows come out as empty
// texts.
std::vector<QString> RecordListModel::columnTexts(int column) const {
    std::vector<QString> texts(static_cast<size_t>(rows()));
    db::Recordset *rs = source_.recordset;
    if (source_.rows > 0 && column < source_.cells.size() && readable(rs)) {
        // One walk through the read rows, the column found once.
        const ListCell &cell = source_.cells[column];
        RowVisit visit(*rs);
        std::optional<int> field;
        try {
            // A name the recordset does not have leaves the index unset, and each row then gets
            // "--", as ListCell::text() would give it.
            if (!cell.computed)
                if (const auto f = rs->Fields().find(cell.column)) field = f->index();
            rs->MoveFirst();
            for (long p = 0; p < source_.rows && !rs->isEOF(); ++p) {
                if (cell.computed) {
                    texts[size_t(p)] = cell.text(*rs);
                } else if (field) {
                    // Caught for each cell, so one unreadable value becomes "--" and the walk goes
                    // on. An error from the moves ends the walk and leaves the remaining texts
                    // empty.
                    try {
                        const db::Field f = rs->Fields(*field);
                        texts[size_t(p)] = f.isNull() ? kNull : f.text();
                    } catch (const db::Error &) {
                        texts[size_t(p)] = kNull;
                    }
                } else {
                    texts[size_t(p)] = kNull;
                }
                rs->MoveNext();
            }
        } catch (const db::Error &) {
        }
    }
    // The texts the window wrote replace those just read, so find() and sort() go by what the list
    // shows.
    for (auto it = own_.constBegin(); it != own_.constEnd(); ++it)
        texts[size_t(it.key())] = column < it->texts.size() ? it->texts[column] : QString();
    for (size_t a = 0; a < added_.size(); ++a)
        texts[size_t(source_.rows) + a] =
            column < added_[a].texts.size() ? added_[a].texts[column] : QString();
    return texts;
}

void RecordListModel::sort(int column, Qt::SortOrder order) {
    const long n = rows();
    if (column < 0 || column >= columns_ || n == 0) return;
    emit layoutAboutToBeChanged();
    // Persistent indexes, the current row among them, are noted as places before the order
    // changes, because the same view row means another row afterwards.
    const QModelIndexList before = persistentIndexList();
    std::vector<long> beforeRows;
    for (const QModelIndex &i : before)
        beforeRows.push_back(rowOf(i.row()));
    const std::vector<QString> texts = columnTexts(column);
    std::vector<long> sorted(static_cast<size_t>(n));
    for (long v = 0; v < n; ++v)
        sorted[size_t(v)] = rowOf(int(v));
    // Stable from the order shown, as a tree of items sorts its items.
    std::stable_sort(sorted.begin(), sorted.end(), [&](long a, long b) {
        // Descending swaps the operands instead of reversing the result, so equal texts keep their
        // order in both directions. The comparison is by character: "10" comes before "9".
        return order == Qt::AscendingOrder ? texts[size_t(a)] < texts[size_t(b)]
                                           : texts[size_t(b)] < texts[size_t(a)];
    });
    order_ = std::move(sorted);
    // Builds the inverse of order_: an order of 2, 0, 1 gives the view rows 1, 2, 0 for the places
    // 0, 1, 2.
    viewRowOf_.assign(size_t(n), 0);
    for (long v = 0; v < n; ++v)
        viewRowOf_[size_t(order_[size_t(v)])] = int(v);
    // The current row stays current wherever it moved.
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k)
        after << index(viewRowOf(beforeRows[size_t(k)]), before[k].column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

int RecordListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows());
}

int RecordListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : columns_;
}

QVariant RecordListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid()) return {};
    // The index carries a view row; the translation to a place here is what makes a sort visible.
    if (role == Qt::DisplayRole) return text(rowOf(index.row()), index.column());
    if (role == Qt::ForegroundRole) {
        const QBrush brush = foreground(rowOf(index.row()), index.column());
        // A brush without a style means that no colour was set, and the empty answer lets the view
        // use its own.
        if (brush.style() != Qt::NoBrush) return brush;
    }
    return {};
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return title(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

// ---- Items -----------------------------------------------------------------------------------

QString RecordListItem::text(int column) const {
    // The item keeps a place and not a view row, so it still means the same row after a sort.
    return model_->text(row_, column);
}

void RecordListItem::setText(int column, const QString &text) {
    model_->setText(row_, column, text);
}

QBrush RecordListItem::foreground(int column) const {
    return model_->foreground(row_, column);
}

void RecordListItem::setForeground(int column, const QBrush &brush) {
    model_->setForeground(row_, column, brush);
}

// ---- The view --------------------------------------------------------------------------------

RecordList::RecordList(QWidget *parent) : QTableView(parent), model_(new RecordListModel(this)) {
    // Drawn as a list of rows: no grid, no row numbers, headers to the left, the last column
    // taking the rest of the width, rows of one height.
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false); // Tab leaves the list for the next control, as from a list
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With fixed rows of one height, the font's plus 4 pixels, no row has to be read just to
    // measure it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setModel(model_);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit itemClicked(topLevelItem(i.row())); });
}

RecordList::~RecordList() = default;

void RecordList::forgetItems() {
    // Deletes the items handed out, so a pointer kept from before list() or clear() must not be
    // used again.
    items_.clear();
}

void RecordList::list(ListSource source) {
    forgetItems();
    model_->list(std::move(source));
}

void RecordList::clear() {
    forgetItems();
    model_->clearRows();
}

void RecordList::setColumnCount(int columns) {
    model_->setColumnCount(columns);
}

int RecordList::columnCount() const {
    return model_->columnCount();
}

void RecordList::setHeaderLabels(const QStringList &titles) {
    model_->setTitles(titles);
}

int RecordList::topLevelItemCount() const {
    return int(model_->rows());
}

RecordListItem *RecordList::listedItem(long row) {
    if (row < 0 || row >= model_->rows()) return nullptr;
    // Items are made on first request and owned by the list; asking again for the same place gives
    // the same pointer.
    std::unique_ptr<RecordListItem> &item = items_[row];
    if (!item) item.reset(new RecordListItem(model_, row));
    return item.get();
}

RecordListItem *RecordList::topLevelItem(int viewRow) {
    if (viewRow < 0 || viewRow >= model_->rows()) return nullptr;
    return listedItem(model_->rowOf(viewRow));
}

int RecordList::indexOfTopLevelItem(const RecordListItem *item) const {
    // Null, an item of another list and a place beyond the rows all give -1, which
    // setCurrentItem() and scrollToItem() take as nothing to do.
    if (!item || item->model_ != model_ || item->row_ >= model_->rows()) return -1;
    return model_->viewRowOf(item->row_);
}

RecordListItem *RecordList::addItem() {
    return listedItem(model_->addRow());
}

RecordListItem *RecordList::findItem(int column, const QString &text, long hint) {
    // A miss comes back as -1, which listedItem() turns into null.
    return listedItem(model_->find(column, text, hint));
}

RecordListItem *RecordList::currentItem() {
    const QModelIndex i = currentIndex();
    return i.isValid() ? topLevelItem(i.row()) : nullptr;
}

void RecordList::setCurrentItem(RecordListItem *item) {
    const int row = indexOfTopLevelItem(item);
    if (row >= 0) setCurrentIndex(model_->index(row, 0));
}

void RecordList::scrollToItem(RecordListItem *item) {
    const int row = indexOfTopLevelItem(item);
    if (row >= 0) scrollTo(model_->index(row, 0));
}

void RecordList::sortItems(int column, Qt::SortOrder order) {
    // Sorting the model does not touch the header, so the arrow is set separately.
    header()->setSortIndicator(column, order);
    model_->sort(column, order);
}

} // namespace records
