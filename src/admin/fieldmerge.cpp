#include "admin/fieldmerge.h"

#include "core/globals.h"
#include "platform/db/error.h"
#include "platform/db/sqlite.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>

namespace {

constexpr int kMaxColumns = 200;
const QString kReceived = QStringLiteral("rcv");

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

// Whether two columns of the statement's row hold the same value as sameValue sees it: the same
// kind and the same bytes settle it at once, straight from SQLite; the rest goes to sameValue.
bool sameColumns(const db::detail::Statement &st, int a, int b) {
    sqlite3_stmt *s = st.get();
    const int type = sqlite3_column_type(s, a);
    if (type == sqlite3_column_type(s, b)) {
        switch (type) {
        case SQLITE_NULL:
            return true;
        case SQLITE_INTEGER:
            if (sqlite3_column_int64(s, a) == sqlite3_column_int64(s, b)) return true;
            break;
        case SQLITE_FLOAT:
            if (sqlite3_column_double(s, a) == sqlite3_column_double(s, b)) return true;
            break;
        default: {
            const bool text = type == SQLITE_TEXT;
            const void *x = text ? static_cast<const void *>(sqlite3_column_text(s, a))
                                 : sqlite3_column_blob(s, a);
            const void *y = text ? static_cast<const void *>(sqlite3_column_text(s, b))
                                 : sqlite3_column_blob(s, b);
            const int size = sqlite3_column_bytes(s, a);
            if (size == sqlite3_column_bytes(s, b) && (size == 0 || std::memcmp(x, y, size) == 0))
                return true;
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

} // namespace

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
    // By the columns marked: their update from a received row, their reading back, and the
    // update putting them back.
    struct Update {
        Prepared write, readBack;
        QString writeSql, readBackSql, putBackSql;
    };
    QHash<QByteArray, std::shared_ptr<Update>> updates;
    Prepared lookup, insert, readBack;

    // Lets go of the statements, before the received copy is detached.
    void clearStatements() {
        lookup.clear();
        insert.clear();
        readBack.clear();
        updates.clear();
    }
};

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

bool FieldMerge::open(int module) {
    current_ = nullptr;
    auto found = tables_.find(module);
    if (found == tables_.end()) {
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
                const bool inUnit = parcelHook_ && !repository_.isEmpty() &&
                                    registersParcels(module) && openParcelUnit();
                if (inUnit) {
                    const auto &attached = parcelUnit_->modules;
                    if (std::find(attached.begin(), attached.end(), module) == attached.end())
                        throw db::Error(db::errFileNotFound, file);
                    t->local = parcelUnit_->connection;
                    t->localSchema = ParcelUnit::localName(module);
                    t->receivedSchema = ParcelUnit::receivedName(module);
                } else {
                    t->local.Open(t->localPath);
                    t->received =
                        std::make_unique<db::Attachment>(t->local, receivedPath, kReceived);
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
            t->insertSql = "INSERT INTO " + t->target + " (" + list + ") SELECT " + list +
                           " FROM " + t->source + " WHERE rowid = ?";
            t->readBackSql = "SELECT " + t->columnsSql + " FROM " + t->target + " l, " + t->source +
                             " r WHERE l.rowid = ? AND r.rowid = ?";
            for (const QString &c : cols)
                t->missingColumn = t->missingColumn || indexOf(t->localColumns, c) < 0;
        }
        found = tables_.emplace(module, std::move(t)).first;
    }
    Table &t = *found->second;
    for (QString &name : gMergeFields)
        name.clear();
    if (!t.usable) return false;
    for (int i = 0; i < t.receivedColumns.size(); ++i)
        gMergeFields[i + 1] = t.receivedColumns[i];
    current_ = &t;
    return true;
}

QString FieldMerge::merge(const QString &keyField, const QString &keyValue) {
    QString status;
    if (current_) {
        Table &t = *current_;
        if (t.failed) {
            status = mergestatus::kCheckFailed;
        } else {
            try {
                status = mergeRow(t, keyField, keyValue);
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
    const QString key = keyValue.trimmed().left(25);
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

    // The columns of a lookup or read-back row from `first` on: the received values, then the
    // stored ones.
    const int n = int(t.receivedColumns.size());
    const auto sameAt = [n](const db::detail::Statement &st, int first, int i) {
        return sameColumns(st, first + n + i, first + i);
    };
    qint64 receivedRow = 0, localRow = 0;
    bool isNew = false;
    QString receivedStamp, localStamp;
    QVariant receivedFirst;
    QVariantMap byName; // the received row, for the parcel of a new record
    QByteArray marks(n, '0');
    QVariantList before, sent; // the stored and the received values of the columns that differ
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
        constexpr int first = 3;
        receivedFirst = found.column(first);
        if (t.receivedStamp >= 0) receivedStamp = stampText(found.column(first + t.receivedStamp));
        if (!isNew) {
            localStamp = stampText(found.column(2));
            for (int i = 0; i < n; ++i) {
                if (sameAt(found, first, i)) continue;
                marks[i] = '1';
                before << found.column(first + n + i);
                sent << found.column(first + i);
            }
        } else if (needsParcel) {
            for (int i = 0; i < n; ++i)
                byName.insert(t.receivedColumns[i].toUpper(), found.column(first + i));
        }
        if (found.step()) return mergestatus::kBadKey;
    }
    if (t.missingColumn) return QString(); // a received column the local table lacks

    if (!isNew && t.localStamp >= 0 && localStamp > receivedStamp) {
        gCancelled = false;
        return mergestatus::kKept;
    }

    if (isNew && needsParcel) {
        const bool registered = parcelHook_(t.module, byName);
        gCancelled = true;
        if (!registered) return QString(); // the record is not added without its parcel
    }

    // A refused statement undoes itself; the transaction goes on. The values go from the
    // received copy to the local one inside SQLite; the row is then read back as stored (after
    // the local columns took the values) and compared: a new row whole, a rewritten one in the
    // columns written (the others were found equal above).
    qint64 rowid = localRow;
    std::shared_ptr<Table::Update> changed;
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
            if (before.isEmpty()) {
                gCancelled = false;
                return mergestatus::kChanges;
            }
            std::shared_ptr<Table::Update> &update = t.updates[marks];
            if (!update) {
                update = std::make_shared<Table::Update>();
                QStringList names, received, sets;
                for (int i = 0; i < n; ++i) {
                    if (marks[i] != '1') continue;
                    names << quoted(t.receivedColumns[i]);
                    received << "r." + quoted(t.receivedColumns[i]);
                    sets << quoted(t.receivedColumns[i]) + " = ?";
                }
                update->writeSql = "UPDATE " + t.target + " SET (" + names.join(',') +
                                   ") = (SELECT " + received.join(',') + " FROM " + t.source +
                                   " r WHERE r.rowid = ?) WHERE rowid = ?";
                update->readBackSql =
                    "SELECT " + names.join(',') + " FROM " + t.target + " WHERE rowid = ?";
                update->putBackSql =
                    "UPDATE " + t.target + " SET " + sets.join(',') + " WHERE rowid = ?";
            }
            changed = update;
            Statement &write = changed->write.use(db, changed->writeSql);
            const Resetting done{write};
            write.bindAll({receivedRow, localRow});
            write.step();
        }
    } catch (const db::Error &e) {
        if (!rowLevel(e)) throw;
        if (isDuplicate(e)) return mergestatus::kDuplicate + receivedFirst.toString();
        return QString();
    }
    bool same = false;
    if (changed) {
        Statement &back = changed->readBack.use(db, changed->readBackSql);
        const Resetting done{back};
        back.bind(1, rowid);
        same = back.step();
        for (int i = 0; same && i < sent.size(); ++i)
            same = sameValue(back.column(i), sent[i]);
    } else {
        Statement &back = t.readBack.use(db, t.readBackSql);
        const Resetting done{back};
        back.bindAll({rowid, receivedRow});
        same = back.step();
        for (int i = 0; same && i < n; ++i)
            same = sameAt(back, 0, i);
    }
    if (!same) {
        // Put the row back as it was.
        if (isNew)
            t.local.execute("DELETE FROM " + t.target + " WHERE rowid = ?", {rowid});
        else
            t.local.execute(changed->putBackSql, before << localRow);
        return mergestatus::kCheckFailed;
    }
    gCancelled = false;
    return isNew ? mergestatus::kNew : mergestatus::kChanges;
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
