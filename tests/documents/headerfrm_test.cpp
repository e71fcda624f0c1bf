/*
 * Checks the form that edits the report header, through its stored file and the global gHeaderRTF.
 * Opening the form loads the file into both the text box and the global, and a save writes both
 * back. A cancelled edit or a failed write must leave the global as it was. One test runs the form
 * modally through a queued handler, while the others open it with the fixture and call its slots
 * directly.
 */
#include "editorsfixture.h"

#include "controls/ruvoxpbutton.h"
#include "documents/documentsforms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QTextEdit>

namespace {

using HeaderEditor = EditorsTest;

// Opens the header editor modally, as the print dialog does, and lets the test act in it.
void editHeader(const std::function<void(HeaderFrm &)> &act) {
    // The handler has to be queued first, because showModal does not return until the form closes.
    // The cast is unchecked, so the form named below must be a HeaderFrm.
    ui::TestHooks::answerModal([act](QWidget &form) { act(static_cast<HeaderFrm &>(form)); });
    ui::Forms::showModal(ui::Forms::byName("HeaderFrm"));
}

TEST_F(HeaderEditor, SavedHeaderComesBackAtTheNextOpening) {
    registerDocumentsForms();
    editHeader([](HeaderFrm &h) {
        EXPECT_EQ(h.windowTitle(), " Define Header");
        EXPECT_TRUE(h.RichTextBox1->Text().isEmpty());
        EXPECT_EQ(h.RichTextBox1->editor()->font().family(), "Courier New");
        h.RichTextBox1->setText("Town of Example Building Department");
        h.RichTextBox1->setSelStart(0);
        h.RichTextBox1->setSelLength(4);
        // Only "Town", characters 0 to 3, turns bold, so the next opening can show that formatting
        // survives as well as text.
        h.RichTextBox1->setSelBold(true);
        emit h.Command1->Click();
    });
    ASSERT_TRUE(QFileInfo::exists(dir.file("gTitle.rtf")));
    EXPECT_TRUE(dir.read("gTitle.rtf").startsWith("{\\rtf"));
    EXPECT_TRUE(gHeaderRTF.contains("Building Department"));
    const QString saved = gHeaderRTF;

    editHeader([&](HeaderFrm &h) {
        EXPECT_EQ(h.RichTextBox1->Text(), "Town of Example Building Department");
        h.RichTextBox1->setSelStart(0);
        h.RichTextBox1->setSelLength(4);
        EXPECT_EQ(h.RichTextBox1->SelBold(), true);
        EXPECT_EQ(gHeaderRTF, saved);
        h.RichTextBox1->setText("typed, then cancelled");
        emit h.Command2->Click();
    });
    EXPECT_EQ(gHeaderRTF, saved);
    editHeader([](HeaderFrm &h) {
        EXPECT_EQ(h.RichTextBox1->Text(), "Town of Example Building Department");
        h.Command2_Click();
    });
}

TEST_F(HeaderEditor, ToolbarSaveStoresAnEmptyHeaderAndCloses) {
    dir.write("GTITLE.RTF", R"({\rtf1\ansi old header\par})");
    HeaderFrm &h = open<HeaderFrm>();
    EXPECT_EQ(h.RichTextBox1->Text(), "old header") << "found in any letter case";
    EXPECT_TRUE(gHeaderRTF.contains("old header"));
    h.RichTextBox1->setText(QString());
    int save = 1;
    h.tbrHandler(save);
    // Lets the pending close finish before the form is looked up; h must not be used after this.
    QCoreApplication::processEvents();
    EXPECT_FALSE(ui::Forms::loaded<HeaderFrm>());
    // Reads the file under its old spelling: a save that made a second file named gTitle.rtf would
    // leave the old text here.
    EXPECT_FALSE(dir.read("GTITLE.RTF").contains("old header"));
    EXPECT_FALSE(gHeaderRTF.contains("old header"));
}

TEST_F(HeaderEditor, HeaderThatCannotBeWrittenIsReportedAndKept) {
    gFormsPath = dir.write("forms", "a file where the forms folder should be");
    HeaderFrm &h = open<HeaderFrm>();
    // Set after opening, since opening loads the header into this global.
    gHeaderRTF = "stored";
    h.RichTextBox1->setText("new header");
    ui::TestHooks::answerMsgBox(ui::vbOK);
    h.Command1_Click();
    ASSERT_EQ(ui::TestHooks::msgBoxPrompts().size(), 1);
    EXPECT_TRUE(
        ui::TestHooks::msgBoxPrompts()[0].startsWith("The report header could not be saved"));
    EXPECT_EQ(gHeaderRTF, "stored");
    EXPECT_TRUE(ui::Forms::loaded<HeaderFrm>()) << "the edits stay on screen";
    EXPECT_EQ(h.RichTextBox1->Text(), "new header");
}

} // namespace
