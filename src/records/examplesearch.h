#pragma once
// A search by example: each filled field of a record window adds one condition on one column,
// the conditions joined with AND. Values go into the query as quoted literals, so typed text
// never changes the statement; the wildcards * and ? that a user types keep their meaning in a
// contains condition.
#include <QDate>
#include <QString>
#include <QStringList>

namespace records {

class ExampleSearch {
public:
    // COLUMN LIKE '*value*'; an empty value adds nothing.
    void contains(const QString &column, const QString &value);
    // COLUMN = 'value'; an empty value adds nothing.
    void equals(const QString &column, const QString &value);
    // COLUMN = #mm/dd/yyyy#.
    void onDate(const QString &column, const QDate &date);
    // COLUMN > #after# AND COLUMN < #before#: the days strictly between the two.
    void between(const QString &column, const QDate &after, const QDate &before);

    bool empty() const { return conditions_.isEmpty(); }
    // "Select * from TABLE where ... order by KEY"; empty when no condition was made.
    QString query(const QString &table, const QString &orderBy) const;

private:
    QStringList conditions_;
};

} // namespace records
