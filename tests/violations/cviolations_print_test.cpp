// Printing from the violations window: the merge of an incident and its action into a
// template, each notice printed onto PDF with the shipped forms, the refusals (a missing form,
// a follow-up without action), the editor-pad hand-over and the owner's mailing label.
#include "violationsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "data/sblkey.h"
#include "documents/editor.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "documents/valueformat.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/printjobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTabWidget>

using namespace violationstest;

namespace {

// Prints one incident with one action to PDF files inside the test's own folder. Both records have
// a TITLE and a DATE with different values, so a merged text shows which of the two it was taken
// from.
class ViolationPrint : public ViolationsTest {
protected:
    void SetUp() override {
        ViolationsTest::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms"));
        // The forms are copied so that a test can delete one without touching the shipped set. A
        // failed copy ends the set-up, as later failures would be hard to trace back to it.
        for (const QString &f : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), gFormsPath + '/' + f));
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        // The offense text holds "%LOCN" on purpose: it looks like a merge code but is stored
        // data, and must come out of the merge unchanged.
        addIncident(QStringLiteral("13-7"), {{"NAME1", "JOHN SMITH"},
                                             {"ADDR1", "12 ELM ST, SPRINGFIELD NY 12345"},
                                             {"LOCN", "40 OAK AVE"},
                                             {"OFFENSE", "Fence above six feet, see %LOCN"},
                                             {"DTEFU", "2013-03-05"},
                                             {"VIOLDATE", "2013-03-01"},
                                             {"TICKNUMB", 1234},
                                             {"TITLE", "Building Inspector"},
                                             {"INSP", "JONES"},
                                             {"DATE", 1}});
        addAction(QStringLiteral("13-7"), 1,
                  {{"ANOTES", "Fence lowered to four feet"},
                   {"DTEINSP", "2013-03-04"},
                   {"TITLE", "action title"},
                   {"DATE", 4}});
    }
    void TearDown() override {
        // The printer is a single shared instance that outlives the test, so its PDF redirection
        // has to be undone here.
        print::Printer::instance().reset();
        ViolationsTest::TearDown();
    }

    // Picks the type in the print dialog and prints; the text of each page of the new jobs.
    QStringList printAs(CViolations &w, const QString &type, bool edit = false) {
        // The printer's job list keeps growing while a test runs; the count taken before printing
        // separates the new jobs from the earlier ones.
        const int before = int(print::Printer::instance().jobFiles().size());
        // Queued before doprint_Click, which opens the dialog and does not return until it is
        // closed.
        kalvotest::answerPrintDialog(type, edit);
        w.doprint_Click();
        return kalvotest::pagesPrintedSince(before);
    }
};

TEST_F(ViolationPrint, EachTabOffersItsThreeTypes) {
    const struct {
        int tab;
        const char *types[3];
    } cases[] = {
        {0, {"Order to Remedy", "Stop Work Order", "Label for Mailing"}},
        {1, {"Court Document", "Appearance Ticket", "Label for Mailing"}},
        {2, {"Follow up Inspection", "Resolution of Violation", "Label for Mailing"}},
    };
    CViolations &w = openWindow();
    for (const auto &c : cases) {
        w.SSTab1->setCurrentIndex(c.tab);
        QStringList offered;
        // Only reads the choices and then rejects the dialog, so no notice is printed. The list is
        // captured by reference because the handler runs inside doprint_Click, while offered is
        // still alive.
        ui::TestHooks::answerModal([&offered](QWidget &d) {
            auto &f = static_cast<PrintFrm &>(d);
            for (int i = 0; i < f.Combo2->count(); ++i)
                offered << f.Combo2->itemText(i);
            f.reject();
        });
        w.doprint_Click();
        EXPECT_EQ(gPrintTypeCount, 3) << c.tab;
        EXPECT_EQ(offered, QStringList({c.types[0], c.types[1], c.types[2]})) << c.tab;
    }
}

