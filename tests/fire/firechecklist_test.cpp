// The fire checklist: its files, the stored form of a visit's results and the pages of three
// groups.
#include "fire/firechecklist.h"

#include "core/globals.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

using namespace fire;

namespace {

// Fills and reads the shared checklist globals: a group count, a name for each group, and for each
// item its text in column 1 and its result in column 2. Groups and items count from 1, while the
// lists passed in count from 0. SetUp resets those globals before each test, so no test sees
// another's groups. The group helper writes names and item texts itself and hands the results to
// collectGroupResults; encodeArray then turns a group into letters, and decodeArray puts letters
// back. The last tests read the group files from a temporary folder.
class FireChecklist : public ::testing::Test {
protected:
    kalvotest::TempFolder tmp;
    void SetUp() override { ResetGlobals(); }
    // A group whose n items carry the results given (the rest "N/R").
    static void group(int g, int items, const QStringList &results = {}) {
        // The count only grows, so refilling group 1 after group 2 leaves both in reach.
        gFireGroupCount = std::max(gFireGroupCount, g);
        gFireGroupName[g] = QStringLiteral("Group %1").arg(g);
        QStringList shown;
        for (int i = 1; i <= items; ++i) {
            gFireChecklist[g][i][1] = QStringLiteral("item %1").arg(i);
            shown << (i <= results.size() ? results[i - 1] : kNotRequired);
        }
        collectGroupResults(g, gFireGroupName[g], shown);
    }
};

} // namespace

TEST_F(FireChecklist, ResultsAreStoredOneLetterAnItem) {
    group(1, 3, {"Fail", "Pass", "N/R"});
    // Three items are fewer than the 50 a group can hold, so a slash closes the letters.
    EXPECT_EQ(encodeArray(1), "FPN/");
    group(2, 5, {"Pass", "Pass", "Fail", "N/R", "Incomplete"});
    EXPECT_EQ(encodeArray(2), "PPFNI/");
    group(3, 50);
    // A full group has no closing slash: 50 letters, not 51 characters.
    EXPECT_EQ(encodeArray(3), QString(50, 'N'));
    // A group the count does not reach stores nothing.
    EXPECT_EQ(encodeArray(4), "");
    EXPECT_EQ(encodeArray(19), "");
}

