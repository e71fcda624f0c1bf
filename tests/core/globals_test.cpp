#include "core/globals.h"

#include <gtest/gtest.h>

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
