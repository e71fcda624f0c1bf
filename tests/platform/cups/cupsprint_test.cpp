// Printing through real CUPS queues of a cupsd this program starts: a permit from the permit
// window, the letters of an expiring-permits run, a label sheet and two copies each come out as
// completed jobs whose documents hold the merged text on the paper asked for; a queue that
// refuses jobs or is missing is told and prints nothing; a paused queue keeps the job.
#include "cupsserver.h"

#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "documents/labels.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "permits/permitreportrows.h"
#include "permits/permitreports.h"
#include "permits/permitsfixture.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/registry.h"
#include "platform/ui/msgbox.h"
#include "records/longreport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTest>

#include <cmath>
#include <memory>

using namespace permitstest;
using kalvotest::CupsJob;

namespace {

const QString kA4 = QStringLiteral("kalvo-a4");         // the default queue, A4 paper
const QString kLetter = QStringLiteral("kalvo-letter"); // Letter paper

// What the system dialog does when the user picks a queue: it shows the queue's own paper.
void pickQueue(QPrinter &p, const QString &queue) {
    p.setPrinterName(queue);
    p.setPageSize(QPrinterInfo::printerInfo(queue).defaultPageSize());
}

// One server serves the whole suite. A failed start is kept in serverProblem, and SetUp then fails
// each test with that reason.
std::unique_ptr<kalvotest::CupsServer> server;
QString serverProblem;

// pdfinfo's page size rounded to points ("595x842") and page count of a spooled document.
struct DocInfo {
    QString size;
    int pages = 0;
};
// A line such as "Page size: 595.28 x 841.89 pts (A4)" splits into "595.28", "x", "841.89" and so
// on, so parts 0 and 2 give "595x842". If pdfinfo can't run or can't read the file, size stays
// empty and pages stays 0, which fails the callers' comparisons.
DocInfo docInfo(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pdf});
    p.waitForFinished(30000);
    DocInfo info;
    for (const QString &line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QLatin1String("Pages:"))) info.pages = line.mid(6).trimmed().toInt();
        if (line.startsWith(QLatin1String("Page size:"))) {
            const QStringList parts = line.mid(10).simplified().split(u' ');
            if (parts.size() >= 3)
                info.size = QStringLiteral("%1x%2")
                                .arg(std::lround(parts[0].toDouble()))
                                .arg(std::lround(parts[2].toDouble()));
        }
    }
    return info;
}

// Line breaks and runs of blanks become single spaces, so an expected phrase is found even where
// the page wraps it.
QString docText(const QString &pdf) {
    QString all;
    for (const pdftext::Page &page : pdftext::pages(pdf))
        all += page.text.simplified() + u' ';
    return all.simplified();
}

// True when the words come in this order in the text.
::testing::AssertionResult inOrder(const QString &text, const QStringList &words) {
    qsizetype at = 0;
    for (const QString &w : words) {
        const qsizetype found = text.indexOf(w, at);
        if (found < 0)
            return ::testing::AssertionFailure()
                   << '"' << w.toStdString()
                   << "\" missing or out of order in: " << text.toStdString();
        // The next search starts behind this match, so a word listed twice must also appear twice.
        at = found + w.size();
    }
    return ::testing::AssertionSuccess();
}

