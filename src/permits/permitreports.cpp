// Period reports, expired / expiring / closed / open permits, and expiring insurance.
#include "permits/permitreports.h"

#include "core/globals.h"
#include "core/money.h"
#include "core/vbformat.h"
#include "documents/plugvars.h"
#include "permits/permitreportrows.h"
#include "platform/db/datacontrol.h"
#include "platform/db/jetsql.h"
#include "platform/sys/clock.h"
#include "records/reportframe.h"

using namespace permitreports;

namespace {

// The permit frame: the window's main data control, the permits slot of gRecSource, the
// window's view saved and restored around the report, voided permits passed over.
ReportFrame permitFrame(PermitReportHost &window, const QString &source) {
    // The callbacks hold the window by reference, so it must outlive the run of the report.
    ReportFrame f;
    f.control = &window.permitControl();
    f.connection = gConnStr[Module::Permits];
    f.source = source;
    f.slot = Module::Permits;
    f.mergeHeader = [](rtf::RichTextBox &box) { PlugVars(box); };
    f.saveView = [&window] { window.savePosition(); };
    f.restoreView = [&window] { window.restorePosition(); };
    return f;
}

QString count(long n) {
    return QString::number(n);
}

} // namespace

// ---- Period reports ---------------------------------------------------------------------------

QString PeriodReportSource(int month, int year2, bool byRange, const QString &after,
                           const QString &before) {
    // Both bounds are exclusive: to list March 2012, after is 02/29/2012 and before is 04/01/2012.
    // Month and year play no part in a range.
    if (byRange)
        return "Select * from BLDGPERM where [VD3] > " + db::jetDate(ReportDate(after)) +
               " AND [VD3] < " + db::jetDate(ReportDate(before)) + "  order by [FILEDATE]";
    // Month 13 stands for the whole year, so only FILEYEAR is compared.
    if (month == 13)
        return "Select * from BLDGPERM where [FILEYEAR] = " + QString::number(year2) +
               " order by [FILEDATE]";
    return "Select * from BLDGPERM where [FILEMONTH] = " + QString::number(month) +
           " and [FILEYEAR] = " + QString::number(year2) + " order by [FILEDATE]";
}

void buildPeriodReport(PermitReportHost &window, int month, int year2, const QString &after,
                       const QString &before) {
    // A month above 13 builds nothing and leaves gCancelled as it was.
    if (month > 13) return;
    // Checked before the period text or the window's view is touched, so a bad range leaves only
    // gCancelled changed. Without a range the two dates are not looked at.
    if (gByRange && (!ReportDate(after).isValid() || !ReportDate(before).isValid())) {
        gCancelled = true;
        return;
    }
    gReportPeriod = PeriodWords(month, year2, true);
    ReportFrame f = permitFrame(window, PeriodReportSource(month, year2, gByRange, after, before));
    f.headerFile = QStringLiteral("permhead.rtf");
    // With 02/29/2012 and 04/01/2012 from the picker, the title reads from 03/01/2012 to
    // 03/31/2012, the days the statement really covers.
    if (gByRange) {
        // The picker's dates lie one day outside the range chosen.
        const QDate first = ReportDate(after).addDays(1), last = ReportDate(before).addDays(-1);
        f.title = "PERMITS FILED FROM " + first.toString(QStringLiteral("MM/dd/yyyy")) + " TO " +
                  last.toString(QStringLiteral("MM/dd/yyyy"));
    } else {
        f.title = "MONTHLY PERMITS FOR " + gReportPeriod;
    }

    // These locals gather the totals across rows. The two lambdas below hold them by reference, so
    // RunReport has to be finished with the lambdas before this function returns.
    long listed = 0;
    Money fees;
    ReportColumns columns;
    // The use and purpose cell, written into the same room every row.
    QString use;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        auto field = [&](const char *column) { return columns.field(rs, column); };
        // The fees are kept as text too, because an empty column and a stored zero are shown
        // differently.
        const QString fee = field("FILEFEE"), coFee = field("COFEE");
        const Money coAmount = Money::parseOrZero(coFee);
        use.resize(0);
        use += orDashes(field("USEBLDG"));
        use += u' ';
        use += orDashes(field("PRMFOR"));
        out.column(field("PERMIT"), 13)
            .column(columns.printKey(rs), 20)
            .column(columns.filingDate(rs), 14)
            .column(use, 20);
        // Only an empty fee gets dashes here; a stored "0" is printed as an amount, unlike in the
        // expiry listing.
        if (fee.isEmpty())
            out.text(QStringLiteral("--"));
        else
            out.money(fee, 10);
        out.newLine().column(field("OWNNAME1"), 27).column(field("LOCN1"), 35);
        // The certificate fee appears only when it is not zero, so permits without one show no "CO
        // =" at all.
        if (!coFee.isEmpty() && coAmount != Money())
            out.text(QStringLiteral("CO = ")).money(coFee, 10);
        out.rule(77);
        // Both fees go into the one total: a filing fee of 50 and a certificate fee of 25 add 75.
        // Text that does not parse counts as zero, so it cannot stop the sum.
        fees += Money::parseOrZero(fee) + coAmount;
        ++listed;
    };
    f.writeTotals = [&](ReportText &out) {
        out.text("TOTAL = " + count(listed)).newLine();
        out.text(QStringLiteral("TOTAL FEES = ")).money(fees.toString(), 6).newLine();
    };
    RunReport(f);
}

