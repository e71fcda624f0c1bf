// The printed affidavit and the monthly listing on small fixtures: the merge over one row, the
// print to PDF and its guards, the listing's text, and the window back on its record.
#include "affidavitsfixture.h"

#include "certificates/affidavitreport.h"
#include "core/fieldcatalogue.h"
#include "corewindows/monthselect.h"
#include "corewindows/perioddialog.h"
#include "documents/editor.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "platform/rtf/richtextbox.h"
#include "records/textbox.h"
#include "support/printjobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

using namespace certificatestest;

namespace {

// Works on a private copy of the shipped forms, so a test can delete or replace a form without
// touching the source tree, and on one affidavit, 24-101, whose columns feed both the merge and
// the listing.
class AffidavitPrint : public AffidavitWindow {
protected:
    void SetUp() override {
        AffidavitWindow::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms"));
        // QFile::copy refuses to overwrite, so this must run before anything else writes these
        // names into the folder.
        for (const char *f : {"affidavit.rtf", "affimonthly.rtf"})
            ASSERT_TRUE(QFile::copy(shipped.filePath(QLatin1String(f)),
                                    gFormsPath + '/' + QLatin1String(f)));
        QVariantMap row = kAffidavitParcel;
        row.insert("APPLNAME", "JANE DOE");
        row.insert("APPLTYPE", "S");
        row.insert("LOCN", "5 OAK RD");
        row.insert("PERMFEE", 250);
        // The date is held twice, whole and in parts: 5 March 2024 is also month 3, day 5, year
        // 24. The listing's query selects on the parts, so the two must agree.
        row.insert("DATEAFFI", QDateTime(QDate(2024, 3, 5), QTime()));
        row.insert("AFFIMONTH", 3);
        row.insert("AFFIDATE", 5);
        row.insert("AFFIYEAR", 24);
        addAffidavit("24-101", row);
    }
    // Replaces a shipped form, since opening for writing truncates it. The text goes in as raw
    // RTF, so control words such as \par work in it.
    void form(const char *name, const char *text) {
        QFile f(gFormsPath + '/' + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("{\\rtf1\\ansi ") + text + "}");
    }
    // The text merged into a template of these codes.
    QString merged(CAffidavits &w, const QString &codes) {
        // This is the same box canvasText reads. Setting the codes replaces what the previous
        // merge left, so one case can't leak into the next.
        rtf::RichTextBox &box = *ui::Forms::get<Editor>().RichTextBox1;
        box.setText(codes);
        w.PlugFormVars(box);
        return box.Text();
    }
    // Prints through the print dialog; the text of the pages printed.
    QStringList print(CAffidavits &w, bool edit = false) {
        // The job list is counted first so that only the pages this call prints come back, not
        // those of earlier jobs.
        const int before = int(print::Printer::instance().jobFiles().size());
        // The answer has to be queued before doprint_Click, which opens the dialog and waits for
        // it. The cast is unchecked, so the next modal dialog must be the print dialog.
        ui::TestHooks::answerModal([edit](QWidget &d) {
            auto &f = static_cast<PrintFrm &>(d);
            f.Check1->setChecked(edit);
            f.iPrint_Click();
        });
        w.doprint_Click();
        return kalvotest::pagesPrintedSince(before);
    }
    QString canvasText() { return ui::Forms::get<Editor>().RichTextBox1->Text(); }
};

TEST_F(AffidavitPrint, MergeOverTheRow) {
    CAffidavits &w = openAffidavits();
    LoadCertFieldCatalogue(); // another window's catalogue was loaded last
    // Codes are found whatever their case, and the longer name wins where one begins with another,
    // as with SECA and SEC. The square brackets make an empty value visible: a blank SECA merges
    // to [] while SEC gives [12].
    const struct {
        const char *codes, *expected;
    } cases[] = {
        {"%PERMFEE", "250"},         {"%$PERMFEE", "$250.00"},
        {"%@PERMFEE", "%@PERMFEE"}, // no other modifier for these columns
        {"%applname", "JANE DOE"},   {"%APPLTYPE %$APPLTYPE", "SUPERINTENDENT SUPERINTENDENT"},
        {"%DATEAFFI", "03/05/2024"}, {"%AFFIYEAR", "24"}, // its own column, not AFFIY
        {"[%SECA][%SEC]", "[][12]"}, {"[%VD3][%APPLADDR]", "[][]"},
        {"%FILENO", "24-101"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(merged(w, QString::fromLatin1(c.codes)), c.expected) << c.codes;
    // The page code follows gPageNo, except that 0, when no page has been counted yet, is written
    // as 1.
    gPageNo = 3;
    EXPECT_EQ(merged(w, QStringLiteral("##")), "3");
    gPageNo = 0;
    EXPECT_EQ(merged(w, QStringLiteral("##")), "1");
    EXPECT_FALSE(merged(w, QStringLiteral("%sbl")).contains(u'%'));
    // The row is changed outside the window, so iReset_Click must come before the merge for the
    // window to pick up the new value.
    db::Connection(dbPath("db3.mdb")).execute(QStringLiteral("UPDATE AFFIDAVI SET APPLTYPE='s'"));
    w.iReset_Click();
    EXPECT_EQ(merged(w, QStringLiteral("%APPLTYPE")), "s"); // a small letter as stored
}

TEST_F(AffidavitPrint, PrintsTheRowOnTheShippedForm) {
    CAffidavits &w = openAffidavits();
    const QStringList pages = print(w);
    ASSERT_EQ(pages.size(), 1);
    for (const char *text :
         {"AFFIDAVIT", "24-101", "JANE DOE", "SUPERINTENDENT", "$250.00", "5 OAK RD", "03/05/2024"})
        EXPECT_TRUE(pages[0].contains(QLatin1String(text))) << text << pages[0].toStdString();
    // A percent sign left on the page would mean that a code on the shipped form was not merged.
    EXPECT_FALSE(pages[0].contains(u'%')) << pages[0].toStdString();
    EXPECT_EQ(gCurrentKey, "24-101");
    EXPECT_EQ(gLookupKey, "24-101");
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("TaskFrm")));
}

TEST_F(AffidavitPrint, CancelAndAMissingFormPrintNothing) {
    CAffidavits &w = openAffidavits();
    // A marker value: if it is still there afterwards, cancelling left the key alone, whereas a
    // completed print sets it to the affidavit's number.
    gCurrentKey = QStringLiteral("before");
    const qsizetype jobs = print::Printer::instance().jobFiles().size();
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<PrintFrm &>(d).ICancel_Click(); });
    w.doprint_Click();
    EXPECT_EQ(gCurrentKey, "before");
    EXPECT_EQ(print::Printer::instance().jobFiles().size(), jobs);

    QFile::remove(gFormsPath + "/affidavit.rtf");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_TRUE(print(w).isEmpty());
    // Stops the test here when nothing was asked, because last() on an empty list is invalid.
    ASSERT_FALSE(ui::TestHooks::asked().isEmpty());
    EXPECT_TRUE(ui::TestHooks::asked().last().prompt.contains("affidavit.rtf"));
    EXPECT_EQ(w.Text9->text(), "24-101"); // the window keeps its record
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("TaskFrm")));
}

