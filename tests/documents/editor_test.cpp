/*
 * Drives the report preview through its button handlers and checks what reaches the printer, the
 * print jobs of other windows, the disk and the globals. A click on Print either sends the box to
 * PDF at once or asks through PrintFrm and hands the choice to a job registered by name. Which way
 * it goes depends on gModule, gReportKind and, for the surrounding listing, the text in Text1.
 * Dialogs open inside the click, so their answers are queued before it, in the order the dialogs
 * will appear.
 */
#include "core/apppath.h"
#include "core/globals.h"
#include "documents/documentsforms.h"
#include "documents/editor.h"
#include "documents/printfrm.h"
#include "documents/printjobs.h"
#include "pdftext.h"
#include "platform/print/printer.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

// The jobs of other windows are replaced by recorders that add a line such as
// "APermits.labexpexpired 1" to jobs, so a test sees which job ran and with what argument without
// loading that window.
class Preview : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGlobals();
        setAppPath(dir.path());
        print::Printer::instance().usePdf(dir.file("out"));
        before = int(print::Printer::instance().jobFiles().size());
        for (const char *name : {"Surrounding.lablisting", "APermits.labexpexpired",
                                 "ZPermits.labexpexpired", "FInspections.fBulkPrinting"})
            RegisterPrintJob(name, [this, n = QString(name)](int arg) {
                jobs << n + ' ' + QString::number(arg);
            });
    }
    void TearDown() override {
        print::Printer::instance().reset();
        // The recorders hold a pointer to this fixture, so they are replaced by empty ones before
        // it is destroyed.
        for (const char *name : {"Surrounding.lablisting", "APermits.labexpexpired",
                                 "ZPermits.labexpexpired", "FInspections.fBulkPrinting"})
            RegisterPrintJob(name, {});
        ResetGlobals();
    }

    // Loads the Editor if it is not loaded. Tests call this afresh after an action that may unload
    // it, instead of keeping the old reference.
    Editor &editor() { return ui::Forms::get<Editor>(); }
    QStringList newJobs() const { return print::Printer::instance().jobFiles().mid(before); }
    // The print dialog's answer: pick the list entry that starts with type, then Print.
    static void answerPrintDialog(const QString &type) {
        // The type is captured by value because the answer runs later, when the caller's string
        // may be gone.
        ui::TestHooks::answerModal([type](QWidget &form) {
            // The cast is unchecked, so this answer must be queued for the moment when the print
            // dialog is the next to open.
            auto &dialog = static_cast<PrintFrm &>(form);
            const int index = dialog.Combo2->findText(type, Qt::MatchStartsWith);
            dialog.Combo2->setCurrentIndex(index);
            // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so
            // the signal is sent by hand.
            emit dialog.Combo2->activated(index);
            dialog.iPrint_Click();
        });
    }

    kalvotest::TempFolder dir;
    int before = 0;
    QStringList jobs;
};

TEST_F(Preview, LoadingSetsOneCopy) {
    // Both globals get other values before the first editor() call, because loading the form is
    // what resets them.
    gCopies = 7;
    gLabelsOK = true;
    Editor &e = editor();
    EXPECT_EQ(gCopies, 1);
    EXPECT_FALSE(gLabelsOK);
    EXPECT_EQ(e.windowTitle(), "  Report Preview");
    EXPECT_EQ(e.RichTextBox1->document()->defaultFont().family(), "Courier New");
}

TEST_F(Preview, AppendAndPaste) {
    AppendToEditor("");
    EXPECT_TRUE(editor().RichTextBox1->Text().isEmpty());
    AppendToEditor("first line\r\n");
    AppendToEditor("second line\r\n");
    editor().RichTextBox1->setSelStart(3);
    // The text goes to the top of the box, not to the caret at 3, and the caret keeps its number.
    // The box turns each CR LF into a single line feed, while the clipboard keeps the text as
    // given.
    PasteToEditor("BANNER\r\n");
    EXPECT_EQ(editor().RichTextBox1->Text(), "BANNER\nfirst line\nsecond line\n");
    EXPECT_EQ(editor().RichTextBox1->SelStart(), 3);
    EXPECT_EQ(QApplication::clipboard()->text(), "BANNER\r\n");
}

