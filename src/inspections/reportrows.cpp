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

// Stored text as the field gives it; plain ASCII (nearly every cell) without a conversion.
void appendStoredText(QString &out, const char *bytes, int size) {
    for (int i = 0; i < size; ++i) {
        if (uchar(bytes[i]) >= 0x80) {
            out += QString::fromUtf8(bytes, size);
            return;
        }
    }
    out += QLatin1StringView(bytes, size);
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
    sqlite3_stmt *stmt = st.get();
    while (st.step()) {
        for (int k = 0; k < int(read.size()); ++k) {
            const int stored = sqlite3_column_type(stmt, k);
            if (dateAt_[read[size_t(k)]] >= 0) {
                // As the field's value: the layer's reading of the stored date.
                dates_.push_back(stored == SQLITE_NULL ? QDate()
                                                       : storedDate(db::detail::fromStorage(
                                                             st.column(k), types[size_t(k)])));
            } else if (stored == SQLITE_TEXT && (types[size_t(k)] == db::adVarWChar ||
                                                 types[size_t(k)] == db::adLongVarWChar)) {
                appendStoredText(chars_,
                                 reinterpret_cast<const char *>(sqlite3_column_text(stmt, k)),
                                 sqlite3_column_bytes(stmt, k));
            } else if (stored != SQLITE_NULL) {
                chars_ += db::detail::displayText(
                    db::detail::fromStorage(st.column(k), types[size_t(k)]));
            }
            ends_.push_back(chars_.size());
        }
        ++rows_;
    }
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
