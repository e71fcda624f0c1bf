// The permit reports over a fixture year: statements, the lines and totals in the canvas, the
// window's view kept, the empty result, and a report printed as PDF.
#include "controls/ruvoxpbutton.h"
#include "corewindows/dtrange.h"
#include "corewindows/monthselect.h"
#include "corewindows/pickerforms.h"
#include "corewindows/treewarning.h"
#include "documents/cprint.h"
#include "documents/pdftext.h"
#include "permits/apermits.h"
#include "permits/permitsforms.h"
#include "platform/sys/clock.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"
#include "reportfixture.h"
#include "support/qtprint.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace reporttest;

namespace {

// Builds each permit report over a fixture year and compares the result with exact expected text.
// The first tests call the query builders directly. The ReportYear tests pass the fixture's window
// to a build function and read the canvas back through body(), while the later ones trigger the
// menu items and List button of the real permit window and answer its pickers. Part of the input
// and outcome travels in globals such as gByRange, gReportKind, gCancelled and gRecSource, so a
// test sets those before it starts a report. Expected lines are built from fixed-width columns
// that cut longer text as well as filling shorter text.
QString pad(QString text, int width) {
    return text.leftJustified(width, u' ', true);
}
// Closes each permit's entry in the period, expiry, and type and use reports. The certificate and
// parcel reports have a ten-dash line before the total instead.
const QString kRule = QString(77, u'-');

// The statement is computed while the table of cases is being built, so all the builders have run
// before the first comparison.
struct SourceCase {
    const char *name;
    QString actual;
    const char *expected;
};

// Month 13 stands for the whole year and drops the month condition. With the range flag set, the
// month and year are ignored and the two date strings are used with strict comparisons, so both
// dates given lie outside the result. Spacing counts too, including the double space before some
// "order by" clauses. In the last case "Addition*Extra" is first cut to "Addition*E" and only then
// is its star bracketed, giving "Addition[*]E"; " O'Use " is trimmed before its quote is doubled.
TEST(PermitReportSources, Statements) {
    const QDate feb29(2012, 2, 29), apr1(2012, 4, 1);
    const SourceCase cases[] = {
        {"month", PeriodReportSource(3, 12, false, {}, {}),
         "Select * from BLDGPERM where [FILEMONTH] = 3 and [FILEYEAR] = 12 order by [FILEDATE]"},
        {"whole year", PeriodReportSource(13, 12, false, {}, {}),
         "Select * from BLDGPERM where [FILEYEAR] = 12 order by [FILEDATE]"},
        {"date range", PeriodReportSource(3, 12, true, "02/29/2012", "04/01/2012"),
         "Select * from BLDGPERM where [VD3] > #02/29/2012# AND [VD3] < #04/01/2012#  order by "
         "[FILEDATE]"},
        {"expired with a category quoted", ExpiryReportSource(1, feb29, apr1, "O'Dwelling"),
         "Select * from BLDGPERM where [VD4] > #02/29/2012# and [VD4] < #04/01/2012# and "
         "[PRMFOR] = 'O''Dwelling' and [VIOLOPEN] <> 'C' order by [VD4]"},
        {"expiring", ExpiryReportSource(2, feb29, apr1, {}),
         "Select * from BLDGPERM where [VD4] > #02/29/2012# and [VD4] < #04/01/2012# and "
         "[VIOLOPEN] <> 'C' order by [VD4]"},
        {"closed", ExpiryReportSource(3, {}, {}, {}),
         "Select * from BLDGPERM where [VIOLOPEN] = 'C' order by [VD4]"},
        {"insurance expired", InsExpiryReportSource(1, feb29, apr1),
         "Select * from INSBASE where [ITO1] > #02/29/2012# and [ITO1] < #04/01/2012#  order by "
         "[ITO1]"},
        {"type and use: cut to 10, quotes doubled, wildcards literal",
         TypeUseReportSource(13, 12, "Addition*Extra", " O'Use "),
         "Select * from BLDGPERM where [USEBLDG] like '*Addition[*]E*' and [PRMFOR] like "
         "'*O''Use*' and [FILEYEAR] = 12 order by [FILEDATE]"},
    };
    for (const SourceCase &c : cases)
        EXPECT_EQ(c.actual, QString::fromLatin1(c.expected)) << c.name;
}

TEST(PermitReportSources, PeriodWords) {
    ResetGlobals();
    // Fixes the program's date so the century given to a two-digit year cannot depend on the day
    // the test runs: 28 becomes 2028 and 50 becomes 1950. Month 13 has no name, which leaves the
    // space in front of the year.
    sys::setToday(QDate(2026, 12, 19));
    EXPECT_EQ(PeriodWords(3, 12, true), "MARCH 2012");
    EXPECT_EQ(PeriodWords(13, 12, true), " 2012");
    EXPECT_EQ(PeriodWords(1, 28, false), "January 2028");
    EXPECT_EQ(PeriodWords(1, 50, false), "January 1950");
}

TEST_F(ReportYear, MonthlyReportLinesAndExactTotals) {
    buildPeriodReport(window, 3, 12, {}, {});
    ASSERT_FALSE(gCancelled);
    EXPECT_TRUE(previewShown());
    EXPECT_EQ(gPassText, "MONTHLY PERMITS FOR MARCH 2012");
    // Entries follow FILEDATE, which holds the day of the month, so 12-002 of the 1st precedes
    // 12-001 of the 5th. Voided 12-003, filed on the 31st, is missing although the month's query
    // has no condition on voiding. Amounts are right-aligned to 10 characters but not cut when
    // longer, as the 14 characters of 12-004 show. The fee total includes the certificate fee:
    // 125.10 + 25.20 + 12,345,678.90 = 12,345,829.20, which a single-precision sum could not hold
    // to the cent.
    const QStringList expected = {
        "TOWN BUILDING DEPARTMENT",
        "MONTHLY PERMITS FOR MARCH 2012",
        pad("12-002", 13) + pad("7-1-9", 20) + pad("03/01/2012", 14) + pad("-- Garage", 20) + "--",
        pad("BARTHOLOMEW FITZGERALD-SMYT", 27) + pad("2 Hill Lane", 35),
        kRule,
        pad("12-001", 13) + pad("12.1-3-45.2", 20) + pad("03/05/2012", 14) +
            pad("Addition Dwelling", 20) + "   $125.10",
        pad("ANNA BROWN", 27) + pad("14 Elm Road", 35) + "CO =     $25.20",
        kRule,
        pad("12-004", 13) + pad("8-2-1", 20) + pad("03/31/2012", 14) + "New Building Store's" +
            "$12,345,678.90",
        pad("MALL HOLDINGS", 27) + pad("9 Mall Rd", 35),
        kRule,
        "",
        "TOTAL = 3",
        "TOTAL FEES = $12,345,829.20",
    };
    EXPECT_EQ(body(), expected);
    expectViewKept();
}

TEST_F(ReportYear, EmptyMonthShowsTheMessageAndKeepsTheView) {
    // The answer has to be queued first, because the message box comes up inside the build call.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    buildPeriodReport(window, 7, 12, {}, {});
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No records meet the criteria."});
    EXPECT_FALSE(previewShown());
    expectViewKept();
}

TEST_F(ReportYear, DateRangeTakesBothEnds) {
    // In range mode the zero month and year passed below play no part. The dates passed are the
    // day before and the day after the period wanted, which suits the strict comparisons in the
    // query; the heading moves them back inward, so 02/29 and 04/01 read as 03/01 to 03/31.
    gByRange = true;
    buildPeriodReport(window, 0, 0, "02/29/2012", "04/01/2012");
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "PERMITS FILED FROM 03/01/2012 TO 03/31/2012");
    // Counts only lines that open with a permit number, so owner lines, rules and totals do not
    // add to the three.
    EXPECT_EQ(lines.filter(QRegularExpression("^12-00[0-9] ")).size(), 3)
        << "voided 12-003 left out";
    EXPECT_EQ(lines.last(), "TOTAL FEES = $12,345,829.20");
    expectViewKept();
}

