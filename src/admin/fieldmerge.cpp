#include "admin/fieldmerge.h"

#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/sqlite.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <future>
#include <unordered_map>

namespace {

constexpr int kMaxColumns = 200;
const QString kReceived = QStringLiteral("rcv");
// A lookup row: the received row's rowid, the stored row's rowid and stamp, then the received
// values and the stored ones.
constexpr int kFirst = 3;

QString quoted(const QString &identifier) {
    return '"' + QString(identifier).replace('"', QLatin1String("\"\"")) + '"';
}

QStringList columnsOf(db::Connection &c, const QString &schema, const QString &table) {
    QStringList names;
    for (const QVariantList &row :
         c.rows(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"), {table, schema}))
        names << row[0].toString();
    return names;
}

int indexOf(const QStringList &names, const QString &name) {
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Stored stamps are ISO text; an empty or Null stamp is older than any other.
QString stampText(const QVariant &v) {
    return v.isNull() ? QString() : v.toString().trimmed().replace('T', ' ');
}

// Stored as sent: the same value, or, where the local column changed its kind, the same text
// ("9" stored as 9 is; "007" stored as 7 is not).
bool sameValue(const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.typeId() == b.typeId() ? a == b : a.toString() == b.toString();
}

// A refusal that concerns the one row (a value the table refuses) rather than the database.
bool rowLevel(const db::Error &e) {
    return e.number() == db::errRowRefused && e.description().contains("constraint failed");
}

bool isDuplicate(const db::Error &e) {
    return e.number() == db::errRowRefused && e.description().contains("UNIQUE constraint");
}

bool isAscii(const void *bytes, int size) {
    const auto *p = static_cast<const unsigned char *>(bytes);
    return std::all_of(p, p + size, [](unsigned char c) { return c < 0x80; });
}

// Whether two columns of the statement's row hold the same value as sameValue sees it: the same
// kind settles it at once, straight from SQLite, for numbers, blobs and plain text (other text
// could read the same though its bytes differ); the rest goes to sameValue.
bool sameColumns(const db::detail::Statement &st, int a, int b) {
    // The row's values themselves: a row compares many columns, each through several calls.
    // They serve only while the row is current, on the thread that steps it.
    sqlite3_value *x = sqlite3_column_value(st.get(), a), *y = sqlite3_column_value(st.get(), b);
    const int type = sqlite3_value_type(x);
    if (type == sqlite3_value_type(y)) {
        switch (type) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            return sqlite3_value_int64(x) == sqlite3_value_int64(y);
        case SQLITE_FLOAT:
            if (sqlite3_value_double(x) == sqlite3_value_double(y)) return true;
            break;
        default: {
            const bool text = type == SQLITE_TEXT;
            const void *p =
                text ? static_cast<const void *>(sqlite3_value_text(x)) : sqlite3_value_blob(x);
            const void *q =
                text ? static_cast<const void *>(sqlite3_value_text(y)) : sqlite3_value_blob(y);
            const int size = sqlite3_value_bytes(x), other = sqlite3_value_bytes(y);
            if (size == other && (size == 0 || std::memcmp(p, q, size) == 0)) return true;
            if (!text || (isAscii(p, size) && isAscii(q, other))) return false;
        }
        }
    }
    return sameValue(st.column(a), st.column(b));
}

using Statement = db::detail::Statement;

// A statement of a table's merges, prepared at its first use and kept for the next row: with
// thousands of rows a collection would otherwise spend much of its time finding its statements
// again. Reset when the row is done with it.
class Prepared {
public:
    Statement &use(sqlite3 *db, const QString &sql) {
        if (!statement_) statement_ = std::make_unique<Statement>(db, sql);
        return *statement_;
    }
    void clear() { statement_.reset(); }

private:
    std::unique_ptr<Statement> statement_;
};

struct Resetting {
    Statement &statement;
    ~Resetting() { statement.reset(); }
};

// The statuses after which a record counts as merged (gCancelled false).
bool merged(const QString &status) {
    return status == mergestatus::kNew || status == mergestatus::kChanges ||
           status == mergestatus::kKept;
}

// A key that goes into a JSON array and comes out of it as the same text.
bool travels(QStringView key) {
    return std::none_of(key.begin(), key.end(),
                        [](QChar c) { return c.unicode() < 0x20 || c.isSurrogate(); });
}

// The key a record is looked up by: its value trimmed, cut to the key's 25 characters.
QStringView keyOf(const QString &keyValue) {
    return QStringView(keyValue).trimmed().left(25);
}

// Adds the key to a JSON array of texts (a key that travels needs only quotes and backslashes
// escaped); close the array with "]".
void appendKey(QByteArray &array, QStringView key) {
    array += array.isEmpty() ? "[\"" : ",\"";
    const bool plain = std::all_of(key.begin(), key.end(), [](QChar c) {
        return c.unicode() < 0x80 && c != '"' && c != '\\';
    });
    if (plain) { // most keys: their UTF-8 is their characters
        const qsizetype at = array.size();
        array.resize(at + key.size());
        std::transform(key.begin(), key.end(), array.data() + at,
                       [](QChar c) { return char(c.unicode()); });
    } else {
        array += key.toString()
                     .replace('\\', QLatin1String("\\\\"))
                     .replace('"', QLatin1String("\\\""))
                     .toUtf8();
    }
    array += '"';
}

// Adds the number to a JSON array of numbers; close the array with "]".
void appendNumber(QByteArray &array, qint64 number) {
    char digits[24];
    digits[0] = array.isEmpty() ? '[' : ',';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, number).ptr;
    array.append(digits, end - digits);
}

// Binds the statement's one parameter, a JSON array that outlives its run.
void bindJson(Statement &st, const QByteArray &json) {
    const int rc =
        sqlite3_bind_text(st.get(), 1, json.constData(), int(json.size()), SQLITE_STATIC);
    if (rc != SQLITE_OK) db::detail::throwSqlite(sqlite3_db_handle(st.get()), rc, false);
}

// Runs the statement with its one parameter, a JSON array, to its end.
void runWith(sqlite3 *db, const QString &sql, const QByteArray &json) {
    Statement st(db, sql);
    bindJson(st, json);
    while (st.step()) {
    }
}

} // namespace

// An announced merge() call of a table and, while the table's records are decided together,
// what its lookup found and what it takes.
struct FieldMerge::Planned {
    QString keyField, keyValue;
    bool decided = false; // status stands; otherwise the record is merged on its own
    QString status;
    enum Work { Undecided, Decided, Insert, Update, Alone, Later } work = Undecided;
    int rows = 0; // the lookup's rows
    qint64 receivedRow = 0, localRow = 0;
    bool isNew = false, kept = false;
    QByteArray marks; // of a stored row: the columns that differ
    int first = -1;   // Later: the plan's earlier record of the same received row

