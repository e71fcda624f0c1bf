// Events of the push button: clicks, toggling, keys, access keys, hover, the host's keys.
#include "controls/ruvoxpbutton.h"

#include <QCursor>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// One flat string lets a single comparison check which events came, with what arguments and in
// what order, as in "Over|Out".
std::string join(const QStringList &l) {
    return l.join('|').toStdString();
}

// A shown window with one button, whose signals are counted and logged. The window owns the
// button, so tests never delete it. Member order matters: window comes before button, which needs
// it as parent, and log comes before window, so signals raised while the window is torn down still
// find a live log.
struct Host {
    int clicks = 0;
    QStringList log;
    QWidget window;
    RuvoXPButton *button = new RuvoXPButton(QStringLiteral("&Quit"), &window);
    Host() {
        window.resize(200, 100);
        button->setGeometry(20, 20, 90, 30);
        // Host connects before any test does, and Qt calls slots in connection order, so its log
        // entry is made before a test's own handler runs.
        QObject::connect(button, &RuvoXPButton::Click, [this] {
            ++clicks;
            log << QStringLiteral("Click");
        });
        QObject::connect(button, &RuvoXPButton::MouseDown,
                         [this](short &b, short &, float &x, float &y) {
                             log << QStringLiteral("Down %1 %2 %3").arg(b).arg(x).arg(y);
                         });
        QObject::connect(button, &RuvoXPButton::MouseUp,
                         [this](short &b) { log << QStringLiteral("Up %1").arg(b); });
        QObject::connect(button, &RuvoXPButton::MouseOver, [this] { log << "Over"; });
        QObject::connect(button, &RuvoXPButton::MouseOut, [this] { log << "Out"; });
        QCursor::setPos(5000, 5000); // the pointer starts away from the button
        // The focus and key tests need an active window. The result is dropped, so a platform that
        // never activates windows does not fail here but in the tests that depend on it.
        window.show();
        (void)QTest::qWaitForWindowActive(&window);
    }
    // The event loop runs once after each move, so that enter, leave and move events still in the
    // queue reach the widgets before the next check.
    void moveTo(QWidget *w, QPoint p) {
        QTest::mouseMove(w, p);
        QCoreApplication::processEvents();
    }
};

TEST(ButtonEvents, LeftClickRaisesClick) {
    Host h;
    QTest::mouseClick(h.button, Qt::LeftButton);
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(h.button->DrawnState(), 0);
    // Without a position QTest clicks the centre of the widget, which for 90 by 30 is (89 / 2, 29
    // / 2) = (44, 14) in whole numbers. Click has to come after Up.
    EXPECT_EQ(join(h.log), "Down 1 44 14|Up 1|Click");
}

TEST(ButtonEvents, RightClickRaisesNoClickAndStaysNormal) {
    Host h;
    QTest::mousePress(h.button, Qt::RightButton);
    // Checked while the right button is still held: state 0 is the normal look, and a left press
    // would give 2 here.
    EXPECT_EQ(h.button->DrawnState(), 0);
    QTest::mouseRelease(h.button, Qt::RightButton);
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(join(h.log), "Down 2 44 14|Up 2");
}

TEST(ButtonEvents, ReleaseOutsideRaisesNoClick) {
    Host h;
    QTest::mousePress(h.button, Qt::LeftButton);
    EXPECT_EQ(h.button->DrawnState(), 2);
    // The release goes straight to the button, but x = 150 lies beyond its width of 90. The
    // pressed look must end even though no click follows.
    QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(150, 15));
    EXPECT_EQ(h.clicks, 0);
    EXPECT_EQ(h.button->DrawnState(), 0);
}

TEST(ButtonEvents, DisabledButtonTakesNoClick) {
    Host h;
    h.button->setEnabled(false);
    EXPECT_FALSE(h.button->Enabled());
    QTest::mouseClick(h.button, Qt::LeftButton);
    EXPECT_EQ(h.clicks, 0);
}

