#include "platform/db/recordset.h"

#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/jettokens.h"
#include "platform/db/livewalk.h"
#include "platform/db/sqlite.h"
#include "platform/db/values.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

namespace db {

using detail::Statement;
using detail::StoredRow;
using detail::Token;

namespace {

constexpr int kPageRows = 256;   // rows read per page
constexpr int kCacheRows = 2048; // rows kept before the cache is emptied
// Rows left to walk for which a walk forward reads from the query itself (see walkPage), and
// how many times their row ids must start over for it.
constexpr long kWalkRows = 2048;
constexpr int kWalkRestarts = 4;
// The keys a large table in an indexed order opens with; the others are read when first needed.
constexpr long kFirstKeys = 4096;
// A walk read once forward starts its statement after its first page, which tells the columns it
// reads; a column first asked for later is read by row id, until it has been asked for this often
// and the statement starts again with it (at most kLiveStarts times).
constexpr int kLiveMisses = 64;
constexpr int kLiveStarts = 3;
// A walk that starts over the whole select list (its first row tells nothing of the columns
// read) starts again over the columns read so far after this many rows: a report reads a few
// of a wide table's columns, and each step of the statement costs every column it selects.
constexpr long kLiveNarrowAt = 16;

// What tells whether a file's rows changed between two moments, through one handle: the commits
// of other connections (data_version) and the rows this handle wrote (total changes); nothing
// when it cannot be told.
std::optional<std::pair<qint64, qint64>> fileState(detail::Handle *handle) {
    try {
        Statement version(handle, QStringLiteral("PRAGMA data_version"));
        if (!version.step()) return std::nullopt;
        return std::make_pair(version.columnInt(0), qint64(sqlite3_total_changes64(handle->db())));
    } catch (const Error &) {
        return std::nullopt;
    }
}

struct Column {
    QString name;
    int type = adEmpty;
    int size = -1;
    QString base; // the table's column behind it, when it can be written
};

[[noreturn]] void noCurrentRecord() {
    throw Error(errNoCurrentRecord,
                "Either BOF or EOF is True, or the current record has been deleted. Requested "
                "operation requires a current record.");
}

[[noreturn]] void closedObject() {
    throw Error(errObjectClosed, "Operation is not allowed when the object is closed.");
}

[[noreturn]] void badArguments(const QString &what) {
    throw Error(errArguments, "Arguments are of the wrong type, are out of acceptable range, or "
                              "are in conflict with one another. (" +
                                  what + ")");
}

[[noreturn]] void notUpdatable() {
    throw Error(errNotUpdatable, "Current Recordset does not support updating. This may be a "
                                 "limitation of the provider, or of the selected locktype.");
}

QString quoteName(const QString &name) {
    QString n = name;
    return "\"" + n.replace("\"", "\"\"") + "\"";
}

size_t nextSolid(const std::vector<Token> &t, size_t i) {
    while (i < t.size() && t[i].kind == Token::Space)
        ++i;
    return i;
}

// One-column condition of Find and of a filter on a recordset read whole.
struct Criterion {
    int column = -1;
    QString op; // = <> < > <= >= LIKE
    QVariant literal;
    QRegularExpression like;
};

int compareValues(const QVariant &stored, const QVariant &literal) {
    const auto isNum = [](const QVariant &v) {
        return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Double;
    };
    if (isNum(stored) && isNum(literal)) {
        const double a = stored.toDouble(), b = literal.toDouble();
        return a < b ? -1 : a > b ? 1 : 0;
    }
    return QString::compare(stored.toString(), literal.toString(), Qt::CaseInsensitive);
}

bool meets(const Criterion &c, const QVariant &stored) {
    if (!stored.isValid() || stored.isNull()) return false;
    if (c.op == "LIKE") return c.like.match(stored.toString()).hasMatch();
    const int r = compareValues(stored, c.literal);
    if (c.op == "=") return r == 0;
    if (c.op == "<>" || c.op == "!=") return r != 0;
    if (c.op == "<") return r < 0;
    if (c.op == ">") return r > 0;
    if (c.op == "<=") return r <= 0;
    return r >= 0;
}

// Row id -> position in the keyset. Row ids that lie close together (a table's rows, however
// they are ordered, unless most of them were deleted) index a flat table of positions, built
// in one pass that stays within a few bytes per row; others go by open addressing.
class PositionMap {
public:
    void build(const std::vector<qint64> &keys) {
        clear();
        if (keys.empty()) return;
        const auto [low, high] = std::minmax_element(keys.begin(), keys.end());
        const quint64 span = quint64(*high) - quint64(*low) + 1;
        if (span != 0 && span <= 2 * keys.size() + 64 && keys.size() < size_t(INT32_MAX)) {
            first_ = *low;
            direct_.assign(size_t(span), -1);
            for (size_t i = 0; i < keys.size(); ++i)
                direct_[offset(keys[i])] = qint32(i);
            return;
        }
        size_t capacity = 16;
        while (capacity < keys.size() * 2)
            capacity *= 2;
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        for (size_t i = 0; i < keys.size(); ++i)
            insert(keys[i], long(i));
    }
    void clear() {
        slots_.clear();
        used_ = 0;
        direct_.clear();
    }
    // Adds or moves a row id; false when the map cannot take it (build it again).
    bool insert(qint64 id, long position) {
        if (!direct_.empty()) {
            if (id < first_ || position >= INT32_MAX) return false;
            const quint64 at = offset(id);
            if (at >= direct_.size()) {
                if (at > direct_.size() + 64) return false;
                direct_.resize(size_t(at) + 1, -1);
            }
            direct_[size_t(at)] = qint32(position);
            return true;
        }
        if ((used_ + 1) * 2 > slots_.size()) return false;
        for (size_t i = slot(id);; i = (i + 1) & mask_) {
            if (slots_[i].position < 0) {
                slots_[i] = {id, position};
                ++used_;
                return true;
            }
            if (slots_[i].id == id) {
                slots_[i].position = position;
                return true;
            }
        }
    }
    long find(qint64 id) const {
        if (!direct_.empty()) {
            if (id < first_ || offset(id) >= direct_.size()) return -1;
            return direct_[offset(id)];
        }
        if (slots_.empty()) return -1;
        for (size_t i = slot(id);; i = (i + 1) & mask_) {
            if (slots_[i].position < 0) return -1;
            if (slots_[i].id == id) return slots_[i].position;
        }
    }

private:
    struct Slot {
        qint64 id = 0;
        long position = -1;
    };
    size_t slot(qint64 id) const {
        return size_t((quint64(id) * 0x9E3779B97F4A7C15ULL) >> 20) & mask_;
    }
    // How far a row id (not below first_) lies past first_.
    size_t offset(qint64 id) const { return size_t(quint64(id) - quint64(first_)); }
    std::vector<Slot> slots_;
    size_t mask_ = 0, used_ = 0;
    std::vector<qint32> direct_; // the position of row id first_ + i, or -1
    qint64 first_ = 0;
};

// The rows read so far by row id. The row found last is remembered, so that reading the
// columns of one row one after another looks it up once; any change forgets it (the table may
// then have moved its rows).
class RowCache {
public:
    const StoredRow *find(qint64 id) const {
        if (hit_ && hitId_ == id) return hit_;
        const auto it = rows_.constFind(id);
        if (it == rows_.constEnd()) return nullptr;
        hitId_ = id;
        return hit_ = &*it;
    }
    bool contains(qint64 id) const { return rows_.contains(id); }
    qsizetype size() const { return rows_.size(); }
    void reserve(qsizetype rows) { rows_.reserve(rows); }
    void emplace(qint64 id, StoredRow &&row) {
        hit_ = nullptr;
        rows_.emplace(id, std::move(row));
    }
    void remove(qint64 id) {
        hit_ = nullptr;
        rows_.remove(id);
    }
    void clear() {
        hit_ = nullptr;
        rows_.clear();
    }

private:
    QHash<qint64, StoredRow> rows_;
    mutable const StoredRow *hit_ = nullptr;
    mutable qint64 hitId_ = 0;
};

} // namespace

struct Recordset::Impl {
    Connection conn;
    QString source;
    bool open = false;
    bool keyed = false;
    QString table, alias, selectList, fromPart, orderPart, tailPart;
    bool whereClause = false; // the query has a WHERE (of its own, not a subquery's)
    std::vector<Column> cols;
    QHash<QString, int> byName;   // a column's index by its name as written
    QHash<QString, int> byFolded; // ... and case-folded
    std::vector<qint64> all;      // every row of the query, in order
    // The file's state when all was read (see fileState); a reopening of the same query while
    // it holds takes all again instead of reading it anew.
    std::optional<std::pair<qint64, qint64>> allState;
    // The keys of a query with the file's state they were read in, kept for opening it again.
    struct KeptKeys {
        QString source;
        std::weak_ptr<detail::Handle> handle;
        std::vector<qint64> all;
        std::pair<qint64, qint64> state;
        long lazyCount = -1;
        bool fits(const QString &jetSql, const Connection &connection) const {
            const std::shared_ptr<detail::Handle> open = handle.lock();
            return open && open == connection.shared() && source == jetSql;
        }
    };
    // This open's keys taken out to keep (none when they are not the query's rows as read).
    std::optional<KeptKeys> takeKeys() {
        if (!open || !keyed || !allState) return std::nullopt;
        return KeptKeys{source, conn.shared(), std::move(all), *allState, lazyCount};
    }
    // Those of the open before this one, when it was not read once forward: a record window
    // goes back to its statement after each report on its data control.
    std::optional<KeptKeys> former;
    bool openedOnce = false;
    std::vector<qint64> keys; // the rows the filter lets through
    // While only the first keys are here (a plain query in an order an index gives): the
    // query's count of rows; all and keys then hold the same first keys. -1 once all are read.
    long lazyCount = -1;
    std::vector<StoredRow> rows; // a query read whole: keys index into it
    RowCache cache;
    // The columns read so far: pages after the first keep only these (a row missing one that
    // is asked for later is read again whole).
    std::vector<char> used;
    bool pageRead = false;
    // The select list is the table's every column ("*"): a page can then name the columns read
    // so far, so that SQLite does not produce the others.
    bool wholeRows = false;
    long lastRead = -2; // the position read last: the next one after it reads a page
    long pageEnd = -1;  // the position after the last page read forward
    // A long walk forward takes its rows from the query itself, in the query's order: SQLite
    // sorts once and hands the rows over one after another, where pages by row id would reach
    // all over the file for rows that the order has scattered. It holds the file open for
    // reading, so it lives only while the walk goes on (and once per run of the query), and
    // only while nothing is written to the file: its rows are then the rows as they stand.
    std::unique_ptr<Statement> walk;
    long walkNext = 0;             // the position of the walk's next row
    std::vector<int> walkColumns;  // the columns it reads, as pageColumns gave them
    sqlite3_int64 walkChanges = 0; // the file's changes when it began
    bool walkTried = false;
    // Read once forward (readOnceForward): from the second row on, the values come straight
    // from the query's statement on the current row (see liveRow).
    bool once = false;
    bool onceWhole = false; // ... from the first row on, over the whole select list
    std::unique_ptr<detail::LiveWalk> live;
    bool liveWhole = false; // the walk selects the whole select list
    int liveStarts = 0, liveMisses = 0;
    // The position of each row id in keys, built when first needed after keys changed.
    mutable PositionMap positions;
    mutable bool positionsValid = false;
    long pos = -1;
    // The current row when Find found it past the first keys (see lazyCount): known by its row
    // id alone, pos then means nothing. Anything that needs its position reads the other keys.
    std::optional<qint64> foundId;
    bool deleted = false;
    int editMode = adEditNone;
    std::vector<QVariant> pending;
    std::vector<bool> dirty;
    long posBeforeAdd = -1;
    bool deletedBeforeAdd = false;
    QString filter, sort;

