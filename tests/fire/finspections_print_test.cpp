// Printing from the fire window onto PDF with the shipped templates: every printout type of
// both tabs, the report's second page with the checklist in two columns, a parcel's inspection
// run, the checklist form, custom printouts, a missing template and the visit's receipt.
#include "fire/finspections.h"

#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "fees/feesforms.h"
#include "fees/receipt.h"
#include "platform/db/connection.h"
#include "platform/db/templates.h"
#include "platform/print/printer.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "records/textbox.h"
#include "support/programfolder.h"
#include "support/tempfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// The parcel and all three visits carry this key, which is how the window finds the visits of the
// parcel it shows.
const QString kKey = QStringLiteral("12-0-0-1-7-0-0-0");

// Each test prints into PDF files in a temporary folder and reads their text back. The usual path
// is to note the number of jobs, print through the dialog, and then look only at the pages of the
// jobs added since. The window opens on the first visit, 26-1001, so the expected texts are mostly
// from that row.
class FirePrinting : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;

    // The program folder comes first, since the data paths depend on it, and the checklist files,
    // parcel and visits must be in place before a test opens the window.
    void SetUp() override {
        kalvotest::freshProgramFolder(tmp);
        ui::TestHooks::reset();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        // The shipped templates are copied and not used in place, because some tests delete one or
        // add their own.
        const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms"));
        for (const QString &f : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), gFormsPath + '/' + f));
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        gUserName = QStringLiteral("clerk");
        gModule = Module::FireInsDB;
        gConnStr[Module::FireInsDB] = jetConnStr(gDataPath + "/fdb.mdb");
        gSBLVersion = 13;
        // fcat.txt holds the number of checklist groups, and each fcatN.txt gives a group's
        // heading on its first line and its items on the rest.
        write("fcat.txt", "2\r\n");
        write("fcat1.txt", "Exits\r\nSigns lit\r\nDoors clear\r\nPanic bars\r\n");
        write("fcat2.txt", "Alarms\r\nPanel tested\r\n");
        db::Connection(gDataPath + "/fdb.mdb")
            .execute("INSERT INTO FPARCEL (FSBL, SEC, BLK, LOT, FOWNRNAME1, FOWNRADDR1, "
                     "FAPPNAME1, FLOCN1, FEXTRA) VALUES (?, '12', '1', '7', 'JOHN OWNER', "
                     "'9 ELM ST, SPRINGFIELD NY 12345', 'JOHN OWNER', '40 OAK AVE', 'C-77,F-5')",
                     {kKey});
        addVisit("26-1001", "Fail", "PNF/", "IP/");
        addVisit("26-1002", "Pending", "PPP/", "");
        addVisit("26-1003", "Pass", "PPP/", "P/");
    }
    // The printer is one shared instance, so it must be set back or later tests would go on
    // printing into this test's folder.
    void TearDown() override {
        print::Printer::instance().reset();
        ui::Forms::unloadAll();
    }

    // ASSERT needs a function returning void, and a failure leaves only this helper, not its
    // caller. The file is opened without the Text flag, so the \r\n line ends are written as they
    // stand, and it is closed when f goes out of scope.
    void write(const QString &name, const QByteArray &text) {
        QFile f(gDataPath + '/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // The date 2298-12-31 stands for no date; the report must show it as N/A.
    void addVisit(const QString &cert, const QString &result, const QString &group1,
                  const QString &group2) {
        db::Connection(gDataPath + "/fins.mdb")
            .execute("INSERT INTO FINSP (FISBL, FCERT, FIRESULT, FIRESULTS01, FIRESULTS02, "
                     "FOCCNAME1, FOCCADDR1, FINSDATE, FNEXTTDATE, FPDATE, FITOTFEE, FTOTPAID, "
                     "FTOTDUE, FLOCN1, SEC, BLK, LOT, FINOTES01) VALUES (?, ?, ?, ?, ?, "
                     "'ACME CAFE', '40 OAK AVE, SPRINGFIELD NY 12345', '2026-04-02', "
                     "'2298-12-31', '2298-12-31', '120.00', '100', '20.00', '40 OAK AVE', '12', "
                     "'1', '7', 'exit blocked')",
                     {kKey, cert, result, group1, group2});
    }
    FInspections &open() {
        FInspections &w = ui::Forms::get<FInspections>();
        w.openParcelVisits();
        return w;
    }
    int jobs() const { return int(print::Printer::instance().jobFiles().size()); }
    // Before is a job count taken earlier, and mid(before) skips that many jobs. Pages of several
    // jobs are joined in printing order, so a test need not know whether a run made one job or
    // more.
    static QList<pdftext::Page> pagesSince(int before) {
        QList<pdftext::Page> pages;
        for (const QString &job : print::Printer::instance().jobFiles().mid(before))
            for (const pdftext::Page &p : pdftext::pages(job))
                pages << p;
        return pages;
    }
    // Runs of blanks and line breaks become single blanks, so a test can look for words that the
    // template sets on separate lines.
    static QStringList textsSince(int before) {
        QStringList texts;
        for (const pdftext::Page &p : pagesSince(before))
            texts << p.text.simplified();
        return texts;
    }
    // Picks the type in the print dialog and prints.
    static void printAs(FInspections &w, const QString &type) {
        // The handler is queued before doprint_Click, which opens the dialog and waits for it. The
        // type is captured by value, because the hook keeps the handler after this statement ends.
        ui::TestHooks::answerModal([type](QWidget &d) {
            auto &f = static_cast<PrintFrm &>(d);
            // On a list that cannot be edited, setCurrentText does nothing when no entry matches,
            // and the type already chosen would be printed. The names in the tests must therefore
            // match the entries to the letter.
            f.Combo2->setCurrentText(type);
            f.iPrint_Click();
        });
        w.doprint_Click();
    }
};

TEST_F(FirePrinting, EachVisitPrintoutMergesItsAddresseeAndTheVisit) {
    FInspections &w = open();
    // The page shown decides which printouts the dialog offers; page 1 gives those for a visit.
    w.SSTab1->setCurrentIndex(1);
    struct Case {
        const char *type, *heading, *addressee;
        int pages;
    } cases[] = {
        {"Inspection Report to Owner", "FIRE INSPECTION REPORT", "JOHN OWNER", 2},
        {"Inspection Report to Occupant", "FIRE INSPECTION REPORT", "ACME CAFE", 2},
        {"Scheduled Inspection Notice to Owner", "SCHEDULED FIRE INSPECTION", "JOHN OWNER", 1},
        {"Scheduled Inspection Notice to Occupant", "SCHEDULED FIRE INSPECTION", "ACME CAFE", 1},
        {"Fee Due Notice to Owner", "FEE DUE", "JOHN OWNER", 1},
        {"Fee Due Notice to Occupant", "FEE DUE", "ACME CAFE", 1},
        {"Remedial Notice to Owner", "REMEDIAL ACTION", "JOHN OWNER", 1},
        {"Remedial Notice to Occupant", "REMEDIAL ACTION", "ACME CAFE", 1},
        {"Certificate of Fire Compliance", "CERTIFICATE OF FIRE COMPLIANCE", "ACME CAFE", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        const int before = jobs();
        printAs(w, c.type);
        const QStringList pages = textsSince(before);
        ASSERT_EQ(pages.size(), c.pages);
        EXPECT_TRUE(pages[0].contains(c.heading)) << pages[0].toStdString();
        // Merge codes begin with a percent sign, so one left on the page means a code that was not
        // replaced.
        EXPECT_FALSE(pages[0].contains('%')) << pages[0].toStdString();
        EXPECT_TRUE(pages[0].contains("40 OAK AVE"));
    }
    // The report's own words: the occupant, the certificate, the empty next date as N/A.
    const int before = jobs();
    printAs(w, "Inspection Report to Owner");
    const QStringList pages = textsSince(before);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("Certificate: 26-1001"));
    // The address is stored as one line, 9 ELM ST, SPRINGFIELD NY 12345; its comma is gone because
    // the letter splits it there into two lines.
    EXPECT_TRUE(pages[0].contains("JOHN OWNER 9 ELM ST SPRINGFIELD NY 12345"))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("Next inspection: N/A"));
    EXPECT_TRUE(pages[0].contains("Inspected: 04/02/2026"));
    // Page 2 and the checklist: only what holds a result, the failed item marked.
    EXPECT_TRUE(pages[1].contains("INSPECTION DETAILS - CERTIFICATE 26-1001"));
    // The %of code only marks where the checklist goes and must not appear in print itself.
    EXPECT_FALSE(pages[1].contains("%of"));
    EXPECT_TRUE(pages[1].contains("P Signs lit")) << pages[1].toStdString();
    // A failed item gets two asterisks, while a passed one shows its bare letter.
    EXPECT_TRUE(pages[1].contains("F**Panic bars"));
    // This item's letter is N, which does not count as a result, so it is left out.
    EXPECT_FALSE(pages[1].contains("Doors clear"));
    EXPECT_TRUE(pages[1].contains("Notes: exit blocked"));
    EXPECT_TRUE(pages[1].contains("I Panel tested"));
}