TEST_F(ReportYear, ExpiringWithinSixtyDaysLeavesOutTheEndsAndClosedPermits) {
    // 04/30 is 60 days after 03/01, and both ends are exclusive: an expiry on 03/02 or 04/29 is
    // the earliest or latest that can be listed. The date column shows the expiry here, not the
    // filing date, and the address column is 45 wide where the monthly report has 35.
    buildExpiryReport(window, ExpiringPermits, "03/01/2012", "04/30/2012", {});
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "EXPIRING BUILDING PERMITS WITHIN 60 DAYS FROM 3/1/2012");
    const QStringList expected = {
        pad("12-001", 13) + pad("12.1-3-45.2", 20) + pad("03/02/2012", 14) + pad("Addition", 20) +
            "   $125.10",
        pad("ANNA BROWN", 27) + pad("14 Elm Road", 45),
        kRule,
        pad("12-002", 13) + pad("7-1-9", 20) + pad("04/29/2012", 14) + pad("--", 20) + "--",
        pad("BARTHOLOMEW FITZGERALD-SMYT", 27) + pad("2 Hill Lane", 45),
        kRule,
        "",
        "TOTAL = 2",
        "TOTAL PERMIT FEES = $125.10",
    };
    EXPECT_EQ(lines.mid(2), expected);
    EXPECT_TRUE(gLabelJob);
    expectViewKept();
}

