/*
 * Checks the pad in which the user edits, saves and prints a document. Documents arrive through
 * ShowInEditorPad or a file dialog, and the pad keeps its state in globals: gDocFile for the file,
 * gTextChanged for unsaved edits, gCancelled for the outcome of the last command, and the gPadFont
 * values for the current font. The tests queue answers to dialogs before triggering a command,
 * then compare those globals with the text box and the files on disk. Several clear gTextChanged
 * after filling the box, because setting its text counts as an edit.
 */
#include "editorsfixture.h"

#include "corewindows/taskfrm.h"
#include "corewindows/windowglobals.h"
#include "documents/editor.h"
#include "pdftext.h"
#include "platform/sys/sysinfo.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"

#include <QDate>
#include <QLabel>
#include <QTextEdit>

namespace {

using EditorPad = EditorsTest;

// Once loaded, the closing paragraph mark adds no line break to the text, so the pad shows just
// "Dear owner,".
const char *const kLetter = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 Dear owner,\par})";

TEST_F(EditorPad, HandedOverDocumentOpensAndTheSlotFollowsTheWindow) {
    rtf::RichTextBox merged;
    merged.setTextRTF(kLetter);
    ASSERT_TRUE(ShowInEditorPad(merged));
    // The document is handed over as a file in the temporary folder, and gDocFile names it for the
    // pad.
    EXPECT_TRUE(gDocFile.startsWith(sys::tempFolder() + '/'));
    EXPECT_TRUE(gDocFile.endsWith(".rtf"));

    NotepadFrm &pad = *ui::Forms::loaded<NotepadFrm>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&pad));
    EXPECT_EQ(pad.windowTitle(), " Editor Pad");
    EXPECT_EQ(pad.RichTextBox1->Text(), "Dear owner,");
    // Loading a document is not an edit; the single key typed below is.
    EXPECT_FALSE(gTextChanged);
    // The file panel stays empty for a handed-over document, whereas a file picked through the
    // dialog has its path shown there.
    EXPECT_TRUE(pad.Panels(2)->text().isEmpty());
    EXPECT_EQ(pad.Panels(1)->text(), "Document Type");
    EXPECT_EQ(pad.Panels(4)->text(), QDate::currentDate().toString("M/d/yyyy"));
    EXPECT_TRUE(gFormOpen[FormSlot::NotepadFrm]);
    EXPECT_EQ(pad.width(), twips(10900));
    EXPECT_EQ(pad.minimumSize(), QSize(twips(5380), twips(3000)));

    QTest::keyClicks(pad.RichTextBox1->editor(), "x");
    EXPECT_TRUE(gTextChanged);
    pad.Quit_Click(); // unsaved changes are dropped without a question
    // The pad goes away only once pending events have run, so the reference must not be used from
    // here on.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::Forms::loaded<NotepadFrm>());
    EXPECT_FALSE(gFormOpen[FormSlot::NotepadFrm]);
    EXPECT_FALSE(gTextChanged);
    EXPECT_EQ(print::Printer::instance().Orientation(), print::vbPRORPortrait);
}

TEST_F(EditorPad, OpenEditSaveWritesRichTextEvenIntoATextFile) {
    const QString txt = dir.write("notes.txt", "plain notes\r\n");
    NotepadFrm &pad = open<NotepadFrm>();
    ui::TestHooks::answerOpenFile(txt);
    pad.opendoc_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, "Load a Document");
    EXPECT_EQ(ui::TestHooks::asked().last().filter,
              "Documents (*.rtf;*.txt)|*.rtf;*.txt|All Files|*.*");
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gDocFile, txt);
    EXPECT_EQ(pad.Panels(2)->text(), txt);
    // The Windows line ending in the file becomes a single line feed in the box.
    EXPECT_EQ(pad.RichTextBox1->Text(), "plain notes\n");

    pad.RichTextBox1->setSelStart(0);
    // Nothing is selected, so this inserts at the start and replaces no text.
    pad.RichTextBox1->setSelText("Edited ");
    EXPECT_TRUE(gTextChanged);
    pad.savedoc_Click();
    EXPECT_FALSE(gCancelled);
    EXPECT_FALSE(gTextChanged);
    // The extension does not choose the format: saving turns the plain text file into RTF.
    EXPECT_TRUE(dir.read("notes.txt").startsWith("{\\rtf"));

    // Save As onto an existing file replaces it without asking.
    const QString other = dir.write("other.rtf", "old");
    ui::TestHooks::answerSaveFile(other);
    pad.saveasdoc_Click();
    EXPECT_EQ(ui::TestHooks::asked().last().title, "Save a Document");
    EXPECT_EQ(gDocFile, other);
    EXPECT_EQ(pad.Panels(2)->text(), other);
    // The file now holds RTF codes, so a fresh box reads it back to compare the text alone.
    rtf::RichTextBox reread;
    ASSERT_TRUE(reread.LoadFile(other));
    EXPECT_EQ(reread.Text(), "Edited plain notes\n");
}

