#include "records/examplesearch.h"

#include "platform/db/jetsql.h"

namespace records {

void ExampleSearch::contains(const QString &column, const QString &value) {
    if (!value.isEmpty())
        conditions_ << column + QStringLiteral(" LIKE ") + db::quote('*' + value + '*');
}

void ExampleSearch::equals(const QString &column, const QString &value) {
    if (!value.isEmpty()) conditions_ << column + QStringLiteral(" = ") + db::quote(value);
}

void ExampleSearch::onDate(const QString &column, const QDate &date) {
    if (date.isValid()) conditions_ << column + QStringLiteral(" = ") + db::jetDate(date);
}

void ExampleSearch::between(const QString &column, const QDate &after, const QDate &before) {
    if (!after.isValid() || !before.isValid()) return;
    conditions_ << column + QStringLiteral(" > ") + db::jetDate(after);
    conditions_ << column + QStringLiteral(" < ") + db::jetDate(before);
}

QString ExampleSearch::query(const QString &table, const QString &orderBy) const {
    if (conditions_.isEmpty()) return {};
    return QStringLiteral("Select * from ") + table + QStringLiteral(" where ") +
           conditions_.join(QStringLiteral(" AND ")) + QStringLiteral(" order by ") + orderBy;
}

} // namespace records
