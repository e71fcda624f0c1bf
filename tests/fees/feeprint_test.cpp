// Printing from the fee window onto PDF: the receipt filled from the line on screen and printed
// from the shipped receipt.rtf, its copies and the editor pad, a missing form, the mailing
// label, and the fee template codes.
#include "feesfixture.h"

#include "controls/ruvoxpbutton.h"
#include "data/sblkey.h"
#include "documents/labelfrm.h"
#include "documents/notepadfrm.h"
#include "documents/pdftext.h"
#include "documents/printfrm.h"
#include "fees/receipt.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/msgbox.h"
#include "records/textbox.h"
#include "support/printjobs.h"

#include <QCheckBox>
#include <QComboBox>

using namespace feestest;

namespace {

// Drives the fee window and its print forms, then reads what reached the PDF printer. The fixture
// stores one paid line for case P23-7, copies the receipt form into a temporary folder and points
// the printer at that folder. A test opens the window through handOver, notes jobCount, prints,
// and compares the jobs or page texts added since that mark. The forms folder and the printer are
// global state, so they are set up again for each test.
class FeePrint : public FeesTest {
protected:
    void SetUp() override {
        FeesTest::SetUp();
        gFormsPath = tmp.file(QStringLiteral("forms"));
        QDir().mkpath(gFormsPath);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/resources/forms/receipt.rtf"),
                                gFormsPath + QStringLiteral("/receipt.rtf")));
        print::Printer::instance().usePdf(tmp.file(QStringLiteral("out")));
        // Charged 125 and paid 125.5 differ on purpose of the checks: a receipt showing 125.50 can
        // only have taken the paid amount.
        addLine(QStringLiteral("P23-7"), QStringLiteral("Filing fee"), "125", "125.5", "0");
    }
    void TearDown() override {
        // The printer is one shared instance, so without the reset a later test would still print
        // into this test's folder.
        print::Printer::instance().reset();
        FeesTest::TearDown();
    }
    static int jobCount() { return int(print::Printer::instance().jobFiles().size()); }
    static QStringList pagesSince(int before) { return kalvotest::pagesPrintedSince(before); }
    // The cast relies on the name "receipt" being registered for the class receipt, which
    // registerFeesForms does in the base SetUp.
    receipt &receiptOf(feesfrm &w) {
        w.printreceipt_Click();
        return static_cast<receipt &>(ui::Forms::byName(QStringLiteral("receipt")));
    }
};

TEST_F(FeePrint, ReceiptCarriesTheLineOnScreen) {
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    receipt &r = receiptOf(w);
    EXPECT_EQ(r.Text1->text(), "JOHN SMITH");
    EXPECT_EQ(r.Text2->text(), "12 ELM ST, SPRINGFIELD NY 12345");
    EXPECT_EQ(r.Text3->text(), "125.50");
    // Case P23-7 followed directly by payment ID 512 gives P23-7512.
    EXPECT_EQ(r.Text7->text(), "P23-7512") << "the case and the payment ID, nothing between";
    EXPECT_EQ(r.Text4->text(), "Filing fee");
    EXPECT_EQ(r.Text5->text(), "1");
    EXPECT_FALSE(r.isHidden());

    // The name printed is the one handed over, not the box edited.
    r.Text1->setText(QStringLiteral("SOMEONE ELSE"));
    const int before = jobCount();
    r.iPrint_Click();
    const QStringList pages = pagesSince(before);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages[0].contains("Reference: P23-7512")) << pages[0].toStdString();
    // The address box shows a comma after ELM ST, while the printed line is expected without it.
    EXPECT_TRUE(pages[0].contains("Received from: JOHN SMITH 12 ELM ST SPRINGFIELD NY 12345"))
        << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("The sum of $125.50 (125.50)")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains("For: Filing fee"));
    EXPECT_FALSE(ui::Forms::isLoaded(QStringLiteral("receipt"))) << "the receipt unloads itself";
    EXPECT_EQ(gReceiptLines[1], "P23-7512");
}

TEST_F(FeePrint, CopiesBoxDecidesTheCopies) {
    struct Row {
        const char *copies;
        int jobs;
    } rows[] = {{"2", 2}, {"0", 0}, {"x", 0}, {"", 0}};
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    for (const Row &r : rows) {
        // Printing unloads the receipt, so each row opens it again from the fee window instead of
        // keeping a reference to a form that is gone.
        receipt &box = receiptOf(w);
        box.Text5->setText(QString::fromLatin1(r.copies));
        const int before = jobCount();
        box.iPrint_Click();
        EXPECT_EQ(jobCount() - before, r.jobs) << r.copies;
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty()) << r.copies;
    }
}

