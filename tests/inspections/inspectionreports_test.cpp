// The inspection reports: the type-slot rule, the text of every kind on a small year of
// inspections and complaints, the empty result, and the window's view after a report.
#include "inspectionsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "core/preferences.h"
#include "corewindows/monthselect.h"
#include "corewindows/monthselect2.h"
#include "corewindows/msgbadsql.h"
#include "corewindows/perioddialog.h"
#include "documents/editor.h"
#include "inspections/inspectionreports.h"
#include "platform/db/datacontrol.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"
#include "records/textbox.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <QLabel>

using namespace inspections;
using namespace inspectionstest;

namespace {

// Leading zeros are skipped and the next character decides: 1 to 9 give their own value, A to P
// give 10 to 25. So 03 is 3, 12 and 1A are both 1, and P is 10 + 15 = 25. Q and later letters,
// small letters, signs, and codes that are empty or only zeros have no slot and give -1.
TEST(InspectionTypeSlot, CodesTable) {
    const struct {
        const char *code;
        int slot;
    } cases[] = {{"3", 3},  {"03", 3}, {"12", 1},  {"1A", 1},  {"A1", 10},
                 {"P", 25}, {"9", 9},  {"", -1},   {"*", -1},  {"Q1", -1},
                 {"a", -1}, {"0", -1}, {"00", -1}, {"ZB", -1}, {"99", 9}};
    for (const auto &c : cases)
        EXPECT_EQ(typeSlot(QString::fromLatin1(c.code)), c.slot) << c.code;
}

// The seven rows of SetUp serve all the tests, so a change to one of them shifts several expected
// texts and totals. A test sets on the window and in the globals what a picker would have
// supplied, calls buildInspectionReport with month, year and kind, and reads the text from the
// canvas.
class InspectionReports : public InspectionsTest {
protected:
    void SetUp() override {
        InspectionsTest::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        // The report puts its title in place of %sh, which gives lines such as "HEAD FIELD
        // INSPECTIONS FOR MARCH 2005".
        form("inspdhead.rtf", "HEAD %sh");
        form("inspshead.rtf", "SUMMARY %sh");
        ReadInspectionCodes();
        addPermit(QStringLiteral("05-100"), QStringLiteral("SMITH"), QStringLiteral("5 OAK RD"));
        const QDateTime march3(QDate(2005, 3, 3), QTime()), march9(QDate(2005, 3, 9), QTime());
        // The year is stored as a short number: 5 stands for 2005. DATEINSP and INSPDATE differ on
        // purpose, because the report of next inspections selects and prints the second date. The
        // long comment is cut after thirty characters and given three dots.
        addInspection(1, {{"PERMIT", "05-100"},
                          {"INSPCATEG", "B"},
                          {"INSPTYPE", "01"},
                          {"INSPMONT", 3},
                          {"INSPYEAR", 5},
                          {"DATEINSP", march3},
                          {"INSPRESULT", "p"},
                          {"INSPINIT", "JD"},
                          {"INSPCOMM1", "A comment much longer than thirty characters"},
                          {"INSPDATE", march9}});
        // No permit 05-999 is ever added and XY is in no code list, so this row covers both the
        // "not found" line and the UNK type.
        addInspection(2, {{"PERMIT", "05-999"},
                          {"INSPCATEG", "O"},
                          {"INSPTYPE", "XY"},
                          {"INSPMONT", 3},
                          {"INSPYEAR", 5},
                          {"DATEINSP", march9}});
        // A voided inspection: it lies in March 2005 like rows 1 and 2 but must be missing from
        // the detailed and summary texts.
        addInspection(3, {{"PERMIT", "05-100"},
                          {"INSPCATEG", "B"},
                          {"INSPTYPE", "02"},
                          {"INSPMONT", 3},
                          {"INSPYEAR", 5},
                          {"STATUS", "V"},
                          {"INSPCOMM1", "voided"}});
        // The one row on parcel 40-2 that is not a complaint, so the parcel report consists of it
        // alone. It has no inspection date, and type 7 has no description.
        addInspection(4, {{"PERMIT", "05-100"},
                          {"INSPCATEG", "B"},
                          {"INSPTYPE", "7"},
                          {"INSPMONT", 4},
                          {"INSPYEAR", 5},
                          {"INSPCOMM1", "april"},
                          {"SEC", "40"},
                          {"BLK", "2"}});
        // A complaint is dated by NRECNO. Its SUD makes the parcel print as 40.1-2-3, yet a search
        // for 40-2 still has to find it. The 70 letters are cut in the short form and whole in the
        // verbose one.
        addInspection(5, {{"INSPCATEG", "C"},
                          {"INSPMONT", 3},
                          {"INSPYEAR", 5},
                          {"NRECNO", march3},
                          {"SEC", "40"},
                          {"SUD", "1"},
                          {"BLK", "2"},
                          {"LOT", "3"},
                          {"OWNNAME1", "JONES"},
                          {"COMNAME1", "NEIGHBOUR"},
                          {"INSVEST", "SMITHERS"},
                          {"INSPRESULT", "O"},
                          {"NATURE", QString(70, u'n')}});
        // Voided as well, but the list of complaints by address still shows and counts it.
        addInspection(6, {{"INSPCATEG", "C"},
                          {"INSPMONT", 3},
                          {"INSPYEAR", 5},
                          {"NRECNO", march9},
                          {"SEC", "40"},
                          {"BLK", "2"},
                          {"STATUS", "V"},
                          {"INSVEST", "BROWN"},
                          {"NATURE", "barking"}});
        // No date, names or text: by address it prints dashes and is counted. Having no month or
        // year either, it falls outside every period report, which makes it a good row to leave
        // the window on.
        addInspection(7, {{"INSPCATEG", "C"}, {"SEC", "40"}, {"BLK", "2"}, {"NATURE", ""}});
    }
    // Unlike a template ending in a paragraph mark, this one adds none, so the line breaks after a
    // heading come from the report.
    void form(const char *name, const char *text) {
        QFile f(gFormsPath + '/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("{\\rtf1\\ansi ") + text + "}");
    }
    QString canvasText() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
};

const QString kRule = QString(69, u'-');

TEST_F(InspectionReports, EveryKindsText) {
    const QString entry1 =
        "Plan Review              03/03/2005   P     JD   A comment much longer than thi... \r\n"
        "05-100   SMITH   5 OAK RD\r\n" +
        kRule + "\r\n";
    // Empty result, initials and comment become dashes padded to the full width of their cells,
    // and the permit line says that no permit was found.
    const QString entry2 = "UNK XY                   03/09/2005   --    --   --                "
                           "                \r\n05-999   ** PERMIT NOT FOUND **\r\n" +
                           kRule + "\r\n";
    const QString complaintHead =
        "\r\nDATE         S-B-L         POS. OWNER NAME           COMPLAINANT\r\n"
        "INV.ASSGN        RES       COMPLAINT\r\n" +
        QString(71, u'=') + "\r\n";
    // The text stops right after the result, so the short case can add the cut complaint and the
    // verbose case all 70 letters.
    const QString complaint5 =
        "03/03/2005   40.1-2-3          JONES                 NEIGHBOUR             \r\n"
        "SMITHERS            O  ";
    // Month 13 stands for the whole year, and 0 is passed where the kind does not go by month. In
    // the year summary rows 1 and 4 give one inspection each for B 1 and B 7, 2 in all. Row 2 is
    // listed in the detailed March text but not counted in its total, because XY has no type slot.
    const struct {
        const char *name;
        int kind, month;
        const char *category, *type, *investigator;
        bool verbose, byAddress;
        QString text;
    } cases[] = {
        {"detailed month", DetailedReport, 3, "", "", "", false, false,
         "HEAD FIELD INSPECTIONS FOR MARCH 2005\r\n" + entry1 + entry2 + "\r\nTOTAL = 1\r\n"},
        {"summary year", SummaryReport, 13, "", "", "", false, false,
         "\r\nSUMMARY MONTHLY FIELD INSPECTIONS SUMMARY FOR 2005\r\n"
         "   1                B 1                 Plan Review\r\n"
         "   1                B 7                 7\r\n"
         "\r\n----\r\n   2 TOTAL (2 BLDG, 0 OTHER)\r\n"},
        {"by type", TypeReport, 3, "B", "01", "", false, false,
         "HEAD FIELD INSPECTIONS FOR 01 PLAN REVIEW MARCH 2005\r\n" + entry1 + "\r\nTOTAL = 1\r\n"},
        {"by category", TypeReport, 3, "O", "", "", false, false,
         "HEAD FIELD INSPECTIONS FOR OTHER CATEGORY MARCH 2005\r\n" + entry2 + "\r\nTOTAL = 0\r\n"},
        {"next inspections of a range, its end days included", NextInspectionReport, 0, "", "", "",
         false, false,
         "HEAD FIELD INSPECTIONS FOR NEXT INSPECTION DATE REPORT 2005\r\n" +
             QString(entry1).replace("03/03/2005", "03/09/2005") + "\r\nTOTAL = 1\r\n"},
        {"inspections by address", ParcelReport, 0, "", "", "", false, true,
         "HEAD FIELD INSPECTIONS FOR 40-2 (ELM ST)\r\n"
         "UNK 7                                 --    --   april                             "
         "\r\n05-100   SMITH   5 OAK RD\r\n" +
             kRule + "\r\n\r\nTOTAL = 1\r\n"},
        {"complaints of an investigator", ComplaintReport, 3, "", "", "SMI", false, false,
         "\r\nCOMPLAINTS FOR MARCH 2005 (SMI) \r\n" + complaintHead + complaint5 +
             "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn... \r\n" + kRule +
             "\r\n\r\nTOTAL = 1\r\n"},
        {"complaints by address, verbose", ComplaintReport, 0, "", "", "", true, true,
         "\r\nCOMPLAINTS FOR 40-2 (ELM ST)\r\n" + complaintHead + complaint5 + QString(70, u'n') +
             "\r\n" + kRule + "\r\n" +
             "03/09/2005   40-2              --                    --                    \r\n"
             "BROWN                  barking\r\n" +
             kRule + "\r\n" +
             "             40-2              --                    --                    \r\n"
             "--                     \r\n" +
             kRule + "\r\n\r\nTOTAL = 3\r\n"},
    };
    for (const auto &c : cases) {
        // The window is new for each case, and the reference must stay inside the loop, since
        // unloadAll at the end destroys the form it refers to.
        BInspections &w = openWindow();
        w.reportCategory = QLatin1String(c.category);
        w.reportTypeCode = QLatin1String(c.type);
        // These globals outlive the window, so they are set in each round; otherwise the
        // investigator SMI would also narrow the case after it.
        gPeriodText = QLatin1String(c.investigator);
        gPeriodOpt2 = c.verbose;
        // The parcel report goes by address too, but this switch belongs to the complaints alone,
        // so the kind is checked as well.
        w.complaintsByAddress = c.byAddress && c.kind == ComplaintReport;
        // The picker hands over the day before the start and the day after the end.
        w.nextInspSQL = nextInspectionSource(QDate(2005, 3, 8), QDate(2005, 3, 10));
        // The search uses section and block, 40 and 2; the two other boxes supply the words "40-2
        // (ELM ST)" of the title.
        if (c.byAddress) {
            w.Text1[2]->setText(QStringLiteral("40"));
            w.Text1[3]->setText(QStringLiteral("2"));
            w.Text17->setText(QStringLiteral("40-2"));
            w.Text11->setText(QStringLiteral("ELM ST"));
        }
        w.buildInspectionReport(c.month, 2005, c.kind);
        // The canvas gives its lines back ended by LF alone.
        EXPECT_EQ(canvasText(), QString(c.text).replace("\r\n", "\n")) << c.name;
        // This also drops the canvas, so no text of one case can pass for the result of the next.
        ui::Forms::unloadAll();
    }
}

// June 2005 has no rows. The report must then tell the user and leave everything as it was: the
// canvas text, the row shown and the module's record source.
TEST_F(InspectionReports, EmptyResultLeavesCanvasAndWindow) {
    BInspections &w = openWindow();
    w.IMoveNext_Click();
    ASSERT_EQ(w.Text8->text(), "2");
    // A marker text: if it is still there afterwards, the report did not touch the canvas.
    ui::Forms::get<Editor>().RichTextBox1->setText(QStringLiteral("before"));
    const QString slot = gRecSource[Module::Inspections];
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.buildInspectionReport(6, 2005, DetailedReport);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"No records meet the criteria."});
    EXPECT_EQ(canvasText(), "before");
    EXPECT_EQ(w.Text8->text(), "2");
    EXPECT_EQ(gRecSource[Module::Inspections], slot);
}

