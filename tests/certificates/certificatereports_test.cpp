// The listings of the certificates issued: their statements and period words, the text of both
// kinds on a small year of certificates (a voided row, a custom type, a long name and location),
// the empty result, the missing header, the period picker, and the window's view afterwards.
#include "certificatesfixture.h"

#include "certificates/certificatereports.h"
#include "corewindows/monthselect.h"
#include "corewindows/perioddialog.h"
#include "documents/editor.h"
#include "documents/pdftext.h"
#include "platform/db/datacontrol.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/clock.h"

#include <QLineEdit>

using namespace certificates;
using namespace certificatestest;

namespace {

// Month 13 stands for the whole year and drops the month condition. The year is reduced to two
// digits without a leading zero, so 2005 is searched as 5 and 1999 as 99.
TEST(CertificateReportWords, StatementsPeriodsAndYears) {
    ResetGlobals();
    EXPECT_EQ(reportSource(CertificatesIssued, 3, 2024),
              "Select * from CERTOCCU where [COMONTH] = 3 and [COYEAR] = 24 order by [CERTNO]");
    EXPECT_EQ(reportSource(CertificatesIssued, 13, 2024),
              "Select * from CERTOCCU where [COYEAR] = 24 order by [CERTNO]");
    EXPECT_EQ(reportSource(OccupancyIssued, 12, 2005),
              "Select * from CERTOCCU where [COMONTH] = 12 and [COYEAR] = 5 and [TYPE] = 'O' "
              "order by [CERTNO]");
    EXPECT_EQ(reportSource(OccupancyIssued, 13, 1999),
              "Select * from CERTOCCU where [COYEAR] = 99 and [TYPE] = 'O' order by [CERTNO]");
    EXPECT_EQ(reportPeriod(3, 2024), "MARCH 2024");
    // The whole year has no month name, but the blank before the year remains.
    EXPECT_EQ(reportPeriod(13, 2024), " 2024");
    // A four-digit year stays as typed; a short one takes the century nearest today.
    sys::setToday(QDate(2026, 6, 1));
    // With today in 2026 the century changes between 46 and 47: 46 is 20 years ahead and becomes
    // 2046, while 47 becomes 1947. Blanks around the year are ignored, and an empty text counts as
    // 0 and gives 2000.
    const struct {
        const char *typed;
        int year;
    } years[] = {{"2027", 2027}, {"2028", 2028}, {"1928", 1928}, {"28", 2028},
                 {"46", 2046},   {"47", 1947},   {" 5 ", 2005},  {"", 2000}};
    for (const auto &y : years)
        EXPECT_EQ(PeriodYear(QLatin1String(y.typed)), y.year) << y.typed;
    // The fixed day is global, so it is taken back to keep later tests from running in 2026.
    sys::setToday(QDate());
}

// Six certificates, each there for one rule of the listing: five of 2024 and one of the year
// before. The expected texts further down are built from exactly these values.
class CertificateReports : public CertificateWindow {
protected:
    void SetUp() override {
        CertificateWindow::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        // The header is merged over the first row of the result, with %sh replaced by the title.
        // With 24-101 first, the heading ends in that number.
        tmp.write(QStringLiteral("forms/certmonthly.rtf"), "{\\rtf1\\ansi HEAD %sh %CERTNO\\par}");
        const auto date = [](int m, int d) { return QDateTime(QDate(2024, m, d), QTime()); };
        // The certificate date comes from DATECO where it holds one, else from its parts.
        addCertificate("24-101", {{"PERMIT", "24-100"},
                                  {"NAME", "ANNA BROWN"},
                                  {"PLOCN", "5 OAK RD"},
                                  {"TYPE", "O"},
                                  {"COMONTH", 3},
                                  {"CODATE", 1},
                                  {"COYEAR", 24},
                                  {"DATECO", date(3, 15)},
                                  {"SEC", "12"},
                                  {"SUD", "0"},
                                  {"BLK", "3"},
                                  {"LOT", "4"},
                                  {"LOD", " "},
                                  {"SUB", " "}});
        // There is no DATECO, so the date is put together from its parts. The name has 31
        // characters and the location 33, both too long for their columns.
        addCertificate("24-102", {{"PERMIT", "24-200"},
                                  {"NAME", "BARTHOLOMEW WINTERBOTTOM-SMYTHE"},
                                  {"PLOCN", "1234 NORTHERN BOULEVARD EXTENSION"},
                                  {"TYPE", "C"},
                                  {"COMONTH", 3},
                                  {"CODATE", 20},
                                  {"COYEAR", 24},
                                  {"SEC", "12"},
                                  {"SUD", "2"},
                                  {"BLK", "3"},
                                  {"LOT", "4"},
                                  {"LOD", " "},
                                  {"SUB", " "}});
        // This row fits the March statement of both kinds, since reportSource does not look at
        // STATUS. It must therefore be left out while the rows are listed and counted.
        addCertificate("24-103", {{"PERMIT", "24-250"},
                                  {"NAME", "VOIDED"},
                                  {"TYPE", "O"},
                                  {"COMONTH", 3},
                                  {"CODATE", 21},
                                  {"COYEAR", 24},
                                  {"STATUS", "V"}});
        // A type without a standard code leaves the code column blank. It counts in the total but
        // in none of the counts by type, so March gives 3 with only 1 and 1 behind it.
        addCertificate("24-104", {{"PERMIT", "24-300"},
                                  {"NAME", "CUSTOM OWNER"},
                                  {"PLOCN", "9 ELM ST"},
                                  {"TYPE", "X"},
                                  {"COMONTH", 3},
                                  {"CODATE", 22},
                                  {"COYEAR", 24},
                                  {"SEC", "7"},
                                  {"BLK", "1"},
                                  {"LOT", "2"},
                                  {"LOD", "1"},
                                  {"SUB", " "}});
        // Being of April, this row appears only in the listing of the whole year.
        addCertificate("24-105", {{"PERMIT", "24-400"},
                                  {"NAME", "FIRE OWNER"},
                                  {"PLOCN", "2 PINE ST"},
                                  {"TYPE", "F"},
                                  {"COMONTH", 4},
                                  {"CODATE", 2},
                                  {"COYEAR", 24},
                                  {"DATECO", date(4, 2)},
                                  {"SEC", "40"}});
        // Same month and type as 24-101, so only the year condition keeps it out.
        addCertificate(
            "23-9",
            {{"NAME", "LAST YEAR"}, {"TYPE", "O"}, {"COMONTH", 3}, {"CODATE", 5}, {"COYEAR", 23}});
    }
    QString canvasText() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
};

// The first line has columns of 13, 28 and 30 characters. In the second the code starts after 13,
// the permit after 18 and the parcel after 41, directly under the location. The subsection "0" and
// the blank LOD and SUB add nothing to the parcel.
const QString kEntry101 =
    "24-101       ANNA BROWN                  5 OAK RD                      \r\n"
    "03/15/2024   CO   24-100                 12-3-4\r\n";
// The name is cut at 28 characters and fills its column, so the location follows without a gap.
// The location itself is cut at 30.
const QString kEntry102 =
    "24-102       BARTHOLOMEW WINTERBOTTOM-SMY1234 NORTHERN BOULEVARD EXTENS\r\n"
    "03/20/2024   CC   24-200                 12.2-3-4\r\n";
// A filled LOD is added as a fourth part of the parcel, giving 7-1-2-1.
const QString kEntry104 =
    "24-104       CUSTOM OWNER                9 ELM ST                      \r\n"
    "03/22/2024        24-300                 7-1-2-1\r\n";
// Only the section is filled, so the parcel is "40" with no dashes after it.
const QString kEntry105 =
    "24-105       FIRE OWNER                  2 PINE ST                     \r\n"
    "04/02/2024   CF   24-400                 40\r\n";

// The totals are counted over the listed rows, so they change with the kind and the period as the
// entries do.
TEST_F(CertificateReports, BothKindsText) {
    const struct {
        const char *name;
        int kind, month;
        QString text;
    } cases[] = {
        {"every type in March", CertificatesIssued, 3,
         "HEAD CERTIFICATES ISSUED FOR MARCH 2024 24-101\r\n" + kEntry101 + kEntry102 + kEntry104 +
             "\r\n----------\r\nTOTAL = 3 (C.O. = 1 C.C. = 1 C.A. = 0 C.D. = 0 C.F. = 0)\r\n"},
        {"occupancy in March", OccupancyIssued, 3,
         "HEAD CERTIFICATES ISSUED FOR MARCH 2024 24-101\r\n" + kEntry101 +
             "\r\n----------\r\nTOTAL = 1 (C.O. = 1 C.C. = 0 C.A. = 0 C.D. = 0 C.F. = 0)\r\n"},
        {"every type of the year", CertificatesIssued, 13,
         "HEAD CERTIFICATES ISSUED FOR  2024 24-101\r\n" + kEntry101 + kEntry102 + kEntry104 +
             kEntry105 +
             "\r\n----------\r\nTOTAL = 4 (C.O. = 1 C.C. = 1 C.A. = 0 C.D. = 0 C.F. = 1)\r\n"},
    };
    for (const auto &c : cases) {
        CCertificates &w = openWindow();
        w.buildCertificateReport(c.month, 2024, c.kind);
        EXPECT_FALSE(gCancelled) << c.name;
        // The canvas gives its lines back ended by LF alone.
        EXPECT_EQ(canvasText(), QString(c.text).replace("\r\n", "\n")) << c.name;
        EXPECT_TRUE(ui::Forms::get<Editor>().isVisible()) << c.name;
        // All forms are unloaded so that the next pass cannot find the canvas already visible or
        // still holding this text.
        ui::Forms::unloadAll();
    }
}

// Building a report must not disturb the window: its row, its record source and the module's slot
// are noted first and compared after each kind.
TEST_F(CertificateReports, WindowBackOnItsRowAndRecordSource) {
    CCertificates &w = openWindow();
    // The window is moved off its first row, so one that merely started again at the beginning
    // would be noticed.
    w.IMoveLast_Click();
    const QString shown = w.Text8->text();
    const QString source = w.datPrimaryRS->RecordSource();
    const QString slot = gRecSource[Module::Certificates];
    for (int kind : {CertificatesIssued, OccupancyIssued}) {
        w.buildCertificateReport(3, 2024, kind);
        EXPECT_EQ(w.Text8->text(), shown) << kind;
        EXPECT_EQ(w.Label40->text(), "Record 6 of 6") << kind;
        EXPECT_EQ(w.datPrimaryRS->RecordSource(), source) << kind;
        // A later reload from the module's slot finds the window's own rows.
        EXPECT_EQ(gRecSource[Module::Certificates], slot) << kind;
    }
    // The last statement, occupancy in March, selects two rows, 24-101 and the voided 24-103. A
    // slot left pointing at it would give 2 here and not 6.
    w.reloadData();
    EXPECT_EQ(w.recordCount, 6);

    // The preview prints what it shows.
    const int before = int(print::Printer::instance().jobFiles().size());
    // The canvas still holds the last report built, the one for occupancy, so its total of 1 is
    // expected on the printed page.
    ui::Forms::get<Editor>().iPrint_Click();
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(pdftext::pages(jobs[0]).at(0).text.contains("TOTAL = 1 (C.O. = 1"));
}

// Both failures must come before anything is written to the canvas. The marker text put there
// shows whether it was touched.
TEST_F(CertificateReports, EmptyResultAndMissingHeaderLeaveCanvasAndWindow) {
    CCertificates &w = openWindow();
    w.IMoveNext_Click();
    const QString shown = w.Text8->text();
    const QString slot = gRecSource[Module::Certificates];
    ui::Forms::get<Editor>().RichTextBox1->setText(QStringLiteral("before"));

    ui::TestHooks::answerMsgBox(ui::vbOK);
    // No row is of June, so the statement gives an empty result.
    w.buildCertificateReport(6, 2024, CertificatesIssued);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "No records meet the criteria.");
    EXPECT_TRUE(gCancelled);

