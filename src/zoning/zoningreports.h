#pragma once
// What the zoning reports decide before any window is involved: their statements on ZONEDAT,
// their titles, and the block of lines each listed permit gets in the fixed-pitch report text.
#include "records/reportcolumns.h"

class ReportText;

namespace zoning {

enum ReportKind { MonthlyReport = 0, ExpiredReport = 1, ExpiringReport = 2, FollowUpReport = 3 };

// Permits filed in month m (1 to 12) of the two-digit year, or in the whole year (m = 13),
// ordered by the day of the month.
QString MonthlyReportSource(int month, int year2);
// Permits whose expiry date lies strictly between the two dates (the pickers hand over the day
// before and the day after the range). The category is compared with PRMFOR as quoted data, and
// only when it is not empty: callers pass it for the expired report alone, and only when the
// table has that column.
QString ExpiryReportSource(const QDate &after, const QDate &before, const QString &category = {});
QString FollowUpReportSource();

// "MONTHLY ZONING PERMITS FOR MARCH 2012" (the whole year: no month name).
QString MonthlyReportTitle(int month, int year2);
// The expired (after and before) and expiring (from after) titles, dates in the short form.
QString ExpiryReportTitle(int kind, const QDate &after, const QDate &before);
QString FollowUpReportTitle(const QDate &today);

// Whether ZONEDAT of the zoning connection carries the category column PRMFOR (databases of
// older installations do not). False when the table cannot be read.
bool HasCategoryColumn(const QString &connection);

// The block of the current row in a report of the kind: number, parcel, date, use and fee on
// the first line, owner and location on the second (the follow-up line after it in the
// follow-up report), then the 77-dash rule. Gives the fee's text, for the report's total.
QString WritePermitBlock(int kind, records::ReportColumns &columns, db::Recordset &rs,
                         ReportText &out);

} // namespace zoning