    long count() const { return lazyCount >= 0 ? lazyCount : long(keys.size()); }
    // Reads the keys not read yet (see openKeys), so that keys[0 … end) are there.
    void needKeys(long end) {
        if (lazyCount >= 0 && end > long(keys.size())) completeKeys();
    }
    void needAllKeys() {
        if (lazyCount >= 0) completeKeys();
    }
    void completeKeys();
    void requireOpen() const {
        if (!open) closedObject();
    }
    bool onRow() const { return foundId || (pos >= 0 && pos < count() && !deleted); }
    // The column's type for a read straight from its stored value (on a row, no edit pending),
    // the column then counted as used; -1 when it is read through its value only.
    int straightType(int column) {
        if (!open || editMode != adEditNone || !onRow()) return -1;
        used[size_t(column)] = 1;
        return cols[size_t(column)].type;
    }
    void requireRow() const {
        requireOpen();
        if (!onRow()) noCurrentRecord();
    }
    sqlite3 *db() const { return detail::require(conn.shared().get()); }
    detail::Handle *handle() const { return conn.shared().get(); }
    QString tableRef() const { return table + (alias != table ? " " + alias : QString()); }
    void keysChanged() {
        positionsValid = false;
        positions.clear();
        walk.reset();
        live.reset();
    }
    // The position of the row id in keys, or -1.
    long positionOf(qint64 id);
    // ... among the keys read so far.
    long knownPosition(qint64 id) const;
    // Gives a row found past the first keys its position.
    void settle();
    qint64 currentId();
    const StoredRow &current();
    bool findInFirstKeys(const QString &sql, const QVariant &literal, bool withRow, long from,
                         int step);