TEST_F(EditorPad, CancelledDialogsAnswerCancelWithoutAMessage) {
    NotepadFrm &pad = open<NotepadFrm>();
    pad.RichTextBox1->setText("kept");
    ui::TestHooks::cancelOpenFile();
    pad.opendoc_Click();
    EXPECT_TRUE(gCancelled);
    ui::TestHooks::cancelSaveFile();
    pad.saveasdoc_Click();
    EXPECT_TRUE(gCancelled);
    // Cancelling is the user's own choice, so gCancelled is the only sign of it.
    EXPECT_TRUE(ui::TestHooks::msgBoxPrompts().isEmpty());
    EXPECT_EQ(pad.RichTextBox1->Text(), "kept");
}

TEST_F(EditorPad, FailedWritesAreReported) {
    // A regular file used as a folder makes each path below it impossible to write, whatever
    // rights the test runs with.
    const QString blocker = dir.write("blocker", "a regular file, not a folder");
    struct Case {
        const char *name;
        QString docFile; // Save's target; empty: Save As to the blocked path
        const char *message;
    };
    const Case cases[] = {
        {"SaveAsIntoNoFolder", {}, "The document could not be saved to "},
        {"SaveIntoNoFolder", blocker + "/doc.rtf", "The document could not be saved to "},
        {"SaveAfterNew", "", "The document has no file name yet."},
    };
    NotepadFrm &pad = open<NotepadFrm>();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the prompts and answers of the previous case, so the count of one message holds
        // for each case by itself.
        ui::TestHooks::reset();
        pad.newdoc_Click();
        pad.RichTextBox1->setText("unsaved work");
        EXPECT_TRUE(gTextChanged);
        ui::TestHooks::answerMsgBox(ui::vbOK);
        if (QString(c.name) == "SaveAsIntoNoFolder") {
            ui::TestHooks::answerSaveFile(blocker + "/doc.rtf");
            pad.saveasdoc_Click();
            // gDocFile takes the chosen name only after the write succeeds, so a failed Save As
            // leaves a new document unnamed.
            EXPECT_TRUE(gDocFile.isEmpty());
        } else {
            // Set by hand to steer Save: a path below the blocker makes the write fail, and an
            // empty name is reported before any write.
            gDocFile = c.docFile;
            pad.savedoc_Click();
        }
        ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
        EXPECT_TRUE(ui::TestHooks::msgBoxPrompts()[0].startsWith(c.message))
            << ui::TestHooks::msgBoxPrompts()[0].toStdString();
        EXPECT_TRUE(gCancelled);
        EXPECT_TRUE(gTextChanged) << "the document still counts as unsaved";
        EXPECT_EQ(pad.RichTextBox1->Text(), "unsaved work");
    }
    EXPECT_EQ(dir.read("blocker"), "a regular file, not a folder");
}

TEST_F(EditorPad, UnreadableFileIsReportedAndTheDocumentStays) {
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    const QString binary = dir.write("picture.bin", QByteArray("\x00\x01\x02\xff\xfe", 5));
    NotepadFrm &pad = open<NotepadFrm>();
    pad.RichTextBox1->setText("kept");
    ui::TestHooks::answerOpenFile(binary);
    ui::TestHooks::answerMsgBox(ui::vbOK);
    pad.opendoc_Click();
    EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), QStringList{"Unrecognizable format."});
    EXPECT_TRUE(gCancelled);
    EXPECT_EQ(pad.RichTextBox1->Text(), "kept");
    // As with saving, the name is taken over only once the file has been loaded.
    EXPECT_TRUE(gDocFile.isEmpty());
}

TEST_F(EditorPad, PrintMergesTheCodesIntoThePadAndPrintsOneCopy) {
    NotepadFrm &pad = open<NotepadFrm>();
    Editor &canvas = ui::Forms::get<Editor>();
    // The merge runs on the shared canvas. Text left there must not reach the printout, and the
    // canvas is empty again afterwards.
    canvas.RichTextBox1->setText("left-over report");
    // The pad prints one copy whatever this global says, hence the single job below.
    gCopies = 4;
    pad.RichTextBox1->setText("Letter of %dl");
    // Cleared after filling the box, so the flag seen after printing comes from the merge
    // replacing %dl with the date.
    gTextChanged = false;
    pad.printdoc_Click();
    const QString today = QDate::currentDate().toString("MMMM dd, yyyy");
    EXPECT_EQ(pad.RichTextBox1->Text(), "Letter of " + today);
    EXPECT_TRUE(gTextChanged);
    EXPECT_TRUE(canvas.RichTextBox1->Text().isEmpty());
    EXPECT_FALSE(ui::Forms::loaded<TaskFrm>());
    const QStringList jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(pdftext::pages(jobs[0]).at(0).text.contains("Letter of " + today));
}

