// The main menu's own ways to its commands: its close box and its menu items.
#include "menufixture.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/menucommands.h"
#include "corewindows/oldsbl.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"

#include <QAction>

namespace {

class MenuWiring : public MenuFixture {};

// Closing the menu's window takes the same way out as ending the program: one backup question, the
// version file written, the menu unloaded, and ProgramEnded thrown out of close().
TEST_F(MenuWiring, TheCloseBoxOnTheMasterAsksTheBackupQuestionBeforeTheEnd) {
    gIsMaster = true;
    gBackupOption = 0;
    MenuFrm &m = menu();
    // Set after the menu is built, so this is the value in force at closing. It turns up again in
    // sblversion.txt below, although the backup is declined.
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

TEST_F(MenuWiring, SynchroniseInstallsTheConvertedRepositoryInBothFolders) {
    exec("sbl.mdb", "INSERT INTO SBL (SBLF, ASSOC, LOCN1) VALUES ('1-0-0-2-3-0-0-0', 'OWNER', "
                    "'1 MAIN ST')");
    MenuFrm &m = menu();
    ASSERT_EQ(gSBLVersion, 13);
    bool synced = false;
    // A flag stands in for the real synchronisation, so only the steps around it are tested. It
    // captures a local by reference and must be taken out again before the test returns.
    setSyncSBL([&] { synced = true; });
    ui::TestHooks::answerModal([](QWidget &w) { emit static_cast<oldSBL &>(w).Command1->Click(); });
    m.syncSBL->trigger();
    setSyncSBL(nullptr);
    settle();

    EXPECT_TRUE(synced);
    EXPECT_FALSE(ui::Forms::isLoaded("TaskFrm")) << "the conversion's wait window is gone";
    // The owner was stored under ASSOC and is read back under CONTACT, which shows that both
    // folders hold the converted table. The .bak file keeps the row as well.
    for (const QString &path : {home + "/sbl.mdb", data + "/sbl.mdb"}) {
        db::Connection c(path);
        EXPECT_EQ(c.scalar("SELECT CONTACT FROM SBL").toString(), "OWNER") << path.toStdString();
        c.Close();
    }
    db::Connection old(data + "/sbl.mdb.bak");
    EXPECT_EQ(old.scalar("SELECT count(*) FROM SBL").toInt(), 1);
}

} // namespace
