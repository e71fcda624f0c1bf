// A long paragraph in a many-line box is held in pieces of a bounded length, so that a key
// costs the same however long the text; the text read back, copied and undone is the text
// typed, with no break where a piece ends.
#include "records/textbox.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

QString words(int length) {
    QString text;
    while (text.size() < length)
        text += QStringLiteral("permit%1 ").arg(text.size() % 7);
    return text.left(length);
}

// The longest block the layout has to redo for one key.
int longestBlock(const TextBox &box) {
    int longest = 0;
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        longest = std::max(longest, b.length() - 1);
    return longest;
}

class TextBoxPieces : public ::testing::Test {
protected:
    void SetUp() override {
        box.resize(600, 200);
        box.show();
        QApplication::setActiveWindow(&box);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        box.setFocus();
    }
    TextBox box{nullptr, true};
};

TEST_F(TextBoxPieces, LongTextPutInIsReadBackWhole) {
    const QString text = words(10000) + QStringLiteral("\nsecond line\n") +
                         QString(3000, QLatin1Char('x')); // a word with no space to cut at
    box.setText(text);
    EXPECT_EQ(box.text(), text);
    EXPECT_GT(box.document()->blockCount(), 10);
    EXPECT_LE(longestBlock(box), TextBox::kPieceLength);
}

TEST_F(TextBoxPieces, TypedTextStaysInBoundedPieces) {
    const QString start = words(1500) + QStringLiteral("MARK") + words(1500);
    box.setText(start);
    box.moveCursor(QTextCursor::End);
    const QString typed = words(2500);
    QTest::keyClicks(&box, typed);
    EXPECT_EQ(box.text(), start + typed);
    EXPECT_LE(longestBlock(box), TextBox::kPieceLength);

    // Typed in the middle of a full piece.
    box.moveCursor(QTextCursor::Start);
    ASSERT_TRUE(box.find(QStringLiteral("MARK")));
    box.moveCursor(QTextCursor::Right);
    const QString more = words(TextBox::kPieceLength);
    QTest::keyClicks(&box, more);
    QString expected = start + typed;
    expected.insert(1504, more);
    EXPECT_EQ(box.text(), expected);
    EXPECT_LE(longestBlock(box), TextBox::kPieceLength);
}

TEST_F(TextBoxPieces, LineBreaksTypedOrPastedInsideAPieceAreKept) {
    const QString text = words(2000) + QStringLiteral("MARK") + words(3000);
    box.setText(text);
    box.moveCursor(QTextCursor::Start);
    ASSERT_TRUE(box.find(QStringLiteral("MARK")));
    box.moveCursor(QTextCursor::Right);
    QTest::keyClick(&box, Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("one\ntwo\n"));
    box.paste();
    EXPECT_EQ(box.text(), text.left(2004) + "\none\ntwo\n" + text.mid(2004));
}

TEST_F(TextBoxPieces, CopyAndUndoSeeNoBreakBetweenPieces) {
    const QString text = words(4000);
    box.setText(text);
    QTextCursor c = box.textCursor();
    c.setPosition(500);
    c.setPosition(3500, QTextCursor::KeepAnchor);
    box.setTextCursor(c);
    box.copy();
    const QString copied = QApplication::clipboard()->text();
    // The selection spans pieces: no break where one ends.
    EXPECT_FALSE(copied.contains(QLatin1Char('\n')));
    EXPECT_TRUE(text.contains(copied));
    EXPECT_GT(copied.size(), 2990);

    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, words(TextBox::kPieceLength));
    box.undo();
    EXPECT_TRUE(text.startsWith(box.text().left(100)));
    EXPECT_FALSE(box.text().contains(QLatin1Char('\n')));
}

TEST_F(TextBoxPieces, TypingLimitCountsTheTextNotThePieces) {
    box.setMaxLength(2000);
    box.setText(words(1990));
    box.moveCursor(QTextCursor::End);
    QTest::keyClicks(&box, QStringLiteral("0123456789abc"));
    EXPECT_EQ(box.text().size(), 2000);
}

} // namespace