TEST_F(InspectionReports, WindowBackOnItsRowAndRecordSource) {
    BInspections &w = openWindow();
    // Row 7 is in none of the March reports below, so the window can only show it again if its own
    // rows and position are restored.
    w.IMoveLast_Click();
    ASSERT_EQ(w.Text8->text(), "7");
    const QString source = w.datPrimaryRS->RecordSource();
    const QString slot = gRecSource[Module::Inspections];
    // The three kinds run one after another on the same window, so a state left wrong by one would
    // also upset the next.
    for (int kind : {DetailedReport, SummaryReport, ComplaintReport}) {
        w.buildInspectionReport(3, 2005, kind);
        EXPECT_FALSE(gCancelled) << kind;
        EXPECT_EQ(w.Text8->text(), "7") << kind;
        EXPECT_EQ(w.Label40->text(), "Record 7 of 7") << kind;
        EXPECT_EQ(w.datPrimaryRS->RecordSource(), source) << kind;
        // A later reload from the module's slot finds the window's own rows.
        EXPECT_EQ(gRecSource[Module::Inspections], slot);
    }
    // The reload reads the rows anew from the stored source; all 7 must come back, not just those
    // of the last report.
    w.reloadData();
    EXPECT_EQ(w.recordCount, 7);
}

TEST_F(InspectionReports, StatementThatCannotRunIsToldAndTheWindowKept) {
    BInspections &w = openWindow();
    w.IMoveNext_Click();
    ASSERT_EQ(w.Text8->text(), "2");
    ui::Forms::get<Editor>().RichTextBox1->setText(QStringLiteral("before"));
    const QString slot = gRecSource[Module::Inspections];
    // The flag is set only inside the handler, so the test can tell that the dialog for a failed
    // statement really came up.
    bool told = false;
    // The handler must be in place before the report runs. A form of another type is simply
    // closed, so the test fails on the flag instead of hanging in a modal loop.
    ui::TestHooks::answerModal([&told](QWidget &form) {
        if (auto *bad = dynamic_cast<msgbadSQL *>(&form)) {
            told = true;
            bad->Command1->click();
        } else {
            form.close();
        }
    });
    // The report of next inspections runs the statement it finds in this field, which lets the
    // test hand it a table that does not exist.
    w.nextInspSQL = QStringLiteral("Select * from NOSUCH order by [INSPDATE]");
    w.buildInspectionReport(0, 2005, NextInspectionReport);
    EXPECT_TRUE(told);
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(canvasText(), "before");
    EXPECT_EQ(w.Text8->text(), "2");
    EXPECT_EQ(gRecSource[Module::Inspections], slot);
}

