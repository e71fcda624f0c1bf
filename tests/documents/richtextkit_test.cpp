/*
 * Drives two rich text windows through one set of tests, so that what they share is checked in
 * both and the points where they differ stand apart. The Kit tests open the window named by their
 * parameter, load a text into its box, set a selection and compare the toolbar, menu and lists
 * with it. Button numbers are the header window's and pass through at(), which turns them into the
 * pad's. The tests on the plain fixture cover undo, the clipboard and the context menu, and read
 * the globals gTextChanged and gCanPaste beside the window itself.
 */
#include "editorsfixture.h"

#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QMenu>
#include <QTextEdit>

namespace {

// "plain bold" left, "centred" italic and centred, "right" underlined and right-aligned.
const char *const kMixed =
    R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1 Courier New;}}\pard\f0\fs20 plain \b bold\b0\par)"
    R"(\pard\qc\i centred\i0\par\pard\qr\f1\ul right\ulnone\par})";

// Start and length count characters of the plain text, one for each paragraph break: "bold" is 6
// to 9, the break 10, "centred" 11 to 17, the next break 18 and "right" 19 to 23. A flag is true
// only when the whole selection has that format.
struct SelectionCase {
    const char *name;
    int start, length;
    bool bold, italic, underline, left, centre, right;
};

// AcrossAlignments takes the 4 letters of "bold", the break and 5 letters of "centred", 10 in all.
// It mixes weights, slants and alignments, so none of the six buttons may be down.
const SelectionCase kSelections[] = {
    {"PartlyBold", 0, 10, false, false, false, true, false, false},
    {"AllBold", 6, 4, true, false, false, true, false, false},
    {"CentredItalic", 11, 7, false, true, false, false, true, false},
    {"RightUnderlined", 19, 5, false, false, true, false, false, true},
    {"AcrossAlignments", 6, 10, false, false, false, false, false, false},
};

enum class Window { Header, Pad };

class Kit : public EditorsTest, public ::testing::WithParamInterface<Window> {
protected:
    RichTextKit &kit() {
        if (GetParam() == Window::Header) return open<HeaderFrm>();
        return open<NotepadFrm>();
    }
    // A button by its place in the header editor's bar; the pad's sit three further on.
    int at(int headerIndex) const {
        // Places 0 and 1 are the same in both windows; bold, 8 in the header, is 11 in the pad.
        return GetParam() == Window::Pad && headerIndex > 1 ? headerIndex + 3 : headerIndex;
    }
    bool pressed(RichTextKit &k, int headerIndex) {
        return k.Buttons(at(headerIndex))->isChecked();
    }
    bool enabled(RichTextKit &k, int headerIndex) {
        return k.Buttons(at(headerIndex))->isEnabled();
    }
    void click(RichTextKit &k, int headerIndex) { k.Buttons(at(headerIndex))->trigger(); }
};

TEST_P(Kit, ButtonsFollowTheSelection) {
    RichTextKit &k = kit();
    k.RichTextBox1->setTextRTF(kMixed);
    for (const SelectionCase &c : kSelections) {
        SCOPED_TRACE(c.name);
        k.RichTextBox1->setSelStart(c.start);
        k.RichTextBox1->setSelLength(c.length);
        EXPECT_EQ(pressed(k, 8), c.bold);
        EXPECT_EQ(pressed(k, 9), c.italic);
        EXPECT_EQ(pressed(k, 10), c.underline);
        EXPECT_EQ(pressed(k, 15), c.left);
        EXPECT_EQ(pressed(k, 16), c.centre);
        EXPECT_EQ(pressed(k, 17), c.right);
        EXPECT_TRUE(enabled(k, 4) && enabled(k, 5) && k.Cut->isEnabled() && k.Copy->isEnabled());
    }
    k.RichTextBox1->setSelLength(0);
    // The four are joined by "or", so a single one left enabled is enough to fail.
    EXPECT_FALSE(enabled(k, 4) || enabled(k, 5) || k.Cut->isEnabled() || k.Copy->isEnabled());
}

TEST_P(Kit, ToggleOnAMixedSelectionChangesNothing) {
    RichTextKit &k = kit();
    k.RichTextBox1->setTextRTF(kMixed);
    k.RichTextBox1->setSelStart(6);
    k.RichTextBox1->setSelLength(18); // "bold" to "right"
    const QString before = k.RichTextBox1->TextRTF();
    for (int button : {8, 9, 10}) {
        click(k, button);
        // Triggering a checkable action flips its own check, so the button has to be set back from
        // the selection, which is still mixed.
        EXPECT_FALSE(pressed(k, button));
    }
    EXPECT_EQ(k.RichTextBox1->TextRTF(), before);

    // "plain" has one format throughout, so here the same click does take effect.
    k.RichTextBox1->setSelStart(0);
    k.RichTextBox1->setSelLength(5);
    click(k, 8);
    EXPECT_EQ(k.RichTextBox1->SelBold(), true);
    EXPECT_TRUE(pressed(k, 8));
    click(k, 16);
    EXPECT_EQ(k.RichTextBox1->SelAlignment(), rtf::rtfCenter);
    EXPECT_TRUE(pressed(k, 16));
    EXPECT_FALSE(pressed(k, 15));
}