TEST_F(Preview, ModulesWithoutListPrintAtOnceAgainAndAgain) {
    for (int module : {2, 5, 7}) {
        gModule = module;
        editor().RichTextBox1->setText("Report of module " + QString::number(module));
        editor().iPrint_Click();
        EXPECT_DOUBLE_EQ(gMarginTop, 0.7);
        EXPECT_DOUBLE_EQ(gMarginLeft, 0.7);
        EXPECT_DOUBLE_EQ(gMarginBottom, 0.8);
        EXPECT_DOUBLE_EQ(gMarginRight, 0.8);
        // Printing uses gCopies up to 0, so this works only if the preview sets a copy again for
        // the second click. Three modules printed twice make the six files.
        editor().iPrint_Click(); // a second Print prints again
    }
    const QStringList files = newJobs();
    ASSERT_EQ(files.size(), 6);
    EXPECT_TRUE(pdftext::pages(files[5]).at(0).text.contains("Report of module 7"));
    EXPECT_EQ(gCopies, 0);
    EXPECT_TRUE(ui::Forms::loaded<Editor>()) << "the preview comes back";
}

TEST_F(Preview, PermitReportOfKind3PrintsWithoutTheDialog) {
    gModule = Module::Permits;
    gReportKind = 3;
    editor().RichTextBox1->setText("Permit list");
    editor().iPrint_Click();
    // The kind is used up by the print: 3 goes in and 0 is left, so a later report has to set its
    // own.
    EXPECT_EQ(gReportKind, 0);
    EXPECT_EQ(gPrintTypeCount, 1);
    EXPECT_EQ(newJobs().size(), 1);
}

TEST_F(Preview, LetterChoiceGoesToThePermitWindow) {
    gModule = Module::Permits;
    gReportKind = 1;
    answerPrintDialog("Letters");
    editor().iPrint_Click();
    EXPECT_EQ(gPrintTypes[2], "Letters for Expired Permits");
    EXPECT_EQ(gPrintTypes[3], "Labels for Expired Permits");
    EXPECT_EQ(gTemplateFile, "expired.rtf");
    // The chosen entry is kept in capitals, while the list itself keeps its mixed case.
    EXPECT_EQ(gPrintType, "LETTERS FOR EXPIRED PERMITS");
    EXPECT_EQ(jobs, QStringList{"APermits.labexpexpired 1"});
    EXPECT_FALSE(gLabelsOK);
    EXPECT_TRUE(newJobs().isEmpty()) << "the current report is not printed";
    EXPECT_FALSE(editor().isVisible());
}

TEST_F(Preview, LabelChoiceShowsTheLabelDialogFirst) {
    gModule = Module::Zoning;
    gReportKind = 82;
    answerPrintDialog("Labels");
    // Second in the queue, since the label dialog follows the print dialog. Clearing gCancelled
    // and hiding the form is how this answer accepts it.
    ui::TestHooks::answerModal([](QWidget &labels) {
        gCancelled = false;
        labels.hide();
    });
    editor().iPrint_Click();
    EXPECT_TRUE(gLabelsOK);
    EXPECT_EQ(gTemplateFile, "lab.rtf");
    EXPECT_EQ(jobs, QStringList{"ZPermits.labexpexpired 82"});
}

TEST_F(Preview, SurroundingListingLabelsAndFireLetters) {
    editor().Text1->setText("SUR");
    gReportKind = 5;
    answerPrintDialog("Labels for mailing");
    ui::TestHooks::answerModal([](QWidget &labels) {
        gCancelled = false;
        labels.hide();
    });
    editor().iPrint_Click();
    // The kind changes from 5 to 99 on this path and the job gets 1, unlike the permit jobs, which
    // get the kind itself.
    EXPECT_EQ(gReportKind, 99);
    EXPECT_EQ(jobs, QStringList{"Surrounding.lablisting 1"});

    jobs.clear();
    gModule = Module::FireInsDB;
    // Set again because the surrounding listing left 99 here.
    gReportKind = 5;
    answerPrintDialog("Fee Due Notice to Occupant");
    editor().iPrint_Click();
    EXPECT_EQ(gPrintTypeCount, 8);
    EXPECT_EQ(jobs, QStringList{"FInspections.fBulkPrinting 5"});
}

