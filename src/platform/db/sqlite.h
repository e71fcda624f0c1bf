#pragma once
// The SQLite C API behind small owning types: the shared file handle, a prepared
// statement (typed binds, step, column reads) that finalizes itself, and the mapping of
// SQLite failures onto the layer's error numbers. Internal to the layer.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <sqlite3.h>

namespace db::detail {

// One open database file, shared by every Connection to it.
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

private:
    sqlite3 *db_;
    QString path_;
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
    ~Statement();
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    void bind(int index, const QVariant &value); // 1-based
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
    sqlite3 *db_;
    sqlite3_stmt *stmt_ = nullptr;
};

} // namespace db::detail
