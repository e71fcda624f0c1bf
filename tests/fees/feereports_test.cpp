// The fee reports: each kind's statement, the period words, and the reports run on a fixture
// case in both category modes, the monthly summary, the case listing and the window's own
// query and line given back afterwards.
#include "feesfixture.h"

#include "controls/ruvoxpbutton.h"
#include "core/texthelpers.h"
#include "corewindows/monthselect.h"
#include "documents/editor.h"
#include "fees/feereports.h"
#include "platform/db/datacontrol.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace feestest;

namespace {

// Checks the fee reports from their SQL text up to the finished page. The rule tests call
// reportSource, periodYear and periodWords without a window; the fixture tests store lines, open
// the fee window on a case, run a report and read the result from the Editor form. Running a
// report borrows the window's data control, so several tests also check that the case query is
// back afterwards, even when no record was found. Message boxes and the month picker are answered
// by hooks registered before the call that opens them.
TEST(FeeReportRules, StatementOfEachKind) {
    struct Row {
        // Month 13 means the whole year: kind 1 with month 3 asks for PBFPAIDMM = 3 and year 26,
        // with month 13 for the year alone. Kinds 3 and 5 use neither month nor year.
        int kind, month;
        const char *expected;
    } rows[] = {
        {1, 3,
         "Select * from PBFEES WHERE PBFCASE = 'P2''3' and [PBFPAIDMM] = 3 and [PBFPAIDYY] = "
         "26 order by SEQ"},
        {1, 13, "Select * from PBFEES WHERE PBFCASE = 'P2''3' and [PBFPAIDYY] = 26 order by SEQ"},
        {2, 12, "Select * from PBFEES WHERE [PBFPAIDMM] = 12 and [PBFPAIDYY] = 26 order by SEQ"},
        {3, 0, "Select * from PBFEES WHERE [PBFBALDUE] <> 0 order by SEQ"},
        {4, 13,
         "Select * from PBFEES WHERE [PBFPROJNAME] = '1-0-0-2-3-0-0-0' and [PBFPAIDYY] = 26 "
         "order by SEQ"},
        {5, 0, "Select * from PBFEES WHERE [PBFPROJNAME] = '1-0-0-2-3-0-0-0' order by SEQ"},
        {6, 13, "Select * from PBFEES WHERE [PBFPAIDYY] = 26 order by SEQ"},
    };
    // Every row gets the same year, case and parcel, so the statement shows which of them its kind
    // uses. The quote in P2'3 must come out doubled, or it would end the SQL text early.
    for (const Row &r : rows)
        EXPECT_EQ(fees::reportSource(r.kind, r.month, 26, QStringLiteral("P2'3"),
                                     QStringLiteral("1-0-0-2-3-0-0-0")),
                  QString::fromLatin1(r.expected))
            << r.kind;
}

TEST(FeeReportRules, PeriodWordsKeepAFourDigitYear) {
    ResetGlobals();
    // The month names are indexed by month number, so March sits at 3. The name is set in mixed
    // case because periodWords is expected to turn it into capitals.
    gMonthNames[3] = QStringLiteral("March");
    EXPECT_EQ(fees::periodYear(QStringLiteral("2031")), 2031);
    EXPECT_EQ(fees::periodYear(QStringLiteral("1931")), 1931);
    EXPECT_EQ(fees::periodYear(QStringLiteral("26")), 2026);
    // The lines store the year in two digits, so both ways of typing it must lead to the same
    // remainder, 26.
    EXPECT_EQ(fees::periodYear(QStringLiteral("2026")) % 100, fees::periodYear("26") % 100);
    EXPECT_EQ(fees::periodWords(3, 2026), "MARCH 2026");
    // Month 13 has no name and leaves the year alone.
    EXPECT_EQ(fees::periodWords(13, 1931), "1931");
}

// Supplies the report templates and two cases: P23-7, whose letter puts it in a category, and
// 12-7, whose number does not. A line of 999 with status V on P23-7 would show up at once in a
// total that failed to skip voided lines.
class FeeReports : public FeesTest {
protected:
    void SetUp() override {
        FeesTest::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        for (const char *f : {"feeshead.rtf", "feesd.rtf", "feesdaily.rtf"})
            ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms/") + f,
                                    gFormsPath + '/' + f));
        gMonthNames[3] = QStringLiteral("March");
        addLine("P23-7", "Filing", "100", "100", "0");
        addLine("P23-7", "Late", "50", "0", "50");
        addLine("P23-7", "Voided", "999", "0", "999", "V");
        addLine("12-7", "Opening", "80", "0", "30");
        addLine("12-7", "More", "20", "5", "15");
        // addLine fills the paid date but not the month and year columns by which the period
        // reports select, so they are set here for all lines.
        fees().execute(QStringLiteral("UPDATE PBFEES SET PBFPAIDMM = 3, PBFPAIDYY = 26"));
    }
    // A report ends as a preview in the Editor form, so its text box is where the result is read.
    static QString report() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
    // Picks a period in the month picker and runs the menu entry.
    void runMonthly(feesfrm &w, const char *entry, int month, const QString &year) {
        // The picker is modal and blocks inside trigger, so the answer must be registered before
        // the menu entry runs.
        ui::TestHooks::answerModal([month, year](QWidget &d) {
            auto &m = static_cast<MonthSelect &>(d);
            // The combo box counts from 0 and months from 1, so March, 3, is index 2.
            m.Combo1->setCurrentIndex(month - 1);
            m.Text1->setText(year);
            m.Command1->Click();
        });
        // The entry is the object name of the action; findChild returns null for a name that does
        // not exist, and the call would then crash.
        w.findChild<QAction *>(QString::fromLatin1(entry))->trigger();
    }
};

