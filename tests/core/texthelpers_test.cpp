/*
 * Checks the helpers that reshape text: padding, dates, names, paths, uses and day numbers. Some
 * of them return their result, while others change the string passed in, so these cases pass named
 * variables and look at them after the call. SplitPath also stores the folder in the global
 * gPathFolder, and its test resets the globals first and then relies on the order of its calls.
 * The date cases fix today's date before formatting, because a short year is placed by its
 * distance from today.
 */
#include "core/globals.h"
#include "core/texthelpers.h"
#include "platform/sys/clock.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(PadHelpers, RightCutsLeftKeeps) {
    QString right = "ABCDEFGHIJKL", left = "ABCDEFGHIJKL";
    PadRight(right, 10);
    PadLeft(left, 10);
    EXPECT_EQ(right, "ABCDEFGHIJ");
    EXPECT_EQ(left, "ABCDEFGHIJKL");

    // PadRight makes the text exactly the given width, so width 0 empties it, while PadLeft only
    // adds blanks and never cuts.
    QString shortRight = "AB", shortLeft = "AB", zero = "AB";
    PadRight(shortRight, 5);
    PadLeft(shortLeft, 5);
    PadRight(zero, 0);
    EXPECT_EQ(shortRight, "AB   ");
    EXPECT_EQ(shortLeft, "   AB");
    EXPECT_EQ(zero, "");
}

TEST(FormatDate, TypedDates) {
    // A short year takes the century nearest today: up to 20 years ahead, else the one before.
    sys::setToday(QDate(2026, 12, 19));
    // Parts are read as numbers, and one that isn't a number counts as 0: "O5" gives day 00, and
    // "19x7" falls back to "x7" and so to 2000. With today in 2026, 46 is 20 years ahead and stays
    // 2046, but 47 would be 21 ahead and becomes 1947.
    struct Row {
        const char *name, *typed, *expected;
    } rows[] = {
        {"two-digit year this century", "3/7/05", "03/07/2005"},
        {"dashes, year 99", "12-25-99", "12/25/1999"},
        {"four-digit year kept", "1/5/1927", "01/05/1927"},
        {"four-digit recent year", "11/30/2024", "11/30/2024"},
        {"four-digit year between blanks", "1/5/ 1927 ", "01/05/1927"},
        {"five digits count by the last two", "1/5/12345", "01/05/2045"},
        {"four characters, not all digits", "1/5/19x7", "01/05/2000"},
        {"one-digit year", "1/5/7", "01/05/2007"},
        {"one-digit year with dashes", "1-5-7", "01/05/2007"},
        {"year 28 is two years ahead", "12/31/28", "12/31/2028"},
        {"twenty years ahead", "2/2/46", "02/02/2046"},
        {"more than twenty years ahead is the century before", "2/2/47", "02/02/1947"},
        {"month not checked", "13/1/01", "13/01/2001"},
        {"already in its form", "03/05/2026", "03/05/2026"},
        {"its form with zeros", "00/00/1999", "00/00/1999"},
        {"its form, year starting with 0", "03/05/0999", "03/05/999"},
        {"its form with a letter", "03/O5/2026", "03/00/2026"},
        {"its form with dashes", "03-05-2026", "03/05/2026"},
        {"with its time of day", "12/31/2026 13:45:00", "12/31/2026"},
        {"two-digit year with a time", "3/7/05 8:00", "03/07/2005"},
        {"no separator", "030705", ""},
        {"begins with separator", "/7/05", ""},
        {"empty", "", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(FormatDate(r.typed), r.expected) << r.name;
}

TEST(FlipName, SurnameLast) {
    EXPECT_EQ(FlipName("BROWN, ANNA"), "ANNA BROWN");
    EXPECT_EQ(FlipName("BROWN ANNA M"), "ANNA M BROWN");
    EXPECT_EQ(FlipName("BROWN"), "BROWN");
    EXPECT_EQ(FlipName("   "), "");
}

TEST(TrimAtNull, CutsAtFirstNul) {
    EXPECT_EQ(TrimAtNull(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(TrimAtNull("abc"), "abc");
}

TEST(SplitPath, RewritesPathAndSetsFolder) {
    ResetGlobals();
    QString p = "C:\\kalvo\\forms\\permit.rtf";
    EXPECT_EQ(SplitPath(p), "permit.rtf");
    EXPECT_EQ(p, "permit.rtf");
    EXPECT_EQ(gPathFolder, "C:\\kalvo\\forms");

    QString slash = "/home/clerk/docs/";
    EXPECT_EQ(SplitPath(slash), "");
    EXPECT_EQ(gPathFolder, "/home/clerk/docs");

    // A drive letter with no slash is cut off the name but leaves the folder empty.
    QString drive = "A:file.txt";
    EXPECT_EQ(SplitPath(drive), "file.txt");
    EXPECT_EQ(gPathFolder, "");

    // With no separator at all the global isn't touched, so it keeps the folder of an earlier
    // call.
    gPathFolder = "kept";
    QString bare = "file.txt";
    EXPECT_EQ(SplitPath(bare), "file.txt");
    EXPECT_EQ(gPathFolder, "kept");
}

TEST(IsResidentialUse, UpperCasesInPlace) {
    QString use = "mobile home";
    EXPECT_TRUE(IsResidentialUse(use));
    EXPECT_EQ(use, "MOBILE HOME");
    // The whole text must match a known use: "NEW GARAGE" is one, "GARAGE" alone is not.
    EXPECT_TRUE(IsResidentialUse(QString("New garage")));
    EXPECT_FALSE(IsResidentialUse(QString("GARAGE")));
    EXPECT_FALSE(IsResidentialUse(QString("HOUSE "))); // exact, no trimming
}

TEST(DateToDayNumber, KnownDaysAndContinuity) {
    // 29 February is 59 days after 1 January (31 + 28), so 2451558 + 59 = 2451617, and 1 March
    // follows directly.
    EXPECT_EQ(DateToDayNumber(2000, 1, 1), 2451558);
    EXPECT_EQ(DateToDayNumber(2000, 2, 29), 2451617);
    EXPECT_EQ(DateToDayNumber(2000, 3, 1), 2451618);
    EXPECT_EQ(DateToDayNumber(2001, 1, 1) - DateToDayNumber(2000, 12, 31), 1);
    EXPECT_THROW(DateToDayNumber(10000000, 1, 1), std::overflow_error);
}
