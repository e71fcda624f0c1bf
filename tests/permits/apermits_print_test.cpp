// Printing from the permit window onto PDF: every printout type of a fixture permit with the
// shipped forms, the custom printouts, the editor-pad hand-over, the refusals, the mailing
// label, the receipt and the insurance summary.
#include "permitsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "fees/feesforms.h"
#include "fees/receipt.h"
#include "platform/print/printer.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/printjobs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QTreeWidget>

using namespace permitstest;

namespace {

// Fixture that points the program at throwaway folders: templates are read from a copy under tmp
// and print jobs become PDF files under tmp. The tests share one pattern. They count the job
// files, queue the answers to the dialogs, click, then read the text of the files added since. The
// queue has to be filled before the click, because the dialogs are modal and run inside the click
// handler.
class PrintTest : public PermitsTest {
protected:
    void SetUp() override {
        PermitsTest::SetUp();
        // The path is a global, so it is set to this test's own folder before a window opens.
        // Tests then add pcustom.txt and extra templates beside the shipped ones without touching
        // the source tree.
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms"));
        // A failed copy ends SetUp with a fatal failure, and googletest then skips the test body
        // but still runs TearDown. A missing template therefore shows up here and not as a
        // puzzling print result.
        for (const QString &f : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), gFormsPath + '/' + f));
        // The printer is one shared instance for the whole test program, so this setting outlives
        // the test unless TearDown resets it.
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        // These values return in changed form in the printouts: FILEFEE 125.5 as $125.50, and VD4
        // 2026-09-30 as "30th day of September, 2026".
        addPermit(QStringLiteral("26-1"), {{"OWNNAME1", "JOHN SMITH"},
                                           {"OWNADDR1", "12 ELM ST, SPRINGFIELD NY 12345"},
                                           {"LOCN1", "40 OAK AVE"},
                                           {"USEBLDG", "Deck"},
                                           {"FILEFEE", 125.5},
                                           {"VD3", "2026-03-02"},
                                           {"VD4", "2026-09-30"}});
    }
    void TearDown() override {
        // Reset while the fixture still stands, so the shared printer does not keep pointing at
        // this test's output folder.
        print::Printer::instance().reset();
        PermitsTest::TearDown();
    }

    // Picks the type in the print dialog (and its view-and-edit box) and prints; the text of
    // each page of the new jobs.
    QStringList printAs(APermits &w, const QString &type, bool edit = false) {
        // The number of jobs so far is the index of the first new one: with two files already
        // made, the next print is entry 2. An empty result means that no page was printed, which
        // the refusal tests rely on.
        const int before = int(print::Printer::instance().jobFiles().size());
        kalvotest::answerPrintDialog(type, edit);
        w.doprint_Click();
        return newPages(before);
    }
    static QStringList newPages(int before) { return kalvotest::pagesPrintedSince(before); }
    // Runs the pdfinfo tool and cuts the value out of its "Page size:" line. The label is 10
    // characters long, so the value starts at at + 10 and runs to the end of the line. With no
    // output from the tool the result is empty, and the comparisons in the tests fail.
    static QString pageSize(const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(30000);
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const qsizetype at = info.indexOf(QStringLiteral("Page size:"));
        return info.mid(at + 10, info.indexOf('\n', at) - at - 10).simplified();
    }
    // Stores one insurance entry for permit 26-1. The four bound values fill ICERT, INSCO1, IFR1
    // and ITO1 in that order, so the arguments must keep the order of the column list. The
    // remaining columns are the same for each entry, and the summary test looks for them as well.
    void addInsurance(const QString &cert, const QString &carrier, const QString &from,
                      const QString &to) {
        db::Connection(dbPath(QStringLiteral("db7.mdb")))
            .execute(QStringLiteral("INSERT INTO INSBASE (RECNO, ICERT, INSCO1, IPHONE1, IADDR1, "
                                    "ITYP1, IFR1, ITO1, ISSUED, IPROJ, INOTES) VALUES ('26-1',?,?,"
                                    "'555-0199','1 MAIN ST','General Liability',?,?,'TOWN',"
                                    "'DECK','NONE')"),
                     {cert, carrier, from, to});
    }
};

