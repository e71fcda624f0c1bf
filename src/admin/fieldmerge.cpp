#include "admin/fieldmerge.h"

#include "core/globals.h"
#include "platform/db/error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>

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
    std::vector<int> merges;            // indexes into statuses_
    bool missingColumn = false;         // a received column the local table lacks
    QString insertSql, updateSql;       // each hands back the row as stored, and its rowid
    QString returning;                  // " WHERE rowid = ? RETURNING <every column>, rowid"
    QHash<QByteArray, QString> updates; // an update of only the columns marked, by the marks
    QString lookupKey, lookupSql;       // the lookup of the key column last asked for
};

FieldMerge::FieldMerge(const QString &sourceFolder, const QString &localFolder)
    : source_(QDir::fromNativeSeparators(sourceFolder)),
      local_(QDir::fromNativeSeparators(localFolder)) {
    while (source_.size() > 1 && source_.endsWith('/'))
        source_.chop(1);
}

FieldMerge::~FieldMerge() {
    for (auto &[module, t] : tables_) {
        if (!t->usable || t->failed) continue;
        try {
            t->local.RollbackTrans();
        } catch (const db::Error &) {
        }
    }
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
                t->local.Open(t->localPath);
                t->received = std::make_unique<db::Attachment>(t->local, receivedPath, kReceived);
                t->receivedColumns = columnsOf(t->local, kReceived, t->table);
                t->localColumns = columnsOf(t->local, QStringLiteral("main"), t->table);
                if (!t->receivedColumns.isEmpty() && !t->localColumns.isEmpty() &&
                    t->receivedColumns.size() <= kMaxColumns) {
                    t->backup = backupName(t->localPath);
                    db::copyDatabase(t->localPath, t->backup);
                    t->local.BeginTrans();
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
            QStringList names, marks, sets;
            for (const QString &c : cols) {
                names << quoted(c);
                marks << QStringLiteral("?");
                sets << quoted(c) + QStringLiteral(" = ?");
            }
            const QString list = names.join(',');
            const QString table = quoted(t->table);
            t->insertSql = "INSERT INTO main." + table + " (" + list + ") VALUES (" +
                           marks.join(',') + ") RETURNING " + list + ", rowid";
            t->returning = " WHERE rowid = ? RETURNING " + list + ", rowid";
            t->updateSql = "UPDATE main." + table + " SET " + sets.join(',') + t->returning;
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
        QStringList received, local;
        for (const QString &c : t.receivedColumns) {
            received << "r." + quoted(c);
            local << "l." + quoted(c);
        }
        const QString stamp = t.localStamp >= 0 ? "l." + quoted(t.localColumns[t.localStamp])
                                                : QStringLiteral("NULL");
        t.lookupSql = "SELECT " + received.join(',') + ", l.rowid, " + stamp + ',' +
                      local.join(',') + " FROM " + kReceived + '.' + quoted(t.table) +
                      " r LEFT JOIN main." + quoted(t.table) + " l ON l." + k + " = r." + k +
                      " WHERE r." + k + " = ? LIMIT 2";
        t.lookupKey = keyField;
    }
    if (key.isEmpty()) return mergestatus::kBadKey;
    const std::vector<QVariantList> found = t.local.rows(t.lookupSql, {key});
    if (found.empty()) return mergestatus::kNotFound;
    if (found.size() > 1) return mergestatus::kBadKey;
    if (t.missingColumn) return QString(); // a received column the local table lacks

    const int n = int(t.receivedColumns.size());
    const QVariantList &all = found.front();
    const QVariantList row = all.mid(0, n);
    const bool isNew = all[n].isNull();
    const qint64 localRow = all[n].toLongLong();
    if (!isNew && t.localStamp >= 0) {
        const QString receivedStamp =
            t.receivedStamp >= 0 ? stampText(row[t.receivedStamp]) : QString();
        if (stampText(all[n + 1]) > receivedStamp) {
            gCancelled = false;
            return mergestatus::kKept;
        }
    }

    if (isNew && parcelHook_ &&
        (t.module == Module::Permits || t.module == Module::Zoning ||
         t.module == Module::FireInsDB)) {
        QVariantMap byName;
        for (int i = 0; i < n; ++i)
            byName.insert(t.receivedColumns[i].toUpper(), row[i]);
        const bool registered = parcelHook_(t.module, byName);
        gCancelled = true;
        if (!registered) return QString(); // the record is not added without its parcel
    }

    // A refused statement undoes itself; the transaction goes on. The write hands back the row
    // as stored (after the local columns took the values), which is then compared.
    std::vector<QVariantList> back;
    try {
        if (isNew) {
            back = t.local.rows(t.insertSql, row);
        } else {
            // Only the columns that differ are written, so that unchanged keys keep their index
            // entries; a row that already holds every value is left alone.
            QByteArray marks(n, '0');
            QVariantList values;
            for (int i = 0; i < n; ++i) {
                if (sameValue(all[n + 2 + i], row[i])) continue;
                marks[i] = '1';
                values << row[i];
            }
            if (values.isEmpty()) {
                gCancelled = false;
                return mergestatus::kChanges;
            }
            QString &sql = t.updates[marks];
            if (sql.isEmpty()) {
                QStringList sets;
                for (int i = 0; i < n; ++i)
                    if (marks[i] == '1') sets << quoted(t.receivedColumns[i]) + " = ?";
                sql = "UPDATE main." + quoted(t.table) + " SET " + sets.join(',') + t.returning;
            }
            back = t.local.rows(sql, values << localRow);
        }
    } catch (const db::Error &e) {
        if (!rowLevel(e)) throw;
        if (isDuplicate(e)) return mergestatus::kDuplicate + row.value(0).toString();
        return QString();
    }
    bool same = back.size() == 1 && back.front().size() == n + 1;
    const qint64 rowid = same ? back.front()[n].toLongLong() : localRow;
    for (int i = 0; same && i < n; ++i)
        same = sameValue(back.front()[i], row[i]);
    if (!same) {
        // Put the row back as it was.
        if (isNew)
            t.local.execute("DELETE FROM main." + quoted(t.table) + " WHERE rowid = ?", {rowid});
        else
            t.local.rows(t.updateSql, all.mid(n + 2) << localRow);
        return mergestatus::kCheckFailed;
    }
    gCancelled = false;
    return isNew ? mergestatus::kNew : mergestatus::kChanges;
}

void FieldMerge::failDatabase(Table &t) {
    try {
        t.local.RollbackTrans();
    } catch (const db::Error &) {
    }
    t.failed = true;
    for (int i : t.merges)
        statuses_[i] = mergestatus::kCheckFailed;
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
            t->local.CommitTrans();
            t->failed = false;
            t->usable = false; // committed: nothing left to roll back
        } catch (const db::Error &) {
            failDatabase(*t);
            ok = false;
        }
        t->received.reset();
    }
    current_ = nullptr;
    return ok;
}
