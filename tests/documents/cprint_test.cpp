/*
 * Prints the preview's rich text into PDF files and reads back their words and positions to check
 * paging, margins, footers, merging and copies. Tests fill the Editor's box, set the globals that
 * steer the engine (margins, gCopies, gPageNo, gFooterOn), print, and then look at the jobs added
 * since set-up. PrintRTF finishes its own jobs, one for each copy, while PrintRTFPlain leaves its
 * job open until PrintEnd. Positions are in twips, 1440 to the inch, measured from the paper's
 * edge, whereas the engine counts from the printable area, so the checks add or subtract the
 * printer's physical offsets.
 */
#include "core/globals.h"
#include "documents/cprint.h"
#include "documents/editor.h"
#include "pdftext.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/sys/registry.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The printer is one shared instance whose list of jobs may already hold files from earlier tests.
// The fixture notes its length at set-up, and newJobs returns only what came after.
class PrintEngine : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        print::Printer::instance().usePdf(dir.path());
        // One inch on each side, which is the 1440 in the position checks. It has to follow
        // ResetGlobals, which would otherwise undo it.
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        gCopies = 1;
        gPageNo = 1;
        gFooterOn = true;
        before = int(print::Printer::instance().jobFiles().size());
    }
    void TearDown() override {
        print::Printer::instance().reset();
        ResetGlobals();
    }

    // The first call loads the Editor, and loading sets gCopies to 1. A test that wants another
    // number must therefore set gCopies after its first use of box().
    rtf::RichTextBox &box() { return *ui::Forms::get<Editor>().RichTextBox1; }
    QStringList newJobs() const { return print::Printer::instance().jobFiles().mid(before); }
    static int height() { return print::Printer::instance().Height(); }
    static int offsetY() { return print::Printer::instance().physicalOffsetY(); }
    static int offsetX() { return print::Printer::instance().physicalOffsetX(); }

    // Words of the page that lie in the footer band (page number words only).
    static QStringList footerWords(const pdftext::Page &page) {
        // The offset taken off here is added back in the comparison, so the band runs from height
        // - 1580 to height - 1160. On a page 15840 high that is 14260 to 14680. The 1440 holds
        // only while the bottom margin is one inch.
        const int bottomEdge = height() - 1440 - offsetY();
        QStringList out;
        for (const auto &w : page.words)
            if (w.top >= bottomEdge - 100 + offsetY() - 40 &&
                w.bottom <= bottomEdge + 160 + offsetY() + 120)
                out << w.text;
        return out;
    }

    static QString lines(int count, const QString &mark = {}) {
        QString text;
        for (int i = 1; i <= count; ++i)
            text += QStringLiteral("Line %1%2\n")
                        .arg(i, 3, 10, QLatin1Char('0'))
                        .arg(i % 10 == 0 ? mark : QString());
        return text;
    }

    kalvotest::TempFolder dir;
    int before = 0;
};

TEST_F(PrintEngine, OnePagePerCopyEachWithItsFooter) {
    box().setText("Hello ## world");
    gCopies = 2;
    gPageNo = 5;
    PrintRTF(box(), 0);

    const QStringList jobs = newJobs();
    ASSERT_EQ(jobs.size(), 2) << "one job per copy";
    for (const QString &job : jobs) {
        const auto pages = pdftext::pages(job);
        ASSERT_EQ(pages.size(), 1u);
        // Both copies show 5 although gPageNo has moved on by the second one: the ## is replaced
        // once, before the copies. The footer counts the job's own pages and so shows 1.
        EXPECT_TRUE(pages[0].text.contains("Hello 5 world")) << pages[0].text.toStdString();
        EXPECT_EQ(footerWords(pages[0]), QStringList{"1"}) << "the job's page number";
    }
    EXPECT_EQ(gPageNo, 7) << "raised once per copy";
    EXPECT_EQ(gCopies, 0);

    PrintRTF(box(), 0);
    EXPECT_EQ(newJobs().size(), 2) << "gCopies is 0: nothing more is printed";
}

