/*
 * Checks that message boxes, input boxes and the common dialogs take their answers from TestHooks
 * instead of showing. A test queues answers first, then makes the calls, then reads asked() for
 * what each call wanted. A call without a queued answer fails the test and gets a neutral or
 * cancelled result, and answers left over are counted. The last tests cover the filter conversion
 * and drive a real font dialog with mouse clicks.
 */
#include "platform/ui/commondialog.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QFontDialog>
#include <QListView>
#include <QPrinter>
#include <QTest>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using ui::TestHooks;

TEST(MsgBoxHook, AnswersInOrderAndRecordsWhatWasAsked) {
    TestHooks::answerMsgBoxes({ui::vbYes, ui::vbNo});
    // Button set and icon travel in one number, and the recorded value must keep both parts.
    EXPECT_EQ(ui::MsgBox("Save?", ui::vbYesNo + ui::vbQuestion, "  Title"), ui::vbYes);
    EXPECT_EQ(ui::MsgBox("Really?", ui::vbYesNo), ui::vbNo);

    ASSERT_EQ(TestHooks::asked().size(), 2);
    const ui::Asked &first = TestHooks::asked()[0];
    EXPECT_EQ(first.prompt, "Save?");
    EXPECT_EQ(first.title, "  Title"); // leading blanks kept
    EXPECT_EQ(first.buttons, ui::vbYesNo + ui::vbQuestion);
    EXPECT_EQ(TestHooks::asked()[1].title, "Kalvo"); // default title: the program's name
    EXPECT_EQ(TestHooks::msgBoxPrompts(), QStringList({"Save?", "Really?"}));
    EXPECT_EQ(TestHooks::unusedAnswers(), 0);
}

TEST(MsgBoxHook, UnexpectedBoxFailsTheTestAndAnswersNeutrally) {
    int answer = 0;
    // The macro catches the expected failure and looks for the prompt in its text; assigning
    // inside it keeps the answer for the next check.
    EXPECT_NONFATAL_FAILURE(answer = ui::MsgBox("Delete all?", ui::vbYesNo), "Delete all?");
    EXPECT_EQ(answer, ui::vbNo);
    EXPECT_EQ(TestHooks::unexpected().size(), 1);
    // A box nobody expected is still recorded, only marked as not answered.
    EXPECT_FALSE(TestHooks::asked().at(0).answered);
}

TEST(MsgBoxHook, UnusedAnswersAreCounted) {
    TestHooks::answerMsgBox(ui::vbOK);
    TestHooks::answerOpenFile("/x");
    EXPECT_EQ(TestHooks::unusedAnswerKinds(), QStringList({"message box", "open dialog"}));
    TestHooks::reset(); // so this test itself ends clean
    EXPECT_EQ(TestHooks::unusedAnswers(), 0);
}

TEST(MsgBoxHook, NeutralAnswerPerButtonSet) {
    struct Row {
        const char *name;
        int buttons;
        int neutral;
    };
    // Cancel is neutral where the set has it, otherwise No or Abort, and OK when it is the only
    // button. Two rows add an icon or default-button flag, which must not hide the button set:
    // vbYesNo + vbDefaultButton2 is 4 + 256 = 260 and still gives No.
    const Row rows[] = {
        {"OK only", ui::vbOKOnly, ui::vbOK},
        {"OK/Cancel", ui::vbOKCancel, ui::vbCancel},
        {"Abort/Retry/Ignore", ui::vbAbortRetryIgnore, ui::vbAbort},
        {"Yes/No/Cancel", ui::vbYesNoCancel + ui::vbExclamation, ui::vbCancel},
        {"Yes/No", ui::vbYesNo + ui::vbDefaultButton2, ui::vbNo},
        {"Retry/Cancel", ui::vbRetryCancel, ui::vbCancel},
    };
    for (const Row &r : rows)
        EXPECT_EQ(ui::neutralAnswer(r.buttons), r.neutral) << r.name;
}

TEST(InputBoxHook, TellsEmptyOkFromCancel) {
    TestHooks::answerInputBox("");
    TestHooks::cancelInputBox();
    TestHooks::answerInputBox("42");
    bool ok = false;
    // An empty OK and a cancel both return an empty text, and the default "7" is not put in for
    // either; only the ok flag tells them apart.
    EXPECT_EQ(ui::InputBox("Count?", "", "7", &ok), "");
    EXPECT_TRUE(ok);
    EXPECT_EQ(ui::InputBox("Count?", "", "7", &ok), "");
    EXPECT_FALSE(ok);
    // The flag may be left out when the caller does not care about a cancel.
    EXPECT_EQ(ui::InputBox("Count?"), "42");
    EXPECT_EQ(TestHooks::asked()[0].defaultText, "7");
}