    void decide(const QString &s) {
        decided = true;
        status = s;
    }
};

struct FieldMerge::Table {
    int module = -1;
    bool usable = false;
    bool failed = false; // rolled back: every merge of this database is refused
    QString table, localPath, backup;
    db::Connection local;
    std::unique_ptr<db::Attachment> received;
    QStringList receivedColumns, localColumns;
    int receivedStamp = -1, localStamp = -1;
    std::vector<int> merges;    // indexes into statuses_
    bool missingColumn = false; // a received column the local table lacks
    QString localSchema = QStringLiteral("main"), receivedSchema = kReceived;
    QString target, source;       // the local and the received table, by schema
    QString columnsSql;           // per column: stored as sent; then the received, the local values
    QString insertSql;            // the received row of a rowid appended locally
    QString readBackSql;          // columnsSql of a local and a received row, by their rowids
    QString lookupKey, lookupSql; // the lookup of the key column last asked for
    QString receivedList;         // the received columns of a row, by name
    // The announced merges of this table in call order; `next` is the one the next call is.
    std::vector<Planned> plan;
    size_t next = 0;
    bool decideFailed = false; // deciding the records ahead threw: it fails at its first line
    // By the columns marked: their update from a received row, their reading back beside the
    // received values, and the update putting them back.
    struct Update {
        Prepared write, readBack;
        QString writeSql, readBackSql, putBackSql;
        std::vector<int> storedAt; // where a lookup row holds their stored values
    };
    QHash<QByteArray, std::shared_ptr<Update>> updates;
    Prepared lookup, insert, readBack;

    // Of a lookup row: which columns differ between the received and the stored values ('1');
    // whether the stored row carries the later stamp.
    QByteArray marksOf(const Statement &st) const;
    // The same into `marks`, reusing its bytes.
    void markInto(const Statement &st, QByteArray &marks) const;
    bool masterNewer(const Statement &st) const;
    // The update of the marked columns from a received row, prepared once per set of columns.
    std::shared_ptr<Update> updateFor(const QByteArray &marks);

    // The announced record the call is, or null (the calls left the announcement: the rest of
    // the table's records are merged on their own).
    const Planned *planned(const QString &keyField, const QString &keyValue) {
        if (next < plan.size() && plan[next].keyField == keyField &&
            plan[next].keyValue == keyValue)
            return &plan[next++];
        plan.clear();
        return nullptr;
    }

