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
