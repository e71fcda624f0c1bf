#pragma once
// The monthly listing of affidavits, "Affidavits Obtained": the query of a month or a whole year,
// the period words of its title and the two lines each listed affidavit takes.
#include <QString>

namespace db {
class Recordset;
}
class ReportText;

namespace certificates {

// The query of the period: month 1 to 12, or 13 for the whole year; the year's last two digits
// are searched (AFFIYEAR holds two).
QString affidavitReportSource(int month, int year);
// The month's name in capitals (none for the whole year), two blanks and the four-digit year.
QString affidavitPeriodWords(int month, int year);
// The year typed in the month picker: one or two digits take the century nearest today, a
// four-digit year stays as typed.
int typedReportYear(const QString &text);
// The two lines of the current row: number, applicant and location; date, permit and parcel.
void writeAffidavitLines(db::Recordset &rs, ReportText &out);

} // namespace certificates
