#include "inspections/reportrows.h"

#include "inspections/inspectionscreen.h"
#include "platform/db/connection.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite.h"
#include "platform/db/values.h"

#include <QRegularExpression>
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
    sqlite3_value *value = sqlite3_column_value(st.get(), column); // as appendFieldText reads it
    const int stored = sqlite3_value_type(value);
    if (stored == SQLITE_NULL) return QDate();
    if (stored == SQLITE_TEXT && sqlite3_value_bytes(value) == 10) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        if (const QDate day = db::detail::isoDate(bytes, 10); day.isValid()) return day;
    }
    return storedDate(db::detail::fromStorage(st.column(column), type));
}

// The Jet statement without a closing "order by" of column names, which only sorts its rows.
QString withoutClosingSort(const QString &jetSql) {
    static const QRegularExpression sort(
        QStringLiteral(R"(\s+order\s+by\s+(\[[^]['"]*\]|\w+)(\s+(asc|desc))?)"
                       R"((\s*,\s*(\[[^]['"]*\]|\w+)(\s+(asc|desc))?)*\s*;?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = sort.match(jetSql);
    return match.hasMatch() ? jetSql.left(match.capturedStart()) : jetSql;
}

} // namespace

ReportRows::ReportRows(const QString &connection, const QString &jetSql,
                       const std::vector<Column> &columns)
    : conn_(connection) {
    present_.fill(false);
    const QString statement = db::JetSql::translate(jetSql);
    QSet<QString> present;
    {
        db::detail::Statement probe(conn_.shared().get(), statement);
        for (int i = 0; i < probe.columnCount(); ++i)
            present.insert(probe.columnName(i).toCaseFolded());
    }
    // The statement's rows in its order with the columns asked for: SQLite sorts only those.
    QString list;
    for (Column c : columns) {
        const QLatin1StringView name(kColumnNames[c]);
        if (present_[c] || !present.contains(QString(name).toCaseFolded())) continue;
        present_[c] = true;
        read_.push_back(c);
        list += (list.isEmpty() ? QString() : QStringLiteral(", ")) + u'"' + name + u'"';
    }
    if (read_.empty()) list = QStringLiteral("NULL");
    st_ = std::make_unique<db::detail::Statement>(conn_.shared().get(),
                                                  "SELECT " + list + " FROM (" + statement + u')');
    for (int k = 0; k < int(read_.size()); ++k) {
        int size = 0;
        types_.push_back(db::detail::typeFromDecl(st_->declType(k), &size));
    }
    countSql_ = "SELECT count(*) FROM (" + db::JetSql::translate(withoutClosingSort(jetSql)) + u')';
}

ReportRows::~ReportRows() = default;

long ReportRows::count() const {
    db::detail::Statement st(conn_.shared().get(), countSql_);
    return st.step() ? long(st.columnInt(0)) : 0;
}

bool ReportRows::next() {
    if (!st_->step()) return false;
    chars_.resize(0);
    for (int k = 0; k < int(read_.size()); ++k) {
        const Column c = read_[size_t(k)];
        if (isDateColumn(c)) {
            dates_[c] = storedDay(*st_, k, types_[size_t(k)]);
        } else {
            start_[c] = chars_.size();
            appendFieldText(chars_, *st_, k, types_[size_t(k)]);
            end_[c] = chars_.size();
        }
    }
    return true;
}

void appendFieldText(QString &out, const db::detail::Statement &st, int column, int type) {
    // The cell's own value, read for its type, text and length: one call on the statement
    // where each of them would be another. Its connection is used by one thread, so the value
    // serves while the row is current.
    sqlite3_value *value = sqlite3_column_value(st.get(), column);
    const int stored = sqlite3_value_type(value);
    if (stored == SQLITE_NULL) return;
    if (stored == SQLITE_TEXT && (type == db::adVarWChar || type == db::adLongVarWChar)) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
        db::detail::appendUtf8(out, bytes, sqlite3_value_bytes(value));
        return;
    }
    out += db::detail::displayText(db::detail::fromStorage(st.column(column), type));
}

QString ReportRows::text(Column column) const {
    if (!present_[column]) return QString();
    return QString::fromRawData(chars_.constData() + start_[column], end_[column] - start_[column]);
}

QDate ReportRows::date(Column column) const {
    return present_[column] ? dates_[column] : QDate();
}

} // namespace inspections
