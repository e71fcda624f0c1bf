// Enter typed into a one-line box presses the window's default button, as in a dialog.
#include "controls/ruvoxpbutton.h"
#include "records/textbox.h"

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

TEST(TextBoxEnter, OneLineBoxPressesTheDefaultButtonAndAManyLineBoxKeepsTheLine) {
    QWidget window;
    // The window owns the boxes and the button and deletes them when it goes out of scope.
    auto *line = new TextBox(&window);
    auto *memo = new TextBox(&window, true);
    auto *go = new RuvoXPButton(&window);
    go->setDefault(true);
    int clicks = 0;
    QObject::connect(go, &RuvoXPButton::Click, [&clicks] { ++clicks; });
    window.show();
    QApplication::setActiveWindow(&window);
    // Focus and typed keys need an active window, so nothing is typed before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    line->setFocus();
    QTest::keyClicks(line, QStringLiteral("26-1"));
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(line->text(), "26-1");

    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Return);
    // The count is not reset, so a 1 here means that Return in the memo pressed nothing.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(memo->text(), "\n");
}