TEST_F(PrintEngine, LongBodyPagesWithMarginsAndRunningFooter) {
    box().setText("Title ##\n" + lines(150, " mark ##"));
    PrintRTF(box(), 0);

    const QStringList jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_GE(pages.size(), 3u);
    // The number goes up by one for each page, so a start at 1 with three pages ends at 4.
    EXPECT_EQ(gPageNo, 1 + int(pages.size()));

    // With a footer the body ends 300 twips above the bottom margin; the 40 added in the check is
    // tolerance.
    const int bodyBottom = height() - 1440 - 300;
    QString all;
    for (size_t i = 0; i < pages.size(); ++i) {
        const auto &page = pages[i];
        all += page.text;
        EXPECT_EQ(footerWords(page), QStringList{QString::number(i + 1)}) << "page " << i + 1;
        const pdftext::Word *first = nullptr;
        for (const auto &w : page.words)
            if (w.text.startsWith("Line") || w.text == "Title") {
                // Keeps the first body word of the page, passing over the footer number, so that
                // its corner gives the left and top margins.
                first = first ? first : &w;
                EXPECT_LE(w.bottom, bodyBottom + 40) << "body stays above the footer band";
            }
        ASSERT_TRUE(first) << "page " << i + 1;
        EXPECT_NEAR(first->left, 1440, 40) << "left margin, page " << i + 1;
        EXPECT_NEAR(first->top, 1440, 120) << "top margin, page " << i + 1;
    }
    EXPECT_TRUE(all.contains("Title 1"));
    // 150 lines with a mark on every tenth make 15. Merging page by page would give later pages
    // the raised gPageNo, and fewer marks would read 1.
    EXPECT_EQ(all.count("mark 1"), 15) << "the body is merged once, before the first page";
    EXPECT_TRUE(all.contains("Line 150"));
}

TEST_F(PrintEngine, StartPositionOnEveryPage) {
    box().setText(lines(120));
    PrintRTF(box(), 4000);
    const auto pages = pdftext::pages(newJobs().value(0));
    ASSERT_GE(pages.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const pdftext::Word *first = pdftext::find(pages[i], "Line");
        ASSERT_TRUE(first);
        // The start position counts from the top of the printable area, so the offset is added to
        // get the place on the paper. It also replaces the top margin on the second page.
        EXPECT_NEAR(first->top, 4000 + offsetY(), 120) << "page " << i + 1;
    }
}

TEST_F(PrintEngine, WithoutFooterTheBodyUsesTheFullHeight) {
    gFooterOn = false;
    box().setText(lines(120));
    PrintRTF(box(), 0);
    const auto pages = pdftext::pages(newJobs().value(0));
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(footerWords(pages[0]).filter(QRegularExpression("^\\d+$")).isEmpty());
    double lowest = 0;
    for (const auto &w : pages[0].words)
        lowest = std::max(lowest, w.bottom);
    // With a footer the body would stop at height - 1740, so a word below that shows the band is
    // used. The margin itself, at height - 1440, still holds.
    EXPECT_GT(lowest, height() - 1440 - 300) << "text goes into the band a footer would take";
    EXPECT_LE(lowest, height() - 1440 + 40);
}

TEST_F(PrintEngine, NoCopiesStillMerges) {
    box().setText("To %nm"); // loading the canvas sets one copy
    gCopies = 0;
    gNameLine = "Ann";
    PrintRTF(box(), 0);
    EXPECT_TRUE(newJobs().isEmpty());
    // The merged text is written back into the box, so the placeholder is gone even though no page
    // was printed.
    EXPECT_TRUE(box().Text().startsWith("To Ann"));
}

TEST_F(PrintEngine, PrinterThatCannotBePreparedPrintsNothing) {
    // A path below a plain file cannot be created, whatever rights the user has, so preparing the
    // printer is sure to fail.
    dir.write("blocker", "a file where the output folder would be");
    print::Printer::instance().usePdf(dir.file("blocker/out.pdf"));
    box().setText("To ##");
    gCopies = 2;
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    PrintRTF(box(), 0);
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().value(0),
              "The file \"" + dir.file("blocker/out.pdf") +
                  "\" cannot be written.\nNothing was printed.");
    EXPECT_EQ(gCopies, 2) << "the copies still to print are kept";
    EXPECT_TRUE(newJobs().isEmpty());
    EXPECT_FALSE(print::Printer::instance().docRunning());
    PrintRTFPlain(box(), 0);
    EXPECT_TRUE(gCancelled);
}