TEST(ButtonEvents, HandlerMayChangeTheButtonItWasGiven) {
    Host h;
    // The argument is a reference, so the 2 written here is what the button reads once the signal
    // returns. The button must therefore decide how to treat the press after raising MouseDown,
    // not before.
    QObject::connect(h.button, &RuvoXPButton::MouseDown, [](short &b) { b = 2; });
    QTest::mousePress(h.button, Qt::LeftButton);
    EXPECT_EQ(h.button->DrawnState(), 0); // acted on as a right press
    // The release still says left button, yet no click may follow, because the press was taken as
    // a right one.
    QTest::mouseRelease(h.button, Qt::LeftButton);
    EXPECT_EQ(h.clicks, 0);
}

TEST(ButtonEvents, DoubleClickPressesAgainWithZeroPosition) {
    Host h;
    // What the platform delivers for a double click: the second press is followed by the
    // double-click event.
    auto send = [&](QEvent::Type type, ulong time, Qt::MouseButtons held) {
        // The event is built by hand because both its timestamp and its place in the sequence
        // matter. The global position is mapped from the same local point, so that the two agree.
        QMouseEvent e(type, QPointF(30, 10), h.button->mapToGlobal(QPointF(30, 10)), Qt::LeftButton,
                      held, Qt::NoModifier);
        e.setTimestamp(time);
        QApplication::sendEvent(h.button, &e);
    };
    send(QEvent::MouseButtonPress, 1000, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 1010, Qt::NoButton);
    send(QEvent::MouseButtonPress, 1100, Qt::LeftButton);
    send(QEvent::MouseButtonDblClick, 1100, Qt::LeftButton);
    EXPECT_EQ(h.button->DrawnState(), 2);
    send(QEvent::MouseButtonRelease, 1110, Qt::NoButton);
    // The second press and the double-click event together give a single Down, at 0 0 instead of
    // 30 10. The release after them gives Up but no Click, so the count stays at 1.
    EXPECT_EQ(join(h.log), "Down 1 30 10|Up 1|Click|Down 1 0 0|Up 1");
    EXPECT_EQ(h.clicks, 1);
    EXPECT_EQ(h.button->DrawnState(), 0);
}

