// Mailing labels: the label dialog over its catalogue and stock files, the cell arithmetic and
// sheet breaks as printed, and the template loader.
#include "controls/ruvoxpbutton.h"
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/editor.h"
#include "documents/labelfrm.h"
#include "documents/labels.h"
#include "documents/query.h"
#include "pdftext.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"
#include "support/tempfolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

const QString kMissingCatalogue =
    QStringLiteral("Label definition file not found. A default label will be created.");

// Gives each test its own application folder with a labels folder inside, and sends print jobs to
// PDF files there. Globals are reset on both sides of a test because the dialog and the printing
// code pass their choices through them.
class Labels : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        setAppPath(dir.path());
        QDir().mkpath(dir.file("labels"));
        print::Printer::instance().usePdf(dir.file("out"));
        // The job list can already hold files from earlier tests, so newJobs returns only the
        // entries past this mark.
        before = int(print::Printer::instance().jobFiles().size());
    }
    void TearDown() override {
        print::Printer::instance().reset();
        ResetGlobals();
    }

    void writeLabelFile(const QString &name, const QStringList &lines) {
        dir.write("labels/" + name, lines.join("\r\n").toUtf8() + "\r\n");
    }
    // QFile::copy refuses to replace an existing file, so call this before writing label files
    // under the same names.
    void copyShippedLabels() {
        const QDir shipped(QStringLiteral(KALVO_SOURCE_DIR "/resources/labels"));
        for (const QString &f : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), dir.file("labels/" + f)));
    }
    // Shows the dialog modally; the handler acts once it is up.
    static void runDialog(std::function<void(LabelFrm &)> act) {
        // The handler must end by closing the dialog, or showModal does not return.
        ui::TestHooks::answerModal([act](QWidget &w) { act(static_cast<LabelFrm &>(w)); });
        ui::Forms::showModal(ui::Forms::get<LabelFrm>());
    }
    QStringList newJobs() const { return print::Printer::instance().jobFiles().mid(before); }
    static int offsetX() { return print::Printer::instance().physicalOffsetX(); }
    static int offsetY() { return print::Printer::instance().physicalOffsetY(); }

    kalvotest::TempFolder dir;
    int before = 0;
};

TEST_F(Labels, MissingCatalogueOffersTheBuiltInStock) {
    // The prompt comes up while the dialog is opening, so its answer is queued beforehand.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    runDialog([](LabelFrm &d) {
        ASSERT_EQ(d.List1->count(), 1);
        EXPECT_EQ(d.List1->item(0)->text(), QString::fromUtf8("Avery\u00ae 5160"));
        EXPECT_EQ(d.Text5->toPlainText(),
                  QString::fromUtf8("Avery\u00ae 5160\n3 across,10 down,1 x 2.63"));
        EXPECT_EQ(d.Text4->text(), "0.6");
        EXPECT_EQ(d.Text3->text(), "0.2");
        d.command2->Click();
    });
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{kMissingCatalogue});
    // gLabelFiles counts from 1: entry 1 belongs to row 0 of the list.
    EXPECT_EQ(gLabelFiles[1], "av5160.txt");
    EXPECT_EQ(gLabelsAcross, 3);
    EXPECT_EQ(gLabelsDown, 10);
    EXPECT_DOUBLE_EQ(gLabelGapX, 0.125);
    // Cancelling leaves the stock's figures in the globals; gCancelled alone marks that the dialog
    // was not accepted.
    EXPECT_TRUE(gCancelled);
}

TEST_F(Labels, CatalogueListsAtMostTenKindsAndReadsTheStockFile) {
    // The catalogue starts with its count, followed by a name line and a file line for each kind.
    // Twelve are written here so that the limit of ten shows.
    QStringList catalogue{"12"};
    for (int k = 1; k <= 12; ++k)
        catalogue << QString("Kind %1").arg(k) << QString("k%1.txt").arg(k);
    writeLabelFile("catalog.txt", catalogue);
    // The lines run title, picture, labels across, labels down, height, width and top offset, then
    // further measures. The "x" stands where the count down belongs and is read as 0.
    writeLabelFile("k1.txt",
                   {"Big labels", "nopicture", "2", "x", "2.5", "4", "0.5", "0.25", "0.2", "0.1"});
    runDialog([](LabelFrm &d) {
        EXPECT_EQ(d.List1->count(), 10);
        EXPECT_EQ(d.List1->item(9)->text(), "Kind 10");
        EXPECT_EQ(d.Text5->toPlainText(), "Big labels\n2 across,0 down,2.5 x 4")
            << "a line that is not a number counts as 0";
        EXPECT_EQ(d.Text4->text(), "0.5");
        d.List1->setCurrentRow(1); // its file is missing: the built-in stock
        EXPECT_EQ(d.Text5->toPlainText(),
                  QString::fromUtf8("Avery\u00ae 5160\n3 across,10 down,1 x 2.63"));
        d.command2->Click();
    });
    EXPECT_EQ(gLabelFiles[10], "k10.txt");
    EXPECT_EQ(gLabelsAcross, 3);
}

