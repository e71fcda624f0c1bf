#pragma once
// Column readers the record windows' reports share: a row's columns as report text, its dates
// in the report forms and its parcel key in print form.
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace records {

// The column as text; "" for Null or a column the row does not have.
QString field(db::Recordset &rs, const char *column);
// The text, or "--" when it is empty.
QString orDashes(const QString &text);
// The date as "mm/dd/yyyy", laid out directly (a report writes one a row).
QString monthDayYear(const QDate &date);
// A date column as "mm/dd/yyyy" ("" for Null).
QString dateField(db::Recordset &rs, const char *column);
// The filing date from FILEMONTH, FILEDATE and FILEYEAR (a longer year cut to its last two).
QString filingDate(db::Recordset &rs);
// The same of the three columns' texts: FormatDate of "month/day/year".
QString filingDate(const QString &month, const QString &day, QString year);
// The columns one report reads, each found by name the first time it is asked for: the same
// answers as field(), filingDate(), printKey() and dateField() without a search by name on every
// row. Kept for one recordset while it stays open (another recordset starts the search again).
class ReportColumns {
public:
    QString field(db::Recordset &rs, const char *column);
    QString filingDate(db::Recordset &rs);
    QString printKey(db::Recordset &rs);                 // as printKey()
    QString date(db::Recordset &rs, const char *column); // as dateField()

private:
    std::optional<db::Field> &find(db::Recordset &rs, const char *column);
    struct Found {
        const char *name;
        std::optional<db::Field> field;
    };
    const db::Recordset *rs_ = nullptr;
    std::vector<Found> found_;
};

// The row's parcel key in print form.
QString printKey(db::Recordset &rs);
// A date in the short date form of titles and statements ("3/1/2012").
QString shortDate(const QDate &date);
// The date of a picker box ("mm/dd/yyyy" or "m/d/yyyy"); invalid for text that is no date.
QDate ReportDate(const QString &text);
// "MARCH 2012": the month name in upper case, a blank and the year (a two-digit year in the
// century nearest today, sys::fullYear); month 13, the whole year, has no name.
QString PeriodWords(int month, int year2, bool upperCase);

} // namespace records