class CupsPrint : public PermitsTest {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<kalvotest::CupsServer>();
        // The steps depend on each other and stop at the first failure, so error() describes the
        // step that failed. The A4 queue has to exist before it can be made the default.
        if (!server->start() || !server->addPdfQueue(kA4, QStringLiteral("A4")) ||
            !server->addPdfQueue(kLetter, QStringLiteral("Letter")) || !server->setDefault(kA4))
            serverProblem = server->error();
    }
    static void TearDownTestSuite() { server.reset(); }

    void SetUp() override {
        // Comes before the base SetUp, so without a server no fixture is built and the test body
        // is skipped.
        ASSERT_TRUE(serverProblem.isEmpty()) << "cupsd: " << serverProblem.toStdString();
        PermitsTest::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        tmp.write(QStringLiteral("forms/bldgperm.rtf"),
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 BUILDING PERMIT %PERMIT\\par "
                  "OWNER %OWNNAME1\\par LOCATION %LOCN1\\par USE %USEBLDG\\par}");
        tmp.write(QStringLiteral("forms/pnotice.rtf"),
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 NOTICE FOR PERMIT %PERMIT\\par}");
        tmp.write(QStringLiteral("forms/expiring.rtf"),
                  "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 %nm\\par %ad\\par Your permit "
                  "%PERMIT expires soon.\\par}");
        // This permit is in the table for every test here; the tests that need a second one add it
        // themselves.
        addPermit(QStringLiteral("26-100"), {{"OWNNAME1", "JOHN SMITH"},
                                             {"OWNADDR1", "12 ELM ST, SPRINGFIELD NY 12345"},
                                             {"LOCN1", "40 OAK AVE"},
                                             {"USEBLDG", "Deck"}});
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        printer().reset();
        printer().setOrientation(print::vbPRORPortrait);
        printer().setCopies(1);
        // The server keeps finished jobs for the whole suite, so the number already there is the
        // starting point for newJobs.
        for (const QString &q : {kA4, kLetter})
            before[q] = int(server->jobs(q).size());
    }
    void TearDown() override {
        printer().setSetupDialogHook({});
        printer().reset();
        PermitsTest::TearDown();
        for (const QString &q : {kA4, kLetter}) {
            // Undoes the cupsdisable and cupsreject of single tests. It is done here rather than
            // in those tests because an ASSERT may end them early, and a queue left stopped would
            // hold up the tests that follow.
            server->run(QStringLiteral("cupsenable"), {q});
            server->run(QStringLiteral("cupsaccept"), {q});
        }
    }

    static print::Printer &printer() { return print::Printer::instance(); }

    // The jobs the test gave the queue, once the queue is done with them.
    QList<CupsJob> newJobs(const QString &queue) {
        // A timeout is reported but doesn't stop the test; the list is then returned as it stands.
        EXPECT_TRUE(server->waitUntilDone(queue)) << queue.toStdString();
        // The list is sorted by id, so skipping the jobs counted in before leaves the newer ones.
        // With 3 counted and 5 in the queue, the last 2 come back. This doesn't move before
        // forward; a test that prints several times to one queue adds the number itself.
        return server->jobs(queue).mid(before.value(queue));
    }

    // Picks the printout type in the print dialog and prints from the permit window.
    void printFromWindow(const QString &type, bool choosePrinter = false) {
        // The answer has to be in place before doprint_Click, which opens the dialog and waits for
        // it to close. The cast relies on that dialog being a PrintFrm.
        ui::TestHooks::answerModal([type, choosePrinter](QWidget &d) {
            auto &f = static_cast<PrintFrm &>(d);
            f.Combo2->setCurrentText(type);
            f.Check3->setChecked(choosePrinter);
            f.iPrint_Click();
        });
        openWindow().doprint_Click();
    }

    QHash<QString, int> before;
};

// Prints two document types through the permit window in turn and checks state, title, paper, page
// count and text of each job. The second type shows that a landscape page is the A4 size with its
// sides swapped, 842x595.
TEST_F(CupsPrint, APermitFromThePermitWindowIsOneCompletedJobOnTheQueuesPaper) {
    const struct {
        const char *type;
        const char *size;
        QStringList words;
    } cases[] = {
        {"Building Permit",
         "595x842",
         {"BUILDING PERMIT 26-100", "OWNER JOHN SMITH", "LOCATION 40 OAK AVE", "USE Deck"}},
        {"Permit Notice", "842x595", {"NOTICE FOR PERMIT 26-100"}}, // printed landscape
    };
    for (const auto &c : cases) {
        printFromWindow(QString::fromLatin1(c.type));
        const QList<CupsJob> jobs = newJobs(kA4);
        // Counted before the ASSERT and ahead of the next case, so that case sees only its own
        // job.
        before[kA4] += int(jobs.size());
        ASSERT_EQ(jobs.size(), 1) << c.type;
        EXPECT_EQ(jobs[0].state, CupsJob::Completed) << c.type;
        EXPECT_EQ(jobs[0].title, "Permit 26-100") << c.type;
        const DocInfo info = docInfo(jobs[0].document());
        EXPECT_EQ(info.size, c.size) << c.type << " the default queue's paper is A4";
        EXPECT_EQ(info.pages, 1) << c.type;
        EXPECT_TRUE(inOrder(docText(jobs[0].document()), c.words)) << c.type;
    }
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty())
        << ui::TestHooks::msgBoxPrompts().join('|').toStdString();
    // The landscape notice was printed last, so this shows that its orientation didn't stay on the
    // printer.
    EXPECT_EQ(printer().Orientation(), print::vbPRORPortrait);
}