TEST_F(Labels, StockPictureOutsideTheLabelsFolderIsNotOpenedAndHugeCountsAreHeld) {
    writeLabelFile("catalog.txt", {"1", "Odd stock", "odd.txt"});
    // A real, readable picture lies just above the labels folder, so an empty Picture1 shows that
    // the path was refused and not that the file was absent.
    QImage outside(40, 40, QImage::Format_RGB32);
    outside.fill(Qt::black);
    ASSERT_TRUE(outside.save(dir.file("outside.bmp")));
    writeLabelFile("odd.txt", {"Odd", "../outside", "9e99", "-9e99", "1", "2", "0.5", "0.2"});
    runDialog([](LabelFrm &d) {
        EXPECT_TRUE(d.Picture1->pixmap().isNull())
            << "named with a path: not shown, and not opened";
        d.Picture1_Click(100, 100); // no cells: nothing to pick
        d.command2->Click();
    });
    // 9e99 does not fit an int, and converting such a double directly is undefined in C++, so the
    // counts are held at the limits of the type.
    EXPECT_EQ(gLabelsAcross, std::numeric_limits<int>::max());
    EXPECT_EQ(gLabelsDown, std::numeric_limits<int>::min());
}

TEST_F(Labels, BoxesTakeDigitsAndOffsetsStayInRange) {
    copyShippedLabels();
    runDialog([](LabelFrm &d) {
        EXPECT_EQ(d.List1->count(), 4) << "the shipped catalogue";
        d.Text2->clear();
        // Typed key by key so that each character passes through the box's own key handling.
        QTest::keyClicks(d.Text2, "a2.");
        EXPECT_EQ(d.Text2->text(), "2") << "a letter or a point in the row box does nothing";
        d.Text4->clear();
        QTest::keyClicks(d.Text4, "0.1");
        // Return brings an offset into range: 0.1 is raised to 0.4 here, and the 7 below is cut to
        // 3. A margin of 1.25 lies between and passes unchanged.
        QTest::keyClick(d.Text4, Qt::Key_Return);
        EXPECT_EQ(d.Text4->text(), "0.4");
        d.Text3->setText("7");
        QTest::keyClick(d.Text3, Qt::Key_Return);
        EXPECT_EQ(d.Text3->text(), "3");
        QString margin = "1.25";
        EXPECT_EQ(d.checkMargins(margin), "1.25");

        // The sheet picture of 3 x 10 labels: a click in the second column, third row.
        const int cellWidth = pixelsToTwips(d.Picture1->width()) / 3;
        // Clicks are given in twips. Of the picture's height, 170 twips lie outside the ten rows,
        // 75 of them above the first. The click below therefore lands 20 twips inside the second
        // column and the third row.
        const int cellHeight = (pixelsToTwips(d.Picture1->height()) - 170) / 10;
        d.Picture1_Click(cellWidth + 20, 75 + 2 * cellHeight + 20);
        EXPECT_EQ(d.Text1->text(), "2");
        EXPECT_EQ(d.Text2->text(), "3");
        // The click is 500 twips below the picture, so the row is held at 10; x = 10 falls in the
        // first column. These are the values the globals hold after command3.
        d.Picture1_Click(10, pixelsToTwips(d.Picture1->height()) + 500);
        EXPECT_EQ(d.Text2->text(), "10") << "no row beyond the sheet";
        d.command3->Click();
    });
    EXPECT_FALSE(gCancelled);
    EXPECT_TRUE(gLabelsOK);
    EXPECT_EQ(gLabelCol, 1);
    EXPECT_EQ(gLabelRow, 10);
    EXPECT_DOUBLE_EQ(gLabelTop, 0.4);
    EXPECT_DOUBLE_EQ(gLabelLeft, 3);
    EXPECT_EQ(gLabelPicture, "av5160.bmp");
}