    // Lets go of the statements, before the received copy is detached.
    void clearStatements() {
        lookup.clear();
        insert.clear();
        readBack.clear();
        updates.clear();
    }
};

QByteArray FieldMerge::Table::marksOf(const Statement &st) const {
    QByteArray marks;
    markInto(st, marks);
    return marks;
}

void FieldMerge::Table::markInto(const Statement &st, QByteArray &marks) const {
    const int columns = int(receivedColumns.size());
    marks.resize(columns);
    char *mark = marks.data();
    for (int i = 0; i < columns; ++i)
        mark[i] = sameColumns(st, kFirst + columns + i, kFirst + i) ? '0' : '1';
}

bool FieldMerge::Table::masterNewer(const Statement &st) const {
    if (localStamp < 0) return false;
    sqlite3_stmt *s = st.get();
    const int type = sqlite3_column_type(s, 2);
    if (type == SQLITE_NULL) return false; // empty: never later
    if (receivedStamp >= 0 && type == SQLITE_TEXT &&
        sqlite3_column_type(s, kFirst + receivedStamp) == SQLITE_TEXT) {
        const int r = kFirst + receivedStamp;
        const unsigned char *a = sqlite3_column_text(s, 2), *b = sqlite3_column_text(s, r);
        const int size = sqlite3_column_bytes(s, 2), other = sqlite3_column_bytes(s, r);
        if (size == other && std::memcmp(a, b, size) == 0) return false; // the same stamp
        // Plain stamps as stored ("yyyy-mm-dd hh:mm:ss") compare as their bytes.
        const auto plain = [](const unsigned char *p, int n) {
            return n > 0 && isAscii(p, n) && p[0] > ' ' && p[n - 1] > ' ' &&
                   !std::memchr(p, 'T', size_t(n));
        };
        if (plain(a, size) && plain(b, other)) {
            const int c = std::memcmp(a, b, size_t(std::min(size, other)));
            return c > 0 || (c == 0 && size > other);
        }
    }
    const QString received =
        receivedStamp >= 0 ? stampText(st.column(kFirst + receivedStamp)) : QString();
    return stampText(st.column(2)) > received;
}

std::shared_ptr<FieldMerge::Table::Update> FieldMerge::Table::updateFor(const QByteArray &marks) {
    std::shared_ptr<Update> &update = updates[marks];
    if (update) return update;
    update = std::make_shared<Update>();
    const int n = int(receivedColumns.size());
    QStringList names, received, stored, sets;
    for (int i = 0; i < n; ++i) {
        if (marks[i] != '1') continue;
        const QString name = quoted(receivedColumns[i]);
        names << name;
        received << "r." + name;
        stored << "l." + name;
        sets << name + " = ?";
        update->storedAt.push_back(kFirst + n + i);
    }
    update->writeSql = "UPDATE " + target + " SET (" + names.join(',') + ") = (SELECT " +
                       received.join(',') + " FROM " + source +
                       " r WHERE r.rowid = ?) WHERE rowid = ?";
    // The received values, then the stored ones.
    update->readBackSql = "SELECT " + received.join(',') + ',' + stored.join(',') + " FROM " +
                          target + " l, " + source + " r WHERE l.rowid = ? AND r.rowid = ?";
    update->putBackSql = "UPDATE " + target + " SET " + sets.join(',') + " WHERE rowid = ?";
    return update;
}

FieldMerge::FieldMerge(const QString &sourceFolder, const QString &localFolder)
    : source_(QDir::fromNativeSeparators(sourceFolder)),
      local_(QDir::fromNativeSeparators(localFolder)) {
    while (source_.size() > 1 && source_.endsWith('/'))
        source_.chop(1);
}

namespace {

// The databases whose new records register their parcels, and so share the repository's unit.
bool registersParcels(int module) {
    return module == Module::Permits || module == Module::Zoning || module == Module::FireInsDB;
}

bool inTransaction(const db::Connection &c) {
    return c.handle() && !sqlite3_get_autocommit(c.handle());
}

} // namespace

// The parcel repository and the databases whose records register parcels in it, as one unit: the
// repository's own connection (the one the parcel handler writes through) with those local and
// received copies attached, so that a parcel registered for a record is stored with it or not at
// all. Attached before its transaction begins, as SQLite asks.
struct FieldMerge::ParcelUnit {
    bool usable = false;
    bool failed = false; // rolled back part-way through the collection
    db::Connection connection;
    std::vector<std::unique_ptr<db::Attachment>> attached;
    std::vector<int> modules; // those attached

    static QString localName(int module) { return QStringLiteral("l%1").arg(module); }
    static QString receivedName(int module) { return QStringLiteral("r%1").arg(module); }
};

FieldMerge::~FieldMerge() {
    for (auto &[module, t] : tables_) {
        if (!t->usable || t->failed || !inTransaction(t->local)) continue;
        try {
            t->local.RollbackTrans();
        } catch (const db::Error &) {
        }
    }
    tables_.clear(); // their statements before the attached copies
}

void FieldMerge::expect(std::vector<Request> requests) {
    requests_ = std::move(requests);
    statuses_.reserve(qsizetype(requests_.size()));
}

void FieldMerge::setParcelHook(ParcelHook hook, const QString &repository) {
    parcelHook_ = std::move(hook);
    repository_ = repository;
}

bool FieldMerge::openParcelUnit() {
    if (parcelUnit_) return parcelUnit_->usable;
    parcelUnit_ = std::make_unique<ParcelUnit>();
    ParcelUnit &unit = *parcelUnit_;
    try {
        unit.connection.Open(repository_);
        for (int module : {Module::Permits, Module::Zoning, Module::FireInsDB}) {
            const ModuleEntry *entry = moduleEntry(module);
            if (!entry) continue;
            const QString file = QString::fromLatin1(entry->file);
            const QString receivedPath = db::resolveFileCase(source_ + '/' + file);
            const QString localPath = db::resolveFileCase(local_ + '/' + file);
            if (!QFileInfo::exists(receivedPath) || !QFileInfo::exists(localPath)) continue;
            unit.attached.push_back(std::make_unique<db::Attachment>(
                unit.connection, localPath, ParcelUnit::localName(module)));
            unit.attached.push_back(std::make_unique<db::Attachment>(
                unit.connection, receivedPath, ParcelUnit::receivedName(module)));
            unit.modules.push_back(module);
        }
        unit.connection.BeginTrans();
        unit.usable = true;
    } catch (const db::Error &) {
        unit.attached.clear();
        unit.modules.clear();
        unit.usable = false;
    }
    return unit.usable;
}

QString FieldMerge::backupName(const QString &path) {
    return path + '.' + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) +
           QStringLiteral(".bak");
}

