// The printer object writing PDF: geometry in twips, documents and pages, and a long rich-text
// document paged through FormatRange, read back with pdftotext.
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "support/tempfolder.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using print::Printer;

// Text of a PDF, pages separated by form feeds.
QString pdfText(const QString &pdf) {
    // The "-" sends the text to standard output, and "-layout" keeps it arranged as on the page.
    // The wait is limited to 30 seconds. The text returned on failure has no form feed, so
    // pdfPages counts it as one page.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString &pdf) {
    QString text = pdfText(pdf);
    // pdftotext ends the last page with a form feed too. Two pages arrive as "a\fb\f"; without the
    // final one a single separator is left, and adding one gives 2.
    if (text.endsWith(QChar('\f'))) text.chop(1);
    return int(text.count(QChar('\f'))) + 1;
}

// All tests share the one Printer instance, so its settings and its list of job files outlive a
// test. SetUp and TearDown both drop a running document before they touch the settings, so that a
// test which stopped halfway does not leave its document to the next.
class PrinterTest : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    Printer &printer = Printer::instance();
    void SetUp() override {
        printer.KillDoc();
        printer.usePdf(tmp.file("out.pdf"));
        printer.setOrientation(print::vbPRORPortrait);
    }
    void TearDown() override {
        printer.KillDoc();
        printer.reset();
    }

    // The print engine's page loop: render, and start a new page while text is left.
    int printAll(rtf::RichTextBox &box, const QRect &rect) {
        // The text position at which the coming page starts; FormatRange returns the position
        // after what it placed, and that is fed back in.
        int next = 0;
        int pages = 0;
        const int length = int(box.Text().size());
        while (true) {
            ++pages;
            next = printer.FormatRange(box, next, rect);
            // The test stands between rendering and NewPage, so no blank page follows the last
            // text, and an empty box still counts as one page.
            if (next >= length) break;
            printer.NewPage();
        }
        box.FormatRangeDone();
        // The document must be ended before the PDF is read back, since the file is complete only
        // then.
        printer.EndDoc();
        return pages;
    }
};

// At 1440 twips an inch, Letter's 8.5 by 11 inches are 12240 by 15840. With no offset the
// printable width equals the paper width, and landscape swaps the two sides.
TEST_F(PrinterTest, LetterPageInTwipsWithNoOffsetOnPdf) {
    EXPECT_TRUE(printer.isPdf());
    EXPECT_EQ(printer.DeviceName(), "PDF");
    EXPECT_EQ(printer.Width(), 12240);
    EXPECT_EQ(printer.Height(), 15840);
    EXPECT_EQ(printer.ScaleWidth(), 12240);
    EXPECT_EQ(printer.physicalOffsetX(), 0);
    printer.setOrientation(print::vbPRORLandscape);
    EXPECT_EQ(printer.Width(), 15840);
    EXPECT_EQ(printer.ScaleHeight(), 12240);
}

TEST_F(PrinterTest, PagesAndPageNumberOfADocument) {
    const qsizetype jobs = printer.jobFiles().size(); // the jobs of the run so far
    // Page is 0 while no document runs. Print starts one by itself, without a StartDoc, and EndDoc
    // brings the number back to 0.
    EXPECT_EQ(printer.Page(), 0);
    ASSERT_TRUE(printer.Print(" "));
    EXPECT_EQ(printer.Page(), 1);
    printer.CurrentX = 1440;
    printer.CurrentY = 1440;
    printer.Print("first page");
    ASSERT_TRUE(printer.NewPage());
    EXPECT_EQ(printer.Page(), 2);
    printer.Print("second page");
    ASSERT_TRUE(printer.EndDoc());
    EXPECT_EQ(printer.Page(), 0);
    ASSERT_EQ(printer.jobFiles().size(), jobs + 1);
    EXPECT_EQ(pdfPages(tmp.file("out.pdf")), 2);
    const QString text = pdfText(tmp.file("out.pdf"));
    EXPECT_LT(text.indexOf("first page"), text.indexOf("second page"));
}

TEST_F(PrinterTest, OrientationIsKeptAcrossDocuments) {
    printer.setOrientation(print::vbPRORLandscape);
    printer.Print(" ");
    printer.EndDoc();
    EXPECT_EQ(printer.Orientation(), print::vbPRORLandscape);
    printer.Print(" ");
    // The layout of the underlying QPrinter is looked at once the second document has begun,
    // because the Orientation property alone would not show that the new document received it.
    EXPECT_EQ(printer.qprinter().pageLayout().orientation(), QPageLayout::Landscape);
    printer.EndDoc();
}