    QFile::remove(gFormsPath + "/certmonthly.rtf");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // March has rows, so this time only the deleted header can stop the report.
    w.buildCertificateReport(3, 2024, CertificatesIssued);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("certmonthly.rtf"));
    EXPECT_TRUE(gCancelled);

    EXPECT_EQ(canvasText(), "before");
    // Fetching the editor to set the marker loaded it but did not show it, and a report that fails
    // must not show it either.
    EXPECT_FALSE(ui::Forms::get<Editor>().isVisible());
    EXPECT_EQ(w.Text8->text(), shown);
    EXPECT_EQ(gRecSource[Module::Certificates], slot);
}

// The picker counts from 0, so entry 2 is March, month 3, and entry 12 is the whole year, month
// 13. The year typed as "24" must lead to 2024.
TEST_F(CertificateReports, MenuCommandsAskForThePeriod) {
    CCertificates &w = openWindow();
    const struct {
        QAction *command;
        int month; // the picker's entry, from 0
        const char *year;
        const char *title;
    } cases[] = {
        {w.monthlyco, 2, "2024", "HEAD CERTIFICATES ISSUED FOR MARCH 2024 24-101"},
        {w.monthlycerts, 12, "24", "HEAD CERTIFICATES ISSUED FOR  2024 24-101"},
    };
    for (const auto &c : cases) {
        // The case is captured by reference, which holds because the answer is used up by the
        // trigger within the same pass.
        ui::TestHooks::answerModal([&c](QWidget &form) {
            auto &picker = static_cast<MonthSelect &>(form);
            picker.Combo1->setCurrentIndex(c.month);
            picker.Text1->setText(QLatin1String(c.year));
            picker.Command1->Click();
        });
        c.command->trigger();
        EXPECT_TRUE(canvasText().startsWith(QLatin1String(c.title) + '\n'))
            << canvasText().toStdString();
    }
    // The canvas now holds the second case, every type of the whole year, hence the total of 4.
    EXPECT_TRUE(
        canvasText().endsWith("TOTAL = 4 (C.O. = 1 C.C. = 1 C.A. = 0 C.D. = 0 C.F. = 1)\n"));

    // Cancel in the picker: nothing happens.
    ui::Forms::get<Editor>().RichTextBox1->setText(QStringLiteral("before"));
    // A report built in spite of the cancel would replace the marker text.
    ui::TestHooks::answerModal(
        [](QWidget &form) { static_cast<MonthSelect &>(form).Command2->Click(); });
    w.monthlycerts->trigger();
    EXPECT_EQ(canvasText(), "before");
}

} // namespace
