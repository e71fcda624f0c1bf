// The zoning window's reports in the preview canvas (statements, titles, blocks, totals, voided
// permits, the window's view kept) and the letters and labels the preview prints for an expiry
// listing, read back from PDF.
#include "zoningprintfixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/batchwarning.h"
#include "corewindows/dtrange.h"
#include "corewindows/monthselect.h"
#include "corewindows/pickerforms.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/printfrm.h"
#include "documents/printjobs.h"
#include "platform/db/connection.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/qtprint.h"
#include "zoning/zoningreports.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace zoningtest;

namespace {

// The expected bodies are compared character by character, so the 77 hyphens must match the width
// of the report's rule exactly.
const QString kRule = QString(77, '-');

// Runs the zoning window's reports over five permits whose dates lie on and around the limits of
// March 2012, and compares the text they leave in the editor's canvas. A report is started by
// triggering its menu action after the answer to its picker has been queued. It borrows the
// window's record source while it runs, so several tests take a View before and after to prove
// that the user's place is restored. The letters and labels further down build on the same permits
// and on the listing such a report leaves behind.
class ZoningReports : public ZoningPrintTest {
protected:
    void SetUp() override {
        ZoningPrintTest::SetUp();
        registerPickerForms();
        // A fixed day makes the 60-day window of the expiring report the same on every run: 3/10
        // to 5/9/2012.
        gToday = QDate(2012, 3, 10);
        // Filed in March 2012 (by day 20, 5, 5), April 2012 and March 2011; expiring around
        // March 2012; 12-3 is voided.
        permitOn("12-1", 3, 20, "2012-03-01", {{"ZUSE", "Deck"}, {"ZTOTALFEE", 125.5}});
        permitOn("12-2", 3, 5, "2012-03-31", {{"ZOWNRADDR1", "2 FIR RD, TOWN NY 10001"}});
        // The large fee gives a voided permit away if it slips into a total: the March fees would
        // be 1125.50 instead of 125.50.
        permitOn("12-3", 3, 5, "2012-03-15", {{"ZSTATUS", "V"}, {"ZTOTALFEE", 1000}});
        // This expiry and that of 11-9 below are the days just before and just after March, the
        // values at which a wrong comparison sign would let them into the March listing.
        permitOn("12-4", 4, 1, "2012-02-29", {{"ZTOTALFEE", 10}});
        permitOn("11-9", 3, 1, "2012-04-01", {{"ZFOLLOWUPBY", "J. INSPECTOR"}});
    }
    void permitOn(const char *number, int month, int day, const char *expiry,
                  QVariantMap more = {}) {
        // The file year is the two digits before the hyphen, so 11-9 is filed in 2011. Month, day,
        // year, expiry and owner name replace whatever the caller passed in the map; the owner's
        // address is a default that yields to the caller's.
        const QString n = QString::fromLatin1(number);
        more.insert("FILEMONTH", month);
        more.insert("FILEDATE", day);
        more.insert("FILEYEAR", n.left(2).toInt());
        more.insert("ZEXPIRYDATE", expiry);
        more.insert("ZOWNRNAME1", "OWNER " + n);
        more.insert("ZOWNRADDR1", more.value("ZOWNRADDR1", "1 ELM ST, TOWN NY 10001"));
        addPermit(n, more);
    }
    QString canvas() const { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
    // The report's body: the lines after the header.
    QString body() const {
        // Finds the first line ending in five equals signs and skips the six characters of the
        // mark, its line break included. Without such a line indexOf gives -1 and the text from
        // position 5 is returned, which then fails the comparison.
        const QString text = canvas();
        return text.mid(text.indexOf("=====\n") + 6);
    }
    // The expired-permits report over a range picked in the date-range picker.
    void expiredBetween(ZPermits &w, const QDate &from, const QDate &to,
                        const QString &category = {}) {
        // The picker opens inside trigger(), so its answer is queued first. An empty category
        // leaves the listing unrestricted.
        ui::TestHooks::answerModal([from, to, category](QWidget &d) {
            auto &picker = static_cast<dtrange &>(d);
            picker.DTPicker1->setDate(from);
            picker.DTPicker2->setDate(to);
            picker.Text1->setText(category);
            picker.ok_Click();
        });
        w.findChild<QAction *>(QStringLiteral("exppermits"))->trigger();
    }
    // The window's view: the permit shown, its record source and the zoning slot.
    struct View {
        // The defaulted comparison covers all three strings, so a window that shows the right
        // permit but keeps a report's statement still counts as changed.
        QString shown, source, slot;
        bool operator==(const View &) const = default;
    };
    View view(ZPermits &w) {
        return {w.Text1[1]->text(), w.datPrimaryRS->RecordSource(), gRecSource[Module::Zoning]};
    }
};

TEST_F(ZoningReports, MonthlyReportListsTheMonthsValidPermitsWithTheirFees) {
    ZPermits &w = openWindow();
    // Moving off the first permit matters: a window merely reopened at its first record would
    // otherwise look restored.
    w.IMoveLast_Click();
    const View before = view(w);
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &picker = static_cast<MonthSelect &>(d);
        // The month list counts from 0, so index 2 is March.
        picker.Combo1->setCurrentIndex(2); // March
        picker.Text1->setText(QStringLiteral("2012"));
        picker.Command1->Click();
    });
    w.findChild<QAction *>(QStringLiteral("monthlynumber"))->trigger();
    EXPECT_TRUE(canvas().contains("MONTHLY ZONING PERMITS FOR MARCH 2012\n"));
    // Ordered by day of filing, 12-2 (the 5th) comes before 12-1 (the 20th). 12-3 is voided, 12-4
    // belongs to April and 11-9 to March 2011. A permit without a use or fee shows dashes and adds
    // nothing to the total.
    const QString expected =
        "12-2         12-3-45             03/05/2012     --                 --\n"
        "OWNER 12-2                 5 OAK\n" +
        kRule +
        "\n"
        "12-1         12-3-45             03/20/2012     Deck                  $125.50\n"
        "OWNER 12-1                 5 OAK\n" +
        kRule + "\n\nTOTAL = 2\nTOTAL FEES = $125.50\n";
    EXPECT_EQ(body(), expected) << body().toStdString();
    EXPECT_EQ(gReportPeriod, "MARCH 2012");
    EXPECT_TRUE(view(w) == before);
    EXPECT_FALSE(ui::Forms::get<Editor>().isHidden());
}