// ---- Expired and expiring permits -------------------------------------------------------------

QString ExpiryReportSource(int kind, const QDate &after, const QDate &before,
                           const QString &category) {
    // Both ends are exclusive: after 1/1/2012 and before 1/31/2012 finds expirations from 1/2 to
    // 1/30. The trailing space separates this text from the condition appended to it.
    const QString window =
        "[VD4] > " + db::jetDate(after) + " and [VD4] < " + db::jetDate(before) + " ";
    switch (kind) {
    case ExpiredPermits: {
        // An empty category adds no condition and so lists permits of every purpose. A category is
        // passed through db::quote to become an SQL text literal.
        const QString filter =
            category.isEmpty() ? QString() : "and [PRMFOR] = " + db::quote(category);
        return "Select * from BLDGPERM where " + window + filter +
               " and [VIOLOPEN] <> 'C' order by [VD4]";
    }
    case ExpiringPermits:
        return "Select * from BLDGPERM where " + window + "and [VIOLOPEN] <> 'C' order by [VD4]";
    case ClosedPermits:
        return QStringLiteral("Select * from BLDGPERM where [VIOLOPEN] = 'C' order by [VD4]");
    // Any kind not named above is listed as open permits, matching the default title in
    // buildExpiryReport.
    default:
        return QStringLiteral("Select * from BLDGPERM where [VIOLOPEN] = 'O' order by [VD4]");
    }
}

void buildExpiryReport(PermitReportHost &window, int kind, const QString &after,
                       const QString &before, const QString &category) {
    // Cleared first, so that a cancellation left by an earlier report is not taken for one of this
    // run.
    gCancelled = false;
    const QDate start = ReportDate(after), end = ReportDate(before);
    // Only these two kinds select by date; closed and open listings run even when the date boxes
    // are empty or unreadable.
    if ((kind == ExpiredPermits || kind == ExpiringPermits) &&
        (!start.isValid() || !end.isValid())) {
        gCancelled = true;
        return;
    }
    const QString source =
        ExpiryReportSource(kind, start, end, kind == ExpiredPermits ? category.trimmed() : "");
    gLabelJob = true;
    // Kept so that the letters and labels can go to the same permits afterwards. A closed or open
    // listing leaves the statements of the last expired and expiring listings in place.
    if (kind == ExpiredPermits || kind == ExpiringPermits) expiryListingSource(kind) = source;

    ReportFrame f = permitFrame(window, source);
    f.headerFile = QStringLiteral("exphead.rtf");
    switch (kind) {
    case ExpiredPermits:
        f.title =
            "EXPIRED BUILDING PERMITS AFTER " + shortDate(start) + " AND BEFORE " + shortDate(end);
        break;
    case ExpiringPermits:
        f.title = "EXPIRING BUILDING PERMITS WITHIN 60 DAYS FROM " + shortDate(start);
        break;
    case ClosedPermits:
        f.title = QStringLiteral("CLOSED BUILDING PERMITS\r\n");
        break;
    default:
        f.title = QStringLiteral("OPEN BUILDING PERMITS\r\n");
    }
    // Drops the period words that an earlier monthly report may have left in this global.
    gReportPeriod.clear();
    f.processEventsPerRow = true;

    // Shared by reference between the row and totals lambdas, as in the period report, so they
    // must live until RunReport is done.
    long listed = 0;
    Money fees;
    ReportColumns columns;
    f.writeRow = [&](db::Recordset &rs, ReportText &out) {
        auto field = [&](const char *column) { return columns.field(rs, column); };
        const QString fee = field("FILEFEE");
        out.column(field("PERMIT"), 13)
            .column(columns.printKey(rs), 20)
            .column(columns.date(rs, "VD4"), 14)
            .column(orDashes(field("USEBLDG")), 20);
        // The text "0" is dashed like an empty fee. The test is on the exact text, so "0.00" would
        // still be printed as money.
        if (fee.isEmpty() || fee == QLatin1String("0"))
            out.text(QStringLiteral("--"));
        else
            out.money(fee, 10);
        out.newLine().column(field("OWNNAME1"), 27).column(field("LOCN1"), 45).rule(77);
        // The sum covers the filing fee alone; the certificate fee that the period report adds is
        // not part of this total.
        fees += Money::parseOrZero(fee);
        ++listed;
    };
    f.writeTotals = [&](ReportText &out) {
        out.text("TOTAL = " + count(listed)).newLine();
        out.text(QStringLiteral("TOTAL PERMIT FEES = ")).money(fees.toString(), 6).newLine();
    };
    RunReport(f);
}