TEST_F(CupsPrint, ThePrinterPickedInTheDialogPrintsTheCopiesAsked) {
    QStringList offered;
    // Plays the user in the system dialog: notes the queues on offer, switches to the Letter queue
    // and asks for two copies. Returning true stands for OK.
    printer().setSetupDialogHook([&offered](QWidget *, QPrinter &p) {
        offered = QPrinterInfo::availablePrinterNames();
        pickQueue(p, kLetter);
        p.setCopyCount(2);
        return true;
    });
    printFromWindow(QStringLiteral("Building Permit"), true);
    EXPECT_TRUE(offered.contains(kA4) && offered.contains(kLetter))
        << offered.join(',').toStdString();
    // The default queue must stay empty, or the job would have gone out before or despite the
    // choice.
    EXPECT_TRUE(newJobs(kA4).isEmpty());
    const QList<CupsJob> jobs = newJobs(kLetter);
    ASSERT_EQ(jobs.size(), 2) << "every copy is a job of its own";
    for (const CupsJob &job : jobs) {
        EXPECT_EQ(job.state, CupsJob::Completed);
        EXPECT_EQ(job.title, "Permit 26-100");
        EXPECT_EQ(docInfo(job.document()).size, "612x792");
        EXPECT_EQ(docInfo(job.document()).pages, 1);
        EXPECT_TRUE(inOrder(docText(job.document()), {"BUILDING PERMIT 26-100", "40 OAK AVE"}));
    }
    EXPECT_EQ(printer().DeviceName(), kLetter) << "the choice holds for the following jobs";
}

// Each case writes a device setting, opens the setup dialog, picks a queue or leaves the one
// shown, then sets a paper. The printed page must have that paper even where it differs from the
// queue's own: Letter on kalvo-a4 gives 612x792.
TEST_F(CupsPrint, ThePaperPickedInTheDialogIsThePaperPrinted) {
    const QString key = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Printer");
    const struct {
        const char *device; // the setting
        const char *queue;  // picked in the dialog; empty: left as it opened
        QPageSize::PageSizeId paper;
        const char *printed;
    } cases[] = {
        // The dialog opens on the default queue for no queue, a missing one, or PDF.
        {"", "", QPageSize::Letter, "612x792"},
        {"gone-queue", "", QPageSize::Letter, "612x792"},
        {"PDF", "", QPageSize::Letter, "612x792"},
        {"gone-queue", "", QPageSize::A4, "595x842"}, // left as shown: the queue's paper
        {"kalvo-letter", "kalvo-a4", QPageSize::Letter, "612x792"},
        {"kalvo-a4", "kalvo-letter", QPageSize::Legal, "612x1008"},
    };
    for (const auto &c : cases) {
        sys::Registry::writeString(sys::Registry::LocalMachine, key, "Device",
                                   QString::fromLatin1(c.device));
        // Follows the registry write so that the printer starts from the setting of this case.
        printer().reset();
        QString opened;
        QPageSize openedPaper;
        // Installed anew on each pass because it holds references to this pass's variables.
        printer().setSetupDialogHook([&](QWidget *, QPrinter &p) {
            opened =
                p.outputFormat() == QPrinter::PdfFormat ? QStringLiteral("PDF") : p.printerName();
            openedPaper = p.pageLayout().pageSize();
            if (*c.queue) pickQueue(p, QString::fromLatin1(c.queue));
            // Comes after pickQueue, which sets the queue's own paper; in the other order the
            // paper under test would be lost.
            p.setPageSize(QPageSize(c.paper));
            return true;
        });
        ASSERT_TRUE(printer().showSetupDialog(nullptr)) << c.device;
        // Only the cases that pick no queue check where the dialog opened. Their settings name no
        // usable queue, so it has to show the default queue and its A4 paper.
        if (!*c.queue) {
            EXPECT_EQ(opened, kA4) << c.device << ": the dialog opens where it shows";
            // Compares the dimensions rather than the identity of the page size, as a driver may
            // describe A4 in its own way.
            EXPECT_TRUE(openedPaper.isEquivalentTo(QPageSize(QPageSize::A4))) << c.device;
        }
        Editor &canvas = ui::Forms::get<Editor>();
        canvas.RichTextBox1->setText(QStringLiteral("PICKED PAPER"));
        gCopies = 1;
        ASSERT_TRUE(PrintDocument(*canvas.RichTextBox1, QStringLiteral("Paper test")));
        const QString queue = *c.queue ? QString::fromLatin1(c.queue) : kA4;
        const QList<CupsJob> jobs = newJobs(queue);
        // Several cases print to the same queue, so each one's jobs are counted off before the
        // next.
        before[queue] += int(jobs.size());
        ASSERT_EQ(jobs.size(), 1) << c.device << " to " << queue.toStdString();
        EXPECT_EQ(docInfo(jobs[0].document()).size, c.printed) << c.device << ' ' << c.queue;
    }
}

