// The words of the stored codes and the type lists of the code files.
#include "inspectionsfixture.h"

#include "core/preferences.h"
#include "core/sidefiles.h"
#include "inspections/inspectioncodes.h"

using namespace inspections;
using namespace inspectionstest;

namespace {

// The tests expect texts such as "01 Plan Review" without writing them first, so the base SetUp
// must run before the codes are read. A test that changes a code file has to call
// ReadInspectionCodes again to see the change.
class InspectionCodes : public InspectionsTest {
protected:
    void SetUp() override {
        InspectionsTest::SetUp();
        ReadInspectionCodes();
    }
};

// Each code goes through both functions, since a letter can mean different things: O is OTHER as a
// category but Open as a result. Categories match only as a single letter in any case, so BX is
// UNK, while a result may also be stored as a whole word, as "Failed" shows.
TEST_F(InspectionCodes, CategoryAndResultWords) {
    const struct {
        const char *code, *category, *result;
    } cases[] = {
        {"B", "BLDG", "UNK"},       {"b", "BLDG", "UNK"},        {"O", "OTHER", "Open"},
        {"C", "COMPLAINT", "UNK"},  {"BX", "UNK", "UNK"},        {"", "UNK", "UNK"},
        {"p", "UNK", "Passed"},     {"Failed", "UNK", "Failed"}, {"E", "UNK", "Exempt"},
        {"I", "UNK", "Incomplete"}, {"R", "UNK", "Resolved"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(categoryWord(QString::fromLatin1(c.code)), c.category) << c.code;
        EXPECT_EQ(resultWord(QString::fromLatin1(c.code)), c.result) << c.code;
    }
}

// A building or other code is shown in front of its description, a complaint code is replaced by
// its words. The empty code borrows the description of 99 but still prints as empty, which leaves
// the leading blank in " Final".
TEST_F(InspectionCodes, TypeTexts) {
    const struct {
        const char *code, *shown;
    } cases[] = {
        {"01", "01 Plan Review"},  // building code with its description
        {"QU", "Quality of Life"}, // complaint codes by their words, any case
        {"Qu", "Quality of Life"}, {"ea", "Easement"},
        {"QA", "QA Quarry"},                       // a code of the other list
        {"ZZ", "ZZ UNK ZZ"},                       // known to none
        {"*", "* Complaint"},      {"", " Final"}, // an empty code is read as 99
    };
    for (const auto &c : cases)
        EXPECT_EQ(typeText(QString::fromLatin1(c.code)), c.shown) << c.code;
}

TEST_F(InspectionCodes, EmptyCodeWithoutCode99ShowsUnknown) {
    writeDataFile("bins.txt", "01 Plan Review\r\n");
    // Emptying the table by hand makes sure that no description from the fixture's first read,
    // above all that of 99, can still answer after the second read.
    for (QString &entry : gBldgInspCodes)
        entry.clear();
    ReadInspectionCodes();
    // This has the same shape as "ZZ UNK ZZ": code, UNK, code, here with an empty code on both
    // sides.
    EXPECT_EQ(typeText(QString()), " UNK ");
}

TEST_F(InspectionCodes, TypeListsOfferOnlyLinesWithADescription) {
    // Code 02 has nothing after it and 03 only blanks, so both are dropped; 04 stays and keeps its
    // trailing blanks.
    writeDataFile("bins.txt", "01 Plan Review\r\n02\r\n03   \r\n04 Footing  \r\n");
    EXPECT_EQ(readTypeList(sideFilePath(gDataPath, typeListFile(QStringLiteral("bldg")))),
              (QStringList{"01 Plan Review", "04 Footing  "}));
    EXPECT_EQ(typeListFile(QStringLiteral("OTHER")), "oins.txt");
    EXPECT_EQ(typeListFile(QStringLiteral("COMPLAINT")), "cins.txt");
    // The placeholder is no category and names no file.
    EXPECT_EQ(typeListFile(kSelect), "");
    // A missing list file has to read as an empty list, not as an error.
    QFile::remove(dbPath(QStringLiteral("cins.txt")));
    EXPECT_TRUE(readTypeList(sideFilePath(gDataPath, QStringLiteral("cins.txt"))).isEmpty());
}

TEST(InspectionCodeFile, ShippedComplaintCodesMatchTheWindowsWords) {
    std::optional<QStringList> lines;
    // Once a folder has supplied the file, the later ones are no longer read.
    for (const QString &folder : resourceFolders())
        if (!lines) lines = readSideFile(folder + QStringLiteral("/databases/cins.txt"));
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 13);
    // A line is a two-character code, one separator and the words, so left(2) is what gets looked
    // up and mid(3) is what must come back.
    for (const QString &line : *lines)
        EXPECT_EQ(typeText(line.left(2)), line.mid(3)) << line.toStdString();
}

} // namespace
