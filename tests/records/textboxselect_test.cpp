// A box's whole text selected by Ctrl+A, also when the box is full, and by Tab into a one-line
// box, so a value typed next replaces the one shown.
#include "records/textbox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(TextBoxSelect, CtrlAAndTabSelectTheTextSoTypingReplacesIt) {
    QWidget window;
    auto *before = new TextBox(&window);
    auto *fee = new TextBox(&window);
    auto *memo = new TextBox(&window, true);
    fee->setMaxLength(2);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    // Full box: Ctrl+A is no character, so the length limit does not refuse it.
    fee->setText(QStringLiteral("50"));
    fee->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(fee, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fee, QStringLiteral("55"));
    EXPECT_EQ(fee->text(), "55");

    before->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), fee);
    QTest::keyClicks(fee, QStringLiteral("60"));
    EXPECT_EQ(fee->text(), "60");

    // A many-line box keeps its cursor where it was; Ctrl+A still selects everything.
    memo->setText(QStringLiteral("first"));
    QTest::keyClick(fee, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), memo);
    EXPECT_FALSE(memo->textCursor().hasSelection());
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, QStringLiteral("second"));
    EXPECT_EQ(memo->text(), "second");
}