TEST_F(FirePrinting, TheChecklistStandsInTwoColumnsBelowTheMarker) {
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(1);
    const int before = jobs();
    printAs(w, "Inspection Report to Occupant");
    const QList<pdftext::Page> pages = pagesSince(before);
    ASSERT_EQ(pages.size(), 2);
    // The start value -1 cannot be a position on the page, so it shows that a heading was not
    // found.
    double exits = -1, alarms = -1, top = -1;
    for (const pdftext::Word &word : pages[1].words) {
        // Exits heads the first group and Alarms the second, so their left edges give the two
        // columns, and the top of Exits gives the start of the checklist.
        if (word.text == "Exits") exits = word.left, top = word.top;
        if (word.text == "Alarms") alarms = word.left;
    }
    // Both headings must have been found, or the comparisons below would work with -1 and mean
    // nothing.
    ASSERT_GE(exits, 0);
    ASSERT_GE(alarms, 0);
    EXPECT_GT(alarms, exits + 3000) << "the second group stands in the right column";
    EXPECT_GT(top, 1850) << "the columns start where the template's %of code says";
}

TEST_F(FirePrinting, TheParcelTabsPrintouts) {
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(0);
    int before = jobs();
    printAs(w, "Parcel General Info");
    QStringList pages = textsSince(before);
    ASSERT_EQ(pages.size(), 1);
    // Both numbers come from the one field FEXTRA, which holds C-77,F-5 and is split at the comma.
    EXPECT_TRUE(pages[0].contains("Certificate: C-77 File: F-5")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("JOHN OWNER"));
    // The two blanks in the second name belong to it; with a single one the dialog would find no
    // such entry.
    for (const char *type :
         {"Parcel Cert. of Compliance", "Parcel Application  for Cert. of Compliance"}) {
        SCOPED_TRACE(type);
        before = jobs();
        printAs(w, type);
        pages = textsSince(before);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages[0].contains("40 OAK AVE"));
        EXPECT_FALSE(pages[0].contains('%'));
    }
    // The inspection run prints every visit that is not pending, and keeps the stored key.
    before = jobs();
    printAs(w, "Parcel Inspection");
    pages = textsSince(before);
    // Of the three visits 26-1002 is pending and is passed over, which leaves the failed 26-1001
    // and the passed 26-1003.
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains("CERTIFICATE 26-1001"));
    EXPECT_TRUE(pages[1].contains("CERTIFICATE 26-1003"));
    // The run goes through the visits with the window's own state, so the parcel key and the count
    // of visits, including the skipped one, must be unchanged afterwards.
    EXPECT_EQ(w.parcelKey, kKey);
    EXPECT_EQ(w.insCount, 3);
}

