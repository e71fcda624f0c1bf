/*
 * Checks the state that the application's windows share: the module tables, the open-window slots,
 * the start values and the connection string. That state is global and outlives a test, so a test
 * begins with ResetGlobals and then changes only what it examines. MarkFormOpen sets slots,
 * AnyFormOpen judges them, and ShowMenuIfNoneOpen uses the same distinction to decide whether the
 * menu returns. InitGlobals comes after the reset and adds what depends on the day and the program
 * folder.
 */
#include "core/globals.h"

#include "core/apppath.h"
#include "corewindows/initsteps.h"
#include "corewindows/windowglobals.h"
#include "platform/ui/forms.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/testhooks.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

// Module names are padded with blanks to 12 characters: "Permits" has 7 letters and gets 5 blanks,
// while "Certificates" fills the width exactly. Number 13 is no module and gives empty texts.
TEST(ModuleTable, NamesFilesAndTables) {
    ResetGlobals();
    EXPECT_EQ(gModuleNames[Module::Permits], "Permits     ");
    EXPECT_EQ(gModuleNames[Module::Certificates], "Certificates");
    EXPECT_EQ(moduleDbFile(Module::FireInsp), "fins.mdb");
    EXPECT_EQ(moduleTable(Module::Fees), "PBFEES");
    EXPECT_EQ(moduleDbFile(13), "");
    for (int i = 0; i < Module::Count; ++i)
        EXPECT_EQ(gModuleNames[i].size(), 12) << i;
    EXPECT_TRUE(gModuleNames[13].isEmpty());
}

TEST(FormOpen, OnlySlotsOneToTenCount) {
    ResetGlobals();
    EXPECT_FALSE(AnyFormOpen());
    // These two windows and slot 0 can be marked without counting as open. NotepadFrm is the first
    // marked slot that does count.
    MarkFormOpen(FormSlot::scheduler);
    MarkFormOpen(FormSlot::feesfrm);
    MarkFormOpen(0);
    EXPECT_FALSE(AnyFormOpen());
    MarkFormOpen(FormSlot::NotepadFrm);
    EXPECT_TRUE(AnyFormOpen());
    ResetGlobals();
    EXPECT_FALSE(gFormOpen[FormSlot::NotepadFrm]);
}

TEST(Globals, ResetGivesStartValues) {
    gModule = 5;
    gConnStr[5] = "x";
    gUsers[3][2] = "pw";
    gCancelled = true;
    ResetGlobals();
    EXPECT_EQ(gModule, 0);
    EXPECT_TRUE(gConnStr[5].isEmpty());
    EXPECT_TRUE(gUsers[3][2].isEmpty());
    EXPECT_FALSE(gCancelled);
    EXPECT_EQ(gSortOrder, 4);
    EXPECT_EQ(gMonthNames[1], "January");
    EXPECT_EQ(gMonthNames[12], "December");
    EXPECT_TRUE(gMonthNames[13].isEmpty());
}

TEST(Globals, ConnectionStringForm) {
    ResetGlobals();
    gDataPath = "/data/kalvo/";
    EXPECT_EQ(jetConnStr(moduleDbPath(Module::Permits)),
              "PROVIDER=Microsoft.Jet.OLEDB.4.0;Data Source=/data/kalvo/db1.mdb;");
}

TEST(FormOpen, MenuComesBackWhenNoCountedWindowIsOpen) {
    ResetGlobals();
    MarkFormOpen(FormSlot::APermits);
    MarkFormOpen(FormSlot::scheduler);
    ShowMenuIfNoneOpen(FormSlot::CAffidavits); // permits still open: the menu stays hidden
    EXPECT_FALSE(ui::Forms::isLoaded("MenuFrm") && ui::Forms::find("MenuFrm")->isVisible());

    gFormOpen[FormSlot::APermits] = false; // the permit window closes; the scheduler stays
    ShowMenuIfNoneOpen(FormSlot::APermits);
    ASSERT_TRUE(ui::Forms::isLoaded("MenuFrm"));
    EXPECT_TRUE(ui::Forms::find("MenuFrm")->isVisible());
}

TEST(Globals, InitGlobalsSetsNamesAndDates) {
    kalvotest::TempFolder tmp;
    setAppPath(tmp.path());
    ResetGlobals();
    // ResetGlobals has already filled the names, so they are emptied here. Otherwise the check
    // below would pass without InitGlobals writing them.
    for (auto &n : gModuleNames)
        n.clear();
    gViolLookup = "24-7";
    // A new program folder has no databases yet: they are set up from the templates, once.
    ui::TestHooks::answerMsgBox(ui::vbOK);
    InitGlobals();
    setAppPath({});
    const QDate today = QDate::currentDate();
    EXPECT_EQ(gModuleNames[Module::Zoning], "Zoning      ");
    EXPECT_EQ(gMonthNames[9], "September");
    EXPECT_EQ(gToday, today);
    EXPECT_EQ(gMonth, today.toString("MM"));
    EXPECT_EQ(gYear, QString::number(today.year()));
    EXPECT_TRUE(gEditorBusy);
    EXPECT_TRUE(gViolLookup.isEmpty());
    EXPECT_FALSE(gTempDir.isEmpty());
    EXPECT_FALSE(gTempDir.endsWith('/'));
}