// Runs a report from the permit window's menu and prints it with the button of the preview. The
// report title is expected twice: as the job's name and in the text, where the header template has
// %sh.
TEST_F(CupsPrint, AReportFromThePreviewIsAJobNamedAfterTheReport) {
    printer().useDevice(kA4);
    addPermit(QStringLiteral("26-102"), {{"OWNNAME1", "OPEN OWNER"}, {"VIOLOPEN", "O"}});
    tmp.write(QStringLiteral("forms/exphead.rtf"), "{\\rtf1\\ansi %sh\\par}");
    APermits &w = openWindow();
    w.operm->trigger();
    Editor &preview = ui::Forms::get<Editor>();
    ASSERT_TRUE(preview.isVisible());
    QTest::mouseClick(preview.iPrint, Qt::LeftButton);
    const QList<CupsJob> jobs = newJobs(kA4);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].title, "OPEN BUILDING PERMITS");
    EXPECT_TRUE(inOrder(docText(jobs[0].document()), {"OPEN BUILDING PERMITS", "26-102"}));
    ui::Forms::unload<Editor>();
}

TEST_F(CupsPrint, TheSystemDialogListsTheQueues) {
    QPrinter qprinter;
    QPrintDialog dialog(&qprinter);
    dialog.show();
    QStringList listed;
    // Gathers the entries of every combo box in the dialog, so the test needn't know which of Qt's
    // inner widgets lists the printers.
    for (const QComboBox *box : dialog.findChildren<QComboBox *>())
        for (int i = 0; i < box->count(); ++i)
            listed << box->itemText(i);
    dialog.reject();
    EXPECT_TRUE(listed.contains(kA4) && listed.contains(kLetter)) << listed.join(',').toStdString();
    // The print dialog names the printer the next print goes to.
    EXPECT_EQ(ui::Forms::get<PrintFrm>().Label1->text(), kA4);
    ui::Forms::unload<PrintFrm>();
}

TEST_F(CupsPrint, TheLettersOfAnExpiringRunAreOneJobEach) {
    // With the permit from SetUp this makes two letters to print.
    addPermit(QStringLiteral("26-101"),
              {{"OWNNAME1", "ANNA BROWN"}, {"OWNADDR1", "3 MAIN ST, TOWN NY 10001"}});
    printer().useDevice(kA4);
    // Replaces the listing the run works through with the whole table, so the result doesn't hang
    // on expiry dates. The order by PERMIT also fixes the order of the letters.
    permitreports::expiryListingSource(ExpiringPermits) =
        QStringLiteral("Select * from BLDGPERM order by PERMIT");
    gLabelsOK = false;
    gTemplateFile = QStringLiteral("expiring.rtf");
    gCopies = 1;
    labexpexpired(openWindow(), ExpiringPermits);
    const QList<CupsJob> jobs = newJobs(kA4);
    ASSERT_EQ(jobs.size(), 2);
    const struct {
        const char *title;
        QStringList words;
    } expected[] = {
        {"Permit 26-100 letter", {"JOHN SMITH", "12 ELM ST", "Your permit 26-100 expires soon."}},
        {"Permit 26-101 letter", {"ANNA BROWN", "3 MAIN ST", "Your permit 26-101 expires soon."}},
    };
    // Job ids rise in the order of printing and the list is sorted by them, so jobs[0] is the
    // letter for 26-100 and jobs[1] the one for 26-101.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(jobs[i].state, CupsJob::Completed);
        EXPECT_EQ(jobs[i].title, expected[i].title);
        EXPECT_EQ(docInfo(jobs[i].document()).pages, 1);
        EXPECT_TRUE(inOrder(docText(jobs[i].document()), expected[i].words));
    }
}