TEST_F(ViolationPrint, MergeOfTheIncidentAndItsAction) {
    // Each row gives a template text and what must be left of it after both merge passes. The
    // address code %ad is replaced at a line end only, while %al works anywhere. A prefix picks
    // the format: %DTEFU gives 03/05/2013, %@DTEFU the date in words, and %$TICKNUMB turns 1234
    // into $1,234.00. A Null column leaves nothing between the brackets.
    const struct {
        const char *name;
        const char *text;
        const char *merged;
    } cases[] = {
        {"page number raised to 1", "Page ##", "Page 1"},
        {"address at a line end", "%ad\nnext", "12 ELM ST\nnext"},
        {"address inside a line is left", "at %ad here", "at %ad here"},
        {"street line anywhere", "at %al here", "at 12 ELM ST here"},
        {"name and city", "%nm / %zp", "JOHN SMITH / SPRINGFIELD NY 12345"},
        {"the owner's address column whole", "%ADDR1\n", "12 ELM ST, SPRINGFIELD NY 12345\n"},
        {"title hand-over", "%sh", "MY TITLE"},
        {"date column", "%DTEFU", "03/05/2013"},
        {"long date", "%@DTEFU", "5th day of March, 2013"},
        {"money", "%$TICKNUMB", "$1,234.00"},
        {"no day-number code", "%&DTEFU", "%&DTEFU"},
        {"Null column", "[%JUDGE]", "[]"},
        {"a value holding a code", "%OFFENSE", "Fence above six feet, see %LOCN"},
        {"shared column gives the incident's", "%DATE %TITLE", "1 Building Inspector"},
        {"action-only column", "%ANOTES on %DTEINSP", "Fence lowered to four feet on 03/04/2013"},
        {"last catalogue column", "[%PERMIT]", "[]"},
    };
    CViolations &w = openWindow();
    // Starts at 0 to show that the page code prints at least 1.
    gPageNo = 0;
    gPassText = QStringLiteral("MY TITLE");
    QString address = w.getdata(QStringLiteral("ADDR1"));
    // Splits the stored address into the parts behind the short codes: "12 ELM ST, SPRINGFIELD NY
    // 12345" becomes the street line "12 ELM ST" and the city "SPRINGFIELD NY 12345". The column
    // code %ADDR1 still gives the whole text.
    SplitNameAddress(w.getdata(QStringLiteral("NAME1")), address);
    // Another window's catalogue in the shared arrays changes nothing.
    gFieldCount = 1;
    // A merge that took its column names from these shared arrays would know just OWNNAME1 and
    // leave codes such as %DTEFU in the text.
    gFieldName[1] = QStringLiteral("OWNNAME1");
    for (const auto &c : cases) {
        rtf::RichTextBox box;
        box.setText(QString::fromLatin1(c.text));
        // The incident goes first, so a column both records have takes the incident's value: %DATE
        // becomes 1, not the action's 4. The second pass then finds only the action's own codes,
        // such as %ANOTES.
        w.PlugFormVars(box);
        w.PlugActionVars(box);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.merged)) << c.name;
    }
    rtf::RichTextBox box;
    // Kept out of the table because the expected text is worked out from the window's current
    // record.
    box.setText(QStringLiteral("%sbl"));
    w.PlugFormVars(box);
    EXPECT_EQ(box.Text(), mysbl2SBL(currentSBL(w.datPrimaryRS->Recordset())));
    EXPECT_EQ(gRS, &w.datPrimaryRS->Recordset());
}

TEST_F(ViolationPrint, EveryNoticePrintsTheStoredIncident) {
    const struct {
        int tab;
        const char *type;
        const char *heading;
        const char *detail;
    } cases[] = {
        {0, "Order to Remedy", "ORDER TO REMEDY VIOLATION", "on or before the 5th day of March"},
        {0, "Stop Work Order", "STOP WORK ORDER", "All work on these premises must stop"},
        {1, "Court Document", "INFORMATION AND COMPLAINT", "on the 1st day of March, 2013"},
        {1, "Appearance Ticket", "APPEARANCE TICKET", "Ticket No. 1234"},
        {2, "Follow up Inspection", "NOTICE OF FOLLOW-UP INSPECTION", "Fence lowered to four feet"},
        {2, "Resolution of Violation", "NOTICE OF RESOLUTION OF VIOLATION",
         "Fence lowered to four feet"},
    };
    CViolations &w = openWindow();
    // Changed on the screen but not saved. The notices must take the name from the stored record,
    // so this text may not appear on a page.
    w.Text18->setText(QStringLiteral("SCREEN NAME ONLY"));
    for (const auto &c : cases) {
        w.SSTab1->setCurrentIndex(c.tab);
        const QStringList pages = printAs(w, QString::fromLatin1(c.type));
        // Stops the test unless there is exactly one page, since the checks below read pages[0].
        ASSERT_EQ(pages.size(), 1) << c.type;
        EXPECT_TRUE(pages[0].contains(QLatin1String(c.heading))) << c.type;
        EXPECT_TRUE(pages[0].contains(QLatin1String(c.detail))) << c.type << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains("13-7")) << c.type;
        EXPECT_TRUE(pages[0].contains("40 OAK AVE")) << c.type;
        EXPECT_TRUE(pages[0].contains("JOHN SMITH")) << c.type;
        EXPECT_FALSE(pages[0].contains("SCREEN NAME ONLY")) << c.type;
        // The offense's own "%LOCN" is printed as it is; no other code is left.
        EXPECT_EQ(pages[0].count('%'), pages[0].count("%LOCN")) << c.type << pages[0].toStdString();
        EXPECT_EQ(gCurrentKey, "13-7");
    }
}