TEST_F(ZoningReports, TitlesAndStatements) {
    using namespace zoning;
    // Month 13 stands for the whole year: the title has no month name, which leaves two blanks,
    // and the statement has no month condition.
    EXPECT_EQ(MonthlyReportTitle(13, 12), "MONTHLY ZONING PERMITS FOR  2012");
    EXPECT_EQ(MonthlyReportSource(13, 12),
              "Select * from ZONEDAT where [FILEYEAR] = 12 order by [FILEDATE]");
    EXPECT_EQ(MonthlyReportSource(3, 7),
              "Select * from ZONEDAT where [FILEMONTH] = 3 and [FILEYEAR] = 7 order by "
              "[FILEDATE]");
    // Both comparisons are strict, so the dates passed in are the days outside the wanted range.
    // The quote in the category is doubled, as it would otherwise end the SQL string early.
    EXPECT_EQ(ExpiryReportSource(QDate(2012, 2, 29), QDate(2012, 4, 1), "O'Hara"),
              "Select * from ZONEDAT where [ZEXPIRYDATE] > #02/29/2012# and [ZEXPIRYDATE] < "
              "#04/01/2012# and [PRMFOR] = 'O''Hara' order by [ZEXPIRYDATE]");
    // Titles write dates without leading zeros, unlike the padded literals in the statement; the
    // follow-up title has a padded form with hyphens.
    EXPECT_EQ(ExpiryReportTitle(ExpiredReport, QDate(2012, 2, 29), QDate(2012, 4, 1)),
              "EXPIRED ZONING PERMITS AFTER 2/29/2012 AND BEFORE 4/1/2012");
    EXPECT_EQ(FollowUpReportTitle(QDate(2012, 3, 10)),
              "REPORT OF ZONING PERMITS REQUIRING A FOLLOW-UP AS OF 03-10-2012");
}