TEST_F(Labels, JobOfManyLabelsStartsAtTheFirstAndTheCloseBoxCancels) {
    copyShippedLabels();
    // Set before the dialog opens, because it locks the column and row boxes as it loads.
    // gCancelled starts false so that the later true can come only from closing the window.
    gLabelJob = true;
    gCancelled = false;
    runDialog([](LabelFrm &d) {
        EXPECT_FALSE(d.Text1->isEnabled());
        EXPECT_FALSE(d.Text2->isEnabled());
        EXPECT_EQ(d.Text1->text(), "1");
        EXPECT_EQ(d.Text2->text(), "1");
        d.Picture1_Click(900, 900);
        EXPECT_EQ(d.Text1->text(), "1") << "the picture picks nothing during such a job";
        d.close();
    });
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(gLabelsOK);
}

// Labels N01, N02, ... of the job, with their page and position (twips from the paper's edge).
struct Printed {
    int page;
    double left, top;
};
// Picks out the words starting with N and skips the state in the addresses. Pages count from 1
// within each job. A name printed twice keeps its last position, so the map cannot reveal
// duplicates.
std::map<QString, Printed> printedNames(const QStringList &jobs) {
    std::map<QString, Printed> out;
    for (const QString &job : jobs) {
        const auto pages = pdftext::pages(job);
        for (size_t p = 0; p < pages.size(); ++p)
            for (const auto &w : pages[p].words)
                if (w.text.startsWith('N') && w.text != "NY")
                    out[w.text] = {int(p) + 1, w.left, w.top};
    }
    return out;
}

QList<MailingLabel> mailing(int count) {
    QList<MailingLabel> labels;
    // Numbers are padded to two digits, giving N01 to N31, the spelling the tests look up.
    for (int i = 1; i <= count; ++i)
        labels.append({QString("N%1").arg(i, 2, 10, QChar('0')), "12 Main St, Springfield NY"});
    return labels;
}

TEST_F(Labels, CellsLandWhereTheStockPutsThemAndTheThirtyFirstStartsASheet) {
    setBuiltInStock();
    // With this set, the labels start at the first cell and ignore gLabelCol and gLabelRow.
    gLabelJob = true;
    ASSERT_TRUE(PrintLabelSheet(mailing(31)));
    const QStringList jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    const auto names = printedNames(jobs);
    ASSERT_EQ(names.size(), 31u);
    // Cells fill across, then down, at 1440 twips to the inch. N08 is index 7: column 7 % 3 = 1
    // and row 7 / 3 = 2, so left is 288 + 3787 + 180 = 4255 and top is 864 + 2 * 1440 = 3744. N31
    // is index 30, which is 3 x 10, and so opens the second sheet.
    struct Row {
        const char *name;
        int page, left, top; // twips from the printable area's corner
    } rows[] = {
        {"N01", 1, 288, 864},    // the sheet offsets 0.2 and 0.6 inches
        {"N08", 1, 4255, 3744},  // column 2, row 3: 0.2 + 2.63 + 0.125 and 0.6 + 2
        {"N30", 1, 8222, 13824}, // the last cell of the sheet
        {"N31", 2, 288, 864},    // column 1, row 1 of the second sheet
    };
    for (const Row &r : rows) {
        const Printed &p = names.at(r.name);
        EXPECT_EQ(p.page, r.page) << r.name;
        // The table counts from the printable area and the PDF reader from the paper's edge, so
        // the printer's offset is added before comparing.
        EXPECT_NEAR(p.left, r.left + offsetX(), 40) << r.name;
        EXPECT_NEAR(p.top, r.top + offsetY(), 120) << r.name;
    }
    const auto pages = pdftext::pages(jobs[0]);
    EXPECT_TRUE(pages[0].text.contains("12 Main St")) << "the built-in template's codes";
    EXPECT_TRUE(pages[0].text.contains("Springfield NY"));
}

TEST_F(Labels, AFullSheetIsNotFollowedByAnEmptyOne) {
    setBuiltInStock();
    gLabelJob = true;
    // Thirty labels fill 3 x 10 exactly. The sheet must break before the next label and not after
    // the last cell, or a blank page would follow.
    ASSERT_TRUE(PrintLabelSheet(mailing(30)));
    ASSERT_EQ(newJobs().size(), 1);
    EXPECT_EQ(pdftext::pages(newJobs()[0]).size(), 1u);
}