TEST_F(ReportYear, ExpiredInARangeWithACategory) {
    // The heading prints the two dates as passed, worded as AFTER and BEFORE, where the period
    // report shifts them inward. Permit 12-001 expires on 03/02 and is for a dwelling, so it meets
    // both conditions.
    buildExpiryReport(window, ExpiredPermits, "02/29/2012", "04/01/2012", "Dwelling");
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "EXPIRED BUILDING PERMITS AFTER 2/29/2012 AND BEFORE 4/1/2012");
    EXPECT_TRUE(lines[2].startsWith("12-001 ")) << lines[2].toStdString();
    EXPECT_EQ(lines.last(), "TOTAL PERMIT FEES = $125.10");
}

TEST_F(ReportYear, ClosedPermits) {
    buildExpiryReport(window, ClosedPermits, {}, {}, {});
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "CLOSED BUILDING PERMITS");
    // The first entry starts at index 3, one line further down than in the expiring report. An
    // entry takes three lines, which puts the second at index 6.
    EXPECT_TRUE(lines[3].startsWith("12-005 ")) << "ordered by expiry";
    EXPECT_TRUE(lines[6].startsWith("12-006 "));
    EXPECT_TRUE(lines[5 + 3].contains("--")) << "a fee of 0 shows --";
    EXPECT_EQ(lines.mid(lines.size() - 2),
              (QStringList{"TOTAL = 2", "TOTAL PERMIT FEES = $50.00"}));
}

TEST_F(ReportYear, InsuranceExpiringOffersNoPermitLetters) {
    // Starts from a non-zero kind so that the reset to 0 can be seen. The expiring permits report
    // leaves 2 here.
    gReportKind = 2;
    buildInsExpiryReport(window, 2, "03/01/2012", "04/30/2012");
    EXPECT_EQ(gReportKind, 0);
    EXPECT_EQ(window.insCount, 2);
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "EXPIRING INSURANCE WITHIN 60 DAYS FROM 3/1/2012");
    // One line for each policy, not each permit: 12-001 appears twice, ordered by the expiry of
    // its insurance. This report has no rules between entries and no total, and ends on a blank
    // line.
    const QStringList expected = {
        pad("12-001", 15) + pad("BETA CARRIERS", 30) + pad("Workers Compensation", 25) +
            "03/20/2012",
        pad("12-001", 15) + pad("ACME MUTUAL INSURANCE COMPANY", 30) +
            pad("General Liability", 25) + "04/29/2012",
        "",
    };
    EXPECT_EQ(lines.mid(2), expected);
    expectViewKept();
}

TEST_F(ReportYear, TypeAndUseMatchesAnyCaseAndSkipsVoided) {
    // Both words match as parts of the column whatever their case, so "DWELL" finds "Dwelling".
    // Permit 12-003 is also an addition to a dwelling filed in March, but it is voided and stays
    // out. The heading repeats the words as they were typed.
    buildTypeUseReport(window, 3, 12, "addition", "DWELL");
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "addition DWELL PERMITS FOR March 2012");
    const QStringList expected = {
        pad("12-001", 13) + pad("12.1-3-45.2", 20) + pad("03/05/2012", 15) + pad("Addition", 18) +
            pad("Dwelling", 15),
        pad("ANNA BROWN", 27) + pad("14 Elm Road", 27),
        kRule,
        "",
        "TOTAL = 1",
    };
    EXPECT_EQ(lines.mid(2), expected);
    expectViewKept();
}

TEST_F(ReportYear, TypeAndUseWithNeitherDoesNothing) {
    // A type of blanks counts as no type, so with an empty use there is nothing to search for and
    // the report is cancelled.
    buildTypeUseReport(window, 3, 12, "  ", "");
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(previewShown());
}