TEST_F(ZoningReports, ExpiredReportTakesBothEndsOfTheRangeAndLeavesVoidedOut) {
    ZPermits &w = openWindow();
    const View before = view(w);
    // The picked range is widened by a day at each end for the strict comparisons: 3/1 to 3/31
    // becomes after 2/29 and before 4/1, 2012 being a leap year. Thus 12-1 and 12-2, which expire
    // on the picked days themselves, are listed, and 12-4 and 11-9 are not.
    expiredBetween(w, QDate(2012, 3, 1), QDate(2012, 3, 31));
    EXPECT_TRUE(canvas().contains("EXPIRED ZONING PERMITS AFTER 2/29/2012 AND BEFORE 4/1/2012"));
    // This listing runs by expiry date, so 12-1 comes first here, the reverse of the monthly
    // report. The owner lines are padded with blanks, which belong to the exact comparison.
    const QString expected =
        "12-1         12-3-45             03/01/2012     Deck                  $125.50\n"
        "OWNER 12-1                 5 OAK                                        \n" +
        kRule +
        "\n"
        "12-2         12-3-45             03/31/2012     --                 --\n"
        "OWNER 12-2                 5 OAK                                        \n" +
        kRule + "\n\nTOTAL = 2\nTOTAL PERMIT FEES = $125.50\n";
    EXPECT_EQ(body(), expected) << body().toStdString();
    // The kind 81 and the label flag are what the preview's letters and labels for expired permits
    // go by later.
    EXPECT_EQ(gReportKind, 81);
    EXPECT_TRUE(gLabelJob);
    EXPECT_TRUE(view(w) == before) << "the zoning slot gets its former statement back";
}

TEST_F(ZoningReports, TheCategoryNeedsTheColumn) {
    db::Connection(dbPath(QStringLiteral("db8.mdb")))
        .execute("UPDATE ZONEDAT SET PRMFOR = 'Fence' WHERE ZNPERMIT = '12-2'");
    ZPermits &w = openWindow();
    expiredBetween(w, QDate(2012, 3, 1), QDate(2012, 3, 31), QStringLiteral("Fence"));
    EXPECT_TRUE(body().contains("TOTAL = 1\n")) << body().toStdString();
    EXPECT_TRUE(body().startsWith("12-2 "));
    // The window is closed before the column is dropped, so the next one opens on the altered
    // table.
    ui::Forms::unloadAll();

    // A table of an older installation has no PRMFOR: the category is not asked for.
    db::Connection(dbPath(QStringLiteral("db8.mdb"))).execute("ALTER TABLE ZONEDAT DROP PRMFOR");
    ZPermits &older = openWindow();
    expiredBetween(older, QDate(2012, 3, 1), QDate(2012, 3, 31), QStringLiteral("Fence"));
    // With the category ignored, both valid permits of the range are back.
    EXPECT_TRUE(body().contains("TOTAL = 2\n")) << body().toStdString();
}

TEST_F(ZoningReports, ExpiringReportListsStrictlyWithinSixtyDays) {
    // Today (3/10) and today + 60 days (5/9) are outside; 3/11 and 5/8 inside.
    permitOn("12-5", 1, 1, "2012-03-10");
    permitOn("12-6", 1, 1, "2012-03-11");
    permitOn("12-7", 1, 1, "2012-05-08");
    permitOn("12-8", 1, 1, "2012-05-09");
    ZPermits &w = openWindow();
    w.findChild<QAction *>(QStringLiteral("expiringsoon"))->trigger();
    EXPECT_EQ(w.Pass1->text(), "3/10/2012");
    EXPECT_EQ(w.Pass2->text(), "5/9/2012");
    EXPECT_TRUE(canvas().contains("EXPIRING ZONING PERMITS WITHIN 60 DAYS FROM 3/10/2012"));
    QStringList listed;
    // Permit lines are told from owner lines and rules by their first characters. Five characters
    // are enough for the numbers used here; a longer one would be cut short.
    for (const QString &line : body().split('\n'))
        if (line.startsWith("12-") || line.startsWith("11-")) listed << line.left(5).trimmed();
    // Sorted by expiry: 3/11, 3/31, 4/1 and 5/8. 12-3 would fall on 3/15 but is voided.
    EXPECT_EQ(listed, QStringList({"12-6", "12-2", "11-9", "12-7"}));
    EXPECT_EQ(gReportKind, 82);
}

TEST_F(ZoningReports, FollowUpReportListsThePermitsWithAFollowUp) {
    ZPermits &w = openWindow();
    w.findChild<QAction *>(QStringLiteral("reportfu"))->trigger();
    EXPECT_TRUE(canvas().contains("REPORT OF ZONING PERMITS REQUIRING A FOLLOW-UP AS OF "));
    // Of the five permits just 11-9 has a follow-up name, and it adds a line of its own to the
    // block.
    const QString expected =
        "11-9         12-3-45             04/01/2012     --                 --\n"
        "OWNER 11-9                 5 OAK\n"
        "*** FOLLOW UP BY J. INSPECTOR\n" +
        kRule + "\n\nTOTAL FOLLOW UP = 1\n";
    EXPECT_EQ(body(), expected) << body().toStdString();
}

