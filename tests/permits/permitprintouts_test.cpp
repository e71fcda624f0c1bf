// The printout types, pcustom.txt, the kinds with their templates and pages, and the "N/A"
// dates of the insurance and contacts tables.
#include "permits/permitprintouts.h"
#include "platform/sys/clock.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// Checks the functions behind the permit printouts by their results, without a window or a
// printer. insDateText and insDateFromText convert between a stored date and the text of its box,
// where a far-off date stands for N/A. ReadCustomPrintouts turns pcustom.txt into usable entries
// and a list of problems. For printing, permitPrintKind first maps the type to a kind, and
// permitPageSetup then gives the template and page for that kind.
struct DateCase {
    const char *name;
    QVariant stored;
    const char *shown;
};

class InsDates : public ::testing::TestWithParam<DateCase> {};

TEST_P(InsDates, StoredDateIsShownAsTheScreenShowsIt) {
    EXPECT_EQ(insDateText(GetParam().stored), GetParam().shown);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores; hence NoDateText in one word.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsDates,
    ::testing::Values(DateCase{"NoDate", QDateTime(QDate(2298, 12, 31), QTime()), "N/A"},
                      DateCase{"Date", QDateTime(QDate(2031, 6, 15), QTime()), "06/15/2031"},
                      DateCase{"Null", QVariant(), "N/A"},
                      DateCase{"Text", QStringLiteral("2031-06-15"), "06/15/2031"},
                      DateCase{"NoDateText", QStringLiteral("12/31/2298"), "N/A"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(InsDates, BoxTextIsStoredAsTheNoDateOrTheDateTyped) {
    // Today is pinned so that reading two-digit years cannot vary with the day of the run. Here 27
    // and 31 fall in the 2000s and 50 in 1950, while a year typed in full, such as 1927, is kept.
    sys::setToday(QDate(2026, 12, 19));
    const struct {
        const char *typed;
        QDate stored;
    } cases[] = {{"N/A", kNoDate},
                 {"", kNoDate},
                 {"soon", kNoDate},
                 {"6/15/2031", QDate(2031, 6, 15)},
                 {"06/15/31", QDate(2031, 6, 15)},
                 {"06/15/50", QDate(1950, 6, 15)},
                 {"6/15/27", QDate(2027, 6, 15)},
                 {"1/5/1927", QDate(1927, 1, 5)}};
    for (const auto &c : cases)
        EXPECT_EQ(insDateFromText(QString::fromLatin1(c.typed)), c.stored) << c.typed;
}

class CustomFile : public ::testing::Test {
protected:
    kalvotest::TempFolder dir;
    // A further call replaces the file, so one test can try several contents in turn.
    CustomPrintoutList read(const QByteArray &content) {
        dir.write(QStringLiteral("pcustom.txt"), content);
        return ReadCustomPrintouts(dir.path());
    }
};

TEST_F(CustomFile, MissingZeroOrNoNumberGivesNoEntries) {
    // Nothing has been written yet, so this is the case of the missing file.
    EXPECT_TRUE(ReadCustomPrintouts(dir.path()).entries.isEmpty());
    // A count of 0 or one that is not a number means no entries, even when a complete pair
    // follows, and it is not reported as a problem.
    for (const char *content : {"0\r\nA\r\na.rtf\r\n", "many\r\nA\r\na.rtf\r\n", ""}) {
        const CustomPrintoutList list = read(content);
        EXPECT_TRUE(list.entries.isEmpty()) << content;
        EXPECT_TRUE(list.problems.isEmpty()) << content;
    }
}

TEST_F(CustomFile, EntriesAreTrimmedPairsOfNameAndFile) {
    const CustomPrintoutList list =
        read("2\r\n  Stop Work Order \r\n stop.rtf\r\nFence\r\nfence.rtf\r\n");
    ASSERT_EQ(list.entries.size(), 2);
    EXPECT_EQ(list.entries[0].name, "Stop Work Order");
    EXPECT_EQ(list.entries[0].file, "stop.rtf");
    EXPECT_EQ(list.entries[1].name, "Fence");
    EXPECT_TRUE(list.problems.isEmpty());
}

TEST_F(CustomFile, TemplatesOutsideTheFormsFolderAreRefused) {
    // A template must be a plain file name: a parent folder, an absolute path and a wildcard are
    // refused, with one problem for each. Reading goes on after a refused entry, so the fourth is
    // still found.
    const CustomPrintoutList list =
        read("4\nUp\n../secret.rtf\nAbs\n/etc/passwd\nWild\n*.rtf\nGood\ngood.rtf\n");
    ASSERT_EQ(list.entries.size(), 1);
    EXPECT_EQ(list.entries[0].name, "Good");
    EXPECT_EQ(list.problems.size(), 3);
}

TEST_F(CustomFile, SurplusAndMissingLinesAreReported) {
    QByteArray many = "10\n";
    for (int i = 1; i <= 10; ++i)
        many += "Form " + QByteArray::number(i) + "\nform" + QByteArray::number(i) + ".rtf\n";
    CustomPrintoutList list = read(many);
    EXPECT_EQ(list.entries.size(), kMaxCustomPrintouts);
    // The surplus is reported once, not once per entry dropped.
    EXPECT_EQ(list.problems.size(), 1);

    // The second printout has a name but no file line, so only one of the three counts as read.
    list = read("3\nOne\none.rtf\nTwo\n");
    ASSERT_EQ(list.entries.size(), 1);
    ASSERT_EQ(list.problems.size(), 1);
    EXPECT_EQ(list.problems[0], "pcustom.txt ends after 1 of its 3 printouts.");
}

TEST(PrintoutTypes, LastCustomEntryOfTheNameWins) {
    const QList<CustomPrintout> entries{
        {"Expired Permit", "mine.rtf"}, {"Fence", "fence.rtf"}, {"expired permit", "later.rtf"}};
    // Names are compared without regard to case, so the first and third entries both match and the
    // later one is used. An empty result means that no custom template replaces the usual one.
    EXPECT_EQ(customTemplateFor(entries, "EXPIRED PERMIT"), "later.rtf");
    EXPECT_EQ(customTemplateFor(entries, "BUILDING PERMIT"), "");
    EXPECT_EQ(fixedPrintoutTypes().size(), 7);
    EXPECT_EQ(fixedPrintoutTypes()[5], "Label for Mailing");
}

TEST(PrintoutTypes, EachTypePrintsItsKindTemplateAndPage) {
    const struct {
        const char *type;
        int kind;
        const char *file;
        bool landscape;
    } cases[] = {{"BUILDING PERMIT", kPermitForm, "bldgperm.rtf", false},
                 {"EXPIRING PERMIT", kExpiryNotice, "expiring.rtf", false},
                 {"EXPIRED PERMIT", kExpiryNotice, "expired.rtf", false},
                 {"PERMIT NOTICE", kPermitNotice, "pnotice.rtf", true},
                 {"BLANK RED BALL", kRedBall, "predball.rtf", true},
                 {"DISAPPROVAL NOTICE", kDisapproval, "disapproval.rtf", false},
                 {"LABEL FOR MAILING", kLabelPrint, "", false},
                 {"SOMETHING ELSE", kPermitForm, "bldgperm.rtf", false}};
    for (const auto &c : cases) {
        const QString type = QString::fromLatin1(c.type);
        EXPECT_EQ(permitPrintKind(type), c.kind) << c.type;
        // Labels are printed without a template, so there is no page setup to compare.
        if (c.kind == kLabelPrint) continue;
        const PermitPageSetup page = permitPageSetup(c.kind, type, {});
        EXPECT_EQ(page.templateFile, c.file) << c.type;
        EXPECT_EQ(page.landscape, c.landscape) << c.type;
        // In these cases margins and editing go with the orientation: the landscape notice and red
        // ball have fixed margins and may not be edited, and the portrait forms are the reverse. A
        // form that breaks this pairing needs columns of its own in the table.
        EXPECT_EQ(page.fixedMargins, c.landscape) << c.type;
        EXPECT_EQ(page.mayEdit, !c.landscape) << c.type;
    }
    // For the custom kind the template is the file passed in, not one chosen by the type.
    EXPECT_EQ(permitPageSetup(kCustomForm, "FENCE", "fence.rtf").templateFile, "fence.rtf");
}

} // namespace