TEST_F(FireChecklist, StoredLettersReadBack) {
    struct Case {
        const char *name, *stored;
        QStringList results; // items 1 to 3 after reading
    } cases[] = {
        {"the four letters", "FPN/", {"Fail", "Pass", "N/R"}},
        {"an unknown letter shows as itself", "PX/", {"Pass", "X", "Incomplete"}},
        {"empty leaves the results", "", {"Incomplete", "Incomplete", "Incomplete"}},
        {"reading stops at the slash", "P/F", {"Pass", "Incomplete", "Incomplete"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Refilled for each case, so an item the stored text does not reach shows "Incomplete".
        // With "PX/", item 3 keeps it.
        group(1, 3, {"Incomplete", "Incomplete", "Incomplete"});
        decodeArray(c.stored, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(gFireChecklist[1][i + 1][2], c.results[i]) << i;
    }
    // A full group reads back whole, and writes the same letters again.
    group(2, 50);
    // The two halves differ, so a shifted or repeated letter would show. Item 50 falls in the
    // second half, and with no slash the reading has to end there by itself.
    const QString full = QString(25, 'P') + QString(25, 'F');
    decodeArray(full, 2);
    EXPECT_EQ(gFireChecklist[2][50][2], "Fail");
    EXPECT_EQ(encodeArray(2), full);
}

TEST_F(FireChecklist, ResultLooks) {
    EXPECT_EQ(resultLook("Pass").colour, QColor(0, 128, 0));
    EXPECT_TRUE(resultLook("Pass").bold);
    EXPECT_EQ(resultLook("Fail").colour, QColor(255, 0, 0));
    EXPECT_TRUE(resultLook("Fail").bold);
    EXPECT_EQ(resultLook("Incomplete").colour, QColor(0, 0, 255));
    EXPECT_FALSE(resultLook("Incomplete").bold);
    EXPECT_EQ(resultLook("N/R").colour, QColor(0, 0, 0));
    EXPECT_FALSE(resultLook("X").bold);
}

TEST_F(FireChecklist, PagesOfThree) {
    struct Case {
        int groups, pages;
        QList<QList<int>> shown; // per page
    } cases[] = {
        {0, 1, {{}}},
        {1, 1, {{1}}},
        {3, 1, {{1, 2, 3}}},
        {4, 2, {{1, 2, 3}, {4}}},
        {18, 6, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.groups);
        // Must stop the test on a mismatch: a larger page count would index past the end of
        // c.shown below. Zero groups still make one page, an empty one.
        ASSERT_EQ(checklistPages(c.groups), c.pages);
        for (int p = 1; p <= c.pages; ++p)
            EXPECT_EQ(pageGroups(p, c.groups), c.shown[p - 1]) << p;
    }
}

TEST_F(FireChecklist, FilesAreReadWithinTheLimits) {
    // The number before the comma is the group count; 20 is cut to 18.
    tmp.write("fcat.txt", "20,whatever\r\n");
    // Blank rows between items are skipped when reading, so "Doors clear" becomes item 2 and not
    // item 4.
    tmp.write("fcat1.txt", " Exits \r\nSigns lit\r\n\r\n   \r\nDoors clear\r\n");
    QByteArray many = "Long\r\n";
    for (int i = 1; i <= 60; ++i)
        many += "item " + QByteArray::number(i) + "\r\n";
    tmp.write("FCAT2.TXT", many);
    // Files 19 and 20 exist too, so group 19 stays empty because of the limit and not for want of
    // a file.
    for (int g = 3; g <= 20; ++g)
        tmp.write(QStringLiteral("fcat%1.txt").arg(g), "G" + QByteArray::number(g) + "\r\nx\r\n");
    // Left over from an earlier read: emptied, so no stale item shows.
    gFireChecklist[1][3][1] = "stale";
    readChecklistFiles(tmp.path());
    EXPECT_EQ(gFireGroupCount, 18);
    EXPECT_EQ(gFireGroupName[1], "Exits");
    EXPECT_EQ(gFireChecklist[1][1][1], "Signs lit");
    EXPECT_EQ(gFireChecklist[1][2][1], "Doors clear");
    EXPECT_EQ(gFireChecklist[1][3][1], "");
    EXPECT_EQ(gFireChecklist[1][1][2], "N/R");
    EXPECT_EQ(gFireChecklist[2][50][1], "item 50");
    EXPECT_EQ(gFireGroupName[18], "G18");
    EXPECT_EQ(gFireGroupName[19], "");
}

TEST_F(FireChecklist, MissingFilesGiveNoGroups) {
    readChecklistFiles(tmp.path());
    EXPECT_EQ(gFireGroupCount, 0);
    tmp.write("fcat.txt", "2\r\n");
    tmp.write("fcat1.txt", "Only\r\na\r\n");
    readChecklistFiles(tmp.path());
    // The count comes from fcat.txt alone: group 2 has no file, yet it still counts, with an empty
    // name and no items.
    EXPECT_EQ(gFireGroupCount, 2);
    EXPECT_EQ(gFireGroupName[2], "");
    EXPECT_EQ(gFireChecklist[2][1][1], "");
}

TEST_F(FireChecklist, GroupFileStopsAtTheFirstBlankRow) {
    QStringList rows;
    for (int i = 1; i <= 10; ++i)
        rows << QStringLiteral(" item %1 ").arg(i);
    // Index 4 is item 5. Writing ends there, so items 6 to 10 are dropped, unlike reading, which
    // passes over blank rows.
    rows[4] = "   ";
    EXPECT_EQ(groupFileLines(" Exits ", rows),
              QStringList({"Exits", "item 1", "item 2", "item 3", "item 4"}));
    QStringList fifty(60, "x");
    // The name takes one line and 50 of the 60 rows follow it.
    EXPECT_EQ(groupFileLines("n", fifty).size(), 51);
    EXPECT_EQ(groupFileName(12), "fcat12.txt");
}