TEST_F(FirePrinting, TheChecklistFormBlankAndFilled) {
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(2);
    int before = jobs();
    // This tick asks for the blank form. Printing takes it away again, so the second press, with
    // nothing changed in between, prints the form filled in.
    w.Check[6]->setChecked(true);
    w.RuvoXPButton2->Click();
    QStringList pages = textsSince(before);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Location: ____"));
    // The form lists every item with an empty box, also those the report leaves out, since it is
    // meant to be filled in by hand.
    EXPECT_TRUE(pages[0].contains("[ ] Doors clear")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("[ ] Panel tested"));
    EXPECT_FALSE(w.Check[6]->isChecked());
    before = jobs();
    w.RuvoXPButton2->Click();
    pages = textsSince(before);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Occupant: ACME CAFE"));
    // The visit has a P for this item, yet even the filled form keeps the box empty; only the data
    // of the visit is merged.
    EXPECT_TRUE(pages[0].contains("[ ] Signs lit"));
}

// An entry in fcustom.txt with the name of a fixed type is printed in its place. The file and its
// template are written before the window opens.
TEST_F(FirePrinting, ACustomPrintoutTakesOverAFixedType) {
    QFile list(gFormsPath + "/fcustom.txt");
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    // The first line is the number of entries, followed by two lines for each: the name shown in
    // the dialog and the template file.
    list.write("2\r\nFee Due Notice to Owner\r\nmine.rtf\r\nWarning\r\nmine.rtf\r\n");
    // Closing writes the buffered text out; without it the program could read an empty list.
    list.close();
    QFile mine(gFormsPath + "/mine.rtf");
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    mine.write("{\\rtf1\\ansi MY OWN LETTER TO %nm ABOUT %FCERT\\par}");
    mine.close();
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(1);
    const int before = jobs();
    printAs(w, "Fee Due Notice to Owner");
    const QStringList pages = textsSince(before);
    ASSERT_EQ(pages.size(), 1);
    // The code %nm gives the occupant even though the type is named for the owner, so the
    // addressee is not swapped here as in the fixed letter. %FCERT is replaced by the visit's
    // field of that name.
    EXPECT_TRUE(pages[0].startsWith("MY OWN LETTER TO ACME CAFE ABOUT 26-1001"))
        << pages[0].toStdString();
    // The nine visit types and the two custom entries make 11, so the custom entry with a fixed
    // name is counted as well and does not reduce the number.
    EXPECT_EQ(gPrintTypeCount, 11);
}