QStringList FieldMerge::backups() const {
    QStringList out;
    for (const auto &[module, t] : tables_)
        if (!t->backup.isEmpty()) out << t->backup;
    return out;
}

std::unique_ptr<FieldMerge::Table> FieldMerge::makeTable(int module) {
    auto t = std::make_unique<Table>();
    t->module = module;
    if (const ModuleEntry *entry = moduleEntry(module)) {
        t->table = QString::fromLatin1(entry->table);
        const QString file = QString::fromLatin1(entry->file);
        const QString receivedPath = db::resolveFileCase(source_ + '/' + file);
        t->localPath = db::resolveFileCase(local_ + '/' + file);
        try {
            if (!QFileInfo::exists(receivedPath) || !QFileInfo::exists(t->localPath))
                throw db::Error(db::errFileNotFound, file);
            const bool inUnit = parcelHook_ && !repository_.isEmpty() && registersParcels(module) &&
                                openParcelUnit();
            if (inUnit) {
                const auto &attached = parcelUnit_->modules;
                if (std::find(attached.begin(), attached.end(), module) == attached.end())
                    throw db::Error(db::errFileNotFound, file);
                t->local = parcelUnit_->connection;
                t->localSchema = ParcelUnit::localName(module);
                t->receivedSchema = ParcelUnit::receivedName(module);
            } else {
                t->local.Open(t->localPath);
                t->received = std::make_unique<db::Attachment>(t->local, receivedPath, kReceived);
            }
            t->receivedColumns = columnsOf(t->local, t->receivedSchema, t->table);
            t->localColumns = columnsOf(t->local, t->localSchema, t->table);
            if (!t->receivedColumns.isEmpty() && !t->localColumns.isEmpty() &&
                t->receivedColumns.size() <= kMaxColumns && inUnit && parcelUnit_->failed) {
                // The unit went back earlier in this collection: nothing more goes in.
                t->usable = t->failed = true;
            } else if (!t->receivedColumns.isEmpty() && !t->localColumns.isEmpty() &&
                       t->receivedColumns.size() <= kMaxColumns) {
                t->backup = backupName(t->localPath);
                db::copyDatabase(t->localPath, t->backup);
                if (!inUnit) t->local.BeginTrans();
                t->usable = true;
            }
        } catch (const db::Error &) {
            t->received.reset();
            t->usable = false;
        }
    }
    if (t->usable) {
        const QStringList &cols = t->receivedColumns;
        t->receivedStamp = indexOf(cols, QStringLiteral("TSTAMP"));
        t->localStamp = indexOf(t->localColumns, QStringLiteral("TSTAMP"));
        QStringList names, received, local;
        for (const QString &c : cols) {
            names << quoted(c);
            received << "r." + quoted(c);
            local << "l." + quoted(c);
        }
        const QString list = names.join(',');
        t->target = t->localSchema + '.' + quoted(t->table);
        t->source = t->receivedSchema + '.' + quoted(t->table);
        t->columnsSql = received.join(',') + ',' + local.join(',');
        t->receivedList = received.join(',');
        t->plan.reserve(
            size_t(std::count_if(requests_.begin(), requests_.end(),
                                 [module](const Request &r) { return r.module == module; })));
        for (const Request &r : requests_)
            if (r.module == module) {
                Planned &p = t->plan.emplace_back();
                p.keyField = r.keyField;
                p.keyValue = r.keyValue;
            }
        t->insertSql = "INSERT INTO " + t->target + " (" + list + ") SELECT " + list + " FROM " +
                       t->source + " WHERE rowid = ?";
        t->readBackSql = "SELECT " + t->columnsSql + " FROM " + t->target + " l, " + t->source +
                         " r WHERE l.rowid = ? AND r.rowid = ?";
        for (const QString &c : cols)
            t->missingColumn = t->missingColumn || indexOf(t->localColumns, c) < 0;
    }
    return t;
}

void FieldMerge::openAnnounced() {
    announcedOpened_ = true;
    for (const Request &r : requests_)
        if (!tables_.count(r.module)) tables_.emplace(r.module, makeTable(r.module));
    // The databases side by side, each on its own connection; those that share one (the parcel
    // unit's) one after another.
    std::map<sqlite3 *, std::vector<Table *>> byConnection;
    for (auto &[module, t] : tables_)
        if (t->usable && !t->failed && !t->plan.empty())
            byConnection[t->local.handle()].push_back(t.get());
    const auto decide = [this](const std::vector<Table *> &tables) {
        for (Table *t : tables) {
            try {
                decideTogether(*t);
            } catch (const db::Error &) {
                t->decideFailed = true;
            }
        }
    };
    std::vector<std::future<void>> running;
    for (const auto &[handle, tables] : byConnection) {
        if (byConnection.size() == 1)
            decide(tables);
        else
            running.push_back(std::async(std::launch::async, decide, tables));
    }
    for (std::future<void> &done : running)
        done.get();
}

