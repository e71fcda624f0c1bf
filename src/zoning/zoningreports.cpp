/*
 * Builds the statements and titles of the zoning reports and writes the text block of each listed
 * permit. A report kind must be used alike for its statement, its title and its blocks, since the
 * kind picks the date column and the extra lines. WritePermitBlock reads the row the recordset
 * stands on and does not move it; stepping through the rows and adding up the returned fees is the
 * caller's work.
 */
#include "zoning/zoningreports.h"

#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"

namespace zoning {

QString MonthlyReportSource(int month, int year2) {
    // Month 13 stands for the whole year, so the month condition is dropped.
    if (month == 13)
        return "Select * from ZONEDAT where [FILEYEAR] = " + QString::number(year2) +
               " order by [FILEDATE]";
    return "Select * from ZONEDAT where [FILEMONTH] = " + QString::number(month) +
           " and [FILEYEAR] = " + QString::number(year2) + " order by [FILEDATE]";
}

QString ExpiryReportSource(const QDate &after, const QDate &before, const QString &category) {
    QString sql = "Select * from ZONEDAT where [ZEXPIRYDATE] > " + db::jetDate(after) +
                  " and [ZEXPIRYDATE] < " + db::jetDate(before);
    if (!category.isEmpty()) sql += " and [PRMFOR] = " + db::quote(category);
    return sql + " order by [ZEXPIRYDATE]";
}

QString FollowUpReportSource() {
    // A NULL follow-up fails the comparison too, so those rows stay out along with the empty ones.
    return QStringLiteral("Select * from ZONEDAT where [ZFOLLOWUPBY] <> '' order by [ZFILEDATE]");
}

QString MonthlyReportTitle(int month, int year2) {
    return "MONTHLY ZONING PERMITS FOR " + records::PeriodWords(month, year2, true);
}

QString ExpiryReportTitle(int kind, const QDate &after, const QDate &before) {
    // Any kind other than the expiring one gets the expired wording.
    if (kind == ExpiringReport)
        return "EXPIRING ZONING PERMITS WITHIN 60 DAYS FROM " + records::shortDate(after);
    return "EXPIRED ZONING PERMITS AFTER " + records::shortDate(after) + " AND BEFORE " +
           records::shortDate(before);
}

QString FollowUpReportTitle(const QDate &today) {
    return "REPORT OF ZONING PERMITS REQUIRING A FOLLOW-UP AS OF " +
           today.toString(QStringLiteral("MM-dd-yyyy"));
}

bool HasCategoryColumn(const QString &connection) {
    try {
        // A missing table has no columns to count, so the answer is false without an error; the
        // catch covers a connection or query that fails.
        return db::Connection(connection)
                   .scalar(QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('ZONEDAT') "
                                          "WHERE name = 'PRMFOR' COLLATE NOCASE"))
                   .toInt() > 0;
    } catch (const db::Error &) {
        return false;
    }
}

QString WritePermitBlock(int kind, records::ReportColumns &columns, db::Recordset &rs,
                         ReportText &out) {
    auto field = [&](const char *column) { return columns.field(rs, column); };
    const QString date =
        kind == MonthlyReport ? columns.filingDate(rs) : columns.date(rs, "ZEXPIRYDATE");
    // The widths 13, 20, 14, 1 and 19 make 67, and the fee's 10 bring the line to 77, the length
    // of the closing rule. Change one and the others must follow.
    out.column(field("ZNPERMIT"), 13)
        .column(columns.printKey(rs), 20)
        .column(date, 14)
        .text(QStringLiteral(" "))
        .column(records::orDashes(field("ZUSE")), 19);
    const QString fee = field("ZTOTALFEE");
    // An empty fee prints dashes but is still returned as empty text.
    if (fee.isEmpty())
        out.text(QStringLiteral("--"));
    else
        out.money(fee, 10);
    out.newLine().column(field("ZOWNRNAME1"), 27);
    const QString location = field("ZLOCN1");
    if (kind == ExpiredReport || kind == ExpiringReport)
        out.column(location, 45);
    else
        out.text(location);
    if (kind == FollowUpReport)
        out.newLine().text(QStringLiteral("*** FOLLOW UP BY ")).text(field("ZFOLLOWUPBY"));
    out.rule(77);
    return fee;
}

} // namespace zoning
