/*
 * Drives the main menu by calling its handlers directly and checks what it shows and which files
 * it puts in place; the last tests cover the screen size offer and the desktop cover. Program-wide
 * flags carry the state, so each test sets the ones it needs before the menu is built or the
 * function is called. Where the menu is tried under several settings, all forms are unloaded
 * first, because menu() would otherwise hand back the one already loaded. The two DisplayMode
 * tests need no program folder: they set a start mode and read back the last one asked for.
 */
#include "menufixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/displaymode.h"
#include "corewindows/preview.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "platform/ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QTest>

class MenuTest : public MenuFixture {};

// The rights decide the two flags and what is visible or enabled, while gIsMaster decides the
// wording. ADMIN and USER, both on the master, therefore share "Hit the Road.." despite different
// rights.
TEST_F(MenuTest, RightsAndRoleSetTheMenus) {
    struct Row {
        const char *rights;
        bool master;
        bool admin;
        bool userOnly;
    };
    for (const Row &r : {Row{"ADMIN", true, true, false}, Row{"admin", false, false, false},
                         Row{"USER", true, false, true}, Row{"INSPECTOR", false, false, false}}) {
        SCOPED_TRACE(r.rights);
        ui::Forms::unloadAll();
        // Cleared for each row, so that a flag still set from the row before cannot pass for a
        // result of this one.
        gIsAdmin = gIsUserOnly = false;
        gUserRights = QString::fromLatin1(r.rights);
        gIsMaster = r.master;
        SetMenusByRights();
        MenuFrm &m = menu();
        m.Form_Activate();
        EXPECT_EQ(gIsAdmin, r.admin);
        EXPECT_EQ(gIsUserOnly, r.userOnly);
        EXPECT_EQ(m.report->menuAction()->isVisible(), r.admin);
        EXPECT_EQ(m.Image10->isEnabled(), !r.userOnly);
        EXPECT_EQ(m.hittheroad->text(), r.master ? "Hit the Road.." : "Homebound..");
        EXPECT_EQ(m.remotein->text(), r.master ? "Collect from Field.." : "Read from Master..");
    }
}

TEST_F(MenuTest, FireRowOnlyWithTheFireDatabase) {
    for (bool fire : {true, false}) {
        SCOPED_TRACE(fire);
        ui::Forms::unloadAll();
        gHaveFireDb = fire;
        MenuFrm &m = menu();
        const int height = fire ? MenuFrm::kHeightWithFire : MenuFrm::kHeightWithoutFire;
        // The visible height is the form's height less 765 twips. Both are converted to pixels
        // separately before subtracting, since converting the difference could round to another
        // pixel.
        EXPECT_EQ(m.centralWidget()->height(), twips(height) - twips(765));
        // The fire pictures are below the visible area without the fire database.
        EXPECT_EQ(m.Image9->geometry().bottom() < m.centralWidget()->height(), fire);
    }
}

TEST_F(MenuTest, ActivationPutsBackTheSchedulerDatabase) {
    MenuFrm &m = menu();
    // Removes the copy in the data folder only. The template under wrk is still there, and
    // activation restores the file from it.
    QFile::remove(data + "/meeting.mdb");
    m.Form_Activate();
    EXPECT_TRUE(QFile::exists(data + "/meeting.mdb"));
    EXPECT_FALSE(m.Image12->isHidden());
    // Without a template the picture goes.
    QFile::remove(data + "/meeting.mdb");
    QFile::remove(home + "/wrk/meeting.mdb");
    m.Form_Activate();
    EXPECT_TRUE(m.Image12->isHidden());
}

TEST_F(MenuTest, AShortActivationStillPutsTheScheduleFilesInPlace) {
    MenuFrm &m = menu();
    QFile::remove(data + "/meeting.mdb");
    QDir().mkpath(gFormsPath);
    ASSERT_TRUE(writeSideFile(home + "/wrk/mtghead.rtf", {"{\\rtf1 }"}));
    // Activated, and left again before the event loop comes round: a click that opens a module
    // at once.
    QEvent activate(QEvent::WindowActivate);
    // sendEvent delivers the event before it returns, and no events are processed before the
    // checks. Copying put off to a timer or a posted event would fail here.
    QApplication::sendEvent(&m, &activate);
    EXPECT_TRUE(QFile::exists(data + "/meeting.mdb"));
    EXPECT_TRUE(QFile::exists(gFormsPath + "/mtghead.rtf"));
}

TEST_F(MenuTest, ActivationHidesTheMenuWhileARecordWindowIsOpen) {
    MenuFrm &m = menu();
    ui::Forms::byName("CViolations");
    m.Form_Activate();
    EXPECT_FALSE(m.isVisible());
}

