/*
 * Serves a recordset to a view as a table of up to five text columns, reading rows on demand. A
 * listing call fixes the recordset, the row count and the field indexes; after that a view row is
 * turned into a recordset position, and the row at that position is taken from a cache or read and
 * stored there. Sorting only rebuilds the view-row-to-position table, so cached rows, which are
 * filed by position, stay valid. Reads move the shared recordset's cursor, so each is done under a
 * row visit.
 */
#include "parcels/sbllistmodel.h"

#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "records/rowvisit.h"

#include <QFont>
#include <algorithm>

namespace {

// The values index both kFields and columns_, so the two lists must keep the same order, with SBLF
// first and VIOL last for the lookup loop.
enum Field { SBLF, ASSOC, LOCN1, PERMIT, OTHER, FAILED, VIOL };
const char *const kFields[] = {"SBLF", "ASSOC", "LOCN1", "PERMIT", "OTHER", "FAILED", "VIOL"};
const QString kNull = QStringLiteral("--");

bool isMark(const QVariant &v, int value) {
    return !v.isNull() && v.isValid() && v.toInt() == value;
}

} // namespace

// Each test overwrites the colour of the one before: other 1 with failed 2 gives magenta, and any
// non-zero viol, even -1, turns that red. A failed value besides 1 and 2 changes nothing.
QColor sblFlagColour(const QVariant &other, const QVariant &failed, const QVariant &viol,
                     bool anyOther) {
    QColor colour;
    const bool otherSet =
        anyOther ? other.isValid() && !other.isNull() && other.toInt() != 0 : isMark(other, 1);
    if (otherSet) colour = QColor(0, 255, 0);
    if (isMark(failed, 1)) colour = QColor(255, 255, 0);
    if (isMark(failed, 2)) colour = QColor(255, 0, 255);
    if (viol.isValid() && !viol.isNull() && viol.toInt() != 0) colour = QColor(255, 0, 0);
    return colour;
}

SblListModel::SblListModel(QObject *parent) : QAbstractTableModel(parent) {}

SblListModel::SblListModel(SblListLayout layout, QObject *parent)
    : QAbstractTableModel(parent), layout_(std::move(layout)) {}

void SblListModel::list(db::Recordset *rs, long rows, const QStringList &titles) {
    beginResetModel();
    rs_ = rs;
    // Without a recordset the count must be 0, because readRow dereferences rs_ unchecked and
    // relies on no row being asked for.
    rows_ = rs ? rows : 0;
    titles_ = titles;
    order_.clear();
    cache_.clear();
    // A field that is absent or fails to resolve becomes -1, so a source lacking some columns can
    // still be listed.
    auto indexOf = [this](const QString &name) {
        if (!rs_ || name.isEmpty()) return -1;
        try {
            if (rs_->Fields().contains(name)) return rs_->Fields().Item(name).index();
        } catch (const db::Error &) {
        }
        return -1;
    };
    for (int f = SBLF; f <= VIOL; ++f)
        columns_[f] = indexOf(f == SBLF ? layout_.key : QString::fromLatin1(kFields[f]));
    for (int c = 0; c < 4; ++c)
        shown_[c] = c < layout_.fields.size() ? indexOf(layout_.fields[c]) : -1;
    endResetModel();
}

void SblListModel::clear() {
    list(nullptr, 0, titles_);
}

void SblListModel::setTitles(const QStringList &titles) {
    titles_ = titles;
    if (!titles_.isEmpty()) emit headerDataChanged(Qt::Horizontal, 0, int(titles_.size()) - 1);
}

// Expects a row within the listing; there is no range check here.
long SblListModel::positionOf(int viewRow) const {
    return order_.empty() ? viewRow : order_[size_t(viewRow)];
}

SblListRow SblListModel::readRow(long position) const {
    SblListRow r;
    for (QString &cell : r.cells)
        cell = kNull;
    records::RowVisit visit(*rs_);
    try {
        // Positions count from 0 here, but from 1 in the recordset.
        rs_->setAbsolutePosition(position + 1);
    } catch (const db::Error &) {
        return r;
    }
    // A column that cannot be read shows as Null; the rest of the row still loads.
    auto value = [&](int field) -> QVariant {
        if (columns_[field] < 0) return {};
        try {
            return rs_->Fields(columns_[field]).Value();
        } catch (const db::Error &) {
            return {};
        }
    };
    auto text = [](const QVariant &v) { return v.isNull() || !v.isValid() ? kNull : v.toString(); };
    const QVariant key = value(SBLF);
    // A Null key becomes "" and not "--", so that whoever reads this cell cannot take the
    // placeholder for a key.
    r.cells[0] = key.isNull() || !key.isValid() ? QString() : key.toString();
    for (int c = 0; c < 4; ++c) {
        const QString field = c < layout_.fields.size() ? layout_.fields[c] : QString();
        if (field == SblListLayout::kDisplayKey) {
            r.cells[c + 1] = mysbl2SBL(QString(r.cells[0]));
        } else if (field.isEmpty()) {
            r.cells[c + 1].clear();
        } else if (shown_[c] >= 0) {
            try {
                // When the read fails, the cell keeps the "--" it was filled with at the start.
                r.cells[c + 1] = text(rs_->Fields(shown_[c]).Value());
            } catch (const db::Error &) {
            }
        }
    }
    const QVariant owner = value(ASSOC);
    r.owner = owner.isNull() || !owner.isValid() ? QString() : owner.toString();
    if (layout_.colours)
        r.colour = sblFlagColour(value(OTHER), value(FAILED), value(VIOL), layout_.anyOther);
    return r;
}