TEST_F(InspectionReports, AccentedTextAndPermitInAnyCase) {
    // The permit has a capital A and the inspection a small one. The report must still find the
    // owner, and it prints the number as the inspection has it.
    addPermit(QStringLiteral("05-20A"), QStringLiteral("MÜLLER"), QStringLiteral("7 ÄUSSERE WEG"));
    addInspection(8, {{"PERMIT", "05-20a"},
                      {"INSPCATEG", "B"},
                      {"INSPTYPE", "01"},
                      {"INSPMONT", 5},
                      {"INSPYEAR", 5},
                      {"INSPRESULT", "p"},
                      {"INSPCOMM1", "Prüfung bestanden"}});
    openWindow().buildInspectionReport(5, 2005, DetailedReport);
    const QString text = canvasText();
    EXPECT_TRUE(text.contains("Prüfung bestanden")) << text.toStdString();
    EXPECT_TRUE(text.contains("\n05-20a   MÜLLER   7 ÄUSSERE WEG\n")) << text.toStdString();
}

TEST(InspectionReportWords, PeriodsAndStatements) {
    ResetGlobals(); // the month names, as at the program's start
    // With month 13 the words are the year alone.
    EXPECT_EQ(periodWords(SummaryReport, {13, 2005}), "2005");
    EXPECT_EQ(periodWords(DetailedReport, {3, 1998}), "MARCH 1998");
    EXPECT_EQ(PeriodYear("2005"), 2005);
    EXPECT_EQ(PeriodYear("1927"), 1927);
    // The whole year drops the month condition, and 2005 is compared as 5. Complaints are left out
    // here because they have a report of their own.
    EXPECT_EQ(periodSource(DetailedReport, {13, 2005}),
              "Select * from INSPDTL where [INSPYEAR] = 5 and [INSPCATEG] <> 'C' order by "
              "[INSPMONT]");
    // The quote in the type is doubled, so O' becomes 'O''' in the statement and cannot end the
    // text early.
    EXPECT_EQ(periodSource(TypeReport, {3, 2005}, "O'"),
              "Select * from INSPDTL where [INSPTYPE] = 'O''' AND [INSPMONT] = 3 and [INSPYEAR] = "
              "5 and [INSPCATEG] <> 'C' order by [INSPMONT]");
    // Both limits are exclusive: the last day of the month before and the first day of the month
    // after. For December 2005 that is 11/30/2005 and 01/01/2006, so the upper one has to roll
    // over into the next year.
    EXPECT_EQ(complaintSource({12, 2005}, "O'B"),
              "Select * from INSPDTL where  [INSVEST] like '%O''B%' AND [NATURE] <> '' and "
              "[NRECNO] > #11/30/2005# and [NRECNO] < #01/01/2006# order by [NRECNO]");
    // The blank at the end is part of the title; with an investigator, the name in brackets and
    // another blank follow it.
    EXPECT_EQ(complaintTitle({13, 2005}, ""), "COMPLAINTS FOR 2005 ");
}

