// A long report printed: every line of it on exactly one page, in order, whether its last
// paragraph of lines is whole or not.
#include "core/globals.h"
#include "documents/cprint.h"
#include "longreport.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

class ReportPages : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        ResetGlobals();
        print::Printer::instance().usePdf(dir.path());
        gMarginLeft = gMarginTop = gMarginRight = gMarginBottom = 1;
        gCopies = 1;
        gPageNo = 1;
        gFooterOn = true;
        gFontSize = 9;
    }
    void TearDown() override {
        ui::Forms::unloadAll();
        print::Printer::instance().reset();
        ResetGlobals();
    }
    kalvotest::TempFolder dir;
};

TEST_P(ReportPages, EveryLineOnceInOrder) {
    const int rows = GetParam();
    reporttest::writeLongReport(rows);
    const qsizetype before = print::Printer::instance().jobFiles().size();
    PrintRTF(*ui::Forms::get<Editor>().RichTextBox1, 0);

    const QStringList jobs = print::Printer::instance().jobFiles().mid(before);
    ASSERT_EQ(jobs.size(), 1);
    const auto pages = pdftext::pages(jobs[0]);
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(reporttest::printedRows(pages), reporttest::expectedRows(rows));
    EXPECT_EQ(pages.back().text.count(QStringLiteral("TOTAL")), 1);
    // Each page after the first starts at the top margin, with the row after the last one.
    for (size_t p = 1; p < pages.size(); ++p) {
        const pdftext::Word *first = nullptr;
        for (const auto &w : pages[p].words)
            if (w.text.startsWith(QLatin1String("ROW")) && (!first || w.top < first->top))
                first = &w;
        ASSERT_TRUE(first) << "page " << p + 1;
        EXPECT_NEAR(first->top, 1440, 160) << "page " << p + 1;
    }
}

// 400 rows fill the last paragraph of eight lines; 403 and 150 leave it part filled.
INSTANTIATE_TEST_SUITE_P(Endings, ReportPages, ::testing::Values(400, 403, 150));

} // namespace