// The reference points into the cache and holds only until the next call, which may empty or
// rehash it; use or copy it at once.
const SblListRow &SblListModel::rowAt(long position) const {
    auto it = cache_.constFind(position);
    if (it != cache_.constEnd()) return *it;
    // The view asks for the rows it shows; a few screens of them are kept.
    if (cache_.size() > 4096) cache_.clear();
    return *cache_.insert(position, readRow(position));
}

SblListRow SblListModel::row(int viewRow) const {
    if (!rs_ || viewRow < 0 || viewRow >= rows_) return {};
    return rowAt(positionOf(viewRow));
}

void SblListModel::sortByText(int column, bool descending) {
    if (!rs_ || rows_ == 0 || column < 0 || column > 4) return;
    emit layoutAboutToBeChanged();
    // The view's persistent indexes are noted as recordset positions while the old order still
    // stands; once order_ is replaced they could no longer be translated.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> beforeRows;
    for (const QModelIndex &i : before)
        beforeRows.push_back(int(positionOf(i.row())));
    // Every row's text of the column, read in the recordset's order.
    std::vector<QString> texts(static_cast<size_t>(rows_));
    {
        records::RowVisit visit(*rs_);
        // Columns 0 and 1 both read the key field, but column 1 is compared by its display form.
        const int field = column == 0 || column == 1 ? columns_[SBLF]
                          : column == 2              ? columns_[ASSOC]
                          : column == 3              ? columns_[LOCN1]
                                                     : columns_[PERMIT];
        for (long p = 0; p < rows_; ++p) {
            QVariant v;
            try {
                rs_->setAbsolutePosition(p + 1);
                if (field >= 0) v = rs_->Fields(field).Value();
            } catch (const db::Error &) {
            }
            const bool null = v.isNull() || !v.isValid();
            if (column == 0)
                texts[size_t(p)] = null ? QString() : v.toString();
            else if (column == 1)
                texts[size_t(p)] = mysbl2SBL(null ? QString() : v.toString());
            else
                texts[size_t(p)] = null ? kNull : v.toString();
        }
    }
    std::vector<long> order(static_cast<size_t>(rows_));
    for (long p = 0; p < rows_; ++p)
        order[size_t(p)] = p;
    // Sorting starts from recordset order, not from the previous sort, and equal texts keep that
    // order in both directions because descending swaps the test instead of reversing the result.
    std::stable_sort(order.begin(), order.end(), [&](long a, long b) {
        const int c = QString::compare(texts[size_t(a)], texts[size_t(b)], Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    order_ = std::move(order);
    // The picked row stays picked wherever it moved.
    std::vector<int> viewRowOf(static_cast<size_t>(rows_));
    // Inverts the order: with order_ {2, 0, 1}, position 2 is now at view row 0, position 0 at row
    // 1 and position 1 at row 2.
    for (long v = 0; v < rows_; ++v)
        viewRowOf[size_t(order_[size_t(v)])] = int(v);
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k)
        after << index(viewRowOf[size_t(beforeRows[size_t(k)])], before[k].column());
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

int SblListModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(rows_);
}

int SblListModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(titles_.size());
}

QVariant SblListModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.column() > 4) return {};
    // Other roles leave before rowAt, so they never cause a database read.
    if (role != Qt::DisplayRole && role != Qt::ForegroundRole && role != Qt::FontRole) return {};
    const SblListRow &r = rowAt(positionOf(index.row()));
    switch (role) {
    case Qt::DisplayRole:
        return r.cells[index.column()];
    case Qt::ForegroundRole:
        if (index.column() == 1 && r.colour.isValid()) return r.colour;
        return {};
    default:
        if (index.column() == 1 && r.colour.isValid()) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
}

QVariant SblListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < titles_.size())
        return titles_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}