TEST_F(FeeReports, CaseByMonthInBothCategoryModes) {
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    w.reportFees(3, 2026, fees::CaseByMonth);
    const QString text = report();
    EXPECT_TRUE(text.contains("FEES FOR CASE P23-7")) << text.toStdString();
    EXPECT_TRUE(text.contains("Late")) << text.toStdString();
    EXPECT_FALSE(text.contains("Voided")) << "voided lines are never listed";
    // 100 for Filing and 50 for Late make 150; with the voided line it would be 1,149.
    EXPECT_TRUE(text.contains("TOTAL FEES:    $150.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL PAID:    $100.00"));
    EXPECT_TRUE(text.contains("*TOTAL DUE:     $50.00"));
    // The window has its own case and line back.
    EXPECT_EQ(w.datPrimaryRS->RecordSource(), feesfrm::caseQuery("P23-7"));
    EXPECT_EQ(gRecSource[12], feesfrm::caseQuery("P23-7"));
    // The window counts three lines because it keeps the voided one, which the report leaves out.
    EXPECT_EQ(w.Label40->text(), "Record 1 of 3");

    feesfrm &free = handOver(QStringLiteral("12-7"));
    free.reportFees(13, 2026, fees::CaseByMonth);
    const QString balance = report();
    // The 20.00 equals the charge of More alone, and 50.00 equals the opening balance of 30 plus
    // that charge. Summing all charges would give 100, summing the balance column 45.
    EXPECT_TRUE(balance.contains("   TOTAL:     $20.00")) << balance.toStdString();
    EXPECT_TRUE(balance.contains("*CUR BAL:     $50.00")) << balance.toStdString();
}

TEST_F(FeeReports, AllCasesDescriptionsAndAnEmptyPeriod) {
    fees().execute(QStringLiteral("UPDATE PBFEES SET PBFPAYID = '12345', PBFPAYDESC = "
                                  "'Twenty-two characters' WHERE PBFPAYDESC = 'Late'"));
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    runMonthly(w, "monthlyAllnumber", 3, QStringLiteral("2026"));
    const QString text = report();
    EXPECT_TRUE(text.contains("ALL FEES FOR MARCH 2026")) << text.toStdString();
    // The description is cut after 15 characters and closed with two dots, so the case number
    // still fits on the line.
    EXPECT_TRUE(text.contains("(12345) Twenty-two char.. - P23-7 ")) << text.toStdString();

    ui::TestHooks::answerMsgBox(ui::vbOK);
    // No line was paid in April, so a message replaces the report. The window must still get its
    // own query back, as checked below.
    runMonthly(w, "monthlyAllnumber", 4, QStringLiteral("26"));
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts()[0], "No records meet the criteria.");
    EXPECT_EQ(gRecSource[12], feesfrm::caseQuery("P23-7"));
}