// ---- Insurance --------------------------------------------------------------------------------

QString InsExpiryReportSource(int kind, const QDate &after, const QDate &before) {
    // The bounds are exclusive here too, and only ITO1 is compared, so the other columns of the
    // row have no say in whether it is listed.
    const QString window = "Select * from INSBASE where [ITO1] > " + db::jetDate(after) +
                           " and [ITO1] < " + db::jetDate(before) + " ";
    return kind == 1 ? window + " order by [ITO1]" : window + "order by [ITO1]";
}

void buildInsExpiryReport(PermitReportHost &window, int kind, const QString &after,
                          const QString &before) {
    // Reset before the date check, so that the flag afterwards tells the outcome of this call
    // alone.
    gCancelled = false;
    const QDate start = ReportDate(after), end = ReportDate(before);
    // Both kinds select by date, so unlike the permit listings there is no kind that can run
    // without two valid dates.
    if (!start.isValid() || !end.isValid()) {
        gCancelled = true;
        return;
    }
    // The preview offers the letters and labels of permit listings by gReportKind; an
    // insurance listing has none to offer.
    gReportKind = 0;

    db::DataControl &ins = window.insuranceControl();
    // Built by hand instead of through permitFrame, which would tie the report to the permit
    // control and its slot. No view is saved or restored here, so the insurance control is not put
    // back by this frame.
    ReportFrame f;
    f.control = &ins;
    // The control's own connection is preferred, and the module's general one serves only when the
    // control has none yet.
    f.connection =
        ins.ConnectionString().isEmpty() ? gConnStr[Module::Insurance] : ins.ConnectionString();
    f.source = InsExpiryReportSource(kind, start, end);
    // The permit frame passes over voided permits; these rows come from INSBASE and are all to be
    // listed.
    f.skipVoided = false;
    f.headerFile = QStringLiteral("expinshead.rtf");
    f.title = kind == 1
                  ? "EXPIRED INSURANCE AFTER " + shortDate(start) + " AND BEFORE " + shortDate(end)
                  : "EXPIRING INSURANCE WITHIN 60 DAYS FROM " + shortDate(start);
    f.mergeHeader = [&window](rtf::RichTextBox &box) { window.plugInsVars(box); };
    // Hands the number of rows on to the window, whose count is a double.
    f.opened = [&window](long rows) { window.setInsuranceCount(double(rows)); };
    gReportPeriod.clear();
    ReportColumns columns;
    // There are no running totals, so only the column reader is captured and no totals writer is
    // set.
    f.writeRow = [&columns](db::Recordset &rs, ReportText &out) {
        out.column(columns.field(rs, "RECNO"), 15)
            .column(columns.field(rs, "INSCO1"), 30)
            .column(columns.field(rs, "ITYP1"), 25)
            .text(columns.date(rs, "ITO1"))
            .newLine();
    };
    RunReport(f);
}
