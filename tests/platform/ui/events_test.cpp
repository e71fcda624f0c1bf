#include "platform/ui/events.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <gtest/gtest.h>

TEST(MousePointer, HourglassAndBackWithOneOverrideLevel) {
    ui::SetMousePointer(ui::vbHourglass);
    ui::SetMousePointer(ui::vbHourglass); // setting it twice needs one reset only
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    ui::SetMousePointer(ui::vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        ui::BusyCursor busy;
        EXPECT_EQ(ui::MousePointer(), ui::vbHourglass);
    }
    EXPECT_EQ(ui::MousePointer(), ui::vbDefault);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(DoEvents, LetsPendingEventsRun) {
    bool ran = false;
    QTimer::singleShot(0, [&ran] { ran = true; });
    ui::DoEvents();
    EXPECT_TRUE(ran);
}
