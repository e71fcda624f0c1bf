/*
 * Carries SQL text and typed values into SQLite and brings rows back, turning failed prepares,
 * binds and steps into Error. A Statement borrows a prepared statement from its Handle or compiles
 * one, is bound and stepped, and hands it back when destroyed; if the Handle was closed meanwhile,
 * it finalizes instead. The Handle object itself must therefore outlive its Statements. A
 * StoredRow copies its cells while the statement stands on a row, so it stays readable after the
 * next step or reset.
 */
#include "platform/db/sqlite.h"

#include "platform/db/error.h"

#include <QDate>
#include <QDateTime>
#include <QVarLengthArray>
#include <algorithm>

namespace db::detail {

void Handle::close() {
    for (sqlite3_stmt *stmt : std::as_const(kept_))
        sqlite3_finalize(stmt);
    kept_.clear();
    if (db_) {
        // The v2 form accepts statements still in use: SQLite frees the connection once the last
        // of them is finalized, which ~Statement does when it finds the handle closed.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3_stmt *Handle::take(const QString &sql) {
    const auto it = kept_.find(sql);
    if (it == kept_.end()) return nullptr;
    sqlite3_stmt *stmt = it.value();
    // Taken out so that two live Statements with the same text never step one sqlite3_stmt; the
    // second finds nothing here and prepares its own.
    kept_.erase(it);
    return stmt;
}

void Handle::keep(const QString &sql, sqlite3_stmt *stmt) {
    // Reset ends a run left part-way, which would otherwise go on holding its read lock while the
    // statement lies in the cache.
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // A second copy of the same text arises when two Statements with it were alive at once; the
    // first one returned is kept and the other finalized.
    if (!db_ || kept_.contains(sql)) {
        sqlite3_finalize(stmt);
        return;
    }
    // Only idle statements are in the hash, so all can be dropped at once. With 128 kept, a new
    // text finalizes those 128 and leaves the cache holding one.
    if (kept_.size() >= kKept) {
        for (sqlite3_stmt *old : std::as_const(kept_))
            sqlite3_finalize(old);
        kept_.clear();
    }
    kept_.insert(sql, stmt);
}

sqlite3 *require(const Handle *handle) {
    if (!handle || !handle->isOpen())
        throw Error(errObjectClosed, "Operation is not allowed when the object is closed.");
    return handle->db();
}

void throwSqlite(sqlite3 *db, int rc, bool atPrepare) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::number(rc);
    // The low byte is the primary code, so extended codes meet the same cases:
    // SQLITE_CONSTRAINT_UNIQUE, 2067, gives 19, which is SQLITE_CONSTRAINT.
    const int primary = rc & 0xff;
    if (atPrepare || primary == SQLITE_ERROR) {
        // SQLite gives unknown names the same general code as faulty syntax, so only the wording
        // of its message tells them apart.
        if (message.startsWith("no such column") || message.startsWith("no such table") ||
            message.startsWith("no such function") || message.contains("has no column named"))
            throw Error(errBadName, message);
        throw Error(errSyntax, message);
    }
    switch (primary) {
    case SQLITE_CONSTRAINT:
        throw Error(errRowRefused,
                    "The changes you requested to the table were not successful because they "
                    "would create duplicate values in the index, primary key, or relationship. (" +
                        message + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw Error(errRowRefused, "Could not update; currently locked. (" + message + ")");
    case SQLITE_READONLY:
        throw Error(errRowRefused, "Cannot update. Database or object is read-only.");
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        throw Error(errRowRefused, "Unrecognized database format. (" + message + ")");
    case SQLITE_MISMATCH:
        throw Error(errMultipleStep, "Multiple-step operation generated errors. (" + message + ")");
    default:
        throw Error(errRowRefused, message);
    }
}

Statement::Statement(sqlite3 *db, const QString &sql) : db_(db) {
    prepare(sql);
}

// require() throws before anything is taken from a closed or null handle. A reused statement needs
// no reset here, since keep() has already reset and unbound it.
Statement::Statement(Handle *handle, const QString &sql) : db_(require(handle)) {
    stmt_ = handle->take(sql);
    if (!stmt_) prepare(sql);
    handle_ = handle;
    sql_ = sql;
}

void Statement::prepare(const QString &sql) {
    sqlite3 *db = db_;
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throwSqlite(db, rc, true);
    }
    // The tail points into `text`, just past the first statement. "SELECT 1; ;" passes, while
    // "SELECT 1; SELECT 2" stops at the second S; a comment after the semicolon is refused too.
    for (const char *p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            // Finalized by hand because prepare() runs inside the constructors, and a constructor
            // that throws never reaches ~Statement.
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw Error(errSyntax, "Characters found after end of SQL statement.");
        }
    }
    // Empty text, or text holding only a comment, prepares with SQLITE_OK but yields no statement.
    if (!stmt_)
        throw Error(errSyntax, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', "
                               "'SELECT', or 'UPDATE'.");
}