TEST_F(ZoningReports, NoMatchingPermitsIsToldAndTheWindowKept) {
    ZPermits &w = openWindow();
    w.IMoveNext_Click();
    const View before = view(w);
    // The message comes after the picker has closed, so both need an answer queued before the
    // report starts.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    expiredBetween(w, QDate(2020, 1, 1), QDate(2020, 1, 31));
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "No records meet the criteria.");
    EXPECT_TRUE(gCancelled);
    EXPECT_TRUE(view(w) == before);
    // The editor is looked up without creating it, as get() would bring it into being. Either it
    // was never loaded or it must be hidden.
    EXPECT_EQ(ui::Forms::loaded<Editor>() ? ui::Forms::loaded<Editor>()->isHidden() : true, true);
}

// ---- Letters and labels --------------------------------------------------------------------

class ExpiryLetters : public ZoningReports {
protected:
    void SetUp() override {
        ZoningReports::SetUp();
        // Replaces the form with a short one of known wording, so that a whole letter can be
        // compared.
        tmp.write("forms/zexpiring.rtf",
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 %nm\\par %ad\\par %zp\\par Permit "
                  "%ZNPERMIT expires %ZEXPIRYDATE.\\par}");
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        gCopies = 1;
    }
    // The expiring listing, then the preview's letters (or labels) through its print job.
    void expiringRun(ZPermits &w, bool labels) {
        // The listing must run first, since the print job works from what it leaves behind. The
        // label flag and the template are then set here in place of a choice in the print dialog,
        // and the job count is taken last so that it covers the letters alone.
        w.findChild<QAction *>(QStringLiteral("expiringsoon"))->trigger();
        gLabelsOK = labels;
        gTemplateFile = labels ? QStringLiteral("lab.rtf") : QStringLiteral("zexpiring.rtf");
        before = jobCount();
        // True means that the job was recognised, not that anything was printed: tests that cancel
        // it or lack the template pass here too. A failure here leaves this helper but not the
        // calling test.
        ASSERT_TRUE(RunPrintJob(QStringLiteral("ZPermits.labexpexpired"), 82));
    }
    int before = 0;
};

TEST_F(ExpiryLetters, ThreePermitsPrintALetterEachWithoutAsking) {
    ZPermits &w = openWindow();
    w.IMoveNext_Click();
    const View shown = view(w);
    expiringRun(w, false);
    const QStringList letters = jobTexts(before);
    // The listing's range holds 12-3, 12-2 and 11-9. The three together stay below the number that
    // needs confirmation, and the voided one then gets no letter.
    ASSERT_EQ(letters.size(), 2) << "12-3 is voided";
    EXPECT_EQ(letters[0], "OWNER 12-2 2 FIR RD TOWN NY 10001 Permit 12-2 expires 03/31/2012.");
    EXPECT_TRUE(letters[1].startsWith("OWNER 11-9 1 ELM ST TOWN NY 10001 Permit 11-9"));
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty()) << "three permits need no confirmation";
    EXPECT_TRUE(view(w) == shown);
}

TEST_F(ExpiryLetters, FourPermitsAskFirst) {
    // The fourth permit in the range, after 12-3, 12-2 and 11-9, is the one that brings up the
    // warning.
    permitOn("12-9", 1, 1, "2012-04-20");
    ZPermits &w = openWindow();
    QString asked;
    ui::TestHooks::answerModal([&asked](QWidget &form) {
        auto &warning = dynamic_cast<batchwarning &>(form);
        asked = warning.Label3->text();
        emit warning.Command2->Click();
    });
    expiringRun(w, false);
    EXPECT_EQ(asked, "4 form letters.") << "the voided permit counts in the warning";
    EXPECT_TRUE(jobTexts(before).isEmpty()) << "cancelled: nothing printed";
}