TEST_F(PrintTest, EveryPrintoutMergesTheStoredPermit) {
    // Each row pairs a print type with a phrase from its form and the paper it must come out on.
    // The notice and the red ball are landscape, 792 points wide, and the other four are portrait.
    const struct {
        const char *type;
        const char *expected;
        const char *paper; // pdfinfo's page size
    } cases[] = {
        {"Building Permit", "BUILDING PERMIT", "612 x 792 pts (letter)"},
        {"Expiring Permit", "expires on the 30th day of September, 2026", "612 x 792 pts (letter)"},
        {"Expired Permit", "expired on the 30th day of September, 2026", "612 x 792 pts (letter)"},
        {"Permit Notice", "THIS NOTICE MUST BE POSTED", "792 x 612 pts (letter)"},
        {"Blank Red Ball", "INSPECTION RECORD", "792 x 612 pts (letter)"},
        {"Disapproval Notice", "NOTICE OF DISAPPROVAL", "612 x 792 pts (letter)"},
    };
    APermits &w = openWindow();
    for (const auto &c : cases) {
        // Taken separately from the count inside printAs, because the page size check below needs
        // the path of the new PDF and printAs returns just its text.
        const int before = int(print::Printer::instance().jobFiles().size());
        const QStringList pages = printAs(w, QString::fromLatin1(c.type));
        // Fatal on purpose: the checks below index pages[0], which must exist.
        ASSERT_EQ(pages.size(), 1) << c.type;
        EXPECT_TRUE(pages[0].contains(QLatin1String(c.expected)))
            << c.type << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains("26-1")) << c.type;
        EXPECT_TRUE(pages[0].contains("40 OAK AVE")) << c.type;
        // Fields are written in the templates with a leading percent sign, like %PERMIT. A percent
        // sign left on the page means that a field was not filled in.
        EXPECT_FALSE(pages[0].contains('%')) << c.type << pages[0].toStdString();
        EXPECT_EQ(pageSize(print::Printer::instance().jobFiles().value(before)), c.paper) << c.type;
        // Matters most after the landscape forms: the shared printer must be back at portrait, or
        // the next job would inherit the turned page.
        EXPECT_EQ(print::Printer::instance().Orientation(), print::vbPRORPortrait) << c.type;
        // The width comes first in the size, so a value starting with 792 marks a landscape page.
        // For those forms the global left margin is left at 0.1.
        if (pageSize(print::Printer::instance().jobFiles().value(before)).startsWith("792")) {
            EXPECT_EQ(gMarginLeft, 0.1) << c.type;
        }
    }
    // The letters carry the owner's name and address.
    const QStringList letter = printAs(w, QStringLiteral("Expiring Permit"));
    // The stored address has a comma after ST. The letter prints the two parts without it, so the
    // expected text differs from the stored value.
    EXPECT_TRUE(letter.value(0).contains("JOHN SMITH 12 ELM ST SPRINGFIELD NY 12345"));
    EXPECT_TRUE(printAs(w, QStringLiteral("Building Permit")).value(0).contains("$125.50"));
}

TEST_F(PrintTest, APrintLeavesNoHopForTheNextReport) {
    addPermit(QStringLiteral("26-2"));
    APermits &w = openWindow();
    // Moving to 26-2 before printing is the point of the test: a position remembered from that
    // print would name a row that is absent from the report's narrower set.
    w.IMoveNext_Click();
    ASSERT_EQ(printAs(w, QStringLiteral("Building Permit")).size(), 1);
    // A report on the permits filed in 2026 (26-1 only) opens its rows without a hop to 26-2.
    ui::TestHooks::answerMsgBox(ui::vbOK); // no certificates of occupancy
    buildCOReport(w, WithCO, QStringLiteral("01/01/2026"), QStringLiteral("12/31/2026"));
    // Joining the prompts checks them all at once, whichever of them might mention the hop.
    EXPECT_FALSE(ui::TestHooks::msgBoxPrompts().join('|').contains("to hop"));
}