TEST_F(InspectionReports, ComplaintCommandAsksThroughTheTallerPicker) {
    BInspections &w = openWindow();
    bool asked = false;
    // The handler is queued first because trigger() returns only after the modal picker has been
    // closed.
    ui::TestHooks::answerModal([&asked](QWidget &form) {
        auto &picker = static_cast<MonthSelect &>(form);
        asked = true;
        EXPECT_EQ(picker.height(), twips(3200));
        // isHidden tests the box's own hidden state, so it does not depend on whether the picker
        // itself is on screen.
        EXPECT_TRUE(picker.Check1->isHidden());
        EXPECT_EQ(picker.Check2->text(), "Verbose Complaint");
        // The list counts from 0, so index 2 is March.
        picker.Combo1->setCurrentIndex(2);
        picker.Text1->setText(QStringLiteral("2005"));
        // The blanks around the name must be gone by the time it reaches the title, which reads
        // (SMI).
        picker.Text2->setText(QStringLiteral(" SMI "));
        picker.Command1->Click();
    });
    w.monthlycomplaints->trigger();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(canvasText().contains("COMPLAINTS FOR MARCH 2005 (SMI)"))
        << canvasText().toStdString();
    EXPECT_TRUE(canvasText().endsWith("TOTAL = 1\n"));
    EXPECT_TRUE(ui::Forms::get<Editor>().isVisible());
}

