// The three field catalogues as tabled.
#include "core/fieldcatalogue.h"
#include "core/globals.h"

#include <gtest/gtest.h>

namespace {

// The three loaders fill the same global arrays, so a row loads its catalogue anew before reading
// it. Entries count from 1: with a count of 66, entry 66 is the last permit field.
TEST(FieldCatalogue, EntriesAsTabled) {
    struct Case {
        const char *name;
        void (*load)();
        int count;
        int entry;
        const char *field;
        int box;
        // A box number need not be unique, since entries 31 and 33 of the permit catalogue both
        // carry box 37. A negative width is a marker, not a size.
        int width;
    } cases[] = {
        {"permit key", LoadPermitFieldCatalogue, 66, 1, "PERMIT", 1, 20},
        {"rooms share box 37", LoadPermitFieldCatalogue, 66, 31, "ROOMS", 37, 8},
        {"bedrooms share box 37", LoadPermitFieldCatalogue, 66, 33, "BEDROOMS", 37, 8},
        {"permit dates of their own", LoadPermitFieldCatalogue, 66, 48, "VD3", -2, 8},
        {"notes without limit", LoadPermitFieldCatalogue, 66, 54, "NOTES", 42, -1},
        {"file number", LoadPermitFieldCatalogue, 66, 51, "FILENO", 7, 6},
        {"permit last", LoadPermitFieldCatalogue, 66, 66, "RFEE", 0, 8},
        {"fire first", LoadFireParcelFieldCatalogue, 37, 1, "FSEQ", 0, -1},
        {"fire section", LoadFireParcelFieldCatalogue, 37, 8, "SEC", 2, 6},
        {"fire last", LoadFireParcelFieldCatalogue, 37, 37, "TSTAMP", 0, 8},
        {"zoning key", LoadZoningFieldCatalogue, 91, 1, "ZNPERMIT", 1, 20},
        {"zoning variance", LoadZoningFieldCatalogue, 91, 28, "ZVARIANCE", 0, -1},
        {"zoning map", LoadZoningFieldCatalogue, 91, 88, "ZMAPNO", 59, 30},
        {"zoning expiry", LoadZoningFieldCatalogue, 91, 7, "ZEXPIRYDATE", 21, 8},
        {"zoning last", LoadZoningFieldCatalogue, 91, 91, "TSTAMP", 0, 8},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.name);
        k.load();
        EXPECT_EQ(gFieldCount, k.count);
        EXPECT_EQ(gFieldName[k.entry], k.field);
        EXPECT_EQ(gFieldBox[k.entry], k.box);
        EXPECT_EQ(gFieldWidth[k.entry], k.width);
    }
}

TEST(FieldCatalogue, EveryCatalogueHasTheParcelKeyInBoxesTwoToSix) {
    for (auto load :
         {LoadPermitFieldCatalogue, LoadFireParcelFieldCatalogue, LoadZoningFieldCatalogue}) {
        load();
        const char *parts[] = {"SEC", "BLK", "LOT", "LOD", "SUB"};
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(gFieldName[8 + i], parts[i]);
            EXPECT_EQ(gFieldBox[8 + i], 2 + i);
        }
        EXPECT_EQ(gFieldName[13], "SUD");
        EXPECT_EQ(gFieldBox[13], 0);
        // The search starts at 1, so 0 can stand for "not found". The assertion then ends the test
        // before entry 0 is read as if it were a field.
        int byUser = 0;
        for (int i = 1; i <= gFieldCount; ++i)
            if (gFieldName[i] == "BYUSER") byUser = i;
        ASSERT_GT(byUser, 0);
        EXPECT_EQ(gFieldWidth[byUser], 18);
    }
}

// Loading overwrites entries but clears none. After zoning (91) and then fire (37), entries 38 to
// 91 still hold zoning fields, so a loop over the arrays must stop at gFieldCount and may not look
// for an empty name.
TEST(FieldCatalogue, ALaterShorterCatalogueLeavesHigherEntries) {
    LoadZoningFieldCatalogue();
    LoadFireParcelFieldCatalogue();
    EXPECT_EQ(gFieldCount, 37);
    EXPECT_EQ(gFieldName[38], "ZVALUE");
    EXPECT_EQ(gFieldName[91], "TSTAMP");
}

} // namespace