TEST_F(PrintTest, CustomPrintoutsAreOfferedAndWinOverAFixedType) {
    // The list starts with the number of entries, followed by a name line and a file line for
    // each. Expired Permit is both a fixed type and listed twice here, with different templates.
    tmp.write(QStringLiteral("forms/pcustom.txt"),
              "3\r\nExpired Permit\r\nmine.rtf\r\nFence Letter\r\nfence.rtf\r\nExpired Permit\r\n"
              "later.rtf\r\n");
    // Of the three templates named in the list, the test writes just this one. The print can
    // succeed only if the last entry for Expired Permit is the one used.
    tmp.write(QStringLiteral("forms/later.rtf"),
              "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 OUR OWN FORM FOR %PERMIT\\par}");
    APermits &w = openWindow();
    const QStringList pages = printAs(w, QStringLiteral("Expired Permit"));
    // Three entries add a single type. The two for Expired Permit replace the one already offered,
    // so Fence Letter ends up at index 9 and the count is 10.
    EXPECT_EQ(gPrintTypeCount, 10);
    EXPECT_EQ(gPrintTypes[9], "Fence Letter");
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].startsWith("OUR OWN FORM FOR 26-1")) << pages[0].toStdString();

    // A custom template that is missing is reported; nothing is printed.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_TRUE(printAs(w, QStringLiteral("Fence Letter")).isEmpty());
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().startsWith("The form "));
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().endsWith("Nothing was printed."));
}

TEST_F(PrintTest, ALetterFromAWordProcessorPrintsAsItWasDesigned) {
    // An A4 letter with one-inch margins, a seal, indented paragraphs, a padded table and a
    // second page, printed as a custom printout with the print dialog's margins at one inch.
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/tests/platform/rtf/fixtures/letter.rtf"),
                    gFormsPath + "/sealletter.rtf"));
    tmp.write(QStringLiteral("forms/pcustom.txt"), "1\r\nSeal Letter\r\nsealletter.rtf\r\n");
    APermits &w = openWindow();
    const int before = int(print::Printer::instance().jobFiles().size());
    // The dialog is driven by hand instead of through printAs because the four margins have to be
    // typed as well. The cast is unchecked, so it relies on the print dialog being the first modal
    // form to open.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Seal Letter"));
        for (QLineEdit *margin : {f.Text3, f.Text4, f.Text5, f.Text6})
            margin->setText(QStringLiteral("1"));
        // Prints from within the dialog, after the type and margins are set, since the click works
        // with what the boxes hold at that moment.
        f.iPrint_Click();
    });
    w.doprint_Click();
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    // The paper comes from the letter itself: A4, while the shipped forms in the first test print
    // on letter size.
    EXPECT_TRUE(pageSize(jobs[0]).endsWith("(A4)")) << pageSize(jobs[0]).toStdString();
    const std::vector<pdftext::Page> pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 2u);
    // Line breaks and runs of spaces are collapsed first, so the check covers the order of the
    // words and leaves their placing to the table below.
    EXPECT_TRUE(pages[0].text.simplified().startsWith(
        "Permit 26-1 Indented one inch. First line indented half an inch. Fee Amount Yours "
        "sincerely,"))
        << pages[0].text.toStdString();
    EXPECT_TRUE(pages[1].text.simplified().startsWith("Second page."));

    // Positions from the RTF values, in twips from the paper's corner, within a point.
    const struct {
        size_t page;
        const char *word;
        double left;
    } words[] = {
        {0, "Permit", 1440},              // the left margin
        {0, "Indented", 1440 + 1440},     // \li1440
        {0, "First", 1440 + 720},         // \fi720
        {0, "Fee", 1440 - 108 + 108},     // \trleft-108, padded 108
        {0, "Amount", 1440 + 3000 + 432}, // \cellx3000, its own left padding 432
        {0, "Yours", 1440 + 720},         // \li720
        {1, "Second", 1440 + 720},
    };
    // A twip is 1/1440 inch, so the allowed 20 twips are one point. \cellx gives the right edge of
    // a cell measured from the margin, so the second cell starts at 1440 + 3000, and its padding
    // of 432 puts Amount at 4872. For Fee the row offset of -108 and the padding of 108 cancel
    // out, leaving 1440.
    for (const auto &e : words) {
        const pdftext::Word *word = pdftext::find(pages[e.page], QString::fromLatin1(e.word));
        ASSERT_NE(word, nullptr) << e.word;
        EXPECT_NEAR(word->left, e.left, 20) << e.word;
    }
    EXPECT_NEAR(pdftext::find(pages[1], QStringLiteral("Second"))->top, 1440, 20); // top margin

    // The seal: 8 x 6 pixels shown one inch wide (\picwgoal1440), 8 pixels an inch, and a PNG
    // goes in without loss.
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), jobs[0]});
    ASSERT_TRUE(list.waitForFinished(30000));
    // pdfimages prints a line of column names and a line of dashes first, so rows[2] is the first
    // image and at least three lines are needed.
    const QStringList rows = QString::fromUtf8(list.readAllStandardOutput()).split('\n');
    ASSERT_GE(rows.size(), 3);
    const QStringList seal = rows[2].simplified().split(' ');
    // Counted from zero, column 8 is the encoding, where "image" means raster data that is not
    // JPEG or another special format. Columns 12 and 13 are the horizontal and vertical pixels per
    // inch: 8 pixels over one inch give 8.
    EXPECT_EQ(seal.value(8), "image");
    EXPECT_EQ(seal.value(12), "8");
    EXPECT_EQ(seal.value(13), "8");
}

