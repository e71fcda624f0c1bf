#include "platform/db/connection.h"

#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/sqlite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QUuid>
#include <cstdio>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace db {

namespace {

// Open files by their canonical path. Connections share the one handle of a file, so
// that no connection of this program waits on another's lock.
QHash<QString, std::weak_ptr<detail::Handle>> &registry() {
    static QHash<QString, std::weak_ptr<detail::Handle>> files;
    return files;
}

QString registryKey(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

std::shared_ptr<detail::Handle> liveHandle(const QString &path) {
    const auto it = registry().find(registryKey(path));
    if (it == registry().end()) return nullptr;
    auto handle = it->lock();
    return handle && handle->isOpen() ? handle : nullptr;
}

[[noreturn]] void notFound(const QString &path) {
    throw Error(errFileNotFound, QString("Could not find file '%1'.").arg(path));
}

// Opens read-write, never creating; rollback journal; Jet functions registered.
sqlite3 *openFile(const QString &path) {
    if (!QFileInfo(path).isFile()) notFound(path);
    sqlite3 *db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        if (rc == SQLITE_CANTOPEN) notFound(path);
        throw Error(errRowRefused, QString("Cannot open the database file '%1'.").arg(path));
    }
    sqlite3_extended_result_codes(db, 0);
    // A double-quoted word is a name, never text, so an unknown column is reported.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(db, 3000);
    char *err = nullptr;
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE", nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        sqlite3_close_v2(db);
        throw Error(errRowRefused, QString("Unrecognized database format '%1'.").arg(path));
    }
    // A larger page cache: a recordset reads its rows by id, all over the file.
    sqlite3_exec(db, "PRAGMA cache_size=-16384", nullptr, nullptr, nullptr);
    JetSql::registerFunctions(db);
    return db;
}

} // namespace

Connection::Connection() = default;
Connection::Connection(const QString &connectionString) {
    Open(connectionString);
}
Connection::~Connection() = default;
Connection::Connection(const Connection &) = default;
Connection &Connection::operator=(const Connection &) = default;
Connection::Connection(Connection &&) noexcept = default;
Connection &Connection::operator=(Connection &&) noexcept = default;

QString Connection::connectionStringFor(const QString &path) {
    return "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=" + path + ";";
}

QString Connection::filePathOf(const QString &connectionString) {
    QString path = connectionString.trimmed();
    if (path.contains('=')) {
        path.clear();
        for (const QString &part : connectionString.split(';')) {
            const int eq = int(part.indexOf('='));
            if (eq > 0 && part.left(eq).trimmed().compare("Data Source", Qt::CaseInsensitive) == 0)
                path = part.mid(eq + 1).trimmed();
        }
    }
    if (path.size() >= 2 && path.startsWith('"') && path.endsWith('"'))
        path = path.mid(1, path.size() - 2);
    path.replace('\\', '/');
    return path;
}

void Connection::Open(const QString &connectionString) {
    Close();
    const QString given = filePathOf(connectionString);
    const QString path = resolveFileCase(given);
    if (given.isEmpty() || !QFileInfo(path).isFile()) notFound(given);
    auto handle = liveHandle(path);
    if (!handle) {
        sqlite3 *db = openFile(path);
        handle = std::make_shared<detail::Handle>(db, QFileInfo(path).absoluteFilePath());
        registry().insert(registryKey(path), handle);
    }
    connectionString_ = connectionString;
    handle_ = handle;
}

void Connection::Close() {
    handle_.reset();
}

bool Connection::isOpen() const {
    return handle_ && handle_->isOpen();
}

QString Connection::filePath() const {
    return handle_ ? handle_->path() : QString();
}

sqlite3 *Connection::handle() const {
    return handle_ && handle_->isOpen() ? handle_->db() : nullptr;
}

int Connection::Execute(const QString &jetSql) {
    return execute(JetSql::translate(jetSql));
}

int Connection::execute(const QString &sql, const QVariantList &values) {
    detail::Statement st(handle_.get(), sql);
    st.bindAll(values);
    while (st.step()) {
    }
    return sqlite3_changes(handle_->db());
}

QVariant Connection::scalar(const QString &sql, const QVariantList &values) {
    detail::Statement st(handle_.get(), sql);
    st.bindAll(values);
    return st.step() ? st.column(0) : QVariant();
}

std::vector<QVariantList> Connection::rows(const QString &sql, const QVariantList &values) {
    detail::Statement st(handle_.get(), sql);
    st.bindAll(values);
    std::vector<QVariantList> out;
    const int n = st.columnCount();
    while (st.step()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << st.column(i);
        out.push_back(std::move(row));
    }
    return out;
}

