#pragma once
// A connection to one record database file (SQLite), named by a connection string of
// the form "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=<path>;" or by a bare path.
//
// Files are opened read-write and never created: a missing file is error 16389. The
// journal is a rollback journal (no WAL), so a plain file copy is a whole database.
// Connections to the same file share one SQLite handle; copies of a Connection share it
// too. A registry of open files lets a whole-file replacement close them all first.
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;

namespace db {

namespace detail {
class Handle;
}

class Connection {
public:
    Connection();
    // Opens at once; throws Error as Open does.
    explicit Connection(const QString &connectionString);
    ~Connection();
    Connection(const Connection &);
    Connection &operator=(const Connection &);
    Connection(Connection &&) noexcept;
    Connection &operator=(Connection &&) noexcept;

    // Throws Error 16389 when the file is missing, -2147467259 when it is no database.
    void Open(const QString &connectionString);
    // Lets go of this connection; the file stays open while other connections use it.
    void Close();
    // False once closed, or after closeConnectionsTo() closed the file under it.
    bool isOpen() const;
    QString ConnectionString() const { return connectionString_; }
    // The file in use (absolute, with "/").
    QString filePath() const;

    // Runs one Jet statement that returns no rows (translated by JetSql); returns the
    // number of rows changed. Throws Error (3604/3639 for faulty text, -2147467259 for
    // a refused change).
    int Execute(const QString &jetSql);
    // Runs one SQLite statement with values bound to its '?' placeholders; returns the
    // number of rows changed.
    int execute(const QString &sql, const QVariantList &values = {});
    // First column of the first row of one SQLite query, or a Null QVariant.
    QVariant scalar(const QString &sql, const QVariantList &values = {});
    // Every row of one SQLite query, each as its column values, with values bound as above.
    std::vector<QVariantList> rows(const QString &sql, const QVariantList &values = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();

    // The shared SQLite handle, for the layer's own types; null when closed.
    sqlite3 *handle() const;
    const std::shared_ptr<detail::Handle> &shared() const { return handle_; }

    // "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";"
    static QString connectionStringFor(const QString &path);
    // The file a connection string names ("\" read as "/"); a bare path is taken as is.
    static QString filePathOf(const QString &connectionString);

private:
    QString connectionString_;
    std::shared_ptr<detail::Handle> handle_;
};

// Rolls back unless committed; for writes that change several rows at once.
class Transaction {
public:
    explicit Transaction(const Connection &connection);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    void commit();

private:
    Connection connection_;
    bool done_ = false;
};

// Another database file attached to a connection under a schema name while this lives (its
// tables are then "name.TABLE" on that connection), so that one transaction spans both files;
// in rollback-journal mode its commit is atomic across them. The name is the program's own
// (letters, digits, "_"). Throws Error 16389 when the file is missing, as opening it would.
// Attach and detach outside a transaction.
class Attachment {
public:
    Attachment(const Connection &connection, const QString &path, const QString &name);
    ~Attachment();
    Attachment(const Attachment &) = delete;
    Attachment &operator=(const Attachment &) = delete;

private:
    Connection connection_;
    QString name_;
};

// The registry of open database files.
// Closes every connection to the file (recordsets on it become closed); returns how many
// handles were closed. Used before a whole database file is replaced.
int closeConnectionsTo(const QString &path);
// Number of open handles to the file (0 or 1: connections share a handle).
int openConnectionCount(const QString &path);

// Copies a database file consistently, even while it is open and in use (SQLite backup
// API), into a temporary file beside the target that is then renamed over it. Throws
// Error 16389 when the source is missing, -2147467259 when the copy fails; the target
// is untouched on failure. Every connection to the target is closed first; with keepOldAs
// the replaced target is kept under that name.
void copyDatabase(const QString &fromPath, const QString &toPath,
                  const QString &keepOldAs = QString());

// Makes a new database file from schema text (CREATE TABLE statements), written to a
// temporary file and renamed into place; the one place a database file is created.
void createDatabase(const QString &path, const QString &schemaSql);

// The temporary copies a replacement writes beside its target, named ".<name>.<12 hex>.tmp", that
// a kill left behind; removed at the next start. The number removed.
bool isLeftoverCopy(const QString &fileName);
int removeLeftoverCopies(const QString &folder);

// Test seam: called at each step of a whole-file replacement (the copy written beside the
// target, the old file kept under its backup name, the copy renamed over the target); a test
// stops the replacement there by throwing, as a kill would.
enum class ReplaceStep { Copied, Kept, Renamed };
void setReplaceStopForTests(std::function<void(ReplaceStep)> stop);

// Finds an existing file without regard to the case of its name, as the old platform
// did; returns the path as given when nothing matches.
QString resolveFileCase(const QString &path);

} // namespace db