Statement::~Statement() {
    if (handle_ && stmt_ && handle_->isOpen())
        handle_->keep(sql_, stmt_);
    else
        sqlite3_finalize(stmt_);
}

void Statement::bind(int index, const QVariant &v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
            // True goes in as -1, the Jet form of yes, and column() gives it back as the number
            // -1, not as a bool.
            rc = sqlite3_bind_int64(stmt_, index, v.toBool() ? -1 : 0);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(stmt_, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(stmt_, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob64(stmt_, index, b.constData(), sqlite3_uint64(b.size()),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::QDate:
            // SQLITE_TRANSIENT makes SQLite copy the text during the call; the temporary UTF-8
            // array is gone when the statement ends.
            rc = sqlite3_bind_text(stmt_, index, v.toDate().toString(Qt::ISODate).toUtf8(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
            // Midnight is written as the day alone, so it equals the text of a bound QDate:
            // "2024-01-31", against "2024-01-31 14:05:00" for a timed value. Both forms sort by
            // time as plain text.
            const QString iso = dt.time() == QTime(0, 0) ? dt.date().toString(Qt::ISODate)
                                                         : dt.toString("yyyy-MM-dd HH:mm:ss");
            rc = sqlite3_bind_text(stmt_, index, iso.toUtf8(), -1, SQLITE_TRANSIENT);
            break;
        }
        default:
            rc = sqlite3_bind_text(stmt_, index, v.toString().toUtf8(), -1, SQLITE_TRANSIENT);
        }
    }
    if (rc != SQLITE_OK) throwSqlite(db_, rc, false);
}

void Statement::bind(int index, const QString &text) {
    const int rc = sqlite3_bind_text(stmt_, index, text.toUtf8(), -1, SQLITE_TRANSIENT);
    if (rc != SQLITE_OK) throwSqlite(db_, rc, false);
}

void Statement::bindAll(const QVariantList &values) {
    // List entry 0 goes to parameter 1, as SQLite counts parameters from 1.
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    // Reset lets go of the failed run before the throw; it reports the same failure again, so
    // sqlite3_errmsg still has the message for throwSqlite.
    sqlite3_reset(stmt_);
    throwSqlite(db_, rc, false);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    // sqlite3_reset alone keeps the old bindings; after this, a parameter not bound again is Null.
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

// SQLite returns a null pointer for a column that is an expression, such as COUNT(*), which has no
// declared type or origin; callers see an empty string.
static QString utf8OrEmpty(const char *p) {
    return p ? QString::fromUtf8(p) : QString();
}

QString Statement::declType(int i) const {
    return utf8OrEmpty(sqlite3_column_decltype(stmt_, i));
}
QString Statement::originTable(int i) const {
    return utf8OrEmpty(sqlite3_column_table_name(stmt_, i));
}
QString Statement::originColumn(int i) const {
    return utf8OrEmpty(sqlite3_column_origin_name(stmt_, i));
}

// Goes by the type stored in this row, not the declared one, so the same column may give a
// qlonglong in one row and a QString in the next.
QVariant Statement::column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(stmt_, i)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt_, i));
    case SQLITE_TEXT:
        return QVariant(
            QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt_, i)),
                              sqlite3_column_bytes(stmt_, i)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt_, i)),
                                   sqlite3_column_bytes(stmt_, i)));
    default:
        return QVariant();
    }
}

