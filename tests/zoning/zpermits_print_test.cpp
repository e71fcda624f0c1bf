// Printing from the zoning window onto PDF: the three permit printouts on the shipped forms, the
// window's merge code by code, the custom printouts of zcustom.txt, the editor-pad hand-over, a
// missing template, the owner's label and the receipt.
#include "zoningprintfixture.h"

#include "controls/ruvoxpbutton.h"
#include "documents/editor.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/printfrm.h"
#include "documents/valueformat.h"
#include "fees/feesforms.h"
#include "fees/receipt.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/printjobs.h"
#include "support/qtprint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>

using namespace zoningtest;

namespace {

// Runs the zoning window's printing against one stored permit, 12-7, and reads the PDF jobs back
// as text. The usual course is to prepare the database and the forms folder, open the window,
// queue the answers to the modal dialogs and then click. The dialogs run inside the click, so an
// answer queued after it would come too late. The window leaves its choices in globals such as
// gPrintTypes, gLookupKey and gDocFile, which the tests inspect once the dialog is gone.
class ZoningPrint : public ZoningPrintTest {
protected:
    void SetUp() override {
        ZoningPrintTest::SetUp();
        // Applicant and owner differ in name and street, so a printout addressed to the wrong one
        // shows: the permit forms must name ANNA APPLE, the mailing label JOHN SMITH. The expiry
        // date has a one-digit day and month, which tells the padded form 03/05/2013 from the long
        // form "5th day of March, 2013".
        addPermit(QStringLiteral("12-7"), {{"ZAPPNAME1", "ANNA APPLE"},
                                           {"ZAPPADDR1", "9 BIRCH LN, SPRINGFIELD NY 12345"},
                                           {"ZOWNRNAME1", "JOHN SMITH"},
                                           {"ZOWNRADDR1", "12 ELM ST, SPRINGFIELD NY 12345"},
                                           {"ZLOCN1", "40 OAK AVE"},
                                           {"ZUSE", "Fence"},
                                           {"ZTOTALFEE", 125},
                                           {"ZSTARTDATE", "2012-06-01"},
                                           {"ZEXPIRYDATE", "2013-03-05"}});
    }