TEST_F(AffidavitPrint, NothingToPrintAfterASearchThatFoundNothing) {
    CAffidavits &w = openAffidavits();
    // The first click starts the search entry and the second runs it. No affidavit matches 99, so
    // the window is left without a row.
    w.ILocate_Click();
    w.Text1[3]->setText(QStringLiteral("99"));
    w.ILocate_Click();
    ASSERT_TRUE(w.dbisempty());
    w.doprint_Click(); // no print dialog (it would be asked), no merge over a missing row
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
}

TEST_F(AffidavitPrint, ViewAndEditHandsTheMergedFormToTheEditorPad) {
    CAffidavits &w = openAffidavits();
    // With the edit box ticked no job is printed; the merged form is written to the file named in
    // gDocFile instead.
    EXPECT_TRUE(print(w, true).isEmpty());
    ASSERT_FALSE(gDocFile.isEmpty());
    QFile f(gDocFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.contains("JANE DOE"));
}

// Adds three affidavits to 24-101: a voided one and a valid one in March, and one in April. That
// makes four rows in the table, two valid for March and three valid for the year.
class AffidavitReport : public AffidavitPrint {
protected:
    void SetUp() override {
        // The base must run first: it sets the forms folder and copies affimonthly.rtf, which
        // form() then replaces. The other way round the copy would fail on the existing file.
        AffidavitPrint::SetUp();
        gFontSize = 10;
        gMonthNames[3] = QStringLiteral("March");
        // The header: its title and the first row's applicant.
        form("affimonthly.rtf", "%sh / %APPLNAME\\par ");
        // Voided, yet lowest in number, so it is the first row of the query: its applicant appears
        // in the header although it is neither listed nor counted.
        QVariantMap voided = kAffidavitParcel;
        voided.insert("APPLNAME", "VOIDED ONE");
        voided.insert("STATUS", "V");
        voided.insert("AFFIMONTH", 3);
        voided.insert("AFFIDATE", 9);
        voided.insert("AFFIYEAR", 24);
        addAffidavit("24-100", voided);
        // Overlong on purpose: the name is cut to 21 characters, and the 39-character location to
        // 38 followed by three dots. The sub-section "0" and the blank lot suffix drop out of the
        // parcel key, leaving 12-4-7.
        addAffidavit("24-102", {{"APPLNAME", "A NAME LONGER THAN TWENTY-ONE"},
                                {"LOCN", QString(39, u'L')},
                                {"PERMIT", "24-7"},
                                {"SEC", "12"},
                                {"SUD", "0"},
                                {"BLK", "4"},
                                {"LOT", "7"},
                                {"LOD", " "},
                                {"AFFIMONTH", 3},
                                {"AFFIDATE", 20},
                                {"AFFIYEAR", 24}});
        addAffidavit("24-103", {{"AFFIMONTH", 4}, {"AFFIYEAR", 24}, {"LOCN", "APRIL"}});
    }
};