TEST_F(ExpiryLetters, LettersForExpiredPermitsNeverAsk) {
    // Six more permits make eight valid ones with 12-1 and 12-2, well above the number at which
    // letters for expiring permits ask first.
    for (int i = 10; i < 16; ++i)
        permitOn(QString("12-%1").arg(i).toLatin1().constData(), 1, 1, "2012-03-20");
    tmp.write("forms/zexpired.rtf",
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Expired %ZNPERMIT\\par}");
    ZPermits &w = openWindow();
    expiredBetween(w, QDate(2012, 3, 1), QDate(2012, 3, 31));
    gLabelsOK = false;
    gTemplateFile = QStringLiteral("zexpired.rtf");
    // The steps of expiringRun are repeated by hand, because that helper starts from the expiring
    // listing and passes kind 82.
    before = jobCount();
    ASSERT_TRUE(RunPrintJob(QStringLiteral("ZPermits.labexpexpired"), 81));
    EXPECT_EQ(jobTexts(before).size(), 8);
    EXPECT_EQ(ui::TestHooks::asked().size(), 1) << "only the date range was asked";
}

TEST_F(ExpiryLetters, AMissingLetterTemplateIsToldOnce) {
    QFile::remove(gFormsPath + QStringLiteral("/zexpiring.rtf"));
    ZPermits &w = openWindow();
    const View shown = view(w);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    expiringRun(w, false);
    EXPECT_TRUE(jobTexts(before).isEmpty());
    // Two letters were due, so a single message shows that the run stops at the missing template
    // instead of failing once for each permit.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("zexpiring.rtf"));
    EXPECT_TRUE(view(w) == shown);
}

TEST_F(ExpiryLetters, LabelsFillTheRowsAndGoOnToANewSheet) {
    // 31 valid permits in the listing: a sheet of 30 labels and one on the next.
    for (int i = 10; i < 39; ++i)
        permitOn(QString("12-%1").arg(i).toLatin1().constData(), 1, 1,
                 QDate(2012, 4, 2).addDays(i - 10).toString("yyyy-MM-dd").toLatin1().constData());
    setBuiltInStock();
    ZPermits &w = openWindow();
    QString asked;
    ui::TestHooks::answerModal([&asked](QWidget &form) {
        auto &warning = dynamic_cast<batchwarning &>(form);
        asked = warning.Label3->text();
        emit warning.Command1->Click();
    });
    expiringRun(w, true);
    // The warning counts the voided 12-3 along with the 31 valid permits.
    EXPECT_EQ(asked, "32 labels.");
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1) << "the labels are one job";
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 2u);
    // The address line occurs once on a label, so counting it counts the labels.
    EXPECT_EQ(pages[0].text.count("NY 10001"), 30);
    EXPECT_EQ(pages[1].text.count("NY 10001"), 1);
    // Across first: the second label stands right of the first, the fourth below it.
    const pdftext::Word *first = pdftext::find(pages[0], QStringLiteral("12-2"));
    const pdftext::Word *second = pdftext::find(pages[0], QStringLiteral("11-9"));
    const pdftext::Word *fourth = pdftext::find(pages[0], QStringLiteral("12-11"));
    ASSERT_TRUE(first && second && fourth);
    // Positions are in twips: the second label starts more than an inch to the right, and the
    // fourth lies more than half an inch down with its left edge within 20 twips of the first.
    // That puts three labels in a row.
    EXPECT_GT(second->left, first->left + 1440);
    EXPECT_NEAR(fourth->left, first->left, 20);
    EXPECT_GT(fourth->top, first->top + 720);
}

TEST_F(ExpiryLetters, ThePreviewOffersTheZoningLettersAfterAnExpiredListing) {
    ZPermits &w = openWindow();
    expiredBetween(w, QDate(2012, 3, 1), QDate(2012, 3, 31));
    QStringList offered;
    // The offered types are copied while the dialog is open, then it is dismissed so that nothing
    // prints.
    ui::TestHooks::answerModal([&offered](QWidget &d) {
        for (int i = 1; i <= gPrintTypeCount; ++i)
            offered << gPrintTypes[i];
        static_cast<PrintFrm &>(d).reject();
    });
    ui::Forms::get<Editor>().iPrint_Click();
    EXPECT_EQ(offered, QStringList({"Current report", "Letters for Expired Zoning Permits",
                                    "Labels for Expired Zoning Permits"}));
    // The template for the letters is already chosen when the dialog opens, so it is set even
    // though the dialog was dismissed.
    EXPECT_EQ(gTemplateFile, "zexpired.rtf");
}

} // namespace