TEST_F(Preview, CancelledDialogLeavesThePreview) {
    gModule = Module::Permits;
    gReportKind = 2;
    ui::TestHooks::answerModal(
        [](QWidget &form) { static_cast<PrintFrm &>(form).ICancel_Click(); });
    Editor &e = editor();
    e.RichTextBox1->setText("unchanged");
    e.iPrint_Click();
    EXPECT_TRUE(gCancelled);
    // Compares addresses, so a preview that was unloaded and loaded anew would not pass for the
    // one the user had.
    EXPECT_EQ(ui::Forms::loaded<Editor>(), &e);
    EXPECT_EQ(e.RichTextBox1->Text(), "unchanged");
    EXPECT_TRUE(newJobs().isEmpty());
    EXPECT_TRUE(jobs.isEmpty());
}

TEST_F(Preview, PrintToFileKeepsTheLastTextAndACopyWhereTheUserSaysSo) {
    ui::TestHooks::answerMsgBoxes({ui::vbOK, ui::vbOK});
    // The first save dialog is cancelled and the second names a file. Print.txt is written either
    // way, and the second text replaces the first instead of being added to it.
    ui::TestHooks::cancelSaveFile();
    editor().RichTextBox1->setText("first text\nsecond line");
    editor().iPrint2File_Click();
    const QString copy = dir.file("elsewhere/report.txt");
    QDir().mkpath(dir.file("elsewhere"));
    ui::TestHooks::answerSaveFile(copy);
    editor().RichTextBox1->setText("replacement");
    editor().iPrint2File_Click();
    QFile f(dir.file("Print.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "replacement");
    QFile c(copy);
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    EXPECT_EQ(c.readAll(), "replacement");
    QList<ui::Asked> asked;
    for (const ui::Asked &a : ui::TestHooks::asked())
        if (a.kind == ui::Asked::MsgBox) asked << a;
    ASSERT_EQ(asked.size(), 2);
    // Two messages and two save dialogs. The loop above keeps only the messages, so that their
    // wording can be checked by index.
    EXPECT_EQ(ui::TestHooks::asked().size(), 4) << "the save dialog after each message";
    EXPECT_EQ(asked[0].prompt,
              "Text written to a file called 'Print.txt'\ninside the application "
              "directory (" +
                  QDir::toNativeSeparators(QFileInfo(dir.path()).absoluteFilePath()) + ").");
    EXPECT_EQ(asked[0].title, " Text Written");
    EXPECT_EQ(asked[0].buttons, ui::vbInformation);
}

TEST_F(Preview, ContinueAndCancelUnloadWithTheListing) {
    QWidget &listing = ui::Forms::byName("Surrounding");
    Q_UNUSED(listing);
    gCancelled = false;
    editor().iContinue_Click();
    EXPECT_FALSE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<Editor>());
    EXPECT_FALSE(ui::Forms::isLoaded("Surrounding"));

    // Continue unloaded the listing, so it is loaded again for Cancel. Both buttons unload the two
    // forms and differ in gCancelled.
    ui::Forms::byName("Surrounding");
    editor().ICancel_Click();
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<Editor>());
    EXPECT_FALSE(ui::Forms::isLoaded("Surrounding"));
}

TEST_F(Preview, CloseBoxAnswersCancel) {
    Editor &e = editor();
    e.show();
    gCancelled = false;
    // Closing unloads the form, so the reference must not be used after this line.
    e.close();
    EXPECT_TRUE(gCancelled);
    EXPECT_FALSE(ui::Forms::loaded<Editor>());
}

TEST_F(Preview, ReachedByNameAndByClassAlike) {
    registerDocumentsForms();
    // Addresses are compared to show that a form has one instance, whether it is asked for by name
    // or by class.
    EXPECT_EQ(&ui::Forms::byName("editor"), &editor());
    EXPECT_EQ(&ui::Forms::byName("PrintFrm"), &ui::Forms::get<PrintFrm>());
}

} // namespace