TEST_F(PrintEngine, APdfPlaceFromTheSettingsIsToldOncePerFolder) {
    const QString key = QStringLiteral("SOFTWARE\\vede\\ZAZO2006\\Printer");
    sys::Registry::writeString(sys::Registry::LocalMachine, key, "Device", "PDF");
    // A folder the settings name that does not exist is told; nothing is written or made.
    sys::Registry::writeString(sys::Registry::LocalMachine, key, "PdfPath", dir.file("typo/jobs"));
    // Drops the folder given by usePdf in set-up, which would otherwise take the place of the
    // settings.
    print::Printer::instance().reset();
    box().setText("Told");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    gCopies = 1;
    EXPECT_FALSE(PrintDocument(box(), "Letter"));
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"The folder \"" + QDir::toNativeSeparators(dir.file("typo/jobs")) +
                          "\" for PDF printouts does not exist.\nNothing was printed."});
    EXPECT_FALSE(QFileInfo::exists(dir.file("typo")));
    EXPECT_TRUE(newJobs().isEmpty());
    // Forgets the first message, so that the prompt lists below hold only what comes after the
    // folder is mended.
    ui::TestHooks::reset();

    // The settings are read at each print: the mended folder is used at once.
    QDir().mkpath(dir.file("jobs"));
    sys::Registry::writeString(sys::Registry::LocalMachine, key, "PdfPath", dir.file("jobs"));
    // One answer is enough for two copies, because only the first file is announced.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    gCopies = 2;
    ASSERT_TRUE(PrintDocument(box(), "Letter"));
    ASSERT_EQ(newJobs().size(), 2);
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(),
              QStringList{"The printout was saved as the PDF file\n" +
                          QDir::toNativeSeparators(newJobs()[0])});
    // A place the caller named is not told.
    print::Printer::instance().usePdf(dir.file("named.pdf"));
    gCopies = 1;
    ASSERT_TRUE(PrintDocument(box()));
    // Still the one message from the settings' folder: the job sent to named.pdf added none.
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
}

TEST_F(PrintEngine, EdgesFromMarginsAndOffsets) {
    auto &p = print::Printer::instance();
    double left = -500, top = 1440, right = -500, bottom = 720;
    PrintSetup(left, top, right, bottom);
    ASSERT_FALSE(gCancelled);
    EXPECT_EQ(printPage().leftEdge, 0) << "a left margin inside the offset is clamped";
    // A margin of -500 gives Width - (-500) - offsetX, which is where the + 500 comes from.
    EXPECT_EQ(printPage().rightEdge, p.Width() + 500 - offsetX()) << "the right one is not";
    EXPECT_EQ(printPage().bottomEdge, p.Height() - 720 - offsetY());
    EXPECT_EQ(printPage().pageRect, QRect(0, 0, p.ScaleWidth(), p.ScaleHeight()));
    PrintEnd(box());
}

TEST_F(PrintEngine, PlainPrintsTheFirstPageOnly) {
    box().setText("Plain ##\n" + lines(150));
    PrintRTFPlain(box(), 0);
    ASSERT_FALSE(gCancelled);
    EXPECT_TRUE(print::Printer::instance().docRunning()) << "the caller ends the job";
    // The job has to be ended before its file is read, since the plain print leaves the document
    // open.
    PrintEnd(box());
    const auto pages = pdftext::pages(newJobs().value(0));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].text.contains("Plain ##")) << "no merge";
    EXPECT_FALSE(pages[0].text.contains("Line 150"));
    EXPECT_EQ(gPageNo, 1) << "no footer";
}

TEST_F(PrintEngine, LabelNewPageStartsASheet) {
    box().setText("Sheet");
    PrintRTFPlain(box(), 0);
    // Starts a new page within the open job. Both sheets therefore land in one file, and a single
    // PrintEnd closes it.
    LabelNewPage();
    PrintRTFPlain(box(), 0);
    PrintEnd(box());
    const auto pages = pdftext::pages(newJobs().value(0));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_TRUE(pages[1].text.contains("Sheet"));
}

} // namespace