TEST_F(FirePrinting, AMissingTemplateIsToldAndNothingPrints) {
    // This removes the copy in the temporary folder; the shipped template stays.
    QFile::remove(gFormsPath + "/fsched.rtf");
    FInspections &w = open();
    w.SSTab1->setCurrentIndex(1);
    const int before = jobs();
    // The message comes up while printAs is still running, so its answer must be waiting
    // beforehand.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    printAs(w, "Scheduled Inspection Notice to Owner");
    EXPECT_EQ(jobs(), before);
    // The list must not be empty, because last() on an empty list is not allowed.
    ASSERT_FALSE(ui::TestHooks::msgBoxPrompts().isEmpty());
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().last().contains("fsched.rtf"));
}

TEST_F(FirePrinting, TheVisitReceipt) {
    registerFeesForms();
    FInspections &w = open();
    // Amount and date are changed only in the boxes, in a form the clerk might type. The receipt
    // must take them from there and tidy them: " 100 " becomes 100.00 and 4/3/26 becomes
    // 04/03/2026.
    w.Text1[32]->setText(" 100 ");
    w.Text1[43]->setText("4/3/26");
    w.printreceipt_Click();
    // Forms::find only looks the window up, so a null here means that the command did not open the
    // receipt.
    auto *r = dynamic_cast<receipt *>(ui::Forms::find(QStringLiteral("receipt")));
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->Text1->text(), "ACME CAFE");
    EXPECT_EQ(r->Text3->text(), "100.00");
    EXPECT_EQ(r->Text6->text(), "04/03/2026");
    EXPECT_EQ(r->Text7->text(), "26-1001");
    EXPECT_EQ(r->Text4->text(), "FIRE INSPECTION 26-1001\n(BAL DUE 20.00)");
    EXPECT_EQ(gNameLine, "ACME CAFE");
    // With nothing due the balance is left out, but the line break before it stays. The same
    // receipt window is filled again, so r can still be used.
    w.Text1[33]->setText("0.00");
    w.printreceipt_Click();
    EXPECT_EQ(r->Text4->text(), "FIRE INSPECTION 26-1001\n");
}

} // namespace