TEST_F(ReportYear, PermitsWithCertificateOfOccupancy) {
    buildCOReport(window, WithCO, "02/29/2012", "04/01/2012");
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "PERMITS WITH CERTIFICATE OF OCCUPANCY");
    const QStringList expected = {pad("12-001", 12) + pad("12.1-3-45.2", 20) +
                                      pad("03/05/2012", 14) + pad("ANNA BROWN", 32) +
                                      pad("O-7", 20),
                                  "", "----------", "TOTAL = 1"};
    EXPECT_EQ(lines.mid(2), expected);
    // Unlike the reports that keep the view, this one rereads the whole table once, which leaves
    // the window on the first permit in number order.
    EXPECT_EQ(window.resets, 1) << "ends on the whole table";
    EXPECT_EQ(gRecSource[Module::Permits], kWholeTable);
    EXPECT_EQ(window.current(), "11-050");
}

TEST_F(ReportYear, DwellingPermitsWithoutCertificateListVoidedToo) {
    buildCOReport(window, DwellingWithoutCO, "02/29/2012", "04/01/2012");
    const QStringList lines = body();
    // Voided 12-003 is listed here though the monthly report drops it. The 46 spaces are the
    // widths of the first three columns, 12 + 20 + 14, so the address falls under the owner.
    const QStringList expected = {
        pad("12-003", 12) + pad("7-1-10", 20) + pad("03/31/2012", 14) + pad("VOIDED OWNER", 35),
        QString(46, u' ') + pad("1 Void St", 40), "", "----------", "TOTAL = 1"};
    EXPECT_EQ(lines.mid(2), expected);
}

TEST_F(ReportYear, NoCertificateOfOccupancyRereadsTheWholeTable) {
    // Removes just the certificates of type O, so no permit can qualify while the permits
    // themselves remain. The window is still reset to the whole table, all 7 permits, even though
    // no report is shown.
    db::Connection(gDataPath + "/db4.mdb").execute("DELETE FROM CERTOCCU WHERE TYPE = 'O'");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    buildCOReport(window, WithCO, "02/29/2012", "04/01/2012");
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No records meet the criteria."});
    EXPECT_EQ(window.resets, 1);
    EXPECT_EQ(window.datPrimaryRS.RecordSource(), kWholeTable);
    EXPECT_EQ(window.recCount, 7);
    EXPECT_FALSE(previewShown());
}

TEST_F(ReportYear, ParcelsWithNoDwellingPermit) {
    buildSBLnoDwelling();
    const QStringList lines = body();
    EXPECT_EQ(lines[1], "SBL's WITH NO DWELLING TYPE PERMIT");
    // Parcel 7-1-9 does have a permit, 12-002, but it is for a garage, so the parcel still belongs
    // on the list.
    const QStringList expected = {pad("7-1-9", 20) + pad("--", 23) + pad("*12-002", 36),
                                  pad("8-2-1", 20) + pad("", 23) + pad("--", 36), "", "----------",
                                  "TOTAL = 2"};
    EXPECT_EQ(lines.mid(2), expected);
    expectViewKept();
}

TEST_F(ReportYear, ListOfTheSearchResultKeepsThePermitShown) {
    // The source is set before the window opens on it. It names a month but no year, so 11-050
    // from the year before is included, while 12-005 and 12-006 are not.
    gRecSource[Module::Permits] = "Select * from BLDGPERM where [FILEMONTH] = 3 order by PERMIT";
    window.open();
    window.showPermit("12-003");
    permitListButton(window);
    // This list has no heading, rule or total, and voided 12-003 is included. The leading spaces
    // in the later columns count towards their width, so a long owner is cut to 20 characters
    // after its two spaces.
    const QStringList expected = {
        pad("11-050", 12) + pad("Addition", 15) + pad(" Dwelling", 15) + pad("  9 Old Rd", 22) +
            pad("  LAST YEAR", 22),
        pad("12-001", 12) + pad("Addition", 15) + pad(" Dwelling", 15) + pad("  14 Elm Road", 22) +
            pad("  ANNA BROWN", 22),
        pad("12-002", 12) + pad("", 15) + pad(" Garage", 15) + pad("  2 Hill Lane", 22) +
            pad("  BARTHOLOMEW FITZGERALD-SMYTHE JR", 22),
        pad("12-003", 12) + pad("Addition", 15) + pad(" dwelling", 15) + pad("  1 Void St", 22) +
            pad("  VOIDED OWNER", 22),
        pad("12-004", 12) + pad("New Building", 15) + pad(" Store's", 15) + pad("  9 Mall Rd", 22) +
            pad("  MALL HOLDINGS", 22),
    };
    EXPECT_EQ(body(), expected);
    EXPECT_EQ(window.current(), "12-003");
}