bool FieldMerge::open(int module) {
    current_ = nullptr;
    if (!announcedOpened_ && !requests_.empty()) openAnnounced();
    auto found = tables_.find(module);
    if (found == tables_.end()) found = tables_.emplace(module, makeTable(module)).first;
    Table &t = *found->second;
    // A table opened again for its next line mostly finds its fields still there.
    const int n = t.usable ? int(t.receivedColumns.size()) : 0;
    bool inPlace = fieldsOf_ == &t && gMergeFields[0].isEmpty() &&
                   (n >= kMaxColumns || gMergeFields[n + 1].isEmpty());
    for (int i = 0; inPlace && i < n; ++i)
        inPlace = gMergeFields[i + 1] == t.receivedColumns[i];
    if (!inPlace) {
        for (QString &name : gMergeFields)
            name.clear();
        for (int i = 0; i < n; ++i)
            gMergeFields[i + 1] = t.receivedColumns[i];
        fieldsOf_ = &t;
    }
    if (!t.usable) return false;
    current_ = &t;
    return true;
}

QString FieldMerge::merge(const QString &keyField, const QString &keyValue) {
    QString status;
    if (current_) {
        Table &t = *current_;
        if (t.failed) {
            status = mergestatus::kCheckFailed;
        } else if (t.decideFailed) {
            t.decideFailed = false;
            failDatabase(t);
            status = mergestatus::kCheckFailed;
        } else {
            try {
                const Planned *p = t.planned(keyField, keyValue);
                if (p && p->decided) {
                    status = p->status;
                    gCancelled = !merged(status);
                } else {
                    status = mergeRow(t, keyField, keyValue);
                }
            } catch (const db::Error &) {
                failDatabase(t);
                status = mergestatus::kCheckFailed;
            }
        }
        t.merges.push_back(int(statuses_.size()));
    }
    statuses_ << status;
    gMergeStatus = status;
    return status;
}

QString FieldMerge::mergeRow(Table &t, const QString &keyField, const QString &keyValue) {
    gCancelled = true; // until the record is merged or deliberately kept
    const QString key = keyOf(keyValue).toString();
    if (keyField.compare(t.lookupKey, Qt::CaseInsensitive) != 0 || t.lookupSql.isEmpty()) {
        const int keyLocal = indexOf(t.localColumns, keyField);
        if (keyLocal < 0 || indexOf(t.receivedColumns, keyField) < 0) return mergestatus::kBadKey;
        // One lookup finds the received row and the local one beside it; more than one row
        // means the key is not unique in one of the copies.
        const QString k = quoted(t.localColumns[keyLocal]);
        const QString stamp = t.localStamp >= 0 ? "l." + quoted(t.localColumns[t.localStamp])
                                                : QStringLiteral("NULL");
        t.lookupSql = "SELECT r.rowid, l.rowid, " + stamp + ',' + t.columnsSql + " FROM " +
                      t.source + " r LEFT JOIN " + t.target + " l ON l." + k + " = r." + k +
                      " WHERE r." + k + " = ? LIMIT 2";
        t.lookupKey = keyField;
        t.lookup.clear();
    }
    if (key.isEmpty()) return mergestatus::kBadKey;

    const int n = int(t.receivedColumns.size());
    qint64 receivedRow = 0, localRow = 0;
    bool isNew = false, kept = false;
    std::shared_ptr<Table::Update> changed; // the columns that differ; null when none do
    db::detail::StoredRow before;           // their stored values
    QVariantMap byName;                     // the received row, for the parcel of a new record
    const bool needsParcel = parcelHook_ && registersParcels(t.module);
    sqlite3 *db = t.local.handle();
    {
        Statement &found = t.lookup.use(db, t.lookupSql);
        const Resetting done{found};
        found.bind(1, key);
        if (!found.step()) return mergestatus::kNotFound;
        receivedRow = found.columnInt(0);
        isNew = sqlite3_column_type(found.get(), 1) == SQLITE_NULL;
        localRow = found.columnInt(1);
        if (!isNew) {
            kept = t.masterNewer(found);
            const QByteArray marks = t.marksOf(found);
            if (marks.contains('1')) {
                changed = t.updateFor(marks);
                before = db::detail::StoredRow(found.get(), changed->storedAt);
            }
        } else if (needsParcel) {
            for (int i = 0; i < n; ++i)
                byName.insert(t.receivedColumns[i].toUpper(), found.column(kFirst + i));
        }
        if (found.step()) return mergestatus::kBadKey;
    }
    // A received column the local table lacks.
    if (t.missingColumn) return mergestatus::kUnknownColumn;

    if (kept) {
        gCancelled = false;
        return mergestatus::kKept;
    }

    if (isNew && needsParcel) {
        const bool registered = parcelHook_(t.module, byName);
        gCancelled = true;
        if (!registered) return mergestatus::kNoParcel; // not added without its parcel
    }

    // A refused statement undoes itself; the transaction goes on. The values go from the
    // received copy to the local one inside SQLite; the row is then read back as stored (after
    // the local columns took the values) and compared with the received one: a new row whole, a
    // rewritten one in the columns written (the others were found equal above).
    qint64 rowid = localRow;
    try {
        if (isNew) {
            Statement &insert = t.insert.use(db, t.insertSql);
            const Resetting done{insert};
            insert.bind(1, receivedRow);
            insert.step();
            rowid = sqlite3_last_insert_rowid(db);
        } else {
            // Only the columns that differ are written, so that unchanged keys keep their index
            // entries; a row that already holds every value is left alone.
            if (!changed) {
                gCancelled = false;
                return mergestatus::kChanges;
            }
            Statement &write = changed->write.use(db, changed->writeSql);
            const Resetting done{write};
            write.bindAll({receivedRow, localRow});
            write.step();
        }
    } catch (const db::Error &e) {
        if (!rowLevel(e)) throw;
        if (isDuplicate(e))
            return mergestatus::kDuplicate +
                   t.local
                       .scalar("SELECT " + quoted(t.receivedColumns.value(0)) + " FROM " +
                                   t.source + " WHERE rowid = ?",
                               {receivedRow})
                       .toString();
        return mergestatus::kConstraint;
    }
    bool same = false;
    if (changed) {
        Statement &back = changed->readBack.use(db, changed->readBackSql);
        const Resetting done{back};
        back.bindAll({rowid, receivedRow});
        same = back.step();
        const int m = int(changed->storedAt.size());
        for (int i = 0; same && i < m; ++i)
            same = sameColumns(back, m + i, i);
    } else {
        Statement &back = t.readBack.use(db, t.readBackSql);
        const Resetting done{back};
        back.bindAll({rowid, receivedRow});
        same = back.step();
        for (int i = 0; same && i < n; ++i)
            same = sameColumns(back, n + i, i);
    }
    if (!same) {
        // Put the row back as it was.
        if (isNew) {
            t.local.execute("DELETE FROM " + t.target + " WHERE rowid = ?", {rowid});
        } else {
            QVariantList values;
            for (const QVariant &v : before.values())
                values << v;
            t.local.execute(changed->putBackSql, values << localRow);
        }
        return mergestatus::kCheckFailed;
    }
    gCancelled = false;
    return isNew ? mergestatus::kNew : mergestatus::kChanges;
}

