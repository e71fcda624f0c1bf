// Events of the push button: clicks, toggling, keys, access keys, hover.
#include "controls/ruvoxpbutton.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

struct Host {
    QWidget window;
    RuvoXPButton *button = new RuvoXPButton(QStringLiteral("&Quit"), &window);
    int clicks = 0;
    Host() {
        window.resize(200, 100);
        button->setGeometry(20, 20, 90, 30);
        QObject::connect(button, &RuvoXPButton::Click, [this] { ++clicks; });
        window.show();
        (void)QTest::qWaitForWindowExposed(&window);
    }
};

TEST(ButtonEvents, LeftClickRaisesClick) {
    Host h;
    QTest::mouseClick(h.button, Qt::LeftButton);
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(h.button->DrawnState(), 0);
}

} // namespace