TEST(CommonDialogHooks, EachDialogAnswersFromItsOwnQueue) {
    // The queue order differs from the call order on purpose: with one common queue the save
    // dialog, asked first, would get "/data/a.txt".
    TestHooks::answerOpenFile("/data/a.txt");
    TestHooks::cancelSaveFile();
    TestHooks::answerFolder("/data");
    TestHooks::answerFont(QFont("Liberation Serif", 14));
    TestHooks::cancelPrinter();
    // A cancel and an answer of the same kind share one queue, so the first pickColor is cancelled
    // and the second gets the colour.
    TestHooks::cancelColor();
    TestHooks::answerColor(QColor(1, 2, 3));

    ui::FileDialogOptions o;
    o.title = "Pick";
    o.filter = "Text (*.txt)|*.txt";
    EXPECT_EQ(ui::saveFileName(nullptr, o), std::nullopt);
    EXPECT_EQ(ui::openFileName(nullptr, o), QString("/data/a.txt"));
    EXPECT_EQ(ui::folderName(nullptr, "Where?"), QString("/data"));
    const std::optional<QFont> font = ui::pickFont(nullptr, QFont());
    ASSERT_TRUE(font);
    EXPECT_EQ(font->pointSize(), 14);
    QPrinter printer;
    EXPECT_FALSE(ui::pickPrinter(nullptr, printer));
    EXPECT_EQ(ui::pickColor(nullptr, Qt::white), std::nullopt);
    EXPECT_EQ(ui::pickColor(nullptr, Qt::white, "Colour"), QColor(1, 2, 3));
    EXPECT_EQ(TestHooks::asked().last().kind, ui::Asked::Color);
    EXPECT_EQ(TestHooks::asked().last().title, "Colour");
    // The record is one list for all kinds in call order, so the save dialog comes first.
    EXPECT_EQ(TestHooks::asked()[0].kind, ui::Asked::SaveFile);
    EXPECT_EQ(TestHooks::asked()[0].filter, "Text (*.txt)|*.txt");
}

TEST(CommonDialogHooks, UnexpectedDialogFailsAndCancels) {
    // Starting with a value makes sure the empty result comes from the call.
    std::optional<QString> picked = QString("x");
    EXPECT_NONFATAL_FAILURE(picked = ui::openFileName(nullptr, {}), "open dialog");
    EXPECT_EQ(picked, std::nullopt);
}

TEST(CommonDialogs, ClassicFilterBecomesQtFilter) {
    // The first label already shows its pattern and is not given it twice; "Pictures" has none, so
    // "*.bmp;*.jpg" is added in brackets with blanks for semicolons.
    EXPECT_EQ(ui::qtFilter("Text files (*.txt)|*.txt|Pictures|*.bmp;*.jpg"),
              "Text files (*.txt);;Pictures (*.bmp *.jpg)");
    // Text without a bar is passed through unchanged.
    EXPECT_EQ(ui::qtFilter("Images (*.png)"), "Images (*.png)");
}

// The real font dialog: another family picked moves the dialog's style list by itself; the font
// handed back keeps the style it started with until the user picks one.
TEST(CommonDialogs, AFamilyPickedKeepsTheStyleTheDialogStartedWith) {
    QFont initial("Liberation Sans");
    initial.setPointSizeF(10);
    QFontDialog dialog(initial);
    // The test clicks on child list views, which exist only in Qt's own dialog and not in a native
    // one.
    dialog.setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    ui::FontStyleGuard guard(dialog, initial);
    dialog.show();
    // The clicks below rely on the order of creation: family, then style, then size.
    const QList<QListView *> lists = dialog.findChildren<QListView *>();
    ASSERT_GE(lists.size(), 3);
    // Looks for an exact text and returns false when the row is missing, so a font not installed
    // stops the test at the ASSERT.
    const auto clickRow = [](QListView *list, const QString &text) {
        for (int i = 0; i < list->model()->rowCount(); ++i) {
            const QModelIndex index = list->model()->index(i, 0);
            if (index.data().toString() != text) continue;
            // A row outside the visible part has a rectangle outside the viewport, and the click
            // would miss it.
            list->scrollTo(index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(index).center());
            return true;
        }
        return false;
    };
    ASSERT_TRUE(clickRow(lists[0], "DejaVu Serif"));
    ASSERT_TRUE(clickRow(lists[2], "14"));
    // The guard is given the dialog's current font and corrects its style, so the new family and
    // size pass through while bold and italic stay off as in the initial font.
    const QFont picked = guard.chosen(dialog.currentFont());
    EXPECT_EQ(picked.family(), "DejaVu Serif");
    EXPECT_EQ(picked.pointSize(), 14);
    EXPECT_FALSE(picked.bold());
    EXPECT_FALSE(picked.italic());
    // A style the user picks is the one handed back.
    ASSERT_TRUE(clickRow(lists[1], "Bold"));
    EXPECT_TRUE(guard.chosen(dialog.currentFont()).bold());
}