void Connection::BeginTrans() {
    execute("BEGIN");
}
void Connection::CommitTrans() {
    execute("COMMIT");
}
void Connection::RollbackTrans() {
    execute("ROLLBACK");
}

Transaction::Transaction(const Connection &connection) : connection_(connection) {
    connection_.BeginTrans();
}

Transaction::~Transaction() {
    if (!done_ && connection_.isOpen() && !sqlite3_get_autocommit(connection_.handle())) {
        try {
            connection_.RollbackTrans();
        } catch (const Error &) {
        }
    }
}

void Transaction::commit() {
    connection_.CommitTrans();
    done_ = true;
}

Attachment::Attachment(const Connection &connection, const QString &path, const QString &name)
    : connection_(connection), name_(name) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plainName.match(name).hasMatch())
        throw Error(errBadName, QString("Invalid database name '%1'.").arg(name));
    const QString file = resolveFileCase(QString(path).replace('\\', '/'));
    // ATTACH would create a missing file; a missing database is an error, never a new one.
    if (!QFileInfo(file).isFile()) notFound(path);
    connection_.execute("ATTACH DATABASE ? AS " + name, {file});
}

Attachment::~Attachment() {
    if (!connection_.isOpen()) return;
    try {
        connection_.execute("DETACH DATABASE " + name_);
    } catch (const Error &) {
    }
}

int closeConnectionsTo(const QString &path) {
    const QString key = registryKey(resolveFileCase(QString(path).replace('\\', '/')));
    const auto it = registry().find(key);
    if (it == registry().end()) return 0;
    int closed = 0;
    if (auto handle = it->lock(); handle && handle->isOpen()) {
        handle->close();
        closed = 1;
    }
    registry().erase(it);
    return closed;
}

int openConnectionCount(const QString &path) {
    return liveHandle(resolveFileCase(QString(path).replace('\\', '/'))) ? 1 : 0;
}

namespace {

// A temporary name beside the target, so the final rename stays on one file system.
QString temporaryBeside(const QString &target) {
    const QFileInfo info(target);
    return info.absolutePath() + "/." + info.fileName() + "." +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + ".tmp";
}

// The file's bytes on the disk, so that a rename never puts a file in place whose contents a
// power cut could still lose.
bool flushToDisk(const QString &path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fdatasync(fd) == 0;
    ::close(fd);
    return ok;
}

std::function<void(ReplaceStep)> &replaceStopForTests() {
    static std::function<void(ReplaceStep)> stop;
    return stop;
}

void reached(ReplaceStep step) {
    if (replaceStopForTests()) replaceStopForTests()(step);
}

void syncFolderOf(const QString &path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return; // some network file systems cannot sync a folder
    ::fsync(fd);
    ::close(fd);
}

// The old file is kept under the second name while the live name goes on naming it: a second
// link to the same file, or, where the file system has no links, a copy made beside it first.
bool keepAlongside(const QString &target, const QString &keepOldAs) {
    QFile::remove(keepOldAs);
    if (::link(QFile::encodeName(target).constData(), QFile::encodeName(keepOldAs).constData()) ==
        0)
        return true;
    const QString copy = temporaryBeside(keepOldAs);
    if (!QFile::copy(target, copy) || !flushToDisk(copy) ||
        std::rename(QFile::encodeName(copy).constData(),
                    QFile::encodeName(keepOldAs).constData()) != 0) {
        QFile::remove(copy);
        return false;
    }
    return true;
}

// The new file is renamed over the live one, so the live name names a whole database at every
// instant: the old one until the rename, the new one after it.
void replaceWith(const QString &temporary, const QString &target,
                 const QString &keepOldAs = QString()) {
    reached(ReplaceStep::Copied);
    if (!keepOldAs.isEmpty() && QFileInfo::exists(target)) {
        if (!keepAlongside(target, keepOldAs)) {
            QFile::remove(temporary);
            throw Error(
                errRowRefused,
                QString("Cannot keep the database file '%1' as '%2'.").arg(target, keepOldAs));
        }
        reached(ReplaceStep::Kept);
    }
    if (std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temporary);
        throw Error(errRowRefused, QString("Cannot write the database file '%1'.").arg(target));
    }
    reached(ReplaceStep::Renamed);
    syncFolderOf(target);
}

} // namespace

