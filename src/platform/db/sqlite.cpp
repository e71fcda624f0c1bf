#include "platform/db/sqlite.h"

#include "platform/db/error.h"

#include <QDate>
#include <QDateTime>

namespace db::detail {

void Handle::close() {
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

sqlite3 *require(const Handle *handle) {
    if (!handle || !handle->isOpen())
        throw Error(errObjectClosed, "Operation is not allowed when the object is closed.");
    return handle->db();
}

void throwSqlite(sqlite3 *db, int rc, bool atPrepare) {
    const QString message = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::number(rc);
    const int primary = rc & 0xff;
    if (atPrepare || primary == SQLITE_ERROR) {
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
    const QByteArray text = sql.toUtf8();
    const char *tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, text.constData(), int(text.size()), &stmt_, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        throwSqlite(db, rc, true);
    }
    for (const char *p = tail; p && *p; ++p) {
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') {
            sqlite3_finalize(stmt_);
            stmt_ = nullptr;
            throw Error(errSyntax, "Characters found after end of SQL statement.");
        }
    }
    if (!stmt_)
        throw Error(errSyntax, "Invalid SQL statement; expected 'DELETE', 'INSERT', 'PROCEDURE', "
                               "'SELECT', or 'UPDATE'.");
}

Statement::~Statement() {
    sqlite3_finalize(stmt_);
}

void Statement::bind(int index, const QVariant &v) {
    int rc = SQLITE_OK;
    if (!v.isValid() || v.isNull()) {
        rc = sqlite3_bind_null(stmt_, index);
    } else {
        switch (v.typeId()) {
        case QMetaType::Bool:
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
            rc = sqlite3_bind_text(stmt_, index, v.toDate().toString(Qt::ISODate).toUtf8(), -1,
                                   SQLITE_TRANSIENT);
            break;
        case QMetaType::QDateTime: {
            const QDateTime dt = v.toDateTime();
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

void Statement::bindAll(const QVariantList &values) {
    for (int i = 0; i < values.size(); ++i)
        bind(i + 1, values[i]);
}

bool Statement::step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    sqlite3_reset(stmt_);
    throwSqlite(db_, rc, false);
}

void Statement::reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

int Statement::columnCount() const {
    return sqlite3_column_count(stmt_);
}

QString Statement::columnName(int i) const {
    return QString::fromUtf8(sqlite3_column_name(stmt_, i));
}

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

} // namespace db::detail