TEST_P(Kit, FontListsSetTheSelection) {
    RichTextKit &k = kit();
    EXPECT_TRUE(k.FontListBuilt);
    EXPECT_EQ(k.Combo1->count(), print::Printer::instance().FontCount());
    ASSERT_EQ(k.Combo2->count(), 9);
    EXPECT_EQ(k.Combo2->itemText(0), " 8");

    k.RichTextBox1->setText("some text");
    k.RichTextBox1->setSelStart(0);
    k.RichTextBox1->setSelLength(4);
    k.Combo2->setFocus();
    k.Combo2->setCurrentIndex(0);
    // QComboBox sends activated() for a user's choice and not for setCurrentIndex(), so the test
    // has to send it.
    emit k.Combo2->activated(0);
    EXPECT_EQ(k.RichTextBox1->SelFontSize(), 8.0);

    // The list gets the focus first, so that the last check can show it being handed back.
    k.Combo1->setFocus();
    k.Combo1->setCurrentText("Liberation Serif");
    emit k.Combo1->activated(0);
    EXPECT_EQ(k.RichTextBox1->SelFontName(), "Liberation Serif");
    EXPECT_TRUE(k.RichTextBox1->editor()->hasFocus()) << "the focus is back in the box";
}

INSTANTIATE_TEST_SUITE_P(BothEditors, Kit, ::testing::Values(Window::Header, Window::Pad),
                         [](const auto &info) {
                             return info.param == Window::Header ? "Header" : "Pad";
                         });

TEST_F(EditorsTest, HeaderUndoStaysEnabledPadUndoFollowsTheBox) {
    HeaderFrm &header = open<HeaderFrm>();
    QTest::keyClicks(header.RichTextBox1->editor(), "ab");
    EXPECT_TRUE(header.Undo->isEnabled());
    // Typed letters can join into one undo step, so the loop asks the box instead of counting
    // clicks.
    while (header.RichTextBox1->CanUndo())
        header.Undo_Click();
    header.SelChange();
    EXPECT_TRUE(header.Undo->isEnabled());
    EXPECT_TRUE(header.Buttons(3)->isEnabled());
    ui::Forms::unload(&header);

    NotepadFrm &pad = open<NotepadFrm>();
    QTest::keyClicks(pad.RichTextBox1->editor(), "ab");
    EXPECT_TRUE(pad.Undo->isEnabled());
    while (pad.RichTextBox1->CanUndo())
        pad.Undo_Click();
    pad.SelChange();
    EXPECT_FALSE(pad.Undo->isEnabled());
    EXPECT_FALSE(pad.Buttons(6)->isEnabled());
}

TEST_F(EditorsTest, PadPasteFromTheFirstCopyAndCopyButtonMarksChanged) {
    // Emptied before the window opens, because a pad that opens with text on the clipboard allows
    // pasting at once.
    QApplication::clipboard()->clear();
    NotepadFrm &pad = open<NotepadFrm>();
    EXPECT_FALSE(pad.Paste->isEnabled());
    EXPECT_FALSE(pad.Buttons(9)->isEnabled());

    pad.RichTextBox1->setText("copy me");
    // Cleared after setText(), so that the next check speaks of Copy alone.
    gTextChanged = false;
    pad.RichTextBox1->setSelStart(0);
    pad.RichTextBox1->setSelLength(4);
    pad.Copy->trigger(); // the Edit menu's Copy is no change
    EXPECT_FALSE(gTextChanged);
    EXPECT_TRUE(gCanPaste);
    pad.RichTextBox1->setSelLength(0);
    EXPECT_TRUE(pad.Paste->isEnabled());
    EXPECT_TRUE(pad.Buttons(9)->isEnabled());
    EXPECT_EQ(QApplication::clipboard()->text(), "copy");

    pad.RichTextBox1->setSelLength(4);
    pad.Buttons(8)->trigger(); // the toolbar's Copy is
    EXPECT_TRUE(gTextChanged);

    pad.RichTextBox1->setSelStart(int(pad.RichTextBox1->Text().size()));
    gTextChanged = false;
    pad.Paste->trigger();
    EXPECT_EQ(pad.RichTextBox1->Text(), "copy mecopy");
    EXPECT_TRUE(gTextChanged);
}

TEST_F(EditorsTest, PadActivationWithTextOnTheClipboardAllowsPaste) {
    QApplication::clipboard()->setText("from elsewhere");
    NotepadFrm &pad = open<NotepadFrm>();
    EXPECT_TRUE(gCanPaste);
    EXPECT_TRUE(pad.Paste->isEnabled());
}

TEST_F(EditorsTest, RightClickPopsUpTheEditMenu) {
    HeaderFrm &header = open<HeaderFrm>();
    // The menu must be up when the signal returns, so the handler may not wait for it to close.
    emit header.RichTextBox1->editor()->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(header.medit->isVisible());
    header.medit->hide();
}

} // namespace