TEST_F(InspectionReports, ReportByInspectionTypeThroughItsPicker) {
    BInspections &w = openWindow();
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &picker = static_cast<MonthSelect2 &>(form);
        // The entry after the twelve months, which the report receives as the whole year.
        picker.Combo3->setCurrentIndex(12); // YEAR
        picker.Text1->setText(QStringLiteral("2005"));
        picker.Combo1->setCurrentText(QStringLiteral("BLDG"));
        // The click handler is called so that the type list follows the new category; the type
        // itself is left unchosen to get a report on the category alone.
        picker.Combo1_Click();
        picker.Command1->Click();
    });
    w.reportbytype->trigger();
    EXPECT_EQ(w.reportCategory, "B");
    EXPECT_EQ(w.reportTypeCode, ""); // the type left at "<select>"
    const QString text = canvasText();
    EXPECT_TRUE(text.startsWith("HEAD FIELD INSPECTIONS FOR BUILDING CATEGORY 2005\n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("april"));
    // Rows 1 and 4 are counted. Row 3 has the same category and year but is voided.
    EXPECT_TRUE(text.endsWith("\nTOTAL = 2\n"));
}

// A missing heading costs only the heading: the user is told the file name once, the body with its
// total is still built, and the window stays on row 2.
TEST_F(InspectionReports, MissingHeaderIsNamedAndTheReportStillShown) {
    QFile::remove(gFormsPath + "/inspdhead.rtf");
    BInspections &w = openWindow();
    w.IMoveNext_Click();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.buildInspectionReport(3, 2005, DetailedReport);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().first().contains("inspdhead.rtf"));
    EXPECT_TRUE(canvasText().endsWith("\nTOTAL = 1\n"));
    EXPECT_EQ(w.Text8->text(), "2");
}

} // namespace