TEST_F(FeePrint, ViewAndEditOpensTheMergedReceiptInTheEditorPad) {
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    receipt &r = receiptOf(w);
    gPreviewEdit = true;
    // printreceipt is called directly here, without the button's handler, so the test puts the
    // reference into the merge lines itself.
    gReceiptLines[1] = r.Text7->text();
    const int before = jobCount();
    r.printreceipt();
    EXPECT_EQ(jobCount(), before) << "the pad prints";
    r.Check1->setChecked(true);
    r.iPrint_Click();
    EXPECT_EQ(jobCount(), before);
    ASSERT_NE(ui::Forms::loaded<NotepadFrm>(), nullptr);
    // gDocFile names the merged file given to the pad; it must hold the reference and no unfilled
    // %01 code.
    QFile handed(gDocFile);
    ASSERT_TRUE(handed.open(QIODevice::ReadOnly));
    const QByteArray text = handed.readAll();
    EXPECT_TRUE(text.contains("P23-7512"));
    EXPECT_FALSE(text.contains("%01"));
}

TEST_F(FeePrint, MissingReceiptFormIsToldAndNothingPrints) {
    QFile::remove(gFormsPath + QStringLiteral("/receipt.rtf"));
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    receipt &r = receiptOf(w);
    const int before = jobCount();
    // The message appears inside iPrint_Click, so its answer has to be registered before the call.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    r.iPrint_Click();
    EXPECT_EQ(jobCount(), before);
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].endsWith("Nothing was printed."));
}

TEST_F(FeePrint, PrintChoiceReceiptAndLabel) {
    const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/labels"));
    QDir().mkpath(tmp.file(QStringLiteral("labels")));
    for (const QString &f : shipped.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(shipped.filePath(f), tmp.file("labels/" + f)));
    feesfrm &w = handOver(QStringLiteral("P23-7"));
    // PrintFrm runs modally inside doprint_Click, so the choice is registered first and carried
    // out while that call waits.
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Receipt"));
        f.iPrint_Click();
    });
    w.doprint_Click();
    EXPECT_EQ(gPrintTypeCount, 4);
    // The last choice is read at the index equal to the count, 4, not at one below it.
    EXPECT_EQ(gPrintTypes[4], "Label for Mailing");
    EXPECT_TRUE(ui::Forms::isLoaded(QStringLiteral("receipt")));

    const int before = jobCount();
    ui::TestHooks::answerModal([](QWidget &d) {
        auto &f = static_cast<PrintFrm &>(d);
        f.Combo2->setCurrentText(QStringLiteral("Label for Mailing"));
        f.iPrint_Click();
    });
    // Two dialogs follow each other in this run, so the answers are registered in the order of
    // appearance: first the print choice, then the label form.
    ui::TestHooks::answerModal([](QWidget &d) { static_cast<LabelFrm &>(d).command3->Click(); });
    w.doprint_Click();
    const QStringList pages = pagesSince(before);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0], "JOHN SMITH 12 ELM ST SPRINGFIELD NY 12345");
}

TEST_F(FeePrint, FeeCodesMergeTheCaseAndTheLineInFieldOrder) {
    fees().execute(QStringLiteral("UPDATE PBFEES SET PBFPAIDMM = 3, PBFDUEDATE = NULL"));
    feesfrm &w = handOver(QStringLiteral("P23-7"), {}, {}, QStringLiteral("12-0-0-3-4-0-0-0"));
    rtf::RichTextBox box;
    box.setText(QStringLiteral("[%proj][%PBFPAYDESC][%PBFPAID][%$PBFPAID][%PBFPAIDMM][%PBFPAIDDATE]"
                               "[%PBFDUEDATE][%sbl]"));
    // PBFPAID is also the beginning of PBFPAIDMM and PBFPAIDDATE. If the short code were replaced
    // inside the long ones, [%PBFPAIDMM] would end as [125.5MM] instead of [3]. The Null due date
    // must leave empty brackets, not the code.
    w.PlugFeeVars(box);
    QString parcel = QStringLiteral("12-0-0-3-4-0-0-0");
    EXPECT_EQ(box.Text(),
              "[P23-7][Filing fee][125.5][$125.50][3][03/05/2026][][" + mysbl2SBL(parcel) + "]");
}

} // namespace