TEST_F(PrinterTest, ADocumentGoesOnThePaperItWasDesignedOn) {
    // A4 in twips. Qt's 595 by 842 points make 11900 by 16840, 6 and 2 twips away, so the
    // tolerance of 20 twips, one point, covers both sides.
    const QSize a4(11906, 16838); // Qt's A4 is whole points: within a point

    // Gives the paper as pdfinfo reports it. The label "Page size:" is 10 characters long, hence
    // the 10 in the start and the length; what follows up to the line end is kept, with the
    // padding removed.
    auto paperOf = [](const QString &pdf) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {pdf});
        p.waitForFinished(30000);
        const QString info = QString::fromUtf8(p.readAllStandardOutput());
        const qsizetype at = info.indexOf(QStringLiteral("Page size:"));
        return info.mid(at + 10, info.indexOf('\n', at) - at - 10).simplified();
    };
    printer.setDocumentPaper(a4);
    EXPECT_NEAR(printer.Width(), a4.width(), 20);
    EXPECT_NEAR(printer.Height(), a4.height(), 20);
    printer.setOrientation(print::vbPRORLandscape); // the orientation stays the printer's
    EXPECT_NEAR(printer.Width(), a4.height(), 20);
    printer.setOrientation(print::vbPRORPortrait);

    // A document begun on Letter with nothing on it yet is begun again on A4: one job.
    printer.setDocumentPaper(QSize());
    const qsizetype jobs = printer.jobFiles().size();
    // A lone space starts the document but does not count as content, which is why the paper can
    // still be changed two lines further on.
    ASSERT_TRUE(printer.Print(" "));
    EXPECT_EQ(printer.Width(), 12240);
    printer.setDocumentPaper(a4);
    EXPECT_NEAR(printer.Width(), a4.width(), 20);
    ASSERT_TRUE(printer.Print("On A4"));
    ASSERT_TRUE(printer.EndDoc());
    ASSERT_EQ(printer.jobFiles().size(), jobs + 1);
    EXPECT_TRUE(paperOf(printer.jobFiles().last()).endsWith("(A4)"));
    EXPECT_TRUE(pdfText(printer.jobFiles().last()).contains("On A4"));

    // The paper holds for one document; one with something on it already keeps its paper.
    ASSERT_TRUE(printer.Print("On Letter"));
    printer.setDocumentPaper(a4);
    EXPECT_EQ(printer.Width(), 12240);
    ASSERT_TRUE(printer.EndDoc());
    // 612 by 792 points at 20 twips each are the 12240 by 15840 of Letter, so the A4 request left
    // no trace in the file.
    EXPECT_EQ(paperOf(printer.jobFiles().last()), "612 x 792 pts (letter)");
}

TEST_F(PrinterTest, AFolderSettingGivesEachJobItsOwnFile) {
    printer.usePdf(tmp.file("jobs"));
    const qsizetype before = printer.jobFiles().size();
    for (int i = 0; i < 2; ++i) {
        printer.Print(" ");
        printer.EndDoc();
    }
    // The list covers the whole run, so only the entries added since "before" belong to this test.
    const QStringList files = printer.jobFiles().mid(before);
    ASSERT_EQ(files.size(), 2);
    EXPECT_NE(files[0], files[1]);
    EXPECT_TRUE(QFile::exists(files[0]) && QFile::exists(files[1]));
}

// A plain file stands where the path needs a folder, so the PDF cannot be created whatever rights
// the user running the tests has.
TEST_F(PrinterTest, AnUnwritablePdfPathIsAFailureNotAJob) {
    tmp.write("blocker", "file, not a folder");
    printer.usePdf(tmp.file("blocker/out.pdf"));
    EXPECT_FALSE(printer.StartDoc());
    EXPECT_FALSE(printer.docRunning());
    EXPECT_FALSE(printer.lastError().isEmpty());
}

TEST_F(PrinterTest, AMissingPrinterCannotBePrepared) {
    // This points the shared printer away from the PDF; the next SetUp points it back with usePdf.
    printer.useDevice("No Such Printer 42");
    EXPECT_FALSE(printer.StartDoc());
    EXPECT_FALSE(printer.lastError().isEmpty());
}

TEST_F(PrinterTest, SetupDialogHookChoosesCopies) {
    // The hook takes the place of the dialog: what it sets on the QPrinter is what the user chose,
    // and its return value tells whether the dialog was accepted.
    printer.setSetupDialogHook([](QWidget *, QPrinter &p) {
        p.setCopyCount(3);
        return true;
    });
    EXPECT_TRUE(printer.showSetupDialog(nullptr));
    EXPECT_EQ(printer.Copies(), 3);
    EXPECT_EQ(printer.Height(), 15840) << "paper left as shown is no choice";
    printer.setSetupDialogHook([](QWidget *, QPrinter &p) {
        p.setPageSize(QPageSize(QPageSize::Legal));
        return true;
    });
    EXPECT_TRUE(printer.showSetupDialog(nullptr));
    // Legal is 14 inches long: 14 * 1440 = 20160.
    EXPECT_EQ(printer.Height(), 20160) << "the paper picked";
    printer.setSetupDialogHook([](QWidget *, QPrinter &) { return false; });
    EXPECT_FALSE(printer.showSetupDialog(nullptr));
    // The hook and the three copies would otherwise stay on the shared instance, so both are put
    // back here.
    printer.setSetupDialogHook({});
    printer.setCopies(1);
}