    // Picks the type in the print dialog (with its view-and-edit box) and prints; the text of
    // each job printed.
    QStringList printAs(ZPermits &w, const QString &type, bool edit = false) {
        // The count before the click marks where the new jobs begin. If nothing is printed the
        // list is empty; callers that use value(0) then compare an empty string instead of reading
        // past the end.
        const int before = jobCount();
        kalvotest::answerPrintDialog(type, edit);
        w.doprint_Click();
        return jobTexts(before);
    }
    QStringList offered() const {
        // gPrintTypes is filled from index 1 up to and including gPrintTypeCount, while the list
        // returned starts at 0: gPrintTypes[5] is offered().value(4).
        QStringList types;
        for (int i = 1; i <= gPrintTypeCount; ++i)
            types << gPrintTypes[i];
        return types;
    }
    // The body is put into the RTF unescaped, so a backslash or brace in it acts as markup.
    void writeForm(const QString &file, const QString &body) {
        tmp.write("forms/" + file,
                  ("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 " + body + "\\par}").toUtf8());
    }
};

TEST_F(ZoningPrint, EachPrintoutMergesTheStoredPermit) {
    const struct {
        const char *type;
        const char *expected;
    } cases[] = {
        {"Zoning Permit", "ZONING PERMIT Permit No.: 12-7"},
        {"Expiring Zoning Permit", "expires on the 5th day of March, 2013"},
        {"Expired Zoning Permit", "expired on the 5th day of March, 2013"},
    };
    ZPermits &w = openWindow();
    for (const auto &c : cases) {
        const QStringList jobs = printAs(w, QString::fromLatin1(c.type));
        // The checks below index jobs[0], so a wrong count has to end the test here.
        ASSERT_EQ(jobs.size(), 1) << c.type;
        EXPECT_TRUE(jobs[0].contains(QLatin1String(c.expected))) << c.type << jobs[0].toStdString();
        // The applicant is the addressee of every permit printout.
        EXPECT_TRUE(jobs[0].contains("ANNA APPLE 9 BIRCH LN SPRINGFIELD NY 12345")) << c.type;
        EXPECT_TRUE(jobs[0].contains("40 OAK AVE")) << c.type;
        // A code the merge left unreplaced would still show its percent sign in the printed text.
        EXPECT_FALSE(jobs[0].contains('%')) << c.type << jobs[0].toStdString();
        EXPECT_TRUE(gLookupKey.isEmpty()) << "no hop is left for the next opening";
    }
    EXPECT_TRUE(printAs(w, QStringLiteral("Zoning Permit")).value(0).contains("$125.00"));
}

TEST_F(ZoningPrint, TheMergeReplacesEachCodeOnceInItsOrder) {
    // ZSUBDIV gets text that looks like codes and ZFOLLOWUPBY gets Null, both before the window
    // opens so that it reads the changed row.
    db::Connection(dbPath(QStringLiteral("db8.mdb")))
        .execute("UPDATE ZONEDAT SET ZSUBDIV = '%ZNPERMIT and %nm', ZFOLLOWUPBY = NULL");
    gPassText = QStringLiteral("THE TITLE");
    // The page code raises the counter before printing it, so starting from 0 the first case
    // yields 1.
    gPageNo = 0;
    // The sign after the percent picks the format: for 2013-03-05 a plain column code gives
    // 03/05/2013 and "@" gives the long date, while "$" turns 125 into $125.00. The ZSUBDIV row
    // shows that merged text is not scanned again; otherwise it would come out as "12-7 and ANNA
    // APPLE". The brackets around the Null column make its empty result visible, since the
    // comparison trims the text.
    const struct {
        const char *name;
        const char *code;
        const char *expected;
    } cases[] = {
        {"page number raised to 1", "##", "1"},
        {"title", "%sh", "THE TITLE"},
        {"name line", "%nm", "ANNA APPLE"},
        {"street line inside a sentence", "at %ad today", "at 9 BIRCH LN today"},
        {"street line again", "%al", "9 BIRCH LN"},
        {"city line", "%zp", "SPRINGFIELD NY 12345"},
        {"parcel key", "%sbl", "12-3-45"},
        {"column", "%ZNPERMIT", "12-7"},
        {"date column", "%ZEXPIRYDATE", "03/05/2013"},
        {"long date", "%@ZEXPIRYDATE", "5th day of March, 2013"},
        {"money", "%$ZTOTALFEE", "$125.00"},
        {"Null column", "[%ZFOLLOWUPBY]", "[]"},
        {"a value holding codes is printed as it is", "%ZSUBDIV", "%ZNPERMIT and %nm"},
        {"any letter case", "%znpermit", "12-7"},
    };
    ZPermits &w = openWindow();
    QString address = QStringLiteral("9 BIRCH LN, SPRINGFIELD NY 12345");
    // The name and address codes take their text from the lines split here, not from a column
    // named in the code. The comma divides street from city: "9 BIRCH LN" and "SPRINGFIELD NY
    // 12345".
    SplitNameAddress(QStringLiteral("ANNA APPLE"), address);
    rtf::RichTextBox &box = *ui::Forms::get<Editor>().RichTextBox1;
    for (const auto &c : cases) {
        // The one box is reused, and setting the whole RTF discards the result of the case before.
        box.setTextRTF("{\\rtf1\\ansi " + QString::fromLatin1(c.code) + "}");
        w.PlugFormVars(box);
        EXPECT_EQ(box.Text().trimmed(), QLatin1String(c.expected)) << c.name;
    }
    EXPECT_EQ(gFieldCount, 91) << "the zoning catalogue is loaded for the merge";
}

TEST_F(ZoningPrint, WithoutTheCustomListTheFourTypesAreOffered) {
    ZPermits &w = openWindow();
    // Dismissing the dialog is enough, because the list it offered stays in the globals
    // afterwards.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<PrintFrm &>(d).reject(); });
    w.doprint_Click();
    EXPECT_EQ(offered(), QStringList({"Zoning Permit", "Expiring Zoning Permit",
                                      "Expired Zoning Permit", "Label for Mailing"}));
}

TEST_F(ZoningPrint, CustomPrintoutsAreOfferedAndLookedUpFirst) {
    // The list opens with its number of entries, followed by a name line and a template line for
    // each. The blanks around the first pair must be trimmed for "Site Letter" and site.rtf to be
    // found. notice.rtf is not written by this test, so taking the first of the two equal names
    // would not give the expected text.
    tmp.write(QStringLiteral("forms/zcustom.txt"),
              "3\r\n Site Letter \r\n site.rtf \r\nExpired Zoning Permit\r\nnotice.rtf\r\n"
              "Expired Zoning Permit\r\nlater.rtf\r\n");
    writeForm(QStringLiteral("site.rtf"), QStringLiteral("SITE LETTER FOR %ZNPERMIT"));
    writeForm(QStringLiteral("later.rtf"), QStringLiteral("LATER NOTICE FOR %ZLOCN1"));
    ZPermits &w = openWindow();
    const QStringList site = printAs(w, QStringLiteral("Site Letter"));
    // Three custom entries follow the four built-in types, so the first custom one is at index 4
    // of the list. The repeated name is offered twice.
    EXPECT_EQ(offered().size(), 7);
    EXPECT_EQ(offered().value(4), "Site Letter");
    ASSERT_EQ(site.size(), 1);
    EXPECT_TRUE(site[0].startsWith("SITE LETTER FOR 12-7")) << site[0].toStdString();
    // The custom name beginning with "Exp" prints its own template, the later of two entries.
    EXPECT_TRUE(printAs(w, QStringLiteral("Expired Zoning Permit"))
                    .value(0)
                    .startsWith("LATER NOTICE FOR 40 OAK AVE"));
}

TEST_F(ZoningPrint, FaultyCustomListsAreToldAndTheirGoodEntriesKept) {
    // Eleven complete entries under a true count of 11, so that the limit of ten is the sole
    // reason to complain.
    QString eleven = QStringLiteral("11\r\n");
    for (int i = 1; i <= 11; ++i)
        eleven += QStringLiteral("Form %1\r\nform%1.rtf\r\n").arg(i);
    // The second list announces three printouts but breaks off after the name "Two", leaving one
    // complete pair. In the third, the entry with a path leading out of the forms folder is
    // dropped and the one after it still counts. None of the templates is written here, as the
    // entries need to be offered but not printed.
    const struct {
        const char *name;
        QString list;
        int customOffered;
        const char *told;
    } cases[] = {
        {"more than ten", eleven, 10, "zcustom.txt lists 11 printouts; only the first 10"},
        {"shorter than announced", "3\r\nOne\r\none.rtf\r\nTwo\r\n", 1,
         "zcustom.txt ends after 1 of its 3 printouts."},
        {"template outside the forms folder", "2\r\nOut\r\n..\\out.rtf\r\nIn\r\nin.rtf\r\n", 1,
         "names the template \"..\\out.rtf\""},
    };
    ZPermits &w = openWindow();
    for (const auto &c : cases) {
        // The window stays open while the file changes, so the list has to be read again at every
        // click. Both the message and the dialog need an answer, because a faulty list does not
        // keep the dialog from opening.
        tmp.write(QStringLiteral("forms/zcustom.txt"), c.list.toUtf8());
        ui::TestHooks::answerMsgBox(ui::vbOK);
        ui::TestHooks::answerModal([](QWidget &d) { static_cast<PrintFrm &>(d).reject(); });
        w.doprint_Click();
        EXPECT_EQ(gPrintTypeCount, 4 + c.customOffered) << c.name;
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains(QLatin1String(c.told)))
            << c.name << ui::TestHooks::msgBoxPrompts().last().toStdString();
    }
}