TEST_F(PrintTest, ViewAndEditHandsThePermitToTheEditorPad) {
    APermits &w = openWindow();
    // With the view-and-edit box ticked no job is made. The merged document is written to the file
    // named by gDocFile, and the editor pad is opened instead.
    EXPECT_TRUE(printAs(w, QStringLiteral("Building Permit"), true).isEmpty());
    ASSERT_NE(ui::Forms::loaded<NotepadFrm>(), nullptr);
    QFile handed(gDocFile);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    EXPECT_TRUE(handed.readAll().contains("40 OAK AVE"));
    ui::Forms::unload<NotepadFrm>();
    // The notices always print.
    EXPECT_EQ(printAs(w, QStringLiteral("Permit Notice"), true).size(), 1);
}

TEST_F(PrintTest, ThePrintShowsTheStoredPermitOrNothing) {
    APermits &w = openWindow();
    w.IEdit_Click();
    // Typed into the open edit but not saved, so the window and the stored row now disagree about
    // the place.
    w.Text1[34]->setText(QStringLiteral("UNSAVED PLACE"));
    const QStringList stored = printAs(w, QStringLiteral("Building Permit"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(stored[0].contains("40 OAK AVE"));
    EXPECT_FALSE(stored[0].contains("UNSAVED PLACE"));

    // The number is the one value taken from the window: it selects the row to print. No row has
    // 26-99, so the print is refused instead of falling back on the permit shown before.
    w.Text1[1]->setText(QStringLiteral("26-99"));
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_TRUE(printAs(w, QStringLiteral("Building Permit")).isEmpty());
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(),
              "Permit 26-99 could not be found in the permit table.\nNothing was printed.");
}

TEST_F(PrintTest, MailingLabelGoesToTheCellPicked) {
    const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/labels"));
    // The label definitions are looked for in a folder next to the test's other data, and SetUp
    // copies just the forms, so this test brings its own copy.
    QDir().mkpath(tmp.file(QStringLiteral("labels")));
    for (const QString &f : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), tmp.file("labels/" + f)));
    APermits &w = openWindow();
    const int before = int(print::Printer::instance().jobFiles().size());
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Label for Mailing"));
        f.iPrint_Click();
    });
    // Two forms open one after the other during a single click, the print dialog and then the
    // label dialog. The answers are used up in the order they are queued, so this one must come
    // second.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<LabelFrm &>(d);
        // The first box picks the column and the second the row: 2 and 1 mean the second label of
        // the top row.
        f.Text1->setText(QStringLiteral("2"));
        f.Text2->setText(QStringLiteral("1"));
        f.command3->Click();
    });
    w.doprint_Click();
    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].text.simplified(), "JOHN SMITH 12 ELM ST SPRINGFIELD NY 12345");
    const pdftext::Word *name = pdftext::find(pages[0], QStringLiteral("JOHN"));
    ASSERT_NE(name, nullptr);
    // gLabelWidth is in inches and word positions are in twips, hence the factor 1440. A name
    // starting further right than one label width cannot be on a label of the first column.
    EXPECT_GT(name->left, gLabelWidth * 1440); // the second column
}

