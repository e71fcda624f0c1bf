#include "inspections/reportrows.h"

#include "inspections/inspectionscreen.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite.h"
#include "platform/db/values.h"

#include <QSet>

namespace inspections {

namespace {

constexpr const char *kColumnNames[] = {
    "PERMIT",   "INSPTYPE", "DATEINSP", "INSPDATE", "INSPRESULT", "INSPINIT", "INSPCOMM1",
    "NRECNO",   "SEC",      "SUD",      "BLK",      "LOT",        "LOD",      "SUB",
    "OWNNAME1", "COMNAME1", "INSVEST",  "NATURE",   "STATUS",
};
static_assert(std::size(kColumnNames) == ReportRows::ColumnCount);

bool isDateColumn(ReportRows::Column c) {
    return c == ReportRows::DATEINSP || c == ReportRows::INSPDATE || c == ReportRows::NRECNO;
}

// A date column's day as the field's value gives it; a stored "yyyy-mm-dd" (nearly every
// date) read without making a date and time first.
QDate storedDay(const db::detail::Statement &st, int column, int type) {
    sqlite3_stmt *stmt = st.get();
    const int stored = sqlite3_column_type(stmt, column);
    if (stored == SQLITE_NULL) return QDate();
    if (stored == SQLITE_TEXT && sqlite3_column_bytes(stmt, column) == 10) {
        const auto *c = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const auto digits = [c](int at, int n) {
            int v = 0;
            for (int i = at; i < at + n; ++i) {
                if (c[i] < '0' || c[i] > '9') return -1;
                v = v * 10 + (c[i] - '0');
            }
            return v;
        };
        const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
        if (c[4] == '-' && c[7] == '-' && y >= 0 && m >= 0 && d >= 0 && QDate::isValid(y, m, d))
            return QDate(y, m, d);
    }
    return storedDate(db::detail::fromStorage(st.column(column), type));
}

} // namespace

ReportRows::ReportRows(const QString &connection, const QString &jetSql,
                       const std::vector<Column> &columns) {
    cell_.fill(-1);
    dateAt_.fill(-1);
    db::Connection conn(connection);
    const QString statement = db::JetSql::translate(jetSql);
    QSet<QString> present;
    {
        db::detail::Statement probe(conn.shared().get(), statement);
        for (int i = 0; i < probe.columnCount(); ++i)
            present.insert(probe.columnName(i).toCaseFolded());
    }
    // The statement's rows in its order with the columns asked for: SQLite sorts only those.
    QString list;
    std::vector<Column> read;
    for (Column c : columns) {
        const QLatin1StringView name(kColumnNames[c]);
        if (cell_[c] >= 0 || !present.contains(QString(name).toCaseFolded())) continue;
        if (isDateColumn(c)) dateAt_[c] = dateColumns_++;
        cell_[c] = cells_++;
        read.push_back(c);
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + u'"' + name + u'"';
    }
    if (read.empty()) list = QStringLiteral("NULL");
    db::detail::Statement st(conn.shared().get(), "SELECT " + list + " FROM (" + statement + u')');
    std::vector<int> types;
    for (int k = 0; k < int(read.size()); ++k) {
        int size = 0;
        types.push_back(db::detail::typeFromDecl(st.declType(k), &size));
    }
    while (st.step()) {
        for (int k = 0; k < int(read.size()); ++k) {
            if (dateAt_[read[size_t(k)]] >= 0)
                dates_.push_back(storedDay(st, k, types[size_t(k)]));
            else
                appendFieldText(chars_, st, k, types[size_t(k)]);
            ends_.push_back(chars_.size());
        }
        ++rows_;
    }
}

void appendFieldText(QString &out, const db::detail::Statement &st, int column, int type) {
    sqlite3_stmt *stmt = st.get();
    const int stored = sqlite3_column_type(stmt, column);
    if (stored == SQLITE_NULL) return;
    if (stored == SQLITE_TEXT && (type == db::adVarWChar || type == db::adLongVarWChar)) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(stmt, column));
        const int size = sqlite3_column_bytes(stmt, column);
        // Plain ASCII (nearly every cell) without a conversion.
        for (int i = 0; i < size; ++i) {
            if (uchar(bytes[i]) >= 0x80) {
                out += QString::fromUtf8(bytes, size);
                return;
            }
        }
        out += QLatin1StringView(bytes, size);
        return;
    }
    out += db::detail::displayText(db::detail::fromStorage(st.column(column), type));
}

QString ReportRows::text(long row, Column column) const {
    if (cell_[column] < 0) return QString();
    const size_t cell = size_t(row) * size_t(cells_) + size_t(cell_[column]);
    const qsizetype start = cell > 0 ? ends_[cell - 1] : 0;
    return QString::fromRawData(chars_.constData() + start, ends_[cell] - start);
}

QDate ReportRows::date(long row, Column column) const {
    if (dateAt_[column] < 0) return QDate();
    return dates_[size_t(row) * size_t(dateColumns_) + size_t(dateAt_[column])];
}

} // namespace inspections