TEST_F(MenuTest, CtrlFRevealsTheFeeButton) {
    MenuFrm &m = menu();
    m.activateWindow();
    // The key press needs an active window to arrive as a shortcut, so the test stops here if
    // activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    EXPECT_FALSE(m.iFee->isVisible());
    QTest::keyClick(&m, Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(m.iFee->isVisible());
}

TEST_F(MenuTest, TimerLengthensTheWaitBar) {
    MenuFrm &m = menu();
    // A launcher sets position and step to 500: the first tick makes the bar 1000 twips.
    m.permits_Click();
    EXPECT_EQ(m.progressPosition(), 500);
    // The ticks are called by hand, so the result does not depend on the clock: 500, then 1000,
    // then 1500.
    m.Timer1_Timer();
    m.Timer1_Timer();
    EXPECT_EQ(m.progressPosition(), 1500);
}

// ---- Display mode and desktop cover --------------------------------------------------------

namespace {
// Compared character by character, line breaks included, so a change to the wording of the offer
// has to be made here as well.
const char *const kOffer =
    "Your current screen resolution does not allow this program to be viewed at its optimal "
    "size.\r\nIf allowed, the program can change your screen size temporarily for easier viewing "
    "and\r\nrestore it when it exits.\r\n\r\nWould you allow the program to change your screen "
    "size? (Click 'Yes' to allow)";
}

TEST(DisplayMode, ScreenSizeOffer) {
    struct Row {
        const char *name;
        bool check;
        int width, height;
        int answer; // 0: not asked
        bool changed;
    };
    // The offer comes only when both sides exceed 800 x 600. A screen 800 wide or 600 high is left
    // alone, however large its other side.
    for (const Row &r :
         {Row{"1024 x 768, Yes", true, 1024, 768, ui::vbYes, true},
          Row{"1024 x 768, No", true, 1024, 768, ui::vbNo, false},
          Row{"800 wide", true, 800, 768, 0, false}, Row{"600 high", true, 1024, 600, 0, false},
          Row{"not asked for", false, 1024, 768, 0, false}}) {
        SCOPED_TRACE(r.name);
        ui::TestHooks::reset();
        gResChanged = false;
        gCheckScreenSize = r.check;
        setStartDisplayMode({r.width, r.height, 32, 60});
        if (r.answer) ui::TestHooks::answerMsgBox(r.answer);
        OfferScreenSize();
        EXPECT_EQ(ui::TestHooks::msgBoxPrompts(), r.answer ? QStringList{kOffer} : QStringList{});
        EXPECT_EQ(gResChanged, r.changed);
        if (r.answer) {
            const ui::Asked &q = ui::TestHooks::asked().last();
            EXPECT_EQ(q.title, "  Not optimum size");
            // The second button is the default, so pressing Enter at once leaves the screen as it
            // is.
            EXPECT_EQ(q.buttons, ui::vbYesNo | ui::vbQuestion | ui::vbDefaultButton2);
        }
        // Asked for: 800 x 600 with the depth and frequency in force.
        const sys::Display::Mode last = LastDisplayMode();
        EXPECT_EQ(last.width, r.changed ? 800 : r.width);
        EXPECT_EQ(last.bitsPerPixel, 32);
        EXPECT_EQ(last.frequency, 60);
    }
}

// A zero means "leave as it is". The first call gives only a size and the second only a depth of
// 16, and the width of 800 survives the second. Restoring then brings back all four values of the
// start mode.
TEST(DisplayMode, RestoreAsksForTheModeAtStart) {
    setStartDisplayMode({1024, 768, 24, 75});
    int w = 800, h = 600, b = 0, f = 0;
    ChangeDisplayMode(w, h, b, f);
    int bits = 16, none = 0;
    ChangeDisplayMode(none, none, bits, none);
    EXPECT_EQ(LastDisplayMode().bitsPerPixel, 16);
    EXPECT_EQ(LastDisplayMode().width, 800);
    RestoreDisplayMode();
    const sys::Display::Mode m = LastDisplayMode();
    EXPECT_EQ(QList<int>({m.width, m.height, m.bitsPerPixel, m.frequency}),
              QList<int>({1024, 768, 24, 75}));
}

TEST_F(MenuTest, DesktopCover) {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::green);
    const QString picture = home + "/cover.png";
    ASSERT_TRUE(img.save(picture));
    struct Row {
        const char *name;
        bool hide;
        QString picture;
        bool hasPicture;
    };
    // The rows run in order on the same cover. The last one finds it loaded by the rows before, so
    // it also shows that turning the cover off removes it. A picture file that is missing still
    // leaves a plain coloured cover.
    for (const Row &r :
         {Row{"colour only", true, "none", false}, Row{"picture", true, picture, true},
          Row{"missing picture", true, home + "/gone.png", false},
          Row{"no cover", false, "NONE", false}}) {
        SCOPED_TRACE(r.name);
        gHideDesktop = r.hide;
        gDesktopColor = 0x0000FF; // red, in the blue-first layout
        gDesktopPicture = r.picture;
        ApplyDesktopCover();
        Preview *cover = ui::Forms::loaded<Preview>();
        ASSERT_EQ(cover != nullptr, r.hide);
        if (!cover) continue;
        EXPECT_TRUE(cover->isVisible());
        EXPECT_EQ(cover->palette().color(QPalette::Window), QColor(Qt::red));
        EXPECT_EQ(!cover->Picture().isNull(), r.hasPicture);
    }
}
