#pragma once
// The SQLite C API behind small owning types: the shared file handle, a prepared
// statement (typed binds, step, column reads) that finalizes itself, and the mapping of
// SQLite failures onto the layer's error numbers. Internal to the layer.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <sqlite3.h>
#include <vector>

namespace db::detail {

// One open database file, shared by every Connection to it. It keeps the statements it
// prepared, by their text, so that a statement run again (a row read, a lookup, an insert
// of the same columns) is reset and rebound instead of parsed again.
class Handle {
public:
    Handle(sqlite3 *db, const QString &path) : db_(db), path_(path) {}
    ~Handle() { close(); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;
    sqlite3 *db() const { return db_; }
    const QString &path() const { return path_; }
    bool isOpen() const { return db_ != nullptr; }
    void close();

    // A kept statement for the text (taken out of the keeping while in use), or null.
    sqlite3_stmt *take(const QString &sql);
    // Keeps a statement that is done with (reset and unbound) for the next use.
    void keep(const QString &sql, sqlite3_stmt *stmt);

private:
    static constexpr int kKept = 128; // statements kept before the keeping is emptied
    sqlite3 *db_;
    QString path_;
    QHash<QString, sqlite3_stmt *> kept_;
};

// Throws the Error that a failed SQLite call stands for. At prepare time a faulty text
// is 3604 and an unknown name 3639; when stepping, refused rows are -2147467259.
[[noreturn]] void throwSqlite(sqlite3 *db, int rc, bool atPrepare);
// The handle of an open connection, or Error 3704.
sqlite3 *require(const Handle *handle);

class Statement {
public:
    // Prepares exactly one statement; text after it (other than blanks and ";") is 3604.
    Statement(sqlite3 *db, const QString &sql);
    // The same, reusing a statement the handle kept; given back to it when done. Throws
    // 3704 when the handle is closed.
    Statement(Handle *handle, const QString &sql);
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based
    // Text as bind(QVariant) binds it (a null string as ""), without the QVariant.
    void bind(int index, const QString &text);
    void bindAll(const QVariantList &values);
    // True while a row is there; false when done. Throws on failure.
    bool step();
    void reset();
    int columnCount() const;
    QString columnName(int i) const;
    QString declType(int i) const;
    QString originTable(int i) const;
    QString originColumn(int i) const;
    // The stored value: qlonglong, double, QString, QByteArray or Null.
    QVariant column(int i) const;
    qint64 columnInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    sqlite3_stmt *get() const { return stmt_; }

private:
    void prepare(const QString &sql);
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
    Handle *handle_ = nullptr;
    QString sql_;
};

// One row as SQLite returned it: numbers as they are, text and blobs as their bytes. A
// column becomes a QVariant only when it is read, so a page of wide rows costs little
// when a caller reads a few of its columns.
class StoredRow {
public:
    StoredRow() = default;
    // The columns from `first` on of the statement's current row; with `wanted`, only the
    // columns it marks (the others are left out: has() is false for them).
    StoredRow(sqlite3_stmt *stmt, int first, const std::vector<char> *wanted = nullptr);
    // A row of `width` columns of which the statement gives some: its column first + k is the
    // row's column columns[k]; the others are left out.
    StoredRow(sqlite3_stmt *stmt, int first, const std::vector<int> &columns, int width);
    // Cell j from the statement's column source[j]; a negative entry leaves cell j out.
    StoredRow(sqlite3_stmt *stmt, const std::vector<int> &source);
    // A row of Nulls.
    static StoredRow nulls(int columns);
    int size() const { return int(cells_.size()); }
    bool has(int column) const { return cells_[size_t(column)].kind != kLeftOut; }
    bool complete() const { return complete_; }
    // As Statement::column gives it.
    QVariant value(int column) const;
    // The column's text when it holds text (false for anything else, or left out).
    bool textAt(int column, QString *text) const;
    std::vector<QVariant> values() const;

private:
    static constexpr int kLeftOut = -1;
    struct Cell {
        int kind = SQLITE_NULL;
        int length = 0;
        union {
            qint64 integer = 0;
            double real;
            qint64 offset;
        };
    };
    // A column's value of the statement's current row into the cell (text and blobs into
    // bytes_). The value is the statement's own, read on the one thread that uses its
    // connection, while the row is current.
    void read(sqlite3_value *value, Cell &cell);
    std::vector<Cell> cells_;
    QByteArray bytes_;
    bool complete_ = true;
};

} // namespace db::detail