TEST_F(PrinterTest, FormatRangePagesALongDocumentWithoutLosingOrRepeatingLines) {
    rtf::RichTextBox box;
    QString text;
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("Line %1 of the report\n").arg(i, 3, 10, QChar('0'));
    box.setText(text);
    // The font properties act on the selection, so the whole text is selected before they are set.
    box.setSelStart(0);
    box.setSelLength(int(box.Text().size()));
    box.setSelFontName(QStringLiteral("Courier New"));
    box.setSelFontSize(12);
    // One-inch margins: 9 inches of body, 12-point lines: about 47 lines a page.
    const int pages = printAll(box, QRect(1440, 1440, 12240 - 2880, 15840 - 2880));
    // Three pages of 47 lines hold 141, and the remaining nine need a fourth.
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(pdfPages(tmp.file("out.pdf")), 4);
    const QString out = pdfText(tmp.file("out.pdf"));
    const QRegularExpression line(QStringLiteral("Line (\\d{3}) of the report"));
    int expected = 1;
    for (auto m = line.globalMatch(out); m.hasNext();) {
        EXPECT_EQ(m.next().captured(1).toInt(), expected) << "lines out of order or repeated";
        ++expected;
    }
    // Reaching 151 shows that the last line was found too; the loop alone would not notice lines
    // missing at the end.
    EXPECT_EQ(expected, 151);
}

TEST_F(PrinterTest, PageBreaksAndTableRowsStartNewPages) {
    rtf::RichTextBox box;
    QString rows;
    for (int i = 1; i <= 80; ++i)
        rows +=
            QStringLiteral("\\trowd\\cellx3000\\cellx6000\\intbl Row %1\\cell Fee %1\\cell\\row\n")
                .arg(i);
    box.setTextRTF(
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Before\\par\\page After the break\\par\n" +
        rows + "\\pard The end\\par}");
    const int pages = printAll(box, QRect(720, 720, 12240 - 1440, 15840 - 1440));
    EXPECT_EQ(pages, pdfPages(tmp.file("out.pdf")));
    // "Before" has a page to itself because of \page, and 80 rows of 10-point text are taller than
    // the 10 inches of body, so they take at least two more.
    EXPECT_GE(pages, 3);
    const QStringList pageTexts = pdfText(tmp.file("out.pdf")).split(QChar('\f'));
    EXPECT_TRUE(pageTexts[0].contains("Before"));
    EXPECT_FALSE(pageTexts[0].contains("After the break"));
    const QString all = pageTexts.join(QString());
    // The \b keeps "Row 1" from matching inside "Row 10". A row lost at a page break would count
    // 0, a repeated one 2.
    for (int i = 1; i <= 80; ++i)
        EXPECT_EQ(all.count(QRegularExpression(QStringLiteral("Row %1\\b").arg(i))), 1) << i;
    // When the text ends with a form feed, split leaves an empty last element, and the last page
    // is then the one before it.
    EXPECT_TRUE(pageTexts.last().contains("The end") ||
                pageTexts[pageTexts.size() - 2].contains("The end"));
}

// The same box is given new text for each page without FormatRangeDone in between. A layout kept
// from the page before would print "Page 1" three times. The 6 returned is the length of "Page 1".
TEST_F(PrinterTest, FormatRangeFollowsTheTextAsItChanges) {
    rtf::RichTextBox footer;
    const QRect band(0, 0, 9000, 400);
    for (int page = 1; page <= 3; ++page) {
        footer.setText(QStringLiteral("Page %1").arg(page));
        EXPECT_EQ(printer.FormatRange(footer, 0, band), 6);
        printer.NewPage();
    }
    footer.FormatRangeDone();
    printer.EndDoc();
    const QStringList pages = pdfText(tmp.file("out.pdf")).split(QChar('\f'));
    // NewPage also follows the third footer, so there can be more than three parts.
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[2].contains("Page 3"));
}

TEST_F(PrinterTest, APictureTallerThanThePageDoesNotStopThePaging) {
    rtf::RichTextBox box;
    box.setText(QStringLiteral("above\n\nbelow")); // the picture gets a line of its own
    // "above" and its line break take positions 0 to 5, so 6 is the empty line.
    box.setSelStart(6);
    QImage tall(40, 2000, QImage::Format_RGB32); // about 21 inches at 96 dpi
    tall.fill(Qt::gray);
    box.InsertImage(tall);
    const int pages = printAll(box, QRect(1440, 1440, 9360, 12960));
    // If FormatRange kept returning the picture's position because it never fits, printAll would
    // loop forever. At worst the text above, the picture and the text below each take a page.
    EXPECT_LE(pages, 3);
    EXPECT_TRUE(pdfText(tmp.file("out.pdf")).contains("below"));
}

TEST_F(PrinterTest, FormatRangeWithoutRenderMeasuresOnly) {
    rtf::RichTextBox box;
    box.setText(QStringLiteral("short"));
    // With the last argument false the text is laid out but not drawn: the result is still 5, the
    // length of "short", and the word must not turn up in the PDF.
    EXPECT_EQ(printer.FormatRange(box, 0, QRect(0, 0, 9000, 9000), false), 5);
    printer.EndDoc();
    EXPECT_FALSE(pdfText(tmp.file("out.pdf")).contains("short"));
}

} // namespace