struct WarningCase {
    const char *name;
    double count;
    bool warned, longLine;
};

// The warning starts at 501, not at 500. The extra line on the form is absent at 501 and present
// at 1501; where between them it begins is not pinned here.
TEST_F(ReportYear, ListWarnsAboveFiveHundred) {
    const WarningCase cases[] = {
        {"500", 500, false, false}, {"501", 501, true, false}, {"1501", 1501, true, true}};
    for (const WarningCase &c : cases) {
        ui::TestHooks::reset();
        // The count is overridden without adding rows, so the warning must go by this number and
        // not by the rows in the table.
        window.countShown = c.count;
        bool longLine = false;
        // An answer is queued only where a warning is expected. The check for unused answers then
        // proves that the form really came up.
        if (c.warned)
            ui::TestHooks::answerModal([&](QWidget &form) {
                auto &warning = dynamic_cast<treewarning &>(form);
                // isHidden tells whether the label itself was hidden, whatever the state of the
                // form around it.
                longLine = !warning.Label3->isHidden();
                gCancelled = true;
                warning.reject();
            });
        permitListButton(window);
        EXPECT_EQ(ui::TestHooks::unusedAnswers(), 0) << c.name;
        EXPECT_EQ(longLine, c.longLine) << c.name;
    }
}

TEST_F(ReportYear, MonthlyReportPrintsFromThePreview) {
    buildPeriodReport(window, 3, 12, {}, {});
    ASSERT_TRUE(previewShown());
    // The printer is shared by the whole process, so jobs from earlier tests may already be
    // listed. Only those after this count belong to this test.
    const int before = int(print::Printer::instance().jobFiles().size());
    gReportKind = 0;
    ui::Forms::get<Editor>().iPrint_Click();
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 1u);
    // simplified() folds runs of spaces into one, so the padded "CO =     $25.20" of the canvas is
    // looked for as "CO = $25.20".
    for (const char *expected : {"MONTHLY PERMITS FOR MARCH 2012", "CO = $25.20", "TOTAL = 3",
                                 "TOTAL FEES = $12,345,829.20"})
        EXPECT_TRUE(pages[0].text.simplified().contains(expected)) << expected << "\n"
                                                                   << pages[0].text.toStdString();
}

} // namespace

namespace {

// The window's own menu items and List button run the reports on the window's view.
class PermitWindowReports : public ReportYear {
protected:
    // The module, database file and year are set before the form is fetched, so a window created
    // by that call starts from them.
    APermits &openPermits() {
        gModule = Module::Permits;
        gDbFile = gDataPath + "/db1.mdb";
        gYear = "2012";
        registerPermitsForms();
        return ui::Forms::get<APermits>();
    }
};

TEST_F(PermitWindowReports, ExpiringSoonFromTheMenuKeepsThePermitShown) {
    APermits &w = openPermits();
    // Moves off the first permit, since a report that merely went back to the start would
    // otherwise pass the check on the permit shown.
    w.IMoveNext_Click();
    const QString shown = w.getdata("PERMIT");
    w.expiringsoon->trigger();
    // No picker is answered in this test: the menu item fills in both dates itself, 60 days apart.
    EXPECT_EQ(w.Pass1->text(), "03/01/2012");
    EXPECT_EQ(w.Pass2->text(), "04/30/2012");
    EXPECT_EQ(gReportKind, 2);
    EXPECT_EQ(body().last(), "TOTAL PERMIT FEES = $125.10");
    EXPECT_EQ(w.getdata("PERMIT"), shown);
    EXPECT_EQ(gRecSource[Module::Permits], kWholeTable);
}

TEST_F(PermitWindowReports, ExpiredInsuranceThroughTheRangePicker) {
    registerPickerForms();
    APermits &w = openPermits();
    // The picker is given the first and last day wanted and answers with the days just outside
    // them: 03/01 becomes 02/29, as 2012 is a leap year, and 03/31 becomes 04/01. The policy that
    // expires on 03/20 falls inside and the one of 04/29 does not.
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &picker = dynamic_cast<dtrange &>(form);
        picker.DTPicker1->setDate(QDate(2012, 3, 1));
        picker.DTPicker2->setDate(QDate(2012, 3, 31));
        picker.ok_Click();
    });
    w.expins->trigger();
    ASSERT_EQ(w.Pass1->text(), "02/29/2012");
    EXPECT_EQ(gReportKind, 0);
    EXPECT_EQ(body()[1], "EXPIRED INSURANCE AFTER 2/29/2012 AND BEFORE 4/1/2012");
    EXPECT_TRUE(body()[2].startsWith("12-001         BETA CARRIERS"));
}