// The table's announced records decided with one lookup and written with a statement per kind
// of write, where the outcome cannot depend on the order of the records: all of them ask by the
// same key column, no trigger or foreign key acts on a write, no two received records meet in
// one local row, an update changes no column that a unique index or the primary key holds, and
// records are appended only when no record of the table is merged on its own. Every other
// record keeps its place in the calls and is merged there on its own. The written rows are
// looked up again by their keys and compared whole; a write refused, or a row that does not
// come back as received, puts the table back and leaves all its records to be merged on their
// own.
void FieldMerge::decideTogether(Table &t) {
    std::vector<Planned> &plan = t.plan;
    if (plan.empty()) return;
    // Those refused whatever the tables hold.
    QString field;
    std::vector<int> asked; // the records looked up, by their place in the JSON array
    QByteArray keys;
    bool together = true;
    QString checkedField;
    bool fieldUsable = false;
    for (int i = 0; i < int(plan.size()); ++i) {
        Planned &p = plan[size_t(i)];
        // Most records ask by the same key column as the one before.
        if (p.keyField != checkedField) {
            checkedField = p.keyField;
            fieldUsable = indexOf(t.localColumns, p.keyField) >= 0 &&
                          indexOf(t.receivedColumns, p.keyField) >= 0;
        }
        if (!fieldUsable) {
            p.decide(mergestatus::kBadKey);
            continue;
        }
        const QStringView key = keyOf(p.keyValue);
        if (key.isEmpty()) {
            p.decide(mergestatus::kBadKey);
            continue;
        }
        if (field.isEmpty()) field = p.keyField;
        together = together && travels(key) &&
                   (p.keyField == field || field.compare(p.keyField, Qt::CaseInsensitive) == 0);
        appendKey(keys, key);
        asked.push_back(i);
    }
    if (!together || asked.empty()) return;
    keys += ']';
    // Nothing is written before the records are decided: whatever goes wrong until then leaves
    // them to be merged on their own.
    const int n = int(t.receivedColumns.size());
    std::vector<char> unique(size_t(n), 0); // received columns that an update leaves alone
    const QString k = quoted(t.localColumns[indexOf(t.localColumns, field)]);
    const QString stamp =
        t.localStamp >= 0 ? "l." + quoted(t.localColumns[t.localStamp]) : QStringLiteral("NULL");
    // mergeRow's lookup for all of them, the record's place last.
    const QString lookupSql = "SELECT r.rowid, l.rowid, " + stamp + ',' + t.columnsSql +
                              ", j.key FROM json_each(?) j JOIN " + t.source + " r ON r." + k +
                              " = j.value LEFT JOIN " + t.target + " l ON l." + k + " = r." + k;
    try {
        const auto count = [&t](const QString &sql) { return t.local.scalar(sql).toInt(); };
        if (count("SELECT COUNT(*) FROM " + t.localSchema +
                  ".sqlite_master WHERE type = 'trigger'") +
                count("SELECT COUNT(*) FROM temp.sqlite_master WHERE type = 'trigger'") +
                count(QStringLiteral("PRAGMA foreign_keys")) >
            0)
            return;

        const auto holds = [&](const QString &column) {
            const int i = indexOf(t.receivedColumns, column);
            if (i >= 0) unique[size_t(i)] = 1;
        };
        for (const QVariantList &index : t.local.rows(
                 QStringLiteral("SELECT name, \"unique\", partial FROM pragma_index_list(?, ?)"),
                 {t.table, t.localSchema})) {
            if (!index[1].toBool()) continue;
            const bool partial = index[2].toBool();
            for (const QVariantList &column :
                 t.local.rows(QStringLiteral("SELECT cid, name FROM pragma_index_info(?, ?)"),
                              {index[0], t.localSchema})) {
                if (partial || column[0].toInt() < 0) // a condition or an expression: any column
                    std::fill(unique.begin(), unique.end(), 1);
                holds(column[1].toString());
            }
        }
        for (const QVariantList &column :
             t.local.rows(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) WHERE pk > 0"),
                          {t.table, t.localSchema}))
            holds(column[0].toString());
        holds(field); // a key rewritten could change what another record's key finds

        {
            QByteArray marks;
            std::vector<QByteArray> markSets;
            Statement found(t.local.handle(), lookupSql);
            bindJson(found, keys);
            while (found.step()) {
                Planned &p = plan[size_t(asked[size_t(found.columnInt(kFirst + 2 * n))])];
                if (++p.rows > 1) continue;
                p.receivedRow = found.columnInt(0);
                p.isNew = sqlite3_column_type(found.get(), 1) == SQLITE_NULL;
                p.localRow = found.columnInt(1);
                if (!p.isNew) {
                    p.kept = t.masterNewer(found);
                    // Most rows differ in the same columns: they share one copy of them.
                    t.markInto(found, marks);
                    auto same = std::find(markSets.begin(), markSets.end(), marks);
                    if (same == markSets.end()) same = markSets.insert(same, marks);
                    p.marks = *same;
                }
            }
        }
    } catch (const db::Error &) {
        return;
    }

    // What each takes, as mergeRow decides it.
    const bool needsParcel = parcelHook_ && registersParcels(t.module);
    std::unordered_map<qint64, int> firstOf;         // received row -> its first record
    std::unordered_map<qint64, qint64> receivedFrom; // local row -> the received row merged in
    firstOf.reserve(asked.size());
    receivedFrom.reserve(asked.size());
    bool alone = false;
    for (int i : asked) {
        Planned &p = plan[size_t(i)];
        if (p.rows != 1) {
            p.work = Planned::Decided;
            p.status = p.rows == 0 ? mergestatus::kNotFound : mergestatus::kBadKey;
            continue;
        }
        if (!p.isNew &&
            receivedFrom.try_emplace(p.localRow, p.receivedRow).first->second != p.receivedRow)
            return; // two received records meet in one local row
        if (const auto earlier = firstOf.find(p.receivedRow); earlier != firstOf.end()) {
            p.work = Planned::Later;
            p.first = earlier->second;
            continue;
        }
        firstOf.emplace(p.receivedRow, i);
        p.work = Planned::Decided;
        if (t.missingColumn) {
            p.status = mergestatus::kUnknownColumn;
        } else if (p.kept) {
            p.status = mergestatus::kKept;
        } else if (p.isNew) {
            p.work = needsParcel ? Planned::Alone : Planned::Insert;
        } else if (!p.marks.contains('1')) {
            p.status = mergestatus::kChanges;
        } else {
            p.work = Planned::Update;
            for (int c = 0; c < n; ++c)
                if (p.marks[c] == '1' && unique[size_t(c)]) p.work = Planned::Alone;
        }
        alone = alone || p.work == Planned::Alone;
    }
    // An append could take a unique value that a record merged on its own takes earlier.
    if (alone)
        for (int i : asked)
            if (plan[size_t(i)].work == Planned::Insert) plan[size_t(i)].work = Planned::Alone;

    if (!writeTogether(t, plan, lookupSql)) return;
    for (int i : asked) {
        Planned &p = plan[size_t(i)];
        // A later record of the same received row finds it as its first merge left it.
        const Planned &first = p.work == Planned::Later ? plan[size_t(p.first)] : p;
        switch (first.work) { // what it takes, not what it is decided as
        case Planned::Decided:
            p.decide(first.status);
            break;
        case Planned::Insert:
            p.decide(&first == &p ? mergestatus::kNew : mergestatus::kChanges);
            break;
        case Planned::Update:
            p.decide(mergestatus::kChanges);
            break;
        default: // merged on its own
            break;
        }
    }
}

