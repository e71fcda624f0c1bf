// The main menu's own ways to its commands: its close box and its menu items.
#include "menufixture.h"

#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAction>

namespace {

class MenuWiring : public MenuFixture {};

TEST_F(MenuWiring, TheCloseBoxOnTheMasterAsksTheBackupQuestionBeforeTheEnd) {
    gIsMaster = true;
    gBackupOption = 0;
    MenuFrm &m = menu();
    gSBLVersion = 18;
    ui::TestHooks::answerMsgBox(ui::vbNo);
    bool ended = false;
    try {
        m.close();
    } catch (const ProgramEnded &) {
        ended = true;
    }
    EXPECT_TRUE(ended);
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].title, " Backup database");
    EXPECT_EQ(counter("sblversion.txt"), "18");
    EXPECT_FALSE(ui::Forms::isLoaded("MenuFrm"));
}

TEST_F(MenuWiring, BackupToAsksForTheFolder) {
    gBackupPath = home;
    ui::TestHooks::cancelFolder();
    menu().backupto->trigger();
    ASSERT_EQ(ui::TestHooks::asked().size(), 1);
    EXPECT_EQ(ui::TestHooks::asked()[0].kind, ui::Asked::Folder);
}

} // namespace
