// Two-column printing: columns built piece by piece, then laid out side by side, each flowing
// over its own pages.
#include "controls/ruvoxpbutton.h"
#include "core/globals.h"
#include "documents/cprint.h"
#include "documents/twocols.h"
#include "pdftext.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QClipboard>

#include <gtest/gtest.h>

namespace {

// Prints to PDF in a temporary folder, with set margins, footers on and the page number at 1. The
// printer is shared by the whole program, so TearDown resets it while the folder still exists.
class TwoColumns : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        print::Printer::instance().usePdf(dir.path());
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        gFooterOn = true;
        gPageNo = 1;
        // Jobs already on the shared list are counted here, so that newJobs() returns only those
        // of the running test.
        before = int(print::Printer::instance().jobFiles().size());
    }
    void TearDown() override {
        print::Printer::instance().reset();
        ResetGlobals();
    }
    TwoCols &form() { return ui::Forms::get<TwoCols>(); }
    QStringList newJobs() const { return print::Printer::instance().jobFiles().mid(before); }
    static void add(int column, const QString &text, int style = 0) {
        // TwoColAdd gets a copy, so the caller's text stays as it was whatever happens to the
        // argument.
        QString t = text;
        TwoColAdd(column, t, style);
    }

    kalvotest::TempFolder dir;
    int before = 0;
};

TEST_F(TwoColumns, PiecesAndSuffixesGoInOrderWithTheirEmphasis) {
    QGuiApplication::clipboard()->setText("the user's own");
    // This box holds the suffix put after each piece. Column 1 collects in RichTextBox1 and column
    // 2 in RichTextBox4, so "Alpha", "" and "Gamma" give "Alpha|", "|" and "Gamma|".
    form().RichTextBox2->setText("|");
    add(1, "Alpha", 1);
    add(2, "Beta");
    add(1, "");
    add(1, "Gamma");
    rtf::RichTextBox &left = *form().RichTextBox1;
    EXPECT_EQ(left.Text().remove('\n'), "Alpha||Gamma|") << "an empty text adds the suffix only";
    EXPECT_EQ(form().RichTextBox4->Text().remove('\n'), "Beta|");
    // Find() selects what it finds, and SelBold() then reads the emphasis of that piece: style 1
    // is bold, 0 is not.
    ASSERT_GE(left.Find("Alpha"), 0);
    EXPECT_EQ(left.SelBold(), true);
    ASSERT_GE(left.Find("Gamma"), 0);
    EXPECT_EQ(left.SelBold(), false);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own");
    EXPECT_FALSE(gCancelled);
}

TEST_F(TwoColumns, EachColumnFlowsOnItsOwnAndEveryPageHasItsFooter) {
    QString leftText, rightText;
    // Numbers padded with zeros make each line one word whose first letter tells its column when
    // the PDF is read back.
    for (int i = 1; i <= 130; ++i)
        leftText += QString("L%1\n").arg(i, 3, 10, QChar('0'));
    for (int i = 1; i <= 10; ++i)
        rightText += QString("R%1\n").arg(i, 2, 10, QChar('0'));
    form().RichTextBox1->setText(leftText);
    form().RichTextBox4->setText(rightText);
    PrintTwoCols(*form().RichTextBox1, *form().RichTextBox4, 1440);
    PrintEndTwoCols(*form().RichTextBox1, *form().RichTextBox4);

    ASSERT_EQ(newJobs().size(), 1);
    const auto pages = pdftext::pages(newJobs()[0]);
    ASSERT_EQ(pages.size(), 3u) << "the left column is three pages long";
    const PrintPage &page = printPage();
    const int offsetX = print::Printer::instance().physicalOffsetX();
    // The left column has to end a gutter before the middle and the right one starts at it. The
    // printer's offset is added to turn page positions into positions on the sheet.
    const int middle = page.leftEdge + (page.rightEdge - page.leftEdge) / 2;
    QStringList leftWords;
    for (size_t p = 0; p < pages.size(); ++p) {
        int right = 0;
        QStringList footer;
        for (const auto &w : pages[p].words) {
            if (w.text.startsWith('L')) {
                leftWords << w.text;
                EXPECT_LT(w.right, middle - kColumnGutter + offsetX) << w.text.toStdString();
            } else if (w.text.startsWith('R')) {
                ++right;
                EXPECT_NEAR(w.left, middle + offsetX, 40) << w.text.toStdString();
            } else {
                // Words of neither column land here, so a stray word fails the footer check as
                // surely as a missing page number.
                footer << w.text;
            }
        }
        EXPECT_EQ(right, p == 0 ? 10 : 0) << "page " << p + 1;
        EXPECT_EQ(footer, QStringList{QString::number(p + 1)}) << "page " << p + 1;
    }
    // A line lost at a page break would make this 129, a repeated one 131.
    EXPECT_EQ(leftWords.size(), 130);
    EXPECT_EQ(leftWords.last(), "L130");
    // It started at 1 and went up once for each of the three pages.
    EXPECT_EQ(gPageNo, 4);
}

TEST_F(TwoColumns, TwoEmptyColumnsPrintOnePageWithItsFooter) {
    // One call is enough to get a finished job, even with nothing in the columns.
    PrintTwoCols(*form().RichTextBox1, *form().RichTextBox4, 1440);
    ASSERT_EQ(newJobs().size(), 1);
    const auto pages = pdftext::pages(newJobs()[0]);
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].words.size(), 1u);
    EXPECT_EQ(pages[0].words[0].text, "1");
}

TEST_F(TwoColumns, OkAndCancelAnswerThroughGCancelled) {
    // Set to true first, so that OK has something to change.
    gCancelled = true;
    emit form().Command1->Click();
    EXPECT_FALSE(gCancelled);
    emit form().Command2->Click();
    EXPECT_TRUE(gCancelled);
}

} // namespace