TEST_F(PermitWindowReports, PermitsByMonthThroughThePeriodPicker) {
    registerPickerForms();
    APermits &w = openPermits();
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &picker = dynamic_cast<MonthSelect &>(form);
        // The index counts from 0, so 2 is March.
        picker.Combo1->setCurrentIndex(2);
        picker.Text1->setText("2012");
        emit picker.Command1->Click();
    });
    w.monthlynumber->trigger();
    EXPECT_EQ(body()[1], "MONTHLY PERMITS FOR MARCH 2012");
    EXPECT_EQ(body().last(), "TOTAL FEES = $12,345,829.20");
}

TEST_F(PermitWindowReports, TypeAndUseReportsOnTheListsPicked) {
    registerPickerForms();
    APermits &w = openPermits();
    // An untouched list answers "<select>" with its built-in entries and an empty text with
    // entries read from pt.txt and pu.txt; either means that nothing was picked from it.
    const struct {
        const char *name;
        bool listsFromFiles;
        QString type, use;
        QStringList listed; // empty: no report at all
    } rows[] = {
        {"use only", false, {}, "Garage", {"12-002"}},
        {"type only", false, "Addition", {}, {"12-001"}},
        {"both", false, "New", "Store", {"12-004"}},
        {"neither", false, {}, {}, {}},
        {"use only, lists from files", true, {}, "Store", {"12-004"}},
        {"neither, lists from files", true, {}, {}, {}},
    };
    for (const auto &r : rows) {
        // Both forms are discarded for each row. A new picker loads its lists again and has
        // nothing chosen, and a preview left by the row before cannot be taken for one shown by
        // this row.
        ui::Forms::unload<MonthSelect>();
        ui::Forms::unload<Editor>();
        for (const char *file : {"pt.txt", "pu.txt"}) {
            // Removed for every row, so that a row without files gets the built-in entries even
            // after a row that wrote them.
            QFile::remove(gDataPath + '/' + file);
            if (r.listsFromFiles) {
                QFile f(gDataPath + '/' + file);
                ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                f.write("New\r\nAddition\r\nStore\r\nGarage\r\n");
            }
        }
        ui::TestHooks::answerModal([&r](QWidget &form) {
            auto &picker = dynamic_cast<MonthSelect &>(form);
            picker.Combo1->setCurrentIndex(2);
            picker.Text1->setText("2012");
            // An empty value leaves the list untouched instead of setting it to empty text,
            // because the untouched state is what these rows test.
            if (!r.type.isEmpty()) picker.Combo3->setCurrentText(r.type);
            if (!r.use.isEmpty()) picker.Combo2->setCurrentText(r.use);
            emit picker.Command1->Click();
        });
        // A row with nothing picked leaves this flag set, so it is cleared before the next report.
        gCancelled = false;
        w.ptu->trigger();
        if (r.listed.isEmpty()) {
            EXPECT_TRUE(gCancelled) << r.name;
            EXPECT_FALSE(previewShown()) << r.name;
            continue;
        }
        QStringList listed;
        for (const QString &line : body())
            if (line.startsWith("12-")) listed << line.left(6);
        EXPECT_EQ(listed, r.listed) << r.name;
        // The space between the two words stays when one is missing: for "use only" the heading is
        // " Garage PERMITS FOR March 2012".
        EXPECT_EQ(body()[1], r.type + ' ' + r.use + " PERMITS FOR March 2012") << r.name;
    }
}

TEST_F(PermitWindowReports, ListButtonListsWhatTheWindowBrowses) {
    APermits &w = openPermits();
    w.RuvoXPButton2->Click();
    // Seven lines for the seven permits in the table, as the list has no heading or total to add
    // to the count.
    EXPECT_EQ(body().size(), 7);
    EXPECT_TRUE(body()[0].startsWith("11-050"));
}

} // namespace
