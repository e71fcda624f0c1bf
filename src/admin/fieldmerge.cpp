#include "admin/fieldmerge.h"

#include "core/globals.h"
#include "platform/db/error.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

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

bool sameValue(const QVariant &a, const QVariant &b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a == b;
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
    std::vector<int> merges; // indexes into statuses_
    QString insertSql, updateSql, readBackSql, selectReceived;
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
            t->insertSql =
                "INSERT INTO main." + table + " (" + list + ") VALUES (" + marks.join(',') + ')';
            t->updateSql = "UPDATE main." + table + " SET " + sets.join(',') + " WHERE rowid = ?";
            t->readBackSql = "SELECT " + list + " FROM main." + table + " WHERE rowid = ?";
            t->selectReceived = "SELECT " + list + " FROM " + kReceived + '.' + table;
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
    const int keyLocal = indexOf(t.localColumns, keyField);
    const int keyReceived = indexOf(t.receivedColumns, keyField);
    const QString key = keyValue.trimmed().left(25);
    gCancelled = true; // until the record is merged or deliberately kept
    if (keyLocal < 0 || keyReceived < 0 || key.isEmpty()) return mergestatus::kBadKey;

    const QString where = " WHERE " + quoted(t.localColumns[keyLocal]) + " = ? LIMIT 2";
    const std::vector<QVariantList> got = t.local.rows(t.selectReceived + where, {key});
    if (got.empty()) return mergestatus::kNotFound;
    QString stampColumn =
        t.localStamp >= 0 ? quoted(t.localColumns[t.localStamp]) : QStringLiteral("NULL");
    const std::vector<QVariantList> mine = t.local.rows(
        "SELECT rowid, " + stampColumn + " FROM main." + quoted(t.table) + where, {key});
    if (got.size() > 1 || mine.size() > 1) return mergestatus::kBadKey;
    const QVariantList &row = got.front();
    for (const QString &c : t.receivedColumns)
        if (indexOf(t.localColumns, c) < 0) return QString(); // a column the local table lacks

    if (!mine.empty() && t.localStamp >= 0) {
        const QString localStamp = stampText(mine.front()[1]);
        const QString receivedStamp =
            t.receivedStamp >= 0 ? stampText(row[t.receivedStamp]) : QString();
        if (localStamp > receivedStamp) {
            gCancelled = false;
            return mergestatus::kKept;
        }
    }

    if (mine.empty() && parcelHook_ &&
        (t.module == Module::Permits || t.module == Module::Zoning ||
         t.module == Module::FireInsDB)) {
        QVariantMap byName;
        for (int i = 0; i < t.receivedColumns.size(); ++i)
            byName.insert(t.receivedColumns[i].toUpper(), row[i]);
        const bool registered = parcelHook_(t.module, byName);
        gCancelled = true;
        if (!registered) return QString(); // the record is not added without its parcel
    }

    t.local.execute(QStringLiteral("SAVEPOINT merged_row"));
    auto undo = [&t] {
        t.local.execute(QStringLiteral("ROLLBACK TO merged_row"));
        t.local.execute(QStringLiteral("RELEASE merged_row"));
    };
    qint64 rowid = 0;
    try {
        if (mine.empty()) {
            t.local.execute(t.insertSql, row);
            rowid = t.local.scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
        } else {
            rowid = mine.front()[0].toLongLong();
            t.local.execute(t.updateSql, QVariantList(row) << rowid);
        }
    } catch (const db::Error &e) {
        if (!rowLevel(e)) throw;
        undo();
        if (isDuplicate(e)) return mergestatus::kDuplicate + row.value(0).toString();
        return QString();
    }
    const std::vector<QVariantList> back = t.local.rows(t.readBackSql, {rowid});
    bool same = back.size() == 1 && back.front().size() == row.size();
    for (int i = 0; same && i < row.size(); ++i)
        same = sameValue(back.front()[i], row[i]);
    if (!same) {
        undo();
        return mergestatus::kCheckFailed;
    }
    t.local.execute(QStringLiteral("RELEASE merged_row"));
    gCancelled = false;
    return mine.empty() ? mergestatus::kNew : mergestatus::kChanges;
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