bool FieldMerge::writeTogether(Table &t, std::vector<Planned> &plan, const QString &lookupSql) {
    // The received rows to append, in call order, with their keys; by the columns to write, the
    // local and the received rows of the updates, packed as local * 2^32 + received.
    QByteArray appended, keys;
    std::vector<Planned *> inserts;
    std::map<QByteArray, QByteArray> updated;
    QByteArray *lastPairs = nullptr, lastMarks; // the pairs of the columns last written
    constexpr qint64 kPacked = qint64(1) << 32;
    for (Planned &p : plan) {
        if (p.work == Planned::Insert) {
            appendNumber(appended, p.receivedRow);
            appendKey(keys, keyOf(p.keyValue));
            inserts.push_back(&p);
        } else if (p.work == Planned::Update) {
            if (p.localRow < 0 || p.localRow >= kPacked || p.receivedRow < 0 ||
                p.receivedRow >= kPacked)
                return false; // rows this far out are merged on their own
            // Most rows share the columns of the row before.
            if (!lastPairs || !p.marks.isSharedWith(lastMarks)) {
                lastMarks = p.marks;
                lastPairs = &updated[p.marks];
            }
            appendNumber(*lastPairs, p.localRow * kPacked + p.receivedRow);
        }
    }
    if (inserts.empty() && updated.empty()) return true;
    sqlite3 *db = t.local.handle();
    const int n = int(t.receivedColumns.size());
    t.local.execute(QStringLiteral("SAVEPOINT together"));
    bool same = true;
    try {
        const QString pairs =
            " FROM json_each(?) j JOIN " + t.source + " r ON r.rowid = j.value & 4294967295";
        for (const auto &[marks, rows] : updated) {
            QStringList names, received, stored;
            for (int i = 0; i < n; ++i) {
                if (marks[i] != '1') continue;
                names << quoted(t.receivedColumns[i]);
                received << "r." + quoted(t.receivedColumns[i]);
                stored << "l." + quoted(t.receivedColumns[i]);
            }
            const QByteArray json = rows + ']';
            runWith(db,
                    "UPDATE " + t.target + " AS l SET (" + names.join(',') + ") = (" +
                        received.join(',') + ')' + pairs + " WHERE l.rowid = j.value >> 32",
                    json);
            // Read back in the columns written (the others were found equal), as mergeRow does.
            Statement back(db, "SELECT " + received.join(',') + ',' + stored.join(',') + pairs +
                                   " JOIN " + t.target + " l ON l.rowid = j.value >> 32");
            bindJson(back, json);
            const int m = int(names.size());
            int found = 0;
            while (same && back.step()) {
                ++found;
                for (int i = 0; same && i < m; ++i)
                    same = sameColumns(back, m + i, i);
            }
            same = same && found == int(rows.count(',')) + 1;
        }
        if (same && !inserts.empty()) {
            runWith(db,
                    "INSERT INTO " + t.target + " (" +
                        QString(t.receivedList).remove(QStringLiteral("r.")) + ") SELECT " +
                        t.receivedList + " FROM json_each(?) j JOIN " + t.source +
                        " r ON r.rowid = j.value ORDER BY j.key",
                    appended + ']');
            // Looked up again by their keys: each found once, holding every value received.
            std::vector<int> found(inserts.size(), 0);
            Statement back(db, lookupSql);
            keys += ']';
            bindJson(back, keys);
            while (same && back.step()) {
                const size_t i = size_t(back.columnInt(kFirst + 2 * n));
                same = ++found[i] == 1 && sqlite3_column_type(back.get(), 1) != SQLITE_NULL &&
                       !t.marksOf(back).contains('1');
            }
            same = same && std::all_of(found.begin(), found.end(), [](int f) { return f == 1; });
        }
    } catch (const db::Error &) {
        same = false; // refused: the records are merged on their own, as the calls come
    }
    if (!same) t.local.execute(QStringLiteral("ROLLBACK TO together"));
    t.local.execute(QStringLiteral("RELEASE together"));
    return same;
}