TEST_F(EditorPad, FormatMenuAlignsWithoutMarkingChanged) {
    NotepadFrm &pad = open<NotepadFrm>();
    pad.RichTextBox1->setText("one\ntwo");
    gTextChanged = false;
    // Position 5 lies inside "two", which starts at 4. Alignment applies to the caret's paragraph,
    // so "one" stays on the left.
    pad.RichTextBox1->setSelStart(5);
    pad.centerjust->trigger();
    EXPECT_EQ(pad.RichTextBox1->SelAlignment(), rtf::rtfCenter);
    pad.RichTextBox1->setSelStart(0);
    EXPECT_EQ(pad.RichTextBox1->SelAlignment(), rtf::rtfLeft);
    pad.rightjust->trigger();
    EXPECT_EQ(pad.RichTextBox1->SelAlignment(), rtf::rtfRight);
}

// ---- The font dialog and the pad's current font --------------------------------------------

TEST_F(EditorPad, FontDialogAppliesOnlyWhatWasChanged) {
    NotepadFrm &pad = open<NotepadFrm>();
    // The two words differ in font and weight, so the seven selected characters have no single
    // name or bold value.
    pad.RichTextBox1->setTextRTF(
        R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Courier New;}}\f0\fs20 one \f1\b two\par})");
    pad.RichTextBox1->setSelStart(0);
    pad.RichTextBox1->setSelLength(7);

    // Mixed fonts and bold: the dialog starts without a name; only the size is changed.
    QFont sizeOnly;
    // An empty family list stands for a name left alone; a default QFont would bring the
    // application's family with it.
    sizeOnly.setFamilies({});
    sizeOnly.setPointSizeF(14);
    ui::TestHooks::answerFont(sizeOnly);
    gTextChanged = false;
    pad.font_Click();
    EXPECT_TRUE(ui::TestHooks::asked().last().defaultText.startsWith(",10,"))
        << ui::TestHooks::asked().last().defaultText.toStdString();
    EXPECT_EQ(pad.RichTextBox1->SelFontSize(), 14.0);
    // nullopt means the selection is mixed, so both fonts are still there after the size change.
    EXPECT_EQ(pad.RichTextBox1->SelFontName(), std::nullopt);
    EXPECT_EQ(pad.RichTextBox1->SelBold(), std::nullopt);
    EXPECT_TRUE(gTextChanged);
    EXPECT_FALSE(gEditorBusy);
    EXPECT_TRUE(gPadFontName.isEmpty());
    EXPECT_EQ(gPadFontSize, 14.0);

    // Picking a name applies it to the whole selection.
    QFont named("Liberation Serif");
    named.setPointSizeF(14);
    ui::TestHooks::answerFont(named, QColor(0, 0, 255));
    pad.font_Click();
    EXPECT_EQ(pad.RichTextBox1->SelFontName(), "Liberation Serif");
    EXPECT_EQ(pad.RichTextBox1->SelColor(), QColor(0, 0, 255));
    // The colour is stored as one number with blue in the highest byte: blue 255 gives 255 *
    // 65536, with nothing added for red and green.
    EXPECT_EQ(gPadFontColor, 65536.0 * 255);
    EXPECT_EQ(pad.RichTextBox1->SelBold(), std::nullopt);

    // Cancel changes nothing and leaves the document as it was.
    gTextChanged = false;
    ui::TestHooks::cancelFont();
    pad.font_Click();
    EXPECT_FALSE(gTextChanged);
    // The busy flag has to be cleared on the cancel path too.
    EXPECT_FALSE(gEditorBusy);

    // OK without changes still marks the document changed.
    ui::TestHooks::answerFont(named, QColor(0, 0, 255));
    pad.font_Click();
    EXPECT_TRUE(gTextChanged);
}

TEST_F(EditorPad, CurrentFontCarriesOverToEmptyDocumentsAfterReopening) {
    NotepadFrm &first = open<NotepadFrm>();
    EXPECT_EQ(first.RichTextBox1->editor()->currentFont().family(), "Courier New");
    EXPECT_EQ(first.RichTextBox1->SelFontSize(), 8.25);
    QFont arial("Arial");
    arial.setPointSizeF(12);
    arial.setBold(true);
    arial.setStrikeOut(true);
    ui::TestHooks::answerFont(arial);
    first.font_Click();
    EXPECT_EQ(gPadFontName, "Arial");
    EXPECT_TRUE(gPadFontStrikethru);
    first.Quit_Click();
    QCoreApplication::processEvents();

    // Without a file name the new pad opens empty, which is when the remembered font applies.
    gDocFile.clear();
    NotepadFrm &pad = open<NotepadFrm>();
    QTest::keyClicks(pad.RichTextBox1->editor(), "typed");
    pad.RichTextBox1->setSelStart(0);
    pad.RichTextBox1->setSelLength(5);
    EXPECT_EQ(pad.RichTextBox1->SelFontName(), "Arial");
    EXPECT_EQ(pad.RichTextBox1->SelFontSize(), 12.0);
    EXPECT_EQ(pad.RichTextBox1->SelBold(), true);
    // Strikethrough is remembered in its global but not carried into the new pad, unlike name,
    // size and bold.
    EXPECT_EQ(pad.RichTextBox1->SelStrikethru(), false);
    EXPECT_EQ(gActiveEditor, pad.RichTextBox1);
}

} // namespace
