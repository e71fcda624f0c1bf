// The rules of the fire period reports and listings: statements, periods, titles, the visit
// lines, the closing lines and the units seen.
#include "fire/firereports.h"

#include "core/globals.h"
#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/db/templates.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"
#include "support/qtprint.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace fire;

namespace {

// Both bounds lie outside the period: the conditions use strict > and <, so 31 December and 1
// February are the days that keep exactly January in.
const Period kJan2011{QDate(2010, 12, 31), QDate(2011, 2, 1)};

// Kinds 1, 4, 6 and 9 go by the inspection date alone; the other kinds also take a visit whose
// next date falls in the period. Sort preference 4 gives the closing order by [FISEQ].
TEST(FireReportRules, StatementOfEachKind) {
    const QString inJan = "[FINSDATE] > #12/31/2010# and [FINSDATE] < #02/01/2011#";
    // The outer parentheses matter: "and" binds tighter than "or" in SQL, so without them a status
    // or type condition would limit only the next-date half.
    const QString either = "(([FINSDATE] > #12/31/2010# and [FINSDATE] < #02/01/2011#) or "
                           "([FNEXTTDATE] > #12/31/2010# and [FNEXTTDATE] < #02/01/2011#))";
    // The balance is compared as text, so only exactly '0.00' and the empty text are left out; a
    // negative balance such as '-4.00' still passes.
    const QString owed = "([FTOTDUE] <> '0.00' and [FTOTDUE] <> '')";
    const QString ofType = "([FITYPE] = 'Annual')";
    const struct {
        int kind;
        QString where;
    } cases[] = {
        {1, inJan},
        {2, either + " and ([FISTATUS] like '%Scheduled%')"},
        {3, either + " and ([FISTATUS] like '%Pending%')"},
        {4, "(" + inJan + ") and " + owed},
        {5, either + " and ([FISTATUS] like '%ReInspection%')"},
        {6, "(" + inJan + ") and " + ofType},
        {7, either + " and " + ofType},
        {8, either + " and " + ofType + " and ([FISTATUS] like '%Pending%')"},
        {9, "(" + inJan + ") and " + owed + " and " + ofType},
        {10, either + " and " + ofType + " and ([FISTATUS] like '%ReInspection%')"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(periodReportSource(c.kind, kJan2011, "Annual", 4),
                  "Select * from FINSP where " + c.where + " order by [FISEQ]")
            << "kind " << c.kind;
    // A kind outside the table gives an empty statement, which a caller can test for.
    EXPECT_TRUE(periodReportSource(11, kJan2011, "Annual", 4).isEmpty());
}

TEST(FireReportRules, TypeIsQuotedAndSortFollowsThePreference) {
    EXPECT_TRUE(periodReportSource(6, kJan2011, "O'Brien's", 1)
                    .endsWith("([FITYPE] = 'O''Brien''s') order by [FOCCNAME1]"));
    // One preference picks different columns for visits and parcels. 3 and 4 part only for visits,
    // since parcels sort by [FSEQ] for both, and 0 sorts like 4.
    const struct {
        int order;
        const char *visit, *parcel;
    } sorts[] = {{1, "[FOCCNAME1]", "[FOWNRNAME1]"},
                 {2, "[FLOCN1]", "[FOWNRADDR1]"},
                 {3, "[FCERT]", "[FSEQ]"},
                 {4, "[FISEQ]", "[FSEQ]"},
                 {0, "[FISEQ]", "[FSEQ]"}};
    for (const auto &s : sorts) {
        EXPECT_TRUE(periodReportSource(1, kJan2011, {}, s.order).endsWith(s.visit)) << s.order;
        EXPECT_EQ(ownerListSource(s.order), QString("Select * from FPARCEL order by ") + s.parcel);
    }
    // This listing takes no sort preference; it is ordered by occupant name. The quote inside the
    // key is doubled here too.
    EXPECT_EQ(occupantListSource("1-2'3"),
              "Select * from FINSP where [FISBL] = '1-2''3' order by FOCCNAME1");
}

TEST(FireReportRules, PeriodBoundsAndYears) {
    // Month 13 stands for the whole year, so the bounds are the last day of 2010 and the first of
    // 2012. December alone must also carry its upper bound into the next year.
    const Period year = reportPeriod(13, 2011);
    EXPECT_EQ(year.after, QDate(2010, 12, 31));
    EXPECT_EQ(year.before, QDate(2012, 1, 1));
    const Period dec = reportPeriod(12, 2011);
    EXPECT_EQ(dec.after, QDate(2011, 11, 30));
    EXPECT_EQ(dec.before, QDate(2012, 1, 1));
    EXPECT_EQ(reportPeriod(1, 2011).after, kJan2011.after);
    EXPECT_EQ(reportPeriod(1, 2011).before, kJan2011.before);
    // Two-digit years turn at 28: "27" is 2027 but "28" is 1928. A single digit counts from 2000,
    // an empty box gives 2000, and spaces around the year are ignored.
    const struct {
        const char *typed;
        int year;
    } years[] = {{"2011", 2011}, {"11", 2011}, {"27", 2027}, {"28", 1928},
                 {"1999", 1999}, {"7", 2007},  {"", 2000},   {" 2030 ", 2030}};
    for (const auto &y : years)
        EXPECT_EQ(reportYear(y.typed), y.year) << y.typed;
}

TEST(FireReportRules, TitleWords) {
    // Starts from reset globals, so that nothing an earlier test left there can sway the titles.
    ResetGlobals();
    // Month 13 drops the month name and leaves the year. Kinds 3 and 8 name no period and end in a
    // space, and the type keeps its own case, as "re-check" shows.
    const struct {
        int kind, month;
        const char *type, *title;
    } cases[] = {
        {1, 1, "", "MONTHLY INSPECTIONS JANUARY 2011"},
        {1, 13, "", "MONTHLY INSPECTIONS 2011"},
        {2, 3, "", "SCHEDULED INSPECTIONS MARCH 2011"},
        {3, 3, "", "ALL PENDING INSPECTION "},
        {8, 3, "Annual", "ALL PENDING INSPECTION OF Annual "},
        {4, 13, "", "AMOUNT RECEIVABLE 2011"},
        {6, 2, "Annual", "INSPECTIONS OF Annual FEBRUARY 2011"},
        {10, 13, "re-check", "SCHEDULED REINSPECTION OF re-check 2011"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(periodReportTitle(c.kind, c.month, 2011, c.type), c.title) << c.kind;
}

// Writes one visit into a real FINSP table and reads it back through a Recordset, so the expected
// text covers stored values and not just arguments. Each test gets its own folder and databases.
class FireReportLines : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    QString fins;
    void SetUp() override {
        db::ensureTemplateDatabases(tmp.path());
        fins = db::Connection::connectionStringFor(tmp.file("fins.mdb"));
    }
    // The five values fill the question marks in order: inspection date, next date, total fee,
    // balance due, notes. The other columns are fixed.
    QString lines(const QVariantList &values) {
        db::Connection conn(fins);
        // A test may call this several times on the same database; without the delete the earlier
        // rows would still be there for the select below.
        conn.execute("DELETE FROM FINSP");
        conn.execute("INSERT INTO FINSP (FISBL, FIBLDG, FIFL, FIUNIT, FINSDATE, FNEXTTDATE, "
                     "FISTATUS, FIRESULT, FINSPECTOR, FOCCNAME1, FOCCTEL, FITOTFEE, FTOTDUE, "
                     "FLOCN1, FITYPE, FINOTES) VALUES ('12-0-0-1-7-0-0-0', 'A', '2', 'U1', ?, ?, "
                     "'Scheduled', 'Pass', 'SMITH', 'ACME', '555-1000', ?, ?, '5 OAK', "
                     "'Annual', ?)",
                     values);
        db::Recordset rs;
        rs.Open(QStringLiteral("Select * from FINSP"), fins);
        records::ReportColumns columns;
        ReportText out;
        writeVisitLines(columns, rs, out);
        return out.str();
    }
};

TEST_F(FireReportLines, FiveLinesOfAVisit) {
    const QString text = lines({"2011-01-05", "2011-07-05", "125", "25.5", "Exits blocked"});
    const QStringList l = text.split("\r\n");
    // Five lines split into six pieces because the last line also ends in a line break. The assert
    // stops the test before a missing piece is indexed.
    ASSERT_EQ(l.size(), 6);
    // Building, floor and unit take 12, 5 and 8 characters, so the date starts at offset 25, where
    // the next test cuts it out.
    EXPECT_EQ(l[0], "A           2    U1      01/05/2011  Scheduled     Pass        SMITH"
                    "             ");
    EXPECT_EQ(l[1], "ACME                     555-1000                  $125.00      $25.50");
    // The stored key 12-0-0-1-7-0-0-0 is shown without its zero parts, padded to 18 characters.
    EXPECT_EQ(l[2].left(18), "12-1-7            ");
    EXPECT_TRUE(l[2].endsWith("5 OAK" + QString(47, ' ') + "Annual"));
    EXPECT_EQ(l[3], "Next Date 07/05/2011  Exits blocked");
    EXPECT_EQ(l[4], QString(77, '-'));
}

TEST_F(FireReportLines, EmptyAndNoDatesLongNotesAndZeroBalance) {
    const QString note = QString(75, 'n');
    // The date 2298-12-31 prints as N/A and Null as blanks, and both drop the "Next Date" words. A
    // note of 75 characters is cut to 74 plus dots. A balance of zero, empty or below zero is not
    // printed, so the line ends with the fee.
    const struct {
        QVariant inspected, next, due;
        QString note, dateField, nextLine, dueEnd;
    } cases[] = {
        {"2298-12-31", "2298-12-31", "0", "short", "N/A         ", "short", "$125.00"},
        {QVariant(), QVariant(), "", note, "            ", QString(74, 'n') + "...", "$125.00"},
        {"2011-01-05", "2011-02-01", "-4", "", "01/05/2011  ", "Next Date 02/01/2011  ", "$125.00"},
    };
    for (const auto &c : cases) {
        const QStringList l = lines({c.inspected, c.next, "125", c.due, c.note}).split("\r\n");
        EXPECT_EQ(l[0].mid(25, 12), c.dateField);
        EXPECT_EQ(l[3], c.nextLine);
        EXPECT_TRUE(l[1].endsWith(c.dueEnd)) << l[1].toStdString();
    }
}

TEST(FireReportRules, EndLinesByKind) {
    // The amounts are fee, paid and due: 10.50 + 1 = 11.50, "x" + 2 = 2.00, 4 + empty = 4.00. The
    // record count comes from listed, not from the number of add calls, hence 3 after two calls.
    PeriodTotals t;
    t.add("10.50", "x", "4");
    t.add("1", "2", "");
    t.listed = 3;
    ReportText four, nine;
    writePeriodTotals(4, t, four);
    writePeriodTotals(9, t, nine);
    // Kind 4 prints only the receivable, kind 9 all three sums. Each amount line is 25 characters
    // wide, like the rule below it.
    EXPECT_EQ(four.str(),
              "TOTAL RECS = 3\r\nRECEIVABLE =        $4.00\r\n" + QString(25, '-') + "\r\n");
    EXPECT_EQ(nine.str(), "TOTAL RECS = 3\r\nTOTAL FEES =       $11.50\r\nTOTAL PAID =        "
                          "$2.00\r\nRECEIVABLE =        $4.00\r\n" +
                              QString(25, '-') + "\r\n");
    EXPECT_FALSE(listsVoidedVisits(4));
    EXPECT_FALSE(listsVoidedVisits(9));
    EXPECT_TRUE(listsVoidedVisits(1));
}

TEST(FireReportRules, UnitsSeenAndBulkKeys) {
    // isNew both asks and records, so the same text gives true once and false afterwards. The
    // empty text is a unit like the others.
    SeenSet seen;
    EXPECT_TRUE(seen.isNew("1A"));
    EXPECT_FALSE(seen.isNew("1A"));
    EXPECT_TRUE(seen.isNew("1a")) << "case counts";
    EXPECT_TRUE(seen.isNew(""));
    EXPECT_FALSE(seen.isNew(""));
    // Called only to fill the set: 1000 numbers join "1A", "1a" and the empty text, which makes
    // 1003.
    for (int i = 0; i < 1000; ++i)
        seen.isNew(QString::number(i));
    EXPECT_EQ(seen.size(), 1003) << "no limit of 640";
    seen.clear();
    EXPECT_TRUE(seen.isNew("1A"));
    // Simply joined, both pairs would read "1-234"; the key has to keep its two parts apart.
    EXPECT_NE(bulkVisitKey("1-2", "34"), bulkVisitKey("1-23", "4"));
    EXPECT_EQ(parcelLookupSource("a'b"), "Select * from FPARCEL where [FSBL] = 'a''b'");
    EXPECT_EQ(bulkPrintoutOf(6)->templateFile, "fletter1.rtf");
    EXPECT_TRUE(bulkPrintoutOf(6)->toOwner);
    EXPECT_FALSE(bulkPrintoutOf(7)->toOwner);
    EXPECT_TRUE(bulkPrintoutOf(8)->labels);
    // A kind without a bulk printout gives an empty result, so test it before using its members.
    EXPECT_FALSE(bulkPrintoutOf(1));
}

} // namespace
