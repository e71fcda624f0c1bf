#include "platform/ui/events.h"
#include "platform/ui/testhooks.h"

#include <QApplication>
#include <QCursor>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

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

// What waits for the yields to end runs once the outermost one is over, and not for an object
// gone by then; a test's user action arrives from inside the next yield.
TEST(Yielding, WhenDoneRunsAfterTheOutermostYield) {
    ui::TestHooks::reset();
    QStringList order;
    auto context = std::make_unique<QObject>();
    auto gone = std::make_unique<QObject>();
    ui::TestHooks::duringNextYield([&] {
        EXPECT_TRUE(ui::Yielding::active());
        order << "action";
        ui::Yielding::whenDone(context.get(), [&] { order << "done"; });
        ui::Yielding::whenDone(gone.get(), [&] { order << "never"; });
        gone.reset();
        ui::DoEvents(); // a yield inside the yield
        order << "inner yield over";
    });
    ui::DoEvents();
    order << "outer yield over";
    EXPECT_EQ(order, QStringList({"action", "inner yield over", "done", "outer yield over"}));
    EXPECT_FALSE(ui::Yielding::active());
    ui::Yielding::whenDone(context.get(), [&] { order << "at once"; });
    EXPECT_EQ(order.last(), "at once");
}