// Compares the rows read back from all pages with the complete expected list, so a row lost or
// repeated at a page break fails the test.
TEST_F(CupsPrint, ALongReportHasEveryLineOnceAcrossItsPages) {
    printer().useDevice(kA4);
    gCopies = 1;
    gFontSize = 9;
    reporttest::writeLongReport(403);
    PrintRTF(*ui::Forms::get<Editor>().RichTextBox1, 0);
    const QList<CupsJob> jobs = newJobs(kA4);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].state, CupsJob::Completed);
    const auto pages = pdftext::pages(jobs[0].document());
    // At least three pages are needed for the comparison to cover a middle page with a break on
    // both sides.
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(reporttest::printedRows(pages), reporttest::expectedRows(403));
}

TEST_F(CupsPrint, ALabelSheetIsOneJobOnItsStocksPaper) {
    // A Letter stock comes out on Letter, also from a queue whose paper is A4; a stock too
    // long for Letter (and too wide for A4) goes on Legal.
    const struct {
        const QString queue;
        int down;
        const char *size;
    } cases[] = {{kLetter, 10, "612x792"}, {kA4, 10, "612x792"}, {kLetter, 11, "612x1008"}};
    for (const auto &c : cases) {
        printer().useDevice(c.queue);
        setBuiltInStock();
        // Set after setBuiltInStock so that the number of rows from the case is the one that
        // stands. Eleven rows down need Legal paper, 14 inches long: 14 * 72 = 1008 points.
        gLabelsDown = c.down;
        gLabelJob = true;
        ASSERT_TRUE(PrintLabelSheet({{"ANN ONE", "1 A ST, TOWN NY 10001"},
                                     {"BOB TWO", "2 B ST, TOWN NY 10002"},
                                     {"CY THREE", "3 C ST, TOWN NY 10003"}}));
        const QList<CupsJob> jobs = newJobs(c.queue);
        before[c.queue] += int(jobs.size());
        ASSERT_EQ(jobs.size(), 1);
        EXPECT_EQ(jobs[0].state, CupsJob::Completed);
        EXPECT_EQ(jobs[0].title, "Mailing labels");
        const DocInfo info = docInfo(jobs[0].document());
        EXPECT_EQ(info.size, c.size) << c.queue.toStdString() << ' ' << c.down;
        EXPECT_EQ(info.pages, 1);
        EXPECT_TRUE(inOrder(docText(jobs[0].document()), {"ANN ONE", "BOB TWO", "CY THREE"}));
    }
}

// Sizes are in twips, 1440 to the inch. Letter is 8.5 * 1440 = 12240 by 11 * 1440 = 15840; the
// driver's A4 is 595 by 842 whole points, which at 20 twips each gives 11900 by 16840.
TEST_F(CupsPrint, TheDeviceSettingNamesTheQueueAndItsPaper) {
    const QString key = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Printer");
    const struct {
        const char *device;
        const char *shown;
        int width, height; // twips
    } cases[] = {
        {"", "kalvo-a4", 11900, 16840}, // the default queue, A4 as its driver gives it
        {"kalvo-letter", "kalvo-letter", 12240, 15840},
        {"PDF", "PDF", 12240, 15840},
        {"gone-queue", "gone-queue", 12240, 15840}, // not set up: Letter
    };
    for (const auto &c : cases) {
        sys::Registry::writeString(sys::Registry::LocalMachine, key, "Device",
                                   QString::fromLatin1(c.device));
        // The setting is read afresh after a reset, so the reset has to come after the write.
        printer().reset();
        EXPECT_EQ(printer().DeviceName(), c.shown) << c.device;
        EXPECT_EQ(printer().Width(), c.width) << c.device;
        EXPECT_EQ(printer().Height(), c.height) << c.device;
    }
    // Paper the print asks for wins over the queue's.
    sys::Registry::writeString(sys::Registry::LocalMachine, key, "Device", kA4);
    printer().reset();
    printer().setPaperSize(QPageSize(QPageSize::Legal));
    // Legal is 14 inches long: 14 * 1440 = 20160 twips. The queue itself still has A4, whose
    // height would be 16840.
    EXPECT_EQ(printer().Height(), 20160);
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox1->setText(QStringLiteral("ON LEGAL"));
    gCopies = 1;
    ASSERT_TRUE(PrintDocument(*canvas.RichTextBox1, QStringLiteral("Legal test")));
    const QList<CupsJob> jobs = newJobs(kA4);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(docInfo(jobs[0].document()).size, "612x1008");
}