TEST_F(AffidavitReport, MarchListsTheValidAffidavitsUnderItsTitle) {
    CAffidavits &w = openAffidavits();
    // The window opens on the first record, so moving to the last one shows that the report brings
    // it back to where it was and not merely to the start.
    w.IMoveLast_Click();
    const QString shown = w.Text9->text();
    const QString before = gRecSource[Module::Affidavits];
    w.buildAffidavitReport(3, 2024);
    // Each affidavit takes two lines: number, applicant and location, then date, permit and parcel
    // key. The number is padded to 13 characters and the name to 21, so a cut name runs straight
    // into the location.
    const QString expected =
        "AFFIDAVITS FOR MARCH  2024 / VOIDED ONE\n"
        "24-101       JANE DOE             5 OAK RD                              \n"
        "03/05/2024   24-100               12-4-45\n"
        "24-102       A NAME LONGER THAN TW" +
        QString(38, u'L') +
        "...\n"
        "03/20/2024   24-7                 12-4-7\n"
        "\n"
        "----------\n"
        "TOTAL = 2\n";
    QString text = canvasText();
    // Line ends are made uniform so that the comparison rests on the text alone.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(text, expected);
    EXPECT_TRUE(ui::Forms::get<Editor>().isVisible());
    // The window is back on its rows and record, and its record source on the whole table.
    EXPECT_EQ(gRecSource[Module::Affidavits], before);
    EXPECT_EQ(w.Text9->text(), shown);
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);
}

TEST_F(AffidavitReport, PeriodsQueriesAndNothingFound) {
    // The year column holds two digits as a number, so 2024 is searched as 24 and 2005 as 5. Month
    // 13 stands for the whole year and drops the month condition.
    EXPECT_EQ(certificates::affidavitReportSource(3, 2024),
              "Select * from AFFIDAVI where [AFFIMONTH] = 3 and [AFFIYEAR] = 24 order by [AFFIN]");
    EXPECT_EQ(certificates::affidavitReportSource(13, 2005),
              "Select * from AFFIDAVI where [AFFIYEAR] = 5 order by [AFFIN]");
    EXPECT_EQ(certificates::affidavitPeriodWords(13, 2024), "  2024");
    // A four-digit year stays as typed; two digits take the century nearest today.
    EXPECT_EQ(PeriodYear(QStringLiteral("2028")), 2028);
    EXPECT_EQ(PeriodYear(QStringLiteral("1928")), 1928);
    EXPECT_EQ(PeriodYear(QStringLiteral("24")), 2024);

    CAffidavits &w = openAffidavits();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    // No affidavit falls in May: one message is shown, and the window is on the whole table again
    // with all four rows.
    w.buildAffidavitReport(5, 2024);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Record(s) not Found");
    EXPECT_EQ(ui::TestHooks::asked()[0].prompt, "No records meet the criteria.");
    EXPECT_EQ(w.ListView1->topLevelItemCount(), 4);
    EXPECT_EQ(gRecSource[Module::Affidavits], "Select * from AFFIDAVI order by [AFFIN]");
}

TEST_F(AffidavitReport, WholeYearThroughTheMonthPicker) {
    CAffidavits &w = openAffidavits();
    ui::TestHooks::answerModal([](QWidget &form) {
        auto &picker = static_cast<MonthSelect &>(form);
        // The whole year is the last entry of the list, after the months.
        picker.Combo1->setCurrentIndex(picker.Combo1->count() - 1); // "YEAR"
        picker.Text1->setText(QStringLiteral("2024"));
        picker.Command1->Click();
    });
    w.monthlyaffidavits->trigger();
    // The month name is empty for a whole year, so its two following spaces join the one after
    // FOR.
    EXPECT_TRUE(canvasText().startsWith("AFFIDAVITS FOR   2024")) << canvasText().toStdString();
    EXPECT_TRUE(canvasText().contains("TOTAL = 3"));
}

TEST_F(AffidavitReport, MissingHeaderIsNamedAndNothingShown) {
    QFile::remove(gFormsPath + "/affimonthly.rtf");
    CAffidavits &w = openAffidavits();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.buildAffidavitReport(3, 2024);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_TRUE(ui::TestHooks::asked()[0].prompt.contains("affimonthly.rtf"));
    // isLoaded is asked first because get opens the form if it isn't there yet, which would
    // disturb what is being checked.
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("Editor")) &&
                 ui::Forms::get<Editor>().isVisible());
    EXPECT_EQ(w.Text9->text(), "24-100");
}

} // namespace