// Value changes first and Click is raised second, so a handler reads the new value. The mouse
// click turns false into true, and the button stays drawn pressed (2) after the release. Space
// then turns it back to false, and the look returns to 0. Both count as clicks.
TEST(ButtonEvents, ToggleInvertsValueBeforeClick) {
    Host h;
    h.button->setCheckBoxBehaviour(true);
    bool seen = false;
    QObject::connect(h.button, &RuvoXPButton::Click, [&] { seen = h.button->Value(); });
    QTest::mouseClick(h.button, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(h.button->DrawnState(), 2);
    QTest::keyClick(h.button, Qt::Key_Space);
    EXPECT_FALSE(h.button->Value());
    EXPECT_EQ(h.button->DrawnState(), 0);
    EXPECT_EQ(h.clicks, 2);
}

TEST(ButtonEvents, SpaceClicksOnlyWhenPressedAndReleased) {
    Host h;
    h.button->setFocus();
    QTest::keyPress(h.button, Qt::Key_Space);
    EXPECT_EQ(h.button->DrawnState(), 2);
    QTest::keyRelease(h.button, Qt::Key_Space);
    EXPECT_EQ(h.clicks, 1);
    // Another key between the press and the release of Space spoils the click: after Space down, A
    // up, A down and Space up the count is still 1.
    QTest::keyPress(h.button, Qt::Key_Space);
    QTest::keyRelease(h.button, Qt::Key_A);
    QTest::keyPress(h.button, Qt::Key_A);
    QTest::keyRelease(h.button, Qt::Key_Space);
    EXPECT_EQ(h.clicks, 1);
}

TEST(ButtonEvents, KeyEventsCarryKeyCodesAndShift) {
    Host h;
    QStringList keys;
    QObject::connect(h.button, &RuvoXPButton::KeyDown, [&](short &code, short &shift) {
        keys << QStringLiteral("Down %1 %2").arg(code).arg(shift);
    });
    QObject::connect(h.button, &RuvoXPButton::KeyPress,
                     [&](short &ascii) { keys << QStringLiteral("Press %1").arg(ascii); });
    QObject::connect(h.button, &RuvoXPButton::KeyUp,
                     [&](short &code, short &) { keys << QStringLiteral("Up %1").arg(code); });
    QTest::keyClick(h.button, 'a');
    QTest::keyClick(h.button, Qt::Key_F5, Qt::ControlModifier);
    // The letter gives key code 65 and then character 97, while F5 gives no KeyPress. QTest sends
    // Ctrl as a key of its own around F5, hence the 17 before and after 116. The shift value is
    // already 2 in Ctrl's own KeyDown.
    EXPECT_EQ(join(keys), "Down 65 0|Press 97|Up 65|Down 17 2|Down 116 2|Up 116|Up 17");
}

TEST(ButtonEvents, ArrowKeysMoveTheFocus) {
    Host h;
    auto *next = new RuvoXPButton(QStringLiteral("Next"), &h.window);
    next->setGeometry(120, 20, 60, 30);
    // A child added after its parent was shown stays hidden until it is shown itself, and a hidden
    // widget cannot take the focus.
    next->show();
    h.button->setFocus();
    QTest::keyClick(h.button, Qt::Key_Right);
    EXPECT_TRUE(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Up);
    EXPECT_TRUE(h.button->hasFocus());
}

// Three moves inside the button give one Over, and two moves outside give one Out. The second
// entry and exit show that the hover state starts afresh each time.
TEST(ButtonEvents, HoverRaisesOverAndOutOncePerEntryAndExit) {
    Host h;
    h.moveTo(h.button, QPoint(10, 10));
    h.moveTo(h.button, QPoint(20, 12));
    h.moveTo(h.button, QPoint(30, 14));
    EXPECT_TRUE(h.button->IsHovering());
    h.moveTo(&h.window, QPoint(150, 80));
    h.moveTo(&h.window, QPoint(160, 85));
    EXPECT_FALSE(h.button->IsHovering());
    h.moveTo(h.button, QPoint(40, 10));
    h.moveTo(&h.window, QPoint(150, 80));
    EXPECT_EQ(join(h.log), "Over|Out|Over|Out");
}

TEST(ButtonEvents, DragLeavesHoverSoTheNextMoveIsOverAgain) {
    Host h;
    h.moveTo(h.button, QPoint(10, 10));
    QTest::mousePress(h.button, Qt::LeftButton, {}, QPoint(10, 10));
    // A move event names no button as its cause and lists the left one as held, which is what
    // makes it a drag.
    QMouseEvent drag(QEvent::MouseMove, QPointF(12, 12), h.button->mapToGlobal(QPointF(12, 12)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(h.button, &drag);
    EXPECT_EQ(h.button->DrawnState(), 2);
    EXPECT_FALSE(h.button->IsHovering());
    QTest::mouseRelease(h.button, Qt::LeftButton, {}, QPoint(12, 12));
    h.moveTo(h.button, QPoint(14, 12));
    // The drag ended the hover without ending the press, so the first move with no button held
    // counts as a new entry. Releasing inside the button still clicked.
    EXPECT_EQ(h.log.count("Over"), 2);
    EXPECT_EQ(h.clicks, 1);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. A null QChar as key means that the caption has no access key.
struct AccessCase {
    const char *name;
    const char *caption;
    QChar key;
};

class AccessKeyTest : public ::testing::TestWithParam<AccessCase> {};

// Doubled ampersands are passed over as a pair and the search goes on: "A && &Boat" skips the pair
// and takes the B, reported in lower case. An ampersand with nothing after it, as in "Stop&",
// gives no key.
TEST_P(AccessKeyTest, TakesTheLetterAfterTheFirstSingleAmpersand) {
    RuvoXPButton b(QString::fromUtf8(GetParam().caption), nullptr);
    EXPECT_EQ(b.AccessKey(), GetParam().key);
}

INSTANTIATE_TEST_SUITE_P(Captions, AccessKeyTest,
                         ::testing::Values(AccessCase{"Plain", "&Quit", QChar('q')},
                                           AccessCase{"Inside", "Pr&int", QChar('i')},
                                           AccessCase{"DoubledOnly", "Save && Close", QChar()},
                                           AccessCase{"DoubledThenSingle", "A && &Boat",
                                                      QChar('b')},
                                           AccessCase{"DoubledThenDoubled", "A && B && C", QChar()},
                                           AccessCase{"AmpersandLast", "Stop&", QChar()},
                                           AccessCase{"OneCharacter", "&", QChar()},
                                           AccessCase{"NoAmpersand", "Cancel", QChar()}),
                         [](const auto &info) { return info.param.name; });

TEST(ButtonKeys, AccessKeyClicks) {
    Host h;
    // The key goes to the window and not to the button, so the window has to find the button by
    // its access key.
    QTest::keyClick(&h.window, Qt::Key_Q, Qt::AltModifier);
    EXPECT_EQ(h.clicks, 1);
    h.button->setCaption(QStringLiteral("E&xit"));
    // The new caption must replace the old key, not add to it: Alt+Q now does nothing and Alt+X
    // clicks, which makes 2 in all.
    QTest::keyClick(&h.window, Qt::Key_Q, Qt::AltModifier);
    QTest::keyClick(&h.window, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(h.clicks, 2);
}

TEST(ButtonKeys, EnterPressesTheDefaultAndEscTheCancelButton) {
    Host h;
    auto *ok = new RuvoXPButton(QStringLiteral("OK"), &h.window);
    auto *other = new RuvoXPButton(QStringLiteral("Other"), &h.window);
    ok->setGeometry(120, 20, 60, 30);
    other->setGeometry(120, 60, 60, 30);
    ok->show();
    other->show();
    int okClicks = 0;
    QObject::connect(ok, &RuvoXPButton::Click, [&] { ++okClicks; });
    other->setDefault(true);
    ok->setDefault(true); // one default per window
    EXPECT_FALSE(other->Default());
    h.button->setCancel(true);
    // Keeps the focus off this button, since a focused button would take Enter itself and the
    // default button would not be reached.
    h.button->setFocusPolicy(Qt::NoFocus);
    h.window.setFocus();
    QTest::keyClick(&h.window, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    QTest::keyClick(&h.window, Qt::Key_Escape);
    EXPECT_EQ(h.clicks, 1);
    // A focused button takes Enter itself.
    other->setFocus();
    QTest::keyClick(other, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
    // A disabled default button takes no Enter.
    h.window.setFocus();
    ok->setEnabled(false);
    QTest::keyClick(&h.window, Qt::Key_Return);
    EXPECT_EQ(okClicks, 1);
}

// These are the values of a newly made button. They are not the ones used for keys missing from a
// saved bag: the type is 3 here but 2 there.
TEST(ButtonProperties, VersionAndNewButtonDefaults) {
    RuvoXPButton b;
    EXPECT_EQ(b.Version(), QStringLiteral("2.0.6"));
    EXPECT_EQ(b.ButtonType(), 3);
    EXPECT_EQ(b.ColorScheme(), 1);
    EXPECT_EQ(b.BackColor(), 0xFFFFFFu);
    EXPECT_EQ(b.ForeOver(), 0xFF0000u);
    EXPECT_EQ(b.FontName(), QStringLiteral("Verdana"));
    EXPECT_TRUE(b.Enabled());
}

} // namespace