TEST_F(ViolationPrint, AMissingFormIsNamedAndNothingPrints) {
    // Removes the test's own copy, after the set-up has put it there and before the notice is
    // asked for.
    QFile::remove(gFormsPath + "/stopwork.rtf");
    CViolations &w = openWindow();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_TRUE(printAs(w, QStringLiteral("Stop Work Order")).isEmpty());
    const ui::Asked &box = ui::TestHooks::asked().last();
    EXPECT_EQ(box.title, " Missing Form");
    EXPECT_EQ(box.prompt, "The form " + gFormsPath + "/stopwork.rtf\ncannot be located.");
    // The value combines the buttons with the icon, so the icon is tested as a bit and not by
    // equality.
    EXPECT_TRUE(box.buttons & ui::vbCritical);
    EXPECT_TRUE(gCancelled);
}

TEST_F(ViolationPrint, FollowUpWithoutActionPrintsNothing) {
    addIncident(QStringLiteral("13-8"));
    CViolations &w = openWindow();
    // Moves from 13-7, which has an action, to 13-8, which has none.
    w.IMoveNext_Click();
    // Guards the test's premise: with an action present, the notice would print and the failure
    // would point to the wrong place.
    ASSERT_EQ(w.actionCount, 0);
    w.SSTab1->setCurrentIndex(2);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_TRUE(printAs(w, QStringLiteral("Follow up Inspection")).isEmpty());
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "No action for follow-up or resolution.");
    EXPECT_TRUE(gCancelled);
}

TEST_F(ViolationPrint, ViewAndEditOpensTheNoticeInThePadFromAFileOfItsOwn) {
    CViolations &w = openWindow();
    EXPECT_TRUE(printAs(w, QStringLiteral("Order to Remedy"), true).isEmpty());
    ASSERT_NE(ui::Forms::loaded<NotepadFrm>(), nullptr);
    // Copied, because the second hand-over below puts another name into gDocFile.
    const QString first = gDocFile;
    EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(sys::tempFolder()).absoluteFilePath());
    EXPECT_NE(QFileInfo(first).fileName(), "tmp.rtf");
    QFile handed(first);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(handed.readAll().contains("40 OAK AVE"));
    // The pad is closed before the second hand-over, which must still get a new file name rather
    // than use the first one again.
    ui::Forms::unload<NotepadFrm>();
    EXPECT_TRUE(printAs(w, QStringLiteral("Order to Remedy"), true).isEmpty());
    EXPECT_NE(gDocFile, first);
}

TEST_F(ViolationPrint, MailingLabelTakesTheOwnerOnTheScreen) {
    const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/labels"));
    QDir().mkpath(tmp.file(QStringLiteral("labels")));
    for (const QString &f : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), tmp.file("labels/" + f)));
    CViolations &w = openWindow();
    // In contrast to the notices, the label takes the name and address as they stand in the boxes,
    // saved or not.
    w.Text18->setText(QStringLiteral("MARY JONES"));
    w.Text17->setText(QStringLiteral("9 PINE RD, ALBANY NY 12201"));
    const int before = int(print::Printer::instance().jobFiles().size());
    // Two modal forms follow each other within one click, the print dialog and then the label
    // form, so two answers are queued in that order.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Label for Mailing"));
        f.iPrint_Click();
    });
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<LabelFrm &>(d).command3->Click(); });
    w.doprint_Click();
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 1u);
    // simplified() turns line breaks and runs of blanks into single blanks, so the check covers
    // the words and their order but not the layout. The comma between street and city is not
    // printed.
    EXPECT_EQ(pages[0].text.simplified(), "MARY JONES 9 PINE RD ALBANY NY 12201");
    EXPECT_EQ(gTemplateFile, "lab.rtf");
}

} // namespace