// The dates of a line as FormatDate writes the text the column reads: Null, month ends, a leap
// day, a time of day and a three-digit year; voided lines stay out.
TEST_F(FeeReports, LineDatesReadAsTheirText) {
    // The dates are held as variants so that an empty one can be bound as Null.
    const struct {
        const char *desc;
        QVariant filed, paid;
    } cases[] = {
        {"Filing", QStringLiteral("2026-01-31"), QStringLiteral("2024-02-29")},
        {"Late", QVariant(), QStringLiteral("2026-12-31 13:45:00")},
        {"Opening", QStringLiteral("0999-05-01"), QStringLiteral("2026-04-30")},
        {"Voided", QStringLiteral("2026-06-30"), QStringLiteral("2026-06-30")},
    };
    for (const auto &c : cases)
        fees().execute(QStringLiteral("UPDATE PBFEES SET PBFFILEDATE = ?, PBFPAIDDATE = ? WHERE "
                                      "PBFPAYDESC = ?"),
                       {c.filed, c.paid, QString::fromLatin1(c.desc)});
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    // Month 13 takes in the whole year; the period columns still say March 2026 for each line, so
    // changing the dates above does not drop any line from the report.
    w.reportFees(13, 2026, fees::AllByMonth);
    const QString text = report();

    // A separate data control reads the same rows, so the expected text is built from the field
    // text the database layer delivers, not from the literals above.
    db::DataControl lines{"lines"};
    lines.setConnectionString(jetConnStr(dbPath(QStringLiteral("pbfees.mdb"))));
    for (const auto &c : cases) {
        lines.setRecordSource(QStringLiteral("Select * from PBFEES WHERE PBFPAYDESC = '%1'")
                                  .arg(QString::fromLatin1(c.desc)));
        // The new statement takes effect on Refresh, so it has to come before the recordset is
        // fetched.
        lines.Refresh();
        db::Recordset &rs = lines.Recordset();
        ASSERT_EQ(rs.RecordCount(), 1) << c.desc;
        // The columns are padded to 11, 36 and 12 characters. For Filing the first is 01/31/2026
        // and one space. Padding keeps the later columns in place when a date is empty.
        const QString line =
            FormatDate(rs.Fields(QStringLiteral("PBFFILEDATE")).text()).leftJustified(11) +
            QStringLiteral("(512) %1 - %2")
                .arg(c.desc, rs.Fields(QStringLiteral("PBFCASE")).text())
                .leftJustified(36) +
            FormatDate(rs.Fields(QStringLiteral("PBFPAIDDATE")).text()).leftJustified(12);
        // The same comparison serves both outcomes: three lines must be found and the voided one
        // must not.
        EXPECT_EQ(text.contains(line), QLatin1String(c.desc) != "Voided")
            << c.desc << " [" << line.toStdString() << "]\n"
            << text.toStdString();
    }
    // A literal line as well, because the loop formats its expectation with FormatDate and would
    // not notice a change in that function.
    EXPECT_TRUE(text.contains("01/31/2026 (512) Filing")) << text.toStdString();
}

TEST_F(FeeReports, MonthlySummaryCountsPaidSumsByCategory) {
    // The small p must count as a permit just like the capital letter.
    fees().execute(QStringLiteral("UPDATE PBFEES SET PBFEXTRA = 'p' WHERE PBFPAYDESC = 'Late'"));
    // With no category, the 12-7 lines and their paid 5.00 must appear neither under MISC nor in
    // the final total.
    fees().execute(QStringLiteral("UPDATE PBFEES SET PBFEXTRA = NULL WHERE PBFCASE = '12-7'"));
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    w.reportFees(13, 2026, fees::MonthlySummary);
    const QString text = report();
    EXPECT_TRUE(text.contains("SUMMARY OF FEES FOR 2026")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString(60, '='))) << text.toStdString();
    // Filing paid 100 and Late paid 0, so two lines are counted but the sum is 100.00. The voided
    // third line is not counted.
    EXPECT_TRUE(text.contains("2 PERMITS =             $100.00")) << text.toStdString();
    EXPECT_TRUE(text.contains("0 MISC =                   $.00")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("*** FINAL TOTAL =       $100.00")) << text.toStdString();
}