StoredRow::StoredRow(sqlite3_stmt *stmt, int first, const std::vector<char> *wanted) {
    const int count = sqlite3_column_count(stmt);
    cells_.resize(size_t(std::max(0, count - first)));
    const auto isWanted = [&](int i) {
        // A `wanted` shorter than the row leaves the columns past its end out. Its entry 0 stands
        // for statement column `first`, not for column 0.
        return !wanted || (size_t(i - first) < wanted->size() && (*wanted)[size_t(i - first)]);
    };
    // The row's values, each taken from the statement once; their bytes counted first.
    QVarLengthArray<sqlite3_value *, 64> values(qsizetype(cells_.size()));
    // The array does not initialize pointers itself, and the second pass takes a null one as the
    // mark of a column left out.
    std::fill(values.begin(), values.end(), nullptr);
    qsizetype bytes = 0;
    for (int i = first; i < count; ++i) {
        if (!isWanted(i)) continue;
        sqlite3_value *v = values[i - first] = sqlite3_column_value(stmt, i);
        const int kind = sqlite3_value_type(v);
        if (kind == SQLITE_TEXT || kind == SQLITE_BLOB) bytes += sqlite3_value_bytes(v);
    }
    bytes_.reserve(bytes);
    for (int i = first; i < count; ++i) {
        Cell &c = cells_[size_t(i - first)];
        if (!values[i - first]) {
            c.kind = kLeftOut;
            complete_ = false;
            continue;
        }
        read(values[i - first], c);
    }
}

// With first 1, columns {4, 7} and width 10, statement column 1 fills cell 4 and column 2 fills
// cell 7. Entries must be distinct and below width: completeness is judged by their count, and the
// index is not checked.
StoredRow::StoredRow(sqlite3_stmt *stmt, int first, const std::vector<int> &columns, int width)
    : cells_(size_t(std::max(0, width))), complete_(int(columns.size()) >= width) {
    for (Cell &c : cells_)
        c.kind = kLeftOut;
    // The few columns of a page after the first: their bytes are not counted first.
    bytes_.reserve(qsizetype(columns.size()) * 16);
    for (size_t k = 0; k < columns.size(); ++k)
        read(sqlite3_column_value(stmt, first + int(k)), cells_[size_t(columns[k])]);
}

// A source of {2, -1, 0} fills cell 0 from statement column 2, leaves cell 1 out and fills cell 2
// from column 0.
StoredRow::StoredRow(sqlite3_stmt *stmt, const std::vector<int> &source) : cells_(source.size()) {
    for (size_t j = 0; j < source.size(); ++j) {
        if (source[j] >= 0) {
            read(sqlite3_column_value(stmt, source[j]), cells_[j]);
            continue;
        }
        cells_[j].kind = kLeftOut;
        complete_ = false;
    }
}

void StoredRow::read(sqlite3_value *v, Cell &c) {
    c.kind = sqlite3_value_type(v);
    switch (c.kind) {
    case SQLITE_INTEGER:
        c.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        c.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const void *p = c.kind == SQLITE_TEXT ? static_cast<const void *>(sqlite3_value_text(v))
                                              : sqlite3_value_blob(v);
        // Asked after the pointer, so the length is that of the UTF-8 form just fetched.
        c.length = sqlite3_value_bytes(v);
        // An offset rather than a pointer, because a later append may move the buffer. If it holds
        // 3 bytes, a 2-byte value gets offset 3 and length 2.
        c.offset = bytes_.size();
        bytes_.append(static_cast<const char *>(p), c.length);
        break;
    }
    default:
        break;
    }
}

// Fresh cells start as SQLITE_NULL and not as left out, so has() is true for them and the row
// counts as complete.
StoredRow StoredRow::nulls(int columns) {
    StoredRow r;
    r.cells_.resize(size_t(columns));
    return r;
}

bool StoredRow::textAt(int column, QString *text) const {
    const Cell &c = cells_[size_t(column)];
    if (c.kind != SQLITE_TEXT) return false;
    *text = QString::fromUtf8(bytes_.constData() + c.offset, c.length);
    return true;
}

// A left-out cell gives the same invalid QVariant as a stored Null; has() tells them apart.
QVariant StoredRow::value(int column) const {
    const Cell &c = cells_[size_t(column)];
    switch (c.kind) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(c.integer));
    case SQLITE_FLOAT:
        return QVariant(c.real);
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(bytes_.constData() + c.offset, c.length));
    case SQLITE_BLOB:
        return QVariant(QByteArray(bytes_.constData() + c.offset, c.length));
    default:
        return QVariant();
    }
}

// Converts each cell, so check complete() first where a left-out column must not pass for Null.
std::vector<QVariant> StoredRow::values() const {
    std::vector<QVariant> out;
    out.reserve(cells_.size());
    for (int i = 0; i < size(); ++i)
        out.push_back(value(i));
    return out;
}

} // namespace db::detail