// Tries a queue that rejects jobs and one that doesn't exist, then a letter run and a label sheet
// against the rejecting one. Each time the user gets one message and the queue gets no job.
TEST_F(CupsPrint, ARefusingOrMissingQueueIsToldAndNothingIsPrinted) {
    // The text given with -r is the reason the server keeps for the queue, and the message to the
    // user has to repeat it.
    ASSERT_TRUE(server->run(QStringLiteral("cupsreject"),
                            {QStringLiteral("-r"), QStringLiteral("Toner is out"), kA4}))
        << server->error().toStdString();
    const struct {
        const char *device;
        const char *message;
    } cases[] = {
        {"kalvo-a4", "The printer \"kalvo-a4\" is not accepting print jobs: Toner is out"},
        {"gone-queue", "The printer \"gone-queue\" is not available."},
    };
    for (const auto &c : cases) {
        printer().useDevice(QString::fromLatin1(c.device));
        // The answer is set up before printing, since the message box appears while
        // printFromWindow is still running.
        ui::TestHooks::answerMsgBox(ui::vbOK);
        printFromWindow(QStringLiteral("Building Permit"));
        // value(0) gives an empty string when no box was shown, so that case fails the comparison
        // instead of reading past the list.
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts().value(0),
                  QString::fromLatin1(c.message) + "\nNothing was printed.")
            << c.device;
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1) << c.device;
        EXPECT_TRUE(ui::TestHooks::unexpected().isEmpty()) << c.device;
        // Empties the recorded prompts, so that value(0) and the count belong to one case alone.
        ui::TestHooks::reset();
    }
    EXPECT_TRUE(newJobs(kA4).isEmpty());

    // A letter run stops at the first letter the printer refuses.
    printer().useDevice(kA4);
    addPermit(QStringLiteral("26-101"), {{"OWNNAME1", "ANNA BROWN"}});
    permitreports::expiryListingSource(ExpiringPermits) =
        QStringLiteral("Select * from BLDGPERM order by PERMIT");
    gLabelsOK = false;
    gTemplateFile = QStringLiteral("expiring.rtf");
    gCopies = 1;
    ui::TestHooks::answerMsgBox(ui::vbOK);
    labexpexpired(openWindow(), ExpiringPermits);
    // Two permits are listed but a single prompt is expected: the second letter isn't tried after
    // the first is refused.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"The printer \"kalvo-a4\" is not accepting print jobs: Toner is "
                          "out\nNothing was printed."});
    EXPECT_TRUE(newJobs(kA4).isEmpty());

    // A label sheet says so too.
    setBuiltInStock();
    ui::TestHooks::answerMsgBox(ui::vbOK);
    EXPECT_FALSE(PrintLabelSheet({{"ANN ONE", "1 A ST, TOWN NY 10001"}}));
    // The prompts weren't reset after the letter run, so its message and this one make 2.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 2);
}

// A stopped queue still accepts jobs, unlike one closed with cupsreject, so printing succeeds
// without a message and the job waits.
TEST_F(CupsPrint, APausedQueueKeepsTheJob) {
    ASSERT_TRUE(server->run(QStringLiteral("cupsdisable"), {kA4})) << server->error().toStdString();
    printer().useDevice(kA4);
    Editor &canvas = ui::Forms::get<Editor>();
    canvas.RichTextBox1->setText(QStringLiteral("WAITING FOR THE PRINTER"));
    gCopies = 1;
    EXPECT_TRUE(PrintDocument(*canvas.RichTextBox1, QStringLiteral("Kept")));
    EXPECT_TRUE(ui::TestHooks::asked().isEmpty());
    // Reads the list directly because newJobs would wait for the job to finish, which can't happen
    // while the queue is stopped.
    QList<CupsJob> jobs = server->jobs(kA4).mid(before[kA4]);
    ASSERT_EQ(jobs.size(), 1);
    // Job states are ordered: pending, held, processing and stopped come before Canceled, and the
    // finished states start there.
    EXPECT_LT(jobs[0].state, CupsJob::Canceled) << "waits in the queue";
    ASSERT_TRUE(server->run(QStringLiteral("cupsenable"), {kA4}));
    // Since before wasn't moved forward, this returns the same job again, now finished.
    jobs = newJobs(kA4);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(jobs[0].state, CupsJob::Completed);
    EXPECT_TRUE(docText(jobs[0].document()).contains("WAITING FOR THE PRINTER"));
}

} // namespace
