// The inspection printouts: the report lines, the detail text, the record merge over the
// catalogue, and the three printouts built in the print canvas from small templates.
#include "inspectionsfixture.h"

#include "core/fieldcatalogue.h"
#include "core/preferences.h"
#include "documents/editor.h"
#include "documents/printjobs.h"
#include "inspections/inspectionprint.h"
#include "inspections/inspectionsforms.h"
#include "platform/db/recordset.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "records/cataloguemerge.h"
#include "records/textbox.h"

#include <QLabel>

using namespace inspections;
using namespace inspectionstest;

namespace {

// The comment cell is 21 characters wide. A text of 25 is cut to 19 and two dots, while one of
// exactly 20 stays whole and gets one blank. Empty result, initials and comment print as dashes,
// but an empty date leaves ten blanks, so the columns after it stay in line.
TEST(InspectionReportRow, CellsPaddedCutAndDashed) {
    ReadInspectionCodes(); // no code lists: a type shows "UNK"
    const struct {
        const char *name;
        PrintedInspection row;
        QString line;
    } cases[] = {
        {"long comment ends in two dots",
         {"B", "QU", QDate(2026, 3, 3), "P", "JD", "1234567890123456789012345"},
         "Quality of Life     03/03/2026   P     JD   1234567890123456789..\r\n"},
        {"twenty characters print whole",
         {"B", "QU", QDate(2026, 3, 3), "F", "JD", "12345678901234567890"},
         "Quality of Life     03/03/2026   F     JD   12345678901234567890 \r\n"},
        {"empty values",
         {"O", "SA", QDate(), "", "", ""},
         "Safety                           --    --   --                   \r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(inspectionReportRow(c.row), c.line) << c.name;
}

// Category c falls under OTHER, and " b " still counts as BUILDING, so blanks and case do not
// matter. The type appears by its words alone, without the code, and a missing result reads UNK
// here where the report row prints dashes.
TEST(InspectionDetail, Text) {
    EXPECT_EQ(inspectionDetailText({"c", "*", QDate(2026, 3, 3), "", "", "x"}),
              "INSPECTION CATEGORY: OTHER\r\n\r\n"
              "    INSPECTION TYPE: Complaint\r\n\r\n"
              " DATE OF INSPECTION: 03/03/2026\r\n\r\n"
              " INSPECTION RESULTS: UNK       BY: --\r\n\r\n"
              "INSPECTION COMMENTS: x\r\n");
    EXPECT_TRUE(inspectionDetailText({" b ", "QU", QDate(), "P", "JD", ""})
                    .startsWith("INSPECTION CATEGORY: BUILDING"));
}

// Each test writes the templates it needs with form(), adds inspections, opens the window and
// calls one of its print methods. The outcome is read back from the print canvas by canvasText().
class InspectionPrintouts : public InspectionsTest {
protected:
    void SetUp() override {
        InspectionsTest::SetUp();
        // Pointing the global forms path at the temporary folder means that a printout finds only
        // the templates the test itself has written.
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        // With this flag off the printout stays in the canvas, where canvasText() looks for it.
        // The last test of the group turns it on and gets a file instead.
        gPreviewEdit = false;
        addPermit(QStringLiteral("26-100"), QStringLiteral("SMITH"), QStringLiteral("5 OAK RD"));
    }
    // The text is put into RTF as it stands, so a backslash or brace in it would act as RTF. A
    // failed ASSERT leaves only this helper, not the test.
    void form(const char *name, const char *text) {
        QFile f(gFormsPath + '/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("{\\rtf1\\ansi ") + text + "\\par}");
    }
    QString canvasText() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
};

TEST_F(InspectionPrintouts, MergeOverTheCatalogue) {
    addInspection(120, {{"PERMIT", "26-100"},
                        {"DATEINSP", QDateTime(QDate(2025, 3, 15), QTime())},
                        {"BLDGPRM", 1234.5},
                        {"SEC", "12"},
                        {"BLK", "3"},
                        {"LOT", "45"}});
    BInspections &w = openWindow();
    rtf::RichTextBox box;
    // One code for each form of merging: plain, $ for money, @ for a date in words, an unset
    // column, lower case, the joined parcel number and the page number. The brackets make an empty
    // result visible.
    box.setText(QStringLiteral("[%RECNO] [%$BLDGPRM] [%DATEINSP] [%@DATEINSP] [%NATURE] "
                               "[%recno] [%sbl] [##]"));
    // The page code is expected to print one more than this counter, so starting from 0 gives [1].
    gPageNo = 0;
    w.PlugVars(box);
    EXPECT_EQ(box.Text(),
              "[120] [$1,234.50] [03/15/2025] [15th day of March, 2025] [] [120] [12-3-45] [1]");
    // The catalogue is counted from 1: with 33 fields, the last one sits at index 33.
    EXPECT_EQ(gFieldCount, 33);
    EXPECT_EQ(gFieldName[33], "NOTES");
    EXPECT_EQ(gFieldBox[11], 8); // DATEINSP is of the date type

    // No current row: the column codes merge empty.
    rtf::RichTextBox none;
    none.setText(QStringLiteral("[%RECNO]"));
    // The merge works on the global catalogue, so the inspection fields are loaded again before it
    // is called directly. A null row must blank the code, not leave [%RECNO] in the text.
    LoadInspectionFieldCatalogue();
    records::MergeCatalogueRow(none, nullptr);
    EXPECT_EQ(none.Text(), "[]");
}

// Four rows separate the rules: 101 belongs under BUILDING, 103 under OTHER despite its small o,
// 102 is a complaint and 104 has another permit, so the last two must not appear.
TEST_F(InspectionPrintouts, ReportListsBuildingThenOtherInspectionsOfThePermit) {
    form("insprep.rtf", "REPORT %PERMIT %OWNNAME1");
    form("inspbhead.rtf", "BUILDING");
    form("inspohead.rtf", "OTHER");
    addInspection(
        101, {{"PERMIT", "26-100"}, {"INSPCATEG", "B"}, {"INSPTYPE", "QU"}, {"INSPINIT", "JD"}});
    addInspection(102, {{"PERMIT", "26-100"},
                        {"INSPCATEG", "C"},
                        {"INSPTYPE", "SA"},
                        {"INSPCOMM1", "complaint row"}});
    addInspection(
        103,
        {{"PERMIT", "26-100"}, {"INSPCATEG", "o"}, {"INSPTYPE", "SA"}, {"INSPCOMM1", "other row"}});
    addInspection(104, {{"PERMIT", "26-200"}, {"INSPCATEG", "B"}, {"INSPCOMM1", "elsewhere"}});
    BInspections &w = openWindow();
    // Last and then previous puts the window on 103, neither the first nor the last row, so a
    // report that moved the window's own position would show in the checks at the end.
    w.IMoveLast_Click();
    w.IMovePrev_Click(); // 103
    ASSERT_EQ(w.Text8->text(), "103");
    w.PrintInspRep();
    const QString text = canvasText();
    EXPECT_TRUE(text.startsWith("REPORT 26-100 SMITH")) << text.toStdString();
    // The search is case-sensitive, so "OTHER" finds the heading and not the comment "other row".
    // Each row is then placed by its position relative to the two headings.
    const qsizetype building = text.indexOf("BUILDING"), other = text.indexOf("OTHER");
    ASSERT_GT(other, building);
    EXPECT_GT(text.indexOf("Quality of Life"), building);
    EXPECT_LT(text.indexOf("Quality of Life"), other);
    EXPECT_GT(text.indexOf("other row"), other);
    EXPECT_EQ(text.indexOf("complaint row"), -1);
    EXPECT_EQ(text.indexOf("elsewhere"), -1);
    EXPECT_EQ(w.Text8->text(), "103"); // the record shown stays
    EXPECT_EQ(w.Label40->text(), "Record 3 of 4");
}

// The row has no permit number to search by, so the report has to find its rows by section, block
// and lot.
TEST_F(InspectionPrintouts, ReportOfARowWithoutPermitSearchesItsParcel) {
    form("insprep.rtf", "REPORT");
    form("inspbhead.rtf", "BUILDING");
    form("inspohead.rtf", "OTHER");
    addInspection(101, {{"INSPCATEG", "B"},
                        {"SEC", "40"},
                        {"BLK", "1"},
                        {"LOT", "2"},
                        {"INSPCOMM1", "on parcel"}});
    BInspections &w = openWindow();
    w.PrintInspRep();
    EXPECT_TRUE(canvasText().contains("on parcel")) << canvasText().toStdString();
}

// The detail takes the address 5 OAK RD from the permit, while the complaint takes its number,
// complainant and date from the inspection row. Both go to the same canvas, and the second must
// replace the first, as its text is expected at the very start.
TEST_F(InspectionPrintouts, DetailAndComplaintFromTheCurrentRow) {
    form("insprepd.rtf", "DETAIL %PERMIT %LOCN1");
    form("complaint.rtf", "COMPLAINT %RECNO by %COMNAME1 on %@NRECNO");
    addInspection(101, {{"PERMIT", "26-100"},
                        {"INSPCATEG", "B"},
                        {"INSPTYPE", "QU"},
                        {"INSPRESULT", "F"},
                        {"COMNAME1", "ANN"},
                        {"NRECNO", QDateTime(QDate(2026, 4, 2), QTime())}});
    BInspections &w = openWindow();
    w.PrintInspDetail();
    QString text = canvasText();
    EXPECT_TRUE(text.startsWith("DETAIL 26-100 5 OAK RD")) << text.toStdString();
    // F is spelled out as Failed, and the initials, which the row does not set, print as dashes.
    EXPECT_TRUE(text.contains(" INSPECTION RESULTS: Failed       BY: --"));
    w.PrintComplaint();
    text = canvasText();
    EXPECT_TRUE(text.startsWith("COMPLAINT 101 by ANN on 2nd day of April, 2026"))
        << text.toStdString();
}

// The message has to name the file that could not be found, and no TaskFrm may be left behind once
// the print has given up.
TEST_F(InspectionPrintouts, MissingTemplateIsToldByName) {
    addInspection(101, {{"PERMIT", "26-100"}});
    BInspections &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.PrintComplaint();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].contains("complaint.rtf"));
    EXPECT_EQ(ui::Forms::find(QStringLiteral("TaskFrm")), nullptr);
}

TEST_F(InspectionPrintouts, PrintCommandOffersTheTypesAndThePrintDialogRunsThem) {
    form("complaint.rtf", "COMPLAINT %RECNO");
    // The leading blank is deliberate: the key handed to the print dialog is expected as "26-100",
    // without it.
    addInspection(101, {{"PERMIT", " 26-100"}});
    // The print job below is started by a text name made of form and method, so the forms are
    // registered before it runs.
    registerInspectionsForms();
    BInspections &w = openWindow();
    w.doprint_Click();
    EXPECT_EQ(gPrintTypeCount, 4);
    EXPECT_EQ(gPrintTypes[3], "Record of Complaint");
    EXPECT_EQ(gCurrentKey, "26-100");
    gPreviewEdit = true; // into the editor pad
    ASSERT_TRUE(RunPrintJob(QStringLiteral("BInspections.PrintComplaint")));
    EXPECT_TRUE(gDocFile.endsWith(".rtf"));
    // In this mode the result is a file named by gDocFile. It is read as raw RTF, so the check is
    // for contained text and not for an exact match.
    QFile handed(gDocFile);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(handed.readAll().contains("COMPLAINT 101"));
}

} // namespace