TEST_F(ZoningPrint, AMissingTemplateIsToldAndNothingPrinted) {
    // The form is removed before the click, so the type is still offered and the failure comes
    // when its template is needed.
    QFile::remove(gFormsPath + QStringLiteral("/zexpired.rtf"));
    ZPermits &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_TRUE(printAs(w, QStringLiteral("Expired Zoning Permit")).isEmpty());
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("zexpired.rtf"));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().endsWith("Nothing was printed."));
    // The lookup key must be cleared on the failing path as well as after a successful print.
    EXPECT_TRUE(gLookupKey.isEmpty());
}

TEST_F(ZoningPrint, ViewAndEditHandsTheStoredPermitToTheEditorPad) {
    ZPermits &w = openWindow();
    w.IEdit_Click();
    // The typed text is never saved. The file handed over must hold the stored 40 OAK AVE, which
    // shows that the merge reads the table and not the text boxes.
    w.Text1[7]->setText(QStringLiteral("UNSAVED PLACE"));
    // With the view-and-edit box ticked no job is printed; the merged document goes to the pad
    // through the file named in gDocFile.
    EXPECT_TRUE(printAs(w, QStringLiteral("Zoning Permit"), true).isEmpty());
    ASSERT_NE(ui::Forms::loaded<NotepadFrm>(), nullptr);
    // A file of its own in the private temporary folder, not a shared tmp.rtf.
    EXPECT_EQ(QFileInfo(gDocFile).absolutePath(), QFileInfo(sys::tempFolder()).absoluteFilePath());
    EXPECT_NE(QFileInfo(gDocFile).fileName(), "tmp.rtf");
    QFile handed(gDocFile);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    const QByteArray rtf = handed.readAll();
    EXPECT_TRUE(rtf.contains("40 OAK AVE"));
    EXPECT_FALSE(rtf.contains("UNSAVED PLACE"));
    ui::Forms::unload<NotepadFrm>();
}