TEST_F(PrintTest, ReceiptIsFilledForThePermitFee) {
    // The fees forms have to be registered before the click, since the receipt is opened and found
    // by its name.
    registerFeesForms();
    APermits &w = openWindow();
    w.printreceipt_Click();
    // The result is null both when no receipt is loaded and when the form found is of another
    // class, so the next check covers both.
    auto *r = dynamic_cast<receipt *>(ui::Forms::find(QStringLiteral("receipt")));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Text1->text(), "JOHN SMITH");
    // Unlike the letters, the receipt keeps the address as stored, comma included.
    EXPECT_EQ(r->Text2->text(), "12 ELM ST, SPRINGFIELD NY 12345");
    EXPECT_EQ(r->Text3->text(), "125.50");
    EXPECT_EQ(r->Text7->text(), "26-1");
    EXPECT_EQ(r->Text4->text(), "PERMIT 26-1");
}

TEST_F(PrintTest, InsuranceSummaryListsEveryEntryAndKeepsTheOneShown) {
    // 2298-12-31 stands for "no date". C-1 has it as its end date, which prints as N/A. C-2 has it
    // as its start date, which drops the whole date line although an end date is stored.
    addInsurance(QStringLiteral("C-1"), QStringLiteral("FIRST MUTUAL"),
                 QStringLiteral("2026-01-01"), QStringLiteral("2298-12-31"));
    addInsurance(QStringLiteral("C-2"), QStringLiteral("SECOND MUTUAL"),
                 QStringLiteral("2298-12-31"), QStringLiteral("2027-01-01"));
    APermits &w = openWindow();
    // The second entry is picked so that the summary, which has to go through both entries, has a
    // position to return to other than the first.
    w.ListView2_ItemClick(w.ListView2->topLevelItem(1));
    const int before = int(print::Printer::instance().jobFiles().size());
    w.iInsPrint_Click();
    const QStringList pages = newPages(before);
    ASSERT_EQ(pages.size(), 1);
    const QString &text = pages[0];
    EXPECT_TRUE(text.contains("INSURANCE ON FILE FOR PERMIT 26-1")) << text.toStdString();
    EXPECT_TRUE(text.contains("PERMIT: 26-1 INSURANCE TYPE: General Liability"));
    EXPECT_TRUE(text.contains("POLICY EFFECTIVE DATE FROM: 01/01/2026 TO N/A CARRIER: FIRST"));
    // The entry without an effective date has no date line.
    EXPECT_EQ(text.count("POLICY EFFECTIVE DATE"), 1);
    EXPECT_TRUE(text.contains("CARRIER: SECOND MUTUAL PHONE CONTACT: 555-0199 1 MAIN ST CERT "
                              "HOLDER: TOWN PROJECT: DECK NOTES / PROVISIONS: NONE"));
    // QString::count also counts overlapping matches, so a rule of 70 dashes would count three
    // times. A count of 2 here fits two rules of exactly 68 dashes for the two entries.
    EXPECT_EQ(text.count(QString(68, '-')), 2);
    EXPECT_EQ(gMarginLeft, 0.8);
    // The entry shown before is the one shown, and edited, afterwards.
    EXPECT_EQ(w.getInsdata(QStringLiteral("ICERT")), "C-2");
    EXPECT_EQ(w.Text6->text(), "SECOND MUTUAL");
    // Editing and saving proves more than the display does. If the summary had left the position
    // on another entry, COUNTY would be written to the wrong row.
    w.iEditIns_Click();
    w.Text9->setText(QStringLiteral("COUNTY"));
    emit w.iSaveIns->Click();
    EXPECT_EQ(db::Connection(dbPath("db7.mdb"))
                  .scalar("SELECT ISSUED FROM INSBASE WHERE ICERT = 'C-2'")
                  .toString(),
              "COUNTY");
}

TEST_F(PrintTest, InsuranceSummaryWithoutEntriesPrintsNothing) {
    APermits &w = openWindow();
    const int before = int(print::Printer::instance().jobFiles().size());
    // Without entries the user gets a message in place of a blank page, and the job count stays as
    // it was.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    w.iInsPrint_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().last(), "Nothing to print.");
    EXPECT_TRUE(newPages(before).isEmpty());
}

} // namespace