TEST_F(FeeReports, CaseListingAndAMissingHeader) {
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    w.printFeeListing(1);
    const QString text = report();
    EXPECT_TRUE(text.contains("FEES FOR P23-7")) << text.toStdString();
    EXPECT_TRUE(text.contains("TOTAL FEES:    $150.00")) << text.toStdString();

    feesfrm &none = handOver(QStringLiteral("P99"));
    none.printFeeListing(1);
    // Unlike the period reports, the listing of a case without lines is still previewed, with a
    // zero total.
    EXPECT_TRUE(report().contains("NO FEES FOUND FOR P99")) << report().toStdString();
    EXPECT_TRUE(report().contains("TOTAL FEES:       $.00")) << report().toStdString();

    QFile::remove(gFormsPath + QStringLiteral("/feeshead.rtf"));
    // The editor from the listing above is still loaded; it must go first, or the last check would
    // find it and not a new preview.
    ui::Forms::unload<Editor>();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    none.reportFees(0, 0, fees::Receivables);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(ui::Forms::loaded<Editor>(), nullptr) << "nothing is previewed";
}

} // namespace

namespace {

// Inherits the templates and helpers, but also the lines of the base fixture. Those carry the paid
// date 2026-03-05 and would be collected too, so each test empties the table first.
class CollectedFees : public FeeReports {};

TEST_F(CollectedFees, OneDayByCategoryLeavesVoidedAndOutOfSpanLinesOut) {
    fees().execute(QStringLiteral("DELETE FROM PBFEES"));
    // Stores one payment with its own category letter, day and status. The description repeats the
    // case, such as Paid P1, so a line can be recognised in the report text.
    auto paidOn = [this](const char *caseNo, const char *letter, const char *day, const char *paid,
                         const char *status) {
        fees().execute(QStringLiteral("INSERT INTO PBFEES (PBFCASE, PBFEXTRA, PBFSTATUS, PBFPAYID, "
                                      "PBFAPPNAME1, PBFPAYDESC, PBFPAID, PBFPAIDDATE) VALUES "
                                      "(?,?,?,'512','JOHN SMITH',?,?,?)"),
                       {caseNo, letter, status, QStringLiteral("Paid %1").arg(caseNo),
                        QString::fromLatin1(paid).toDouble(), day});
    };
    paidOn("P1", "P", "2026-03-05", "100", "A");
    paidOn("P2", "P", "2026-03-05", "25.5", "A");
    paidOn("V1", "V", "2026-03-05", "40", "A");
    paidOn("P3", "P", "2026-03-05", "999", "V");  // voided
    paidOn("P4", "P", "2026-03-06", "777", "A");  // the day after
    paidOn("X1", "PX", "2026-03-05", "555", "A"); // no category
    feesfrm &w = handOver(QStringLiteral("P1"));
    const QDate day(2026, 3, 5);
    // Both bounds are exclusive: from the 4th to the 6th covers the 5th alone, which the heading
    // states as 03/05/2026 on both sides. The payment on the 6th therefore stays out.
    w.reportCollected(QStringLiteral("<select>"), day.addDays(-1), day.addDays(1));
    const QString text = report();
    EXPECT_TRUE(text.contains("COLLECTED FEES FOR 03/05/2026 TO 03/05/2026")) << text.toStdString();
    // The rule under a heading is as long as the heading. The payment ID takes 10 columns and the
    // name 30, so the description starts at column 40.
    EXPECT_TRUE(text.contains("PERMITS\n-------\n512       JOHN SMITH                    Paid P1"))
        << text.toStdString();
    EXPECT_FALSE(text.contains("Paid P3")) << "voided lines are not listed";
    EXPECT_FALSE(text.contains("Paid P4"));
    EXPECT_FALSE(text.contains("Paid X1"));
    EXPECT_FALSE(text.contains("SEARCH")) << "a category without lines has no section";
    // 100 and 25.50 make the permits 125.50; with 40.00 for violations the final total is 165.50.
    const QString subtotal = QStringLiteral("PERMITS SUBTOTAL =    $125.50");
    // The subtotal is right-aligned to 87 columns: its 29 characters need 58 spaces before them.
    EXPECT_TRUE(text.contains(QString(87 - subtotal.size(), ' ') + subtotal)) << text.toStdString();
    EXPECT_TRUE(text.contains("VIOLATIONS/FINES SUBTOTAL =     $40.00"));
    EXPECT_TRUE(text.contains("** FINAL TOTAL =    $165.50"));
    EXPECT_EQ(w.datPrimaryRS->RecordSource(), feesfrm::caseQuery("P1"));

    w.reportCollected(QStringLiteral("Violation/Fines"), day.addDays(-1), day.addDays(1));
    // With one category chosen, the heading is the chosen text as written, not the capitals used
    // when all are listed.
    EXPECT_TRUE(report().contains("Violation/Fines\n---------------\n")) << report().toStdString();
    EXPECT_FALSE(report().contains("Paid P1"));

    ui::TestHooks::answerMsgBox(ui::vbOK);
    // No payment has this category, so a message is shown, and the window's query must be restored
    // on this path as well.
    w.reportCollected(QStringLiteral("Tax"), day.addDays(-1), day.addDays(1));
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_EQ(gRecSource[12], feesfrm::caseQuery("P1"));
}

// A collection longer than the canvas takes at once: every line once, in order, each section
// under its heading, a section whose first line is voided included.
TEST_F(CollectedFees, ALongCollectionListsEveryLineOnceUnderItsHeading) {
    fees().execute(QStringLiteral("DELETE FROM PBFEES"));
    // One recursive statement stores 4000 payments of 1.00 each. Numbers up to 3990 are permits
    // and the last ten inspections, of which 3991, the first of its section, is voided.
    fees().execute(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
        "INSERT INTO PBFEES (PBFCASE, PBFEXTRA, PBFSTATUS, PBFPAYID, PBFAPPNAME1, PBFPAYDESC, "
        "PBFPAID, PBFPAIDDATE) SELECT 'P' || i, CASE WHEN i > 3990 THEN 'I' ELSE 'P' END, "
        "CASE WHEN i = 3991 THEN 'V' ELSE 'A' END, '512', 'JOHN SMITH', 'Paid ' || i, 1, "
        "'2026-03-05' FROM n"));
    feesfrm &w = handOver(QStringLiteral("P1"));
    const QDate day(2026, 3, 5);
    w.reportCollected(QStringLiteral("<select>"), day.addDays(-1), day.addDays(1));
    const QString text = report();
    // Guards the premise of the test: a short text might fit in a single piece and prove nothing
    // about joining several.
    ASSERT_GT(text.size(), 4000 * 80);
    const QStringList lines = text.split(u'\n');
    QStringList paid;
    // Fee lines are told from headings and totals by the payment ID at their start; the
    // description is then cut out of its 32 columns.
    for (const QString &line : lines)
        if (line.startsWith(QLatin1String("512 "))) paid << line.mid(40, 32).trimmed();
    ASSERT_EQ(paid.size(), 3999);
    // Position 3989 holds Paid 3990, and position 3990 holds Paid 3992, because 3991 is voided. A
    // lost, repeated or swapped line shows at the first wrong position.
    for (int i = 0; i < paid.size(); ++i)
        ASSERT_EQ(paid[i], QStringLiteral("Paid %1").arg(i < 3990 ? i + 1 : i + 2)) << i;
    EXPECT_EQ(text.count(QLatin1String("PERMITS\n-------\n")), 1);
    // Requiring 512 right after the rule shows that the voided first line neither swallows the
    // heading nor leaves a gap below it.
    EXPECT_EQ(text.count(QLatin1String("INSPECTIONS\n-----------\n512 ")), 1);
    EXPECT_TRUE(text.contains("PERMITS SUBTOTAL =  $3,990.00")) << text.right(600).toStdString();
    // Ten inspections less the voided one leave 9.00, which with 3,990.00 makes 3,999.00.
    EXPECT_TRUE(text.contains("INSPECTIONS SUBTOTAL =      $9.00"));
    EXPECT_TRUE(text.contains("** FINAL TOTAL =  $3,999.00"));
}

} // namespace