void FieldMerge::failDatabase(Table &t) {
    try {
        if (inTransaction(t.local)) t.local.RollbackTrans();
    } catch (const db::Error &) {
    }
    // Every database of the same unit went back with it.
    if (parcelUnit_ && t.local.handle() == parcelUnit_->connection.handle())
        parcelUnit_->failed = true;
    for (auto &[module, other] : tables_) {
        if (other->local.handle() != t.local.handle()) continue;
        other->failed = true;
        for (int i : other->merges)
            statuses_[i] = mergestatus::kCheckFailed;
    }
    gCancelled = true;
}

bool FieldMerge::finish() {
    bool ok = true;
    for (auto &[module, t] : tables_) {
        if (!t->usable || t->failed) {
            ok = ok && !t->failed;
            continue;
        }
        try {
            // A unit shared with a database before this one is committed already.
            if (inTransaction(t->local)) t->local.CommitTrans();
            t->usable = false; // committed: nothing left to roll back
        } catch (const db::Error &) {
            failDatabase(*t);
            ok = false;
        }
    }
    for (auto &[module, t] : tables_) {
        t->clearStatements();
        t->received.reset();
    }
    if (parcelUnit_) {
        parcelUnit_->attached.clear();
        parcelUnit_->usable = false;
    }
    current_ = nullptr;
    return ok;
}