void copyDatabase(const QString &fromPath, const QString &toPath, const QString &keepOldAs) {
    const QString from = resolveFileCase(QString(fromPath).replace('\\', '/'));
    const QString to = QString(toPath).replace('\\', '/');
    if (!QFileInfo(from).isFile()) notFound(fromPath);
    // Read through the live handle when the source is open here, so its last writes are
    // in the copy and no second handle contends for its lock.
    std::shared_ptr<detail::Handle> live = liveHandle(from);
    sqlite3 *source = live ? live->db() : openFile(from);
    const QString temporary = temporaryBeside(to);
    sqlite3 *target = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &target,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        // The temporary file is no database anyone uses until it is renamed into place, and a
        // copy cut short is thrown away: it needs no journal of its own, and one flush of the
        // whole file before the rename (below) instead of one per step of a journalled write.
        sqlite3_exec(target, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
        sqlite3_backup *backup = sqlite3_backup_init(target, "main", source, "main");
        ok = backup != nullptr;
        if (backup) {
            do {
                rc = sqlite3_backup_step(backup, -1);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(20);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            ok = rc == SQLITE_DONE;
            sqlite3_backup_finish(backup);
        }
        ok = ok && sqlite3_exec(target, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr) ==
                       SQLITE_OK;
    }
    sqlite3_close_v2(target);
    if (!live) sqlite3_close_v2(source);
    ok = ok && flushToDisk(temporary);
    if (!ok) {
        QFile::remove(temporary);
        throw Error(errRowRefused,
                    QString("Cannot copy the database '%1' to '%2'.").arg(fromPath, toPath));
    }
    closeConnectionsTo(to);
    replaceWith(temporary, to, QString(keepOldAs).replace('\\', '/'));
}

void createDatabase(const QString &path, const QString &schemaSql) {
    const QString target = QString(path).replace('\\', '/');
    QDir().mkpath(QFileInfo(target).absolutePath());
    const QString temporary = temporaryBeside(target);
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(temporary).constData(), &db,
                              SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    QString message;
    if (ok) {
        char *err = nullptr;
        // The application id gives even a database without tables a real file header.
        const QByteArray script = "PRAGMA journal_mode=DELETE; PRAGMA application_id=1263094863;"
                                  "BEGIN;" +
                                  schemaSql.toUtf8() + "\n;COMMIT;";
        ok = sqlite3_exec(db, script.constData(), nullptr, nullptr, &err) == SQLITE_OK;
        if (err) {
            message = QString::fromUtf8(err);
            sqlite3_free(err);
        }
    }
    sqlite3_close_v2(db);
    if (!ok) {
        QFile::remove(temporary);
        throw Error(errSyntax, QString("Cannot make the database '%1': %2").arg(path, message));
    }
    replaceWith(temporary, target);
}

bool isLeftoverCopy(const QString &fileName) {
    static const QRegularExpression copy(QStringLiteral("^\\..+\\.[0-9a-f]{12}\\.tmp$"));
    return copy.match(fileName).hasMatch();
}

int removeLeftoverCopies(const QString &folder) {
    if (folder.trimmed().isEmpty()) return 0;
    const QDir dir(QString(folder).replace('\\', '/'));
    int removed = 0;
    for (const QString &name :
         dir.entryList({QStringLiteral(".*.tmp")}, QDir::Files | QDir::Hidden))
        if (isLeftoverCopy(name) && QFile::remove(dir.filePath(name))) ++removed;
    return removed;
}

void setReplaceStopForTests(std::function<void(ReplaceStep)> stop) {
    replaceStopForTests() = std::move(stop);
}

QString resolveFileCase(const QString &path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    // Walk down from the first part that exists, matching each further part without
    // regard to case.
    const QString clean = QDir::cleanPath(path);
    const bool absolute = clean.startsWith('/');
    const QStringList parts = clean.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? "/" : ".";
    QString result = absolute ? "/" : "";
    for (int i = 0; i < parts.size(); ++i) {
        const QString candidate = result.isEmpty()       ? parts[i]
                                  : result.endsWith('/') ? result + parts[i]
                                                         : result + "/" + parts[i];
        if (QFileInfo::exists(candidate)) {
            result = candidate;
            continue;
        }
        const QDir dir(result.isEmpty() ? current : result);
        QString match;
        for (const QString &entry :
             dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (entry.compare(parts[i], Qt::CaseInsensitive) == 0) {
                match = entry;
                break;
            }
        }
        if (match.isEmpty()) return path;
        result = result.isEmpty()       ? match
                 : result.endsWith('/') ? result + match
                                        : result + "/" + match;
    }
    return result;
}

} // namespace db
