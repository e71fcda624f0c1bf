#pragma once
// A search by example: each filled field of a record window adds one condition on one column.
// Values go into the query as quoted literals, so typed text never changes the statement; the
// wildcards that a user types keep their meaning in a contains condition.
//
// Two forms are built. The landed form (the permit window): COLUMN LIKE '*value*', the
// conditions joined by " AND ". The bracketed form (the inspection, affidavit and zoning
// windows): [COLUMN] like '%value%', each condition followed by " AND" that runs straight into
// the "[" of the next ("...'%DOE%' AND[BLK] ..."), ordered by the bracketed key; it keeps its own
// count of criteria, in which the dates do not count and a section with its sub-section counts
// once.
#include <QDate>
#include <QString>
#include <QStringList>

namespace records {

// A quoted LIKE pattern that finds the text anywhere: the text's own wildcard characters (*, ?,
// #, [) are matched as themselves.
QString containsPattern(const QString &text);

class ExampleSearch {
public:
    enum class Form { Landed, Bracketed };
    explicit ExampleSearch(Form form = Form::Landed) : form_(form) {}

    // A LIKE condition finding the value anywhere; an empty value adds nothing.
    void contains(const QString &column, const QString &value);
    // The value anywhere in the column's text, every character matched as itself (no wildcard,
    // any case); a number column is read as its plain text (12, not 12.0). An empty value adds
    // nothing.
    void containsText(const QString &column, const QString &value);
    // COLUMN = 'value'; an empty value adds nothing, unless evenEmpty (a code box emptied by
    // hand searches for the empty code).
    void equals(const QString &column, const QString &value, bool evenEmpty = false);
    // COLUMN = 1234, the number bare; a value that is no whole number is compared quoted, so it
    // still cannot change the statement. An empty value adds nothing.
    void number(const QString &column, const QString &value);
    // COLUMN = #mm/dd/yyyy#.
    void onDate(const QString &column, const QDate &date);
    // COLUMN > #after# AND COLUMN < #before#: the days strictly between the two.
    void between(const QString &column, const QDate &after, const QDate &before);
    // The Section box split at its first ".": SEC contains the section and, when there is text
    // after the ".", SUD equals it; one criterion. A blank box adds nothing.
    void section(const QString &text);

    bool empty() const { return conditions_.isEmpty(); }
    // The criteria counted (see above).
    int criteria() const { return criteria_; }
    // "Select * from TABLE where ... order by KEY"; empty when no condition was made.
    QString query(const QString &table, const QString &orderBy) const;

private:
    QString name(const QString &column) const;
    void add(const QString &condition, bool counted);

    Form form_;
    QStringList conditions_;
    int criteria_ = 0;
};

} // namespace records