TEST_F(ZoningPrint, TheOwnersLabelGoesToTheCellPicked) {
    ZPermits &w = openWindow();
    const int before = jobCount();
    // Two dialogs follow one another within the click, and their answers are queued in that order:
    // first the print type, then the label position.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Label for Mailing"));
        f.iPrint_Click();
    });
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<LabelFrm &>(d);
        f.Text1->setText(QStringLiteral("2"));
        f.Text2->setText(QStringLiteral("1"));
        f.command3->Click();
    });
    w.doprint_Click();
    // The job files are kept rather than their plain text, because the position of a word on the
    // page is checked below.
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].text.simplified(), "JOHN SMITH 12 ELM ST SPRINGFIELD NY 12345");
    const pdftext::Word *name = pdftext::find(pages[0], QStringLiteral("JOHN"));
    ASSERT_NE(name, nullptr);
    // Word positions are in twips, 1440 to the inch, and gLabelWidth is in inches. A name further
    // right than one label width cannot stand in the first column, so the 2 entered above picked
    // the column.
    EXPECT_GT(name->left, gLabelWidth * 1440); // the second column
}

TEST_F(ZoningPrint, TheReceiptIsFilledForThePermitsFees) {
    // The receipt is looked up by its name below, so the fees forms are registered before the
    // window is opened.
    registerFeesForms();
    ZPermits &w = openWindow();
    w.printreceipt_Click();
    auto *r = dynamic_cast<receipt *>(ui::Forms::find(QStringLiteral("receipt")));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Text1->text(), "ANNA APPLE");
    // The receipt shows the applicant's address undivided, with its comma, while the globals
    // checked at the end hold the split lines. The amount appears without a dollar sign.
    EXPECT_EQ(r->Text2->text(), "9 BIRCH LN, SPRINGFIELD NY 12345");
    EXPECT_EQ(r->Text3->text(), "125.00");
    EXPECT_EQ(r->Text7->text(), "12-7");
    EXPECT_EQ(r->Text4->text(), "ZONING PERMIT 12-7");
    EXPECT_EQ(gNameLine, "ANNA APPLE");
    EXPECT_EQ(gCityLine, "SPRINGFIELD NY 12345");
}

} // namespace