TEST_F(Labels, SingleLabelGoesToThePickedCellWithTheShippedTemplate) {
    copyShippedLabels();
    setBuiltInStock();
    // gLabelJob is still off after the reset, so the picked cell counts. Column 3, row 2 starts at
    // 288 + 2 * (3787 + 180) = 8222 across and 864 + 1440 = 2304 down.
    gLabelCol = 3;
    gLabelRow = 2;
    ASSERT_TRUE(PrintLabelSheet({{"Nsolo", "1 Elm St, Hudson NY"}}));
    const auto names = printedNames(newJobs());
    ASSERT_EQ(names.count("Nsolo"), 1u);
    EXPECT_NEAR(names.at("Nsolo").left, 288 + 2 * (3787 + 180) + offsetX(), 40);
    EXPECT_NEAR(names.at("Nsolo").top, 864 + 1440 + offsetY(), 120);
    EXPECT_TRUE(pdftext::pages(newJobs()[0])[0].text.contains("Hudson NY"));

    // Both values lie off the sheet and are held at its edges: column 0 becomes 1 and row 15
    // becomes 10, which puts the top at 864 + 9 * 1440 = 13824.
    gLabelCol = 0;
    gLabelRow = 15;
    ASSERT_TRUE(PrintLabelSheet({{"Nlast", "1 Elm St, Hudson NY"}}));
    // newJobs now holds both jobs of this test, so the first is skipped.
    const auto kept = printedNames(newJobs().mid(1));
    ASSERT_EQ(kept.count("Nlast"), 1u);
    EXPECT_EQ(kept.at("Nlast").page, 1) << "a cell typed off the sheet stays on it";
    EXPECT_NEAR(kept.at("Nlast").left, 288 + offsetX(), 40);
    EXPECT_NEAR(kept.at("Nlast").top, 864 + 9 * 1440 + offsetY(), 120);
}

TEST_F(Labels, TemplateLoaderFindsTemplatesByName) {
    rtf::RichTextBox &canvas = *ui::Forms::get<Editor>().RichTextBox1;
    dir.write("forms/notice.rtf", "{\\rtf1\\ansi Notice body\\par}");
    dir.write("labels/LABbig.rtf", "{\\rtf1\\ansi Big label\\par}");
    // One template is stored in forms and one in labels, the latter asked for in another letter
    // case. No lab.rtf was written, so the built-in codes answer for it. The last name leads to an
    // existing file but contains a path, and is refused like a missing one.
    struct Row {
        const char *file;
        const char *expected; // start of the canvas text; null: the not-found message
    } rows[] = {
        {"notice.rtf", "Notice body"},    {"labbig.rtf", "Big label"},
        {"lab.rtf", "%nm\n%ad\n%zp\n"},   {"missing.rtf", nullptr},
        {"../forms/notice.rtf", nullptr},
    };
    for (const Row &r : rows) {
        // Replaces the previous row's text, so a match can come only from this load.
        canvas.setText("old");
        gTemplateFile = r.file;
        if (!r.expected) ui::TestHooks::answerMsgBox(ui::vbOK);
        ui::Forms::get<query>().DoMemoForm();
        if (r.expected) {
            EXPECT_TRUE(canvas.Text().startsWith(r.expected))
                << r.file << ": " << canvas.Text().toStdString();
        } else {
            ASSERT_FALSE(ui::TestHooks::msgBoxPrompts().isEmpty());
            const QString prompt = ui::TestHooks::msgBoxPrompts().last();
            EXPECT_TRUE(prompt.startsWith("Unable to locate ")) << r.file;
            EXPECT_TRUE(prompt.endsWith(". Unable to print.")) << r.file;
        }
    }
    EXPECT_EQ(canvas.SelStart(), 0);
}

TEST_F(Labels, RosterPrintsTheCanvasAsItStands) {
    rtf::RichTextBox &canvas = *ui::Forms::get<Editor>().RichTextBox1;
    canvas.setText("Roster line one");
    // No file is named roster here: this value makes DoMemoForm print what the canvas already
    // holds instead of loading a template over it.
    gTemplateFile = "roster";
    gCopies = 1;
    ui::Forms::get<query>().DoMemoForm();
    ASSERT_EQ(newJobs().size(), 1);
    EXPECT_TRUE(pdftext::pages(newJobs()[0])[0].text.contains("Roster line one"));
    EXPECT_FALSE(ui::Forms::isLoaded("TaskFrm"));
}

} // namespace