    void analyse(const std::vector<Token> &t);
    bool openKeys();
    void readColumns(const Statement &st);
    std::vector<qint64> runKeys(const QString &order) const;
    void loadWhole(const QString &sql);
    const StoredRow &row(long i);
    void fetchPage(long i, int direction);
    void readPage(long start, long end);
    bool walkPage(long i, long end);
    detail::LiveWalk *liveRow(int column);
    bool startLive(int column);
    void narrowLive();
    bool usedTableColumns(std::vector<int> &columns, QString &list) const;
    // The stored text of the column on the current row, from the walk when it gives the row;
    // false when the value there is not text.
    bool storedText(int column, QString *text) {
        if (const detail::LiveWalk *walked = liveRow(column)) return walked->textAt(column, text);
        return current().textAt(column, text);
    }
    QString liveSql(const QString &list) const {
        return "SELECT " + alias + ".rowid" + list + " FROM " + fromPart + " " + orderPart + " " +
               tailPart;
    }
    bool stepLiveTo(long position);
    bool liveStep();
    bool openCounted();
    bool scattered(long from) const;
    QString pageColumns(std::vector<int> *narrow) const;
    void fetchRow(long i);
    void fetchId(qint64 id);
    void applyFilter();
    Criterion parseCriterion(const std::vector<Token> &t, size_t &i) const;
    int columnIndex(const QString &name) const;
    int columnIndex(QLatin1String name);
    // The names in the code asked for last: where the text was and what it said (a text
    // elsewhere, or changed in place, is looked up again).
    struct NameHit {
        const char *data = nullptr;
        QByteArray name;
        int index = -1;
    };
    std::array<NameHit, 16> nameHits;
    int nextHit = 0;
    void flush(Recordset *rs) {
        if (editMode != adEditNone) rs->Update();
    }
    // A move to anywhere but the next row: a walk ends, letting go of the file at once.
    void moveAway(Recordset *rs) {
        walk.reset();
        live.reset();
        flush(rs);
    }
    void first() {
        pos = count() > 0 ? 0 : -1;
        deleted = false;
        foundId.reset();
    }
};

int Recordset::Impl::columnIndex(QLatin1String name) {
    for (const NameHit &hit : nameHits)
        if (hit.data == name.data() && hit.name.size() == name.size() &&
            std::memcmp(hit.name.constData(), name.data(), size_t(name.size())) == 0)
            return hit.index;
    const int index = columnIndex(QString(name));
    if (index >= 0) {
        nameHits[nextHit] = {name.data(), QByteArray(name.data(), name.size()), index};
        nextHit = (nextHit + 1) % int(nameHits.size());
    }
    return index;
}

int Recordset::Impl::columnIndex(const QString &name) const {
    const auto exact = byName.constFind(name);
    if (exact != byName.constEnd()) return *exact;
    return byFolded.value(name.toCaseFolded(), -1);
}

long Recordset::Impl::knownPosition(qint64 id) const {
    if (!positionsValid) {
        positions.build(keys);
        positionsValid = true;
    }
    return positions.find(id);
}

long Recordset::Impl::positionOf(qint64 id) {
    // A row among the first keys is found there; any other needs the rest.
    const long at = knownPosition(id);
    if (at >= 0 || lazyCount < 0) return at;
    completeKeys();
    return knownPosition(id);
}

void Recordset::Impl::settle() {
    if (!foundId) return;
    const long at = positionOf(*foundId);
    foundId.reset();
    // Gone from the query's rows (taken away by another program) since it was found.
    pos = at >= 0 ? at : count();
}

qint64 Recordset::Impl::currentId() {
    if (foundId) return *foundId;
    needKeys(pos + 1);
    return keys[size_t(pos)];
}

const StoredRow &Recordset::Impl::current() {
    if (!foundId) return row(pos);
    const StoredRow *found = cache.find(*foundId);
    if (!found) {
        fetchId(*foundId);
        found = cache.find(*foundId);
    }
    return *found;
}

// Finds the one table, the select list and the order of a plain query, which is then
// read as a keyset; anything else (joins, grouping, aggregates, unions) is read whole.
void Recordset::Impl::analyse(const std::vector<Token> &t) {
    keyed = false;
    whereClause = false;
    size_t i = nextSolid(t, 0);
    if (i >= t.size() || !t[i].is("SELECT")) return;
    const size_t selectStart = i + 1;
    size_t j = nextSolid(t, selectStart);
    if (j < t.size() && (t[j].is("DISTINCT") || t[j].is("ALL"))) return;
    static const QStringList aggregates = {"COUNT", "SUM",   "AVG",         "MIN",
                                           "MAX",   "TOTAL", "GROUP_CONCAT"};
    int depth = 0;
    size_t from = 0;
    for (size_t k = selectStart; k < t.size(); ++k) {
        if (t[k].isPunct('('))
            ++depth;
        else if (t[k].isPunct(')'))
            --depth;
        else if (t[k].kind == Token::Name) {
            const size_t n = nextSolid(t, k + 1);
            if (aggregates.contains(t[k].text.toUpper()) && n < t.size() && t[n].isPunct('('))
                return;
            if (depth == 0 && t[k].is("FROM")) {
                from = k;
                break;
            }
        }
    }
    if (!from) return;
    const size_t tableAt = nextSolid(t, from + 1);
    if (tableAt >= t.size() ||
        (t[tableAt].kind != Token::Name && t[tableAt].kind != Token::QuotedName))
        return;
    static const QStringList stops = {"WHERE", "ORDER", "GROUP",     "LIMIT",  "HAVING", "UNION",
                                      "JOIN",  "INNER", "LEFT",      "RIGHT",  "CROSS",  "NATURAL",
                                      "FULL",  "OUTER", "INTERSECT", "EXCEPT", "WINDOW", "ON"};
    table = detail::render(t, tableAt, tableAt + 1);
    alias = table;
    size_t k = nextSolid(t, tableAt + 1);
    if (k < t.size() && t[k].isPunct('.')) return;
    if (k < t.size() && t[k].is("AS")) k = nextSolid(t, k + 1);
    if (k < t.size() && (t[k].kind == Token::QuotedName ||
                         (t[k].kind == Token::Name && !stops.contains(t[k].text.toUpper())))) {
        alias = detail::render(t, k, k + 1);
        ++k;
    }
    size_t order = t.size(), limit = t.size();
    depth = 0;
    for (; k < t.size(); ++k) {
        if (t[k].isPunct('('))
            ++depth;
        else if (t[k].isPunct(')'))
            --depth;
        else if (depth == 0 && t[k].isPunct(','))
            return;
        else if (depth == 0 && t[k].kind == Token::Name) {
            const QString w = t[k].text.toUpper();
            if (w == "JOIN" || w == "INNER" || w == "LEFT" || w == "RIGHT" || w == "CROSS" ||
                w == "NATURAL" || w == "GROUP" || w == "HAVING" || w == "UNION" ||
                w == "INTERSECT" || w == "EXCEPT" || w == "WINDOW")
                return;
            if (w == "WHERE" && order == t.size() && limit == t.size()) whereClause = true;
            if (w == "ORDER" && order == t.size()) order = k;
            if (w == "LIMIT" && limit == t.size()) limit = k;
        }
    }
    selectList = detail::render(t, selectStart, from).trimmed();
    fromPart = detail::render(t, from + 1, std::min(order, limit)).trimmed();
    orderPart = order < t.size() ? detail::render(t, order, limit).trimmed() : QString();
    tailPart = limit < t.size() ? detail::render(t, limit).trimmed() : QString();
    if (order > limit) return; // ORDER after LIMIT: leave it to SQLite whole
    keyed = true;
}

void Recordset::Impl::readColumns(const Statement &st) {
    cols.clear();
    byName.clear();
    byFolded.clear();
    const int first = keyed ? 1 : 0;
    for (int i = first; i < st.columnCount(); ++i) {
        Column c;
        c.name = st.columnName(i);
        c.type = detail::typeFromDecl(st.declType(i), &c.size);
        if (keyed) c.base = st.originColumn(i);
        cols.push_back(c);
    }
    // A name that several columns answer to (in any case) is the first of them.
    for (size_t i = 0; i < cols.size(); ++i) {
        const QString folded = cols[i].name.toCaseFolded();
        auto first = byFolded.constFind(folded);
        if (first == byFolded.cend()) first = byFolded.insert(folded, int(i));
        byName.insert(cols[i].name, first.value());
    }
    used.assign(cols.size(), 0);
    pageRead = false;
    wholeRows =
        keyed && (selectList == u"*" || selectList == alias + ".*") &&
        std::all_of(cols.begin(), cols.end(), [](const Column &c) { return !c.base.isEmpty(); });
}

std::vector<qint64> Recordset::Impl::runKeys(const QString &order) const {
    Statement st(handle(),
                 "SELECT " + alias + ".rowid FROM " + fromPart + " " + order + " " + tailPart);
    std::vector<qint64> ids;
    while (st.step())
        ids.push_back(st.columnInt(0));
    return ids;
}

// A plain query over a whole table (no WHERE, no LIMIT) in an order an index gives, or in none,
// opens with its count and its first keys, read by one statement (one view of the file): a table
// of any size opens at once. False, with nothing read, for any other query: SQLite would have to
// read every row to give the first ones, and all keys are read as well.
bool Recordset::Impl::openKeys() {
    if (whereClause || !tailPart.isEmpty()) return false;
    const QString order = " FROM " + fromPart + " " + orderPart;
    {
        Statement plan(handle(), "EXPLAIN QUERY PLAN SELECT " + alias + ".rowid" + order);
        while (plan.step())
            if (plan.column(3).toString().contains(QLatin1String("TEMP B-TREE"))) return false;
    }
    Statement st(handle(), "SELECT " + alias + ".rowid, (SELECT count(*) FROM " + tableRef() + ")" +
                               order + " LIMIT " + QString::number(kFirstKeys));
    all.clear();
    long total = 0;
    while (st.step()) {
        all.push_back(st.columnInt(0));
        total = long(st.columnInt(1));
    }
    lazyCount = total > long(all.size()) ? total : -1;
    return true;
}

// The keys after the first: read on from them while the file is as it was when they were read.
// After a write (by anyone) the first keys stay where they are (a walk or a list may be on them):
// the rest are those the query now gives after the last of them still there.
void Recordset::Impl::completeKeys() {
    const long have = long(all.size());
    lazyCount = -1;
    const auto state = fileState(handle());
    if (state && state == allState) {
        Statement st(handle(), "SELECT " + alias + ".rowid FROM " + fromPart + " " + orderPart +
                                   " LIMIT -1 OFFSET " + QString::number(have));
        while (st.step())
            all.push_back(st.columnInt(0));
    } else {
        const std::vector<qint64> now = runKeys(orderPart);
        const QSet<qint64> first(all.begin(), all.end());
        size_t from = 0;
        for (size_t k = now.size(); k-- > 0;)
            if (first.contains(now[k])) {
                from = k + 1;
                break;
            }
        for (size_t k = from; k < now.size(); ++k)
            if (!first.contains(now[k])) all.push_back(now[k]);
        allState.reset(); // not the query's rows as they stand: a reopening reads them
    }
    keys = all;
    keysChanged();
}

void Recordset::Impl::loadWhole(const QString &sql) {
    Statement st(handle(), sql);
    readColumns(st);
    rows.clear();
    while (st.step())
        rows.emplace_back(st.get(), 0);
    all.resize(rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        all[i] = qint64(i);
}

// The columns a page reads: after the first page, only those read so far (the others are read
// with the row when asked for); narrow then gets their indexes.
QString Recordset::Impl::pageColumns(std::vector<int> *narrow) const {
    if (!pageRead || !wholeRows) return selectList;
    QString list;
    for (size_t c = 0; c < cols.size(); ++c)
        if (used[c]) {
            narrow->push_back(int(c));
            list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + alias + u'.' +
                    quoteName(cols[c].base);
        }
    return list;
}

// The rows from i on in the direction walked (i and the rows before it when walking back).
void Recordset::Impl::fetchPage(long i, int direction) {
    if (cache.size() > kCacheRows) cache.clear();
    const long start = direction < 0 ? std::max(0L, i - kPageRows + 1) : i;
    const long end = std::min<long>(start + kPageRows, count());
    const bool forward = direction > 0 && i == pageEnd;
    pageEnd = direction > 0 ? end : -1;
    if (forward && walkPage(i, end)) return;
    walk.reset();
    readPage(start, end);
}

// Rows start to end by their row ids.
void Recordset::Impl::readPage(long start, long end) {
    needKeys(end);
    static const QString marks = QString("?,").repeated(kPageRows).chopped(1);
    std::vector<int> narrow;
    const QString list = pageColumns(&narrow);
    Statement st(handle(), "SELECT " + alias + ".rowid" +
                               (list.isEmpty() ? QString() : ", " + list) + " FROM " + tableRef() +
                               " WHERE " + alias + ".rowid IN (" + marks + ")");
    int bound = 0;
    for (long k = start; k < end; ++k)
        if (!cache.contains(keys[size_t(k)]))
            sqlite3_bind_int64(st.get(), ++bound, keys[size_t(k)]);
    const bool narrowed = pageRead && wholeRows;
    const std::vector<char> *wanted = pageRead ? &used : nullptr;
    pageRead = true;
    cache.reserve(cache.size() + bound); // room for the page at once, not rehashed as it comes
    while (st.step())
        cache.emplace(st.columnInt(0), narrowed ? StoredRow(st.get(), 1, narrow, int(cols.size()))
                                                : StoredRow(st.get(), 1, wanted));
    // A row that went away under the recordset reads as Nulls.
    for (long k = start; k < end; ++k)
        if (!cache.contains(keys[size_t(k)]))
            cache.emplace(keys[size_t(k)], StoredRow::nulls(int(cols.size())));
}

// Rows in ascending row ids are read page after page in the file's order, each part of the file
// once; rows whose row ids start over again and again would have pages sweep the file as often.
bool Recordset::Impl::scattered(long from) const {
    int restarts = 0;
    for (size_t k = size_t(from) + 1; k < keys.size(); ++k)
        if (keys[k] < keys[k - 1] && ++restarts >= kWalkRestarts) return true;
    return false;
}

// Rows i to end of a walk forward, from the query itself: started at the second page of a long
// walk in the query's own order. False when the rows are to be read by row id (no walk, or the
// file was written since it began); when the query gives another row than the keyset has (its
// rows changed since the keyset was read), the rest of the page is read by row id.
bool Recordset::Impl::walkPage(long i, long end) {
    // Rows written meanwhile are read again by row id; so are those of a transaction under way,
    // which may yet be rolled back.
    if (walk && sqlite3_total_changes64(db()) != walkChanges) walk.reset();
    const bool queryOrder = keyed && filter.trimmed().isEmpty() && sort.trimmed().isEmpty();
    if (!walk && !walkTried && pageRead && queryOrder && count() - i >= kWalkRows &&
        sqlite3_txn_state(db(), nullptr) != SQLITE_TXN_WRITE) {
        walkTried = true;
        needAllKeys();
        if (!scattered(i)) return false;
        walkColumns.clear();
        const QString list = pageColumns(&walkColumns);
        try {
            walk = std::make_unique<Statement>(
                handle(), "SELECT " + alias + ".rowid" +
                              (list.isEmpty() ? QString() : ", " + list) + " FROM " + fromPart +
                              " " + orderPart + " " + tailPart);
            walkNext = 0;
            walkChanges = sqlite3_total_changes64(db());
        } catch (const Error &) {
            return false;
        }
    }
    if (!walk || walkNext > i) return false;
    db(); // a file closed under the recordset is an error here as it is for a page
    const bool narrowed = wholeRows;
    try {
        for (; walkNext < end; ++walkNext) {
            if (!walk->step() || walk->columnInt(0) != keys[size_t(walkNext)]) break;
            if (walkNext >= i)
                cache.emplace(keys[size_t(walkNext)],
                              narrowed ? StoredRow(walk->get(), 1, walkColumns, int(cols.size()))
                                       : StoredRow(walk->get(), 1, &used));
        }
    } catch (const Error &) {
    }
    if (walkNext == end && end < count()) return true;
    // The walk is done, or went wrong: it lets go of the file, and what is left is read by
    // row id.
    const long readTo = walkNext;
    walk.reset();
    if (readTo < end) readPage(std::max(readTo, i), end);
    return true;
}

// The walk read once forward on the current row, when it can give the column; null when the row
// is to be read as any other. Rows written meanwhile, a row the statement gives out of the
// keyset's order, and a transaction under way end the walk: the rest is read by row id.
detail::LiveWalk *Recordset::Impl::liveRow(int column) {
    if (!once || foundId || (!onceWhole && pos < kPageRows)) return nullptr;
    if (live && sqlite3_total_changes64(db()) != live->changes()) {
        live.reset();
        once = false;
        return nullptr;
    }
    try {
        // (The rest of a table read in part, read here, ends the walk once.)
        if (!onceWhole) needKeys(pos + 1);
        if (live && live->position() == pos - 1 && !liveStep()) {
            live.reset();
            once = false;
            return nullptr;
        }
        if (live && live->position() == pos) {
            if (liveWhole && pos == kLiveNarrowAt) {
                narrowLive();
                if (!live) return nullptr;
            }
            if (live->has(column)) return live.get();
            if (++liveMisses < kLiveMisses) return nullptr;
        }
        liveMisses = 0;
        if (!startLive(column)) return nullptr;
    } catch (const Error &) {
        live.reset();
        once = false;
        return nullptr;
    }
    return live.get();
}

// The walk's next row: the keyset's row there, or the next key when the keys are read as the walk
// goes (see Open).
bool Recordset::Impl::liveStep() {
    if (!live->step()) return false;
    const size_t at = size_t(live->position());
    const qint64 id = live->rowId();
    if (at < keys.size()) return keys[at] == id;
    if (lazyCount < 0 || at != keys.size() || long(at) >= lazyCount) return false;
    all.push_back(id);
    keys.push_back(id);
    if (positionsValid && !positions.insert(id, long(at))) {
        positionsValid = false;
        positions.clear();
    }
    if (long(keys.size()) == lazyCount) lazyCount = -1; // all of them are here now
    return true;
}

// The walk's statement, stepped on to the current row: over the whole select list when the rows
// are walked from the first (onceWhole), else over the columns read so far and the one asked for.
bool Recordset::Impl::startLive(int column) {
    live.reset();
    const bool queryOrder = filter.trimmed().isEmpty() && sort.trimmed().isEmpty();
    if (liveStarts >= kLiveStarts || !queryOrder ||
        sqlite3_txn_state(db(), nullptr) == SQLITE_TXN_WRITE ||
        (lazyCount >= 0 && fileState(handle()) != allState)) {
        once = false;
        return false;
    }
    ++liveStarts;
    used[size_t(column)] = 1;
    std::vector<int> columns;
    QString list;
    liveWhole = onceWhole && pos < kLiveNarrowAt;
    if (liveWhole) {
        for (size_t c = 0; c < cols.size(); ++c)
            columns.push_back(int(c));
        list = ", " + selectList;
    } else {
        usedTableColumns(columns, list);
        // A column of the select list that the table does not have (an expression, a name
        // given to it) is read as any other.
        if (cols[size_t(column)].base.isEmpty()) {
            once = false;
            return false;
        }
    }
    live = std::make_unique<detail::LiveWalk>(handle(), liveSql(list), columns, int(cols.size()));
    return stepLiveTo(pos);
}

// The walk's statement stepped on to the position; false, the walk ended, when it cannot be.
bool Recordset::Impl::stepLiveTo(long position) {
    while (live->position() < position) {
        if (!liveStep()) {
            live.reset();
            once = false;
            return false;
        }
    }
    return true;
}

// The whole-list walk started again over the columns read so far, stepped on to the current
// row; kept as it is when a column read is not one of the table's (an expression).
void Recordset::Impl::narrowLive() {
    liveWhole = false;
    std::vector<int> columns;
    QString list;
    if (!usedTableColumns(columns, list) || columns.size() == cols.size()) return;
    live = std::make_unique<detail::LiveWalk>(handle(), liveSql(list), columns, int(cols.size()));
    stepLiveTo(pos);
}

// The columns read so far that are the table's own: their indexes and, after the row id, their
// select list (", a.X, a.Y"). False when a column read is not one of the table's (an expression
// of the select list, a name given to it), which is then left out.
bool Recordset::Impl::usedTableColumns(std::vector<int> &columns, QString &list) const {
    bool all = true;
    for (size_t c = 0; c < cols.size(); ++c) {
        if (!used[c]) continue;
        if (cols[c].base.isEmpty()) {
            all = false;
            continue;
        }
        columns.push_back(int(c));
        list += QStringLiteral(", ") + alias + u'.' + quoteName(cols[c].base);
    }
    return all;
}

// Opened to be read once forward: a query that SQLite answers in its order without sorting (an
// index's order, or none) opens with its count alone, and its walk from the first row gives the
// keys as it goes, so that the query runs once. False, with nothing read, for any other query.
bool Recordset::Impl::openCounted() {
    if (!tailPart.isEmpty()) return false;
    {
        Statement plan(handle(), "EXPLAIN QUERY PLAN SELECT " + alias + ".rowid FROM " + fromPart +
                                     " " + orderPart);
        while (plan.step())
            if (plan.column(3).toString().contains(QLatin1String("TEMP B-TREE"))) return false;
    }
    Statement st(handle(), "SELECT count(*) FROM " + fromPart);
    const long total = st.step() ? long(st.columnInt(0)) : 0;
    all.clear();
    lazyCount = total > 0 ? total : -1;
    onceWhole = true;
    return true;
}

void Recordset::Impl::fetchRow(long i) {
    needKeys(i + 1);
    fetchId(keys[size_t(i)]);
}

void Recordset::Impl::fetchId(qint64 id) {
    if (cache.size() > kCacheRows) cache.clear();
    Statement st(handle(),
                 "SELECT " + selectList + " FROM " + tableRef() + " WHERE " + alias + ".rowid = ?");
    sqlite3_bind_int64(st.get(), 1, id);
    cache.emplace(id, st.step() ? StoredRow(st.get(), 0) : StoredRow::nulls(int(cols.size())));
}

// Walking the rows reads them a page at a time; a jump to a row reads that row alone.
const StoredRow &Recordset::Impl::row(long i) {
    needKeys(i + 1);
    // A count taken apart from the keys (see openCounted) that the keys fell short of.
    if (size_t(i) >= keys.size()) noCurrentRecord();
    const qint64 id = keys[size_t(i)];
    if (!keyed) return rows[size_t(id)];
    const StoredRow *found = cache.find(id);
    if (!found) {
        if (i == lastRead + 1 || i == lastRead - 1)
            fetchPage(i, i > lastRead ? 1 : -1);
        else
            fetchRow(i);
        found = cache.find(id);
    }
    lastRead = i;
    return *found;
}

void Recordset::Impl::applyFilter() {
    keysChanged();
    if (filter.trimmed().isEmpty()) {
        keys = all;
        return;
    }
    needAllKeys();
    const auto tokens = detail::translateTokens(detail::tokenize(filter));
    QSet<qint64> pass;
    if (keyed) {
        try {
            Statement st(handle(), "SELECT " + alias + ".rowid FROM " + tableRef() + " WHERE (" +
                                       detail::render(tokens) + ")");
            while (st.step())
                pass.insert(st.columnInt(0));
        } catch (const Error &e) {
            badArguments(e.description());
        }
    } else {
        // Conditions joined by AND, each on one column.
        std::vector<Criterion> all_;
        const auto raw = detail::tokenize(filter);
        size_t i = 0;
        while (true) {
            all_.push_back(parseCriterion(raw, i));
            i = nextSolid(raw, i);
            if (i >= raw.size()) break;
            if (!raw[i].is("AND")) badArguments(filter);
            ++i;
        }
        for (qint64 id : all) {
            bool ok = true;
            for (const Criterion &c : all_)
                ok = ok && meets(c, rows[size_t(id)].value(c.column));
            if (ok) pass.insert(id);
        }
    }
    keys.clear();
    for (qint64 id : all)
        if (pass.contains(id)) keys.push_back(id);
}

// column op value, as Find takes it: a name (bare or in brackets), a comparison or LIKE,
// and one literal (text, number, #date#, True/False).
Criterion Recordset::Impl::parseCriterion(const std::vector<Token> &t, size_t &i) const {
    Criterion c;
    i = nextSolid(t, i);
    if (i >= t.size() || (t[i].kind != Token::Name && t[i].kind != Token::QuotedName))
        badArguments("criterion");
    c.column = columnIndex(t[i].text);
    if (c.column < 0)
        throw Error(errItemNotFound, "Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal. (" +
                                         t[i].text + ")");
    i = nextSolid(t, i + 1);
    if (i >= t.size()) badArguments("criterion");
    if (t[i].is("LIKE")) {
        c.op = "LIKE";
    } else if (t[i].kind == Token::Op) {
        c.op = t[i].text;
        static const QStringList ops = {"=", "<>", "!=", "<", ">", "<=", ">="};
        if (!ops.contains(c.op)) badArguments(c.op);
        // "<" followed by ">" or "=" written with a blank between is not a comparison.
    } else {
        badArguments("criterion");
    }
    i = nextSolid(t, i + 1);
    if (i >= t.size()) badArguments("criterion");
    bool negative = false;
    if (t[i].kind == Token::Op && t[i].text == "-") {
        negative = true;
        i = nextSolid(t, i + 1);
        if (i >= t.size() || t[i].kind != Token::Number) badArguments("criterion");
    }
    const Token &v = t[i];
    switch (v.kind) {
    case Token::String:
        c.literal = c.op == "LIKE" ? detail::likePattern(v.text) : v.text;
        break;
    case Token::Date:
        c.literal = v.text;
        break;
    case Token::Number: {
        bool ok = false;
        const double d = v.text.toDouble(&ok);
        if (!ok) badArguments(v.text);
        if (v.text.contains('.') || v.text.contains('e', Qt::CaseInsensitive))
            c.literal = negative ? -d : d;
        else
            c.literal = qlonglong(negative ? -d : d);
        break;
    }
    case Token::Name:
        if (v.is("TRUE"))
            c.literal = qlonglong(-1);
        else if (v.is("FALSE"))
            c.literal = qlonglong(0);
        else
            badArguments(v.text);
        break;
    default:
        badArguments("criterion");
    }
    ++i;
    if (c.op == "LIKE") {
        QString re;
        for (const QChar ch : c.literal.toString()) {
            if (ch == '%')
                re += ".*";
            else if (ch == '_')
                re += '.';
            else
                re += QRegularExpression::escape(QString(ch));
        }
        c.like = QRegularExpression(QRegularExpression::anchoredPattern(re),
                                    QRegularExpression::CaseInsensitiveOption |
                                        QRegularExpression::DotMatchesEverythingOption);
    }
    return c;
}

// ---- Field and FieldCollection ----

QString Field::Name() const {
    return rs_->d->cols[size_t(index_)].name;
}
int Field::Type() const {
    return rs_->d->cols[size_t(index_)].type;
}
int Field::DefinedSize() const {
    return rs_->d->cols[size_t(index_)].size;
}

QVariant Field::Value() const {
    Recordset::Impl &d = *rs_->d;
    d.requireOpen();
    const int type = d.cols[size_t(index_)].type;
    if (d.editMode != adEditNone) return detail::fromStorage(d.pending[size_t(index_)], type);
    d.requireRow();
    d.used[size_t(index_)] = 1;
    if (const detail::LiveWalk *live = d.liveRow(index_))
        return detail::fromStorage(live->value(index_), type);
    const StoredRow *row = &d.current();
    if (!row->has(index_)) {
        d.fetchId(d.currentId());
        row = &d.current();
    }
    return detail::fromStorage(row->value(index_), type);
}

bool Field::isNull() const {
    return Value().isNull();
}

QString Field::text() const {
    // Text stored in a text column is that text: read without a value in between.
    Recordset::Impl &d = *rs_->d;
    const int type = d.straightType(index_);
    if (type == adVarWChar || type == adLongVarWChar) {
        QString text;
        if (d.storedText(index_, &text)) return text;
    } else if (type >= 0 && type != adDate && type != adBoolean) {
        // A number read on the walk is written from the statement's row, without a value in
        // between.
        QString text;
        if (const detail::LiveWalk *live = d.liveRow(index_))
            if (live->numberTextAt(index_, type, &text)) return text;
    }
    return detail::displayText(Value());
}

qsizetype Field::writeText(char16_t *to, qsizetype most) const {
    Recordset::Impl &d = *rs_->d;
    if (most <= 0) return 0;
    if (const int type = d.straightType(index_); type == adVarWChar || type == adLongVarWChar) {
        if (const detail::LiveWalk *live = d.liveRow(index_)) {
            const QByteArrayView bytes = live->storedText(index_);
            const qsizetype n = std::min(bytes.size(), most);
            if (!bytes.isNull() && detail::widenAscii(bytes.data(), n, to)) return n;
        }
    }
    const QString whole = text();
    const qsizetype n = std::min(whole.size(), most);
    std::copy_n(QStringView(whole).utf16(), n, to);
    return n;
}

QDate Field::date() const {
    Recordset::Impl &d = *rs_->d;
    if (d.straightType(index_) == adDate) {
        QDate day;
        if (const detail::LiveWalk *live = d.liveRow(index_)) {
            // Straight from the statement's bytes, without a text in between.
            if (live->dateAt(index_, &day) && day.isValid()) return day;
        } else if (QString text; d.current().textAt(index_, &text)) {
            if (day = detail::isoDate(text); day.isValid()) return day;
        }
    }
    return Value().toDateTime().date();
}

std::optional<double> Field::doubleValue() const {
    Recordset::Impl &d = *rs_->d;
    if (const int type = d.straightType(index_);
        type == adSingle || type == adDouble || type == adCurrency) {
        double value;
        if (const detail::LiveWalk *live = d.liveRow(index_))
            if (live->realAt(index_, &value)) return value;
    }
    const QVariant value = Value();
    if (value.typeId() == QMetaType::Double) return value.toDouble();
    return std::nullopt;
}

void Field::setValue(const QVariant &value) {
    Recordset::Impl &d = *rs_->d;
    d.requireOpen();
    const Column &c = d.cols[size_t(index_)];
    if (!d.keyed || c.base.isEmpty()) notUpdatable();
    const QVariant stored = detail::toStorage(value, c.type);
    if (d.editMode == adEditNone) {
        d.settle();
        d.requireRow();
        if (!d.row(d.pos).complete()) d.fetchRow(d.pos);
        d.pending = d.row(d.pos).values();
        d.dirty.assign(d.cols.size(), false);
        d.editMode = adEditInProgress;
    }
    d.pending[size_t(index_)] = stored;
    d.dirty[size_t(index_)] = true;
}

int FieldCollection::Count() const {
    rs_->d->requireOpen();
    return int(rs_->d->cols.size());
}

Field FieldCollection::Item(int index) const {
    rs_->d->requireOpen();
    if (index < 0 || index >= int(rs_->d->cols.size()))
        throw Error(errItemNotFound, QString("Item cannot be found in the collection "
                                             "corresponding to the requested name or ordinal. "
                                             "(%1)")
                                         .arg(index));
    return Field(rs_, index);
}

Field Recordset::Fields(QLatin1String name) {
    d->requireOpen();
    const int i = d->columnIndex(name);
    if (i < 0) return FieldCollection(this).Item(QString(name)); // throws as for any name
    return Field(this, i);
}

Field FieldCollection::Item(const QString &name) const {
    rs_->d->requireOpen();
    const int i = rs_->d->columnIndex(name);
    if (i < 0)
        throw Error(errItemNotFound, "Item cannot be found in the collection corresponding to "
                                     "the requested name or ordinal. (" +
                                         name + ")");
    return Field(rs_, i);
}

bool FieldCollection::contains(const QString &name) const {
    return rs_->d->open && rs_->d->columnIndex(name) >= 0;
}

std::optional<Field> FieldCollection::find(const QString &name) const {
    const int i = rs_->d->open ? rs_->d->columnIndex(name) : -1;
    if (i < 0) return std::nullopt;
    return Field(rs_, i);
}

// ---- Recordset ----

Recordset::Recordset() : d(std::make_unique<Impl>()) {}
Recordset::~Recordset() = default;

void Recordset::Open(const QString &jetSql, const QString &connectionString) {
    Open(jetSql, Connection(connectionString));
}

void Recordset::Open(const QString &jetSql, const Connection &connection) {
    // A walk read once forward asked for before the open is this open's (whether it opens).
    const bool once = std::exchange(onceNext_, false);
    // The rows of the same query on an unchanged file are the rows read last time: a window
    // that refreshes its data control twice over a large table reads them once, and one that
    // goes back to its statement after a report on its data control reads them no more.
    const bool wasOnce = d->openedOnce;
    std::optional<Impl::KeptKeys> current = d->takeKeys(), former = std::move(d->former), previous;
    if (current && current->fits(jetSql, connection)) {
        previous = std::exchange(current, std::nullopt);
    } else {
        if (!once && former && former->fits(jetSql, connection))
            previous = std::exchange(former, std::nullopt);
        if (current && !wasOnce) former = std::exchange(current, std::nullopt);
    }
    Close();
    if (!connection.isOpen()) closedObject();
    auto fresh = std::make_unique<Impl>();
    Impl &n = *fresh;
    n.conn = connection;
    n.source = jetSql;
    n.openedOnce = once;
    n.former = std::move(former);
    const auto tokens = detail::translateTokens(detail::tokenize(jetSql));
    const QString sql = detail::render(tokens).trimmed();
    {
        // The query as written decides the errors a faulty text gives.
        Statement whole(n.handle(), sql);
    }
    n.analyse(tokens);
    if (n.keyed) {
        try {
            Statement page(n.handle(), "SELECT " + n.alias + ".rowid, " + n.selectList + " FROM " +
                                           n.tableRef() + " WHERE 0");
            n.readColumns(page);
            n.allState = fileState(n.handle());
            if (n.allState && previous && *n.allState == previous->state) {
                n.all = std::move(previous->all);
                n.lazyCount = previous->lazyCount;
            } else if (!(once && n.openCounted()) && !n.openKeys())
                n.all = n.runKeys(n.orderPart);
        } catch (const Error &) {
            n.keyed = false;
            n.onceWhole = false;
            n.lazyCount = -1;
            n.allState.reset();
        }
    }
    if (!n.keyed) n.loadWhole(sql);
    n.keys = n.all;
    n.keysChanged();
    n.once = once && n.keyed;
    n.open = true;
    n.first();
    d = std::move(fresh);
}

void Recordset::Close() {
    d = std::make_unique<Impl>();
}
bool Recordset::isOpen() const {
    return d->open;
}
QString Recordset::Source() const {
    return d->source;
}
Connection Recordset::ActiveConnection() const {
    return d->conn;
}
bool Recordset::updatable() const {
    return d->open && d->keyed;
}

bool Recordset::isBOF() const {
    d->requireOpen();
    if (d->editMode == adEditAdd || d->deleted || d->foundId) return false;
    return d->pos < 0 || d->count() == 0;
}

bool Recordset::isEOF() const {
    d->requireOpen();
    if (d->editMode == adEditAdd || d->deleted || d->foundId) return false;
    return d->pos >= d->count() || d->count() == 0;
}

long Recordset::RecordCount() const {
    d->requireOpen();
    return d->count();
}

// MoveFirst and MoveLast: a pending edit is stored first; an empty set has no row to go to.
static void moveToEnd(Recordset *rs, Recordset::Impl &d, bool last) {
    d.requireOpen();
    d.moveAway(rs);
    d.deleted = false;
    d.foundId.reset();
    if (d.count() == 0) {
        d.pos = -1;
        noCurrentRecord();
    }
    d.pos = last ? d.count() - 1 : 0;
}

void Recordset::MoveFirst() {
    moveToEnd(this, *d, false);
}

void Recordset::MoveLast() {
    moveToEnd(this, *d, true);
}

void Recordset::MoveNext() {
    d->requireOpen();
    d->flush(this);
    d->settle();
    if (d->deleted) {
        // The row after the deleted one has moved up into its place.
        d->deleted = false;
        d->pos = std::min(d->pos, d->count());
        return;
    }
    if (isEOF()) noCurrentRecord();
    d->pos = std::min(d->pos + 1, d->count());
    if (d->pos >= d->count()) d->live.reset(); // the walk's end lets go of the file
}

void Recordset::readOnceForward() {
    onceNext_ = true;
}

void Recordset::MovePrevious() {
    d->requireOpen();
    d->moveAway(this);
    d->settle();
    if (d->deleted) {
        d->deleted = false;
        d->pos = std::max(d->pos - 1, -1L);
        return;
    }
    if (isBOF()) noCurrentRecord();
    d->pos = std::max(d->pos - 1, -1L);
}

void Recordset::Move(long rows) {
    d->requireOpen();
    d->moveAway(this);
    d->settle();
    if (rows == 0) return;
    if ((rows > 0 && isEOF() && !d->deleted) || (rows < 0 && isBOF() && !d->deleted))
        noCurrentRecord();
    long target = d->pos + rows;
    if (d->deleted && rows > 0) --target;
    d->deleted = false;
    d->pos = std::clamp(target, -1L, d->count());
}

long Recordset::AbsolutePosition() const {
    d->requireOpen();
    try {
        d->settle();
    } catch (const Error &) {
        return adPosUnknown; // the other keys could not be read
    }
    if (d->editMode == adEditAdd || d->deleted) return adPosUnknown;
    if (d->pos < 0 || d->count() == 0) return adPosBOF;
    if (d->pos >= d->count()) return adPosEOF;
    return d->pos + 1;
}

void Recordset::setAbsolutePosition(long position) {
    d->requireOpen();
    d->moveAway(this);
    if (position < 1 || position > d->count()) badArguments(QString("position %1").arg(position));
    d->deleted = false;
    d->foundId.reset();
    d->pos = position - 1;
}

QVariant Recordset::Bookmark() const {
    d->requireRow();
    if (d->editMode == adEditAdd) noCurrentRecord();
    return QVariant(qlonglong(d->currentId()));
}

void Recordset::setBookmark(const QVariant &bookmark) {
    d->requireOpen();
    d->moveAway(this);
    bool ok = false;
    const qint64 id = bookmark.toLongLong(&ok);
    const long at = ok ? d->positionOf(id) : -1;
    if (at < 0) badArguments("bookmark");
    d->deleted = false;
    d->foundId.reset();
    d->pos = at;
}

void Recordset::AddNew() {
    d->requireOpen();
    if (!d->keyed) notUpdatable();
    d->moveAway(this);
    d->settle();
    d->posBeforeAdd = d->pos;
    d->deletedBeforeAdd = d->deleted;
    d->pending.assign(d->cols.size(), QVariant());
    d->dirty.assign(d->cols.size(), false);
    d->editMode = adEditAdd;
}

void Recordset::Update() {
    d->requireOpen();
    Impl &n = *d;
    if (n.editMode == adEditNone) return;
    n.settle();
    n.needAllKeys(); // the rest as they stand before the write
    // Whatever happens, the pending row is used up here: a refused row is never stored
    // by a later move.
    const int mode = n.editMode;
    std::vector<QVariant> values = std::move(n.pending);
    std::vector<bool> dirty = std::move(n.dirty);
    n.pending.clear();
    n.dirty.clear();
    n.editMode = adEditNone;
    try {
        QStringList names;
        QVariantList binds;
        for (size_t i = 0; i < n.cols.size(); ++i)
            if (dirty[i]) {
                names << quoteName(n.cols[i].base);
                binds << values[i];
            }
        if (mode == adEditAdd) {
            QString sql = "INSERT INTO " + n.table;
            if (names.isEmpty())
                sql += " DEFAULT VALUES";
            else
                sql += " (" + names.join(',') + ") VALUES (" +
                       QString("?,").repeated(int(names.size())).chopped(1) + ")";
            n.conn.execute(sql, binds);
            const qint64 id = sqlite3_last_insert_rowid(n.db());
            n.all.push_back(id);
            n.keys.push_back(id);
            n.pos = n.count() - 1;
            if (n.positionsValid && !n.positions.insert(id, n.pos)) n.keysChanged();
            n.deleted = false;
        } else {
            if (names.isEmpty()) return;
            const qint64 id = n.keys[size_t(n.pos)];
            for (QString &name : names)
                name += "=?";
            binds << QVariant(qlonglong(id));
            n.conn.execute("UPDATE " + n.table + " SET " + names.join(',') + " WHERE rowid=?",
                           binds);
            n.cache.remove(id);
        }
    } catch (const Error &) {
        if (mode == adEditAdd) {
            n.pos = n.posBeforeAdd;
            n.deleted = n.deletedBeforeAdd;
        }
        throw;
    }
}

void Recordset::CancelUpdate() {
    d->requireOpen();
    if (d->editMode == adEditAdd) {
        d->pos = d->posBeforeAdd;
        d->deleted = d->deletedBeforeAdd;
    }
    d->editMode = adEditNone;
    d->pending.clear();
    d->dirty.clear();
}

int Recordset::EditMode() const {
    return d->editMode;
}

void Recordset::Delete() {
    d->requireOpen();
    if (!d->keyed) notUpdatable();
    if (d->editMode == adEditAdd) {
        CancelUpdate();
        return;
    }
    d->settle();
    d->requireRow();
    CancelUpdate();
    d->needAllKeys(); // the rest as they stand before the write
    const qint64 id = d->keys[size_t(d->pos)];
    d->conn.execute("DELETE FROM " + d->table + " WHERE rowid=?", {QVariant(qlonglong(id))});
    d->all.erase(std::remove(d->all.begin(), d->all.end(), id), d->all.end());
    d->keys.erase(d->keys.begin() + d->pos);
    d->keysChanged();
    d->cache.remove(id);
    d->deleted = true;
}

void Recordset::Requery() {
    d->requireOpen();
    d->flush(this);
    if (d->keyed) {
        const QString sortText = d->sort;
        // On an unchanged file the query gives the rows it gave (in its own order).
        const auto state = fileState(d->handle());
        if (!state || state != d->allState) {
            d->lazyCount = -1;
            if (!sortText.isEmpty() || !d->openKeys()) d->all = d->runKeys(d->orderPart);
        }
        d->allState = state;
        d->cache.clear();
        d->walkTried = false;
        if (!sortText.isEmpty()) {
            d->sort.clear();
            setSort(sortText);
        }
    } else {
        d->loadWhole(detail::render(detail::translateTokens(detail::tokenize(d->source))));
    }
    d->applyFilter();
    d->first();
}

// Find on a set of which only the first keys are read (see openKeys). The rows that meet the
// criterion among them have their positions, and every other row comes after them: a row past
// them that alone meets it is the first forward, made current by its row id. False when that does
// not settle it (several such rows, whose order only the other keys tell, or a start past the
// first keys) or the file was written since they were read: the caller then reads every key.
bool Recordset::Impl::findInFirstKeys(const QString &sql, const QVariant &literal, bool withRow,
                                      long from, int step) {
    const long have = long(keys.size());
    if (from < 0 || from >= count()) {
        pos = step > 0 ? count() : -1;
        return true;
    }
    if ((step < 0 && from >= have) || !allState || fileState(handle()) != allState) return false;
    Statement st(handle(), sql);
    st.bind(1, literal);
    long best = -1;
    std::optional<qint64> past;
    int pastRows = 0;
    StoredRow bestRow, pastRow;
    while (st.step()) {
        const qint64 id = st.columnInt(0);
        const long at = knownPosition(id);
        if (at < 0) {
            if (++pastRows == 1) {
                past = id;
                if (withRow) pastRow = StoredRow(st.get(), 1);
            }
            continue;
        }
        if (step > 0 ? at < from : at > from) continue;
        if (best >= 0 && (step > 0 ? at > best : at < best)) continue;
        best = at;
        if (withRow) bestRow = StoredRow(st.get(), 1);
    }
    if (best < 0 && step > 0 && pastRows > 0) {
        if (pastRows > 1 || from > have) return false;
        foundId = past;
        if (withRow) {
            if (cache.size() > kCacheRows) cache.clear();
            cache.emplace(*past, std::move(pastRow));
        }
        return true;
    }
    pos = best >= 0 ? best : step > 0 ? count() : -1;
    if (best >= 0 && withRow) {
        if (cache.size() > kCacheRows) cache.clear();
        cache.emplace(keys[size_t(best)], std::move(bestRow));
        lastRead = best;
    }
    return true;
}

void Recordset::Find(const QString &criteria, long skipRows, int direction, const QVariant &start) {
    d->requireOpen();
    d->moveAway(this);
    Impl &n = *d;
    const auto tokens = detail::tokenize(criteria);
    size_t at = 0;
    const Criterion c = n.parseCriterion(tokens, at);
    if (nextSolid(tokens, at) < tokens.size()) badArguments(criteria);
    const int step = direction == adSearchBackward ? -1 : 1;

    const bool fromCurrent =
        !start.isValid() || (start.typeId() == QMetaType::Int && start.toInt() != adBookmarkFirst &&
                             start.toInt() != adBookmarkLast);
    if (fromCurrent)
        n.settle(); // the search starts at the current row's position
    else
        n.foundId.reset();
    long from = n.pos;
    if (start.isValid() && start.typeId() == QMetaType::Int) {
        const int which = start.toInt();
        if (which == adBookmarkFirst)
            from = 0;
        else if (which == adBookmarkLast)
            from = n.count() - 1;
    } else if (start.isValid()) {
        bool ok = false;
        const qint64 id = start.toLongLong(&ok);
        from = ok ? n.positionOf(id) : -1;
        if (from < 0) badArguments("bookmark");
    } else if (n.deleted && step < 0) {
        from = n.pos - 1;
    }
    if (from < 0 && step > 0) from = 0;
    if (from >= n.count() && step < 0) from = n.count() - 1;
    from += skipRows * step;
    n.deleted = false;

    const Column &col = n.cols[size_t(c.column)];
    if (n.keyed && !col.base.isEmpty()) {
        // The table answers which rows meet it (by its index when there is one); the nearest
        // of them in the search direction is found by position, not by walking the rows.
        QVariant literal = c.literal;
        if (col.type == adDate && literal.typeId() == QMetaType::QString && c.op != "LIKE") {
            QDateTime dt;
            if (detail::parseDate(literal.toString(), &dt)) literal = detail::isoText(dt);
        }
        // An equality has few matches: their columns come along, so the row found is read
        // by the same statement.
        const bool withRow = c.op == "=";
        const QString sql = "SELECT " + n.alias + ".rowid" +
                            (withRow ? ", " + n.selectList : QString()) + " FROM " + n.tableRef() +
                            " WHERE " + quoteName(col.base) + " " + c.op + " ?";
        if (n.lazyCount >= 0 && n.findInFirstKeys(sql, literal, withRow, from, step)) return;
        n.needAllKeys();
        Statement st(n.handle(), sql);
        st.bind(1, literal);
        long best = -1;
        StoredRow bestRow;
        if (from >= 0 && from < n.count()) {
            while (st.step()) {
                const long at = n.positionOf(st.columnInt(0));
                if (at < 0 || (step > 0 ? at < from : at > from)) continue;
                if (best >= 0 && (step > 0 ? at > best : at < best)) continue;
                best = at;
                if (withRow) bestRow = StoredRow(st.get(), 1);
            }
        }
        n.pos = best >= 0 ? best : step > 0 ? n.count() : -1;
        if (best >= 0 && withRow) {
            if (n.cache.size() > kCacheRows) n.cache.clear();
            n.cache.emplace(n.keys[size_t(best)], std::move(bestRow));
            n.lastRead = best;
        }
        return;
    }
    n.needAllKeys();
    for (long i = std::max(from, -1L); i >= 0 && i < n.count(); i += step) {
        if (meets(c, n.row(i).value(c.column))) {
            n.pos = i;
            return;
        }
    }
    n.pos = step > 0 ? n.count() : -1;
}

QString Recordset::Filter() const {
    return d->filter;
}

void Recordset::setFilter(const QString &criteria) {
    d->requireOpen();
    d->flush(this);
    const QString before = d->filter;
    d->filter = criteria;
    try {
        d->applyFilter();
    } catch (const Error &) {
        d->filter = before;
        d->applyFilter();
        throw;
    }
    d->first();
}

QString Recordset::Sort() const {
    return d->sort;
}

void Recordset::setSort(const QString &sortText) {
    d->requireOpen();
    d->flush(this);
    Impl &n = *d;
    n.needAllKeys();
    // "COL [ASC|DESC], ...": every name must be a column of the recordset.
    struct Key {
        int column;
        bool descending;
    };
    std::vector<Key> order;
    const auto tokens = detail::tokenize(sortText);
    for (size_t i = nextSolid(tokens, 0); i < tokens.size(); i = nextSolid(tokens, i)) {
        if (tokens[i].kind != Token::Name && tokens[i].kind != Token::QuotedName)
            badArguments(sortText);
        const int column = n.columnIndex(tokens[i].text);
        if (column < 0)
            throw Error(errItemNotFound, "Item cannot be found in the collection corresponding "
                                         "to the requested name or ordinal. (" +
                                             tokens[i].text + ")");
        bool descending = false;
        i = nextSolid(tokens, i + 1);
        if (i < tokens.size() && (tokens[i].is("ASC") || tokens[i].is("DESC"))) {
            descending = tokens[i].is("DESC");
            i = nextSolid(tokens, i + 1);
        }
        if (i < tokens.size()) {
            if (!tokens[i].isPunct(',')) badArguments(sortText);
            ++i;
        }
        order.push_back({column, descending});
    }
    if (n.keyed) {
        QString by;
        for (const Key &k : order) {
            const Column &col = n.cols[size_t(k.column)];
            if (col.base.isEmpty()) badArguments(sortText);
            by += (by.isEmpty() ? "ORDER BY " : ", ") + quoteName(col.base) +
                  (k.descending ? " DESC" : "");
        }
        const std::vector<qint64> sorted = n.runKeys(order.empty() ? n.orderPart : by);
        // Keep the rows the recordset has (new ones included), in the new order.
        QSet<qint64> present(n.all.begin(), n.all.end());
        std::vector<qint64> result;
        result.reserve(n.all.size());
        for (qint64 id : sorted)
            if (present.remove(id)) result.push_back(id);
        for (qint64 id : n.all)
            if (present.contains(id)) result.push_back(id);
        n.all = std::move(result);
        n.allState.reset(); // no longer the query's own order
    } else if (order.empty()) {
        std::sort(n.all.begin(), n.all.end());
    } else {
        std::stable_sort(n.all.begin(), n.all.end(), [&](qint64 a, qint64 b) {
            for (const Key &k : order) {
                const QVariant va = n.rows[size_t(a)].value(k.column);
                const QVariant vb = n.rows[size_t(b)].value(k.column);
                if (va.isNull() != vb.isNull()) return k.descending ? vb.isNull() : va.isNull();
                const int r = va.isNull() ? 0 : compareValues(va, vb);
                if (r != 0) return k.descending ? r > 0 : r < 0;
            }
            return false;
        });
    }
    n.sort = sortText;
    n.applyFilter();
    n.first();
}

} // namespace db
