// Permit numbers: the launcher's priming followed by New, the counter files, renumbering and
// the lookup over the whole table.
#include "permitsfixture.h"

#include "core/sidefiles.h"
#include "core/vbformat.h"
#include "corewindows/menufrm.h"
#include "corewindows/placeholders.h"
#include "data/dataforms.h"
#include "permits/permitsforms.h"
#include "records/counterfile.h"
#include "records/textbox.h"

#include <QLabel>

using namespace permitstest;

namespace {

// The first fields set up the table, the two counter files and the year; the last three are what
// must hold after New. An empty string for a counter file means that none is written beforehand
// and that none, or an empty one, is expected afterwards.
struct NumberCase {
    const char *name;
    QStringList permits; // rows of BLDGPERM
    QString phi, pnb;    // counter files ("" = none)
    QString year;
    QString proposed; // the number New puts in the box
    QString phiAfter, pnbAfter;
};

class Numbering : public PermitsTest, public ::testing::WithParamInterface<NumberCase> {
protected:
    void SetUp() override {
        PermitsTest::SetUp();
        registerCoreForms();
        registerDataForms();
        registerPermitsForms();
    }
    // Gives the first line of a counter file, or an empty string when the file cannot be read,
    // which compares equal to the "" used in the cases.
    QString counter(const QString &name) {
        const auto lines = readSideFile(dbPath(name));
        return lines ? lines->value(0) : QString();
    }
};

} // namespace

TEST_P(Numbering, TheLauncherPrimesAndNewProposesTheNextFreeNumber) {
    const NumberCase &c = GetParam();
    for (const QString &p : c.permits)
        addPermit(p);
    if (!c.phi.isEmpty()) {
        ASSERT_TRUE(writeSideFile(dbPath("phi.txt"), {c.phi}));
    }
    if (!c.pnb.isEmpty()) {
        ASSERT_TRUE(writeSideFile(dbPath("pnb.txt"), {c.pnb}));
    }
    // "-1" is the value for no starting number; the launcher and New then go by the table and
    // phi.txt.
    gPermitNB = c.pnb.isEmpty() ? QStringLiteral("-1") : c.pnb;
    gYear = c.year;

    MenuFrm &menu = ui::Forms::get<MenuFrm>();
    ui::Forms::show(menu);
    // The window is opened through the menu and not directly, because the menu's handler primes
    // the next number that New proposes.
    menu.permits_Click();
    APermits *w = ui::Forms::loaded<APermits>();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());

    w->INew_Click();
    EXPECT_EQ(w->Text1[1]->text(), c.proposed);
    EXPECT_EQ(counter("phi.txt"), c.phiAfter);
    EXPECT_EQ(counter("pnb.txt"), c.pnbAfter);
    EXPECT_EQ(w->Label40->text(), "enter data");
}

// With 345 as the last serial and 340 in phi.txt, New proposes 346 and leaves the file alone. A
// file of 1000 wins because it is compared as a number; as text it would sort before 346. Where
// "26-99" sorts last, the table leads to 100 and the file to 345; 345 and 346 are taken, so 347 is
// proposed and written back. A starting number overrides both, and when 500 is taken, 501 goes to
// pnb.txt while phi.txt stays at 340.
INSTANTIATE_TEST_SUITE_P(
    Case, Numbering,
    ::testing::Values(
        NumberCase{"EmptyTableStartsAt100", {}, "", "", "2026", "26-100", "100", ""},
        NumberCase{
            "LastSerialPlusOne", {"26-344", "26-345"}, "340", "", "2026", "26-346", "340", ""},
        NumberCase{"LargerCounterFileWinsAsANumber",
                   {"26-345"},
                   "1000",
                   "",
                   "2026",
                   "26-1000",
                   "1000",
                   ""},
        NumberCase{
            "NoCounterFileWhileTheTableHasRows", {"26-345"}, "", "", "2026", "26-346", "", ""},
        NumberCase{"StartingNumber", {"26-345"}, "340", "500", "2026", "26-500", "340", "500"},
        // "26-99" sorts last as text, so the counter file leads to numbers that are taken.
        NumberCase{"TakenProposalsAreRaisedAndKept",
                   {"26-99", "26-345", "26-346"},
                   "345",
                   "",
                   "2026",
                   "26-347",
                   "347",
                   ""},
        NumberCase{"TakenStartingNumberRaisesThePreference",
                   {"26-500"},
                   "340",
                   "500",
                   "2026",
                   "26-501",
                   "340",
                   "501"},
        NumberCase{"TheYearOfTheRunNotOfTheLastPermit", {"25-17"}, "", "", "2026", "26-18", "", ""},
        NumberCase{"YearTakenAtStart", {"26-17"}, "", "", "2025", "25-18", "", ""}),
    [](const ::testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

// Rows stored while the counter column refused a number shape (2026-7 gave "26-7") hold no
// counter; the launcher takes it from the number itself.
TEST_F(Numbering, ALastRowWithoutItsCounterProposesFromItsNumber) {
    const struct {
        const char *name, *last, *proposed;
    } rows[] = {{"YearSerial", "26-41", "26-42"}, {"FourDigitYear", "2027-41", "26-42"}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Both rows run in one test on one database, so the permits of the previous round have to
        // go first.
        db::Connection(dbPath(QStringLiteral("db1.mdb")))
            .execute(QStringLiteral("DELETE FROM BLDGPERM"));
        // If the launcher read this row instead of the last one, it would propose serial 41 and
        // not 42.
        addPermit(QStringLiteral("20-40")); // sorts first
        // The null QVariant leaves the counter column empty, so 41 can only come from the part
        // after the dash. The year in front, even 2027, is not carried over to the proposal.
        addPermit(QString::fromLatin1(r.last), {{QStringLiteral("BLDGPRM"), QVariant()}});
        // Cleared so that the second round cannot pass on the number primed by the first.
        gPermitNext.clear();
        MenuFrm &menu = ui::Forms::get<MenuFrm>();
        ui::Forms::show(menu);
        menu.permits_Click();
        APermits *w = ui::Forms::loaded<APermits>();
        ASSERT_TRUE(w);
        w->INew_Click();
        EXPECT_EQ(w->Text1[1]->text(), QLatin1String(r.proposed));
        // Unloaded so that the next round opens a fresh permit window and primes again.
        ui::Forms::unloadAll();
    }
}

TEST_F(PermitsTest, AdvanceAfterAnAddWritesTheStartingNumberFileWhileItIsSet) {
    APermits &w = openWindow();
    gPermitNB = QStringLiteral("500");
    gPermitNext = QStringLiteral("500");
    // The number is advanced here by hand, as after an add; saveCounter only stores it.
    gPermitNext = records::counterText(Val(gPermitNext) + 1);
    // While gPermitNB is above zero the number belongs to the starting-number file: pnb.txt gets
    // 501 and phi.txt is not created. Both globals follow.
    w.saveCounter();
    EXPECT_EQ(readDataFile("pnb.txt"), "501\r\n");
    EXPECT_EQ(readDataFile("phi.txt"), "<none>");
    EXPECT_EQ(gPermitNB, "501");
    EXPECT_EQ(gPermitHI, "501");

    // With the starting number off, the same call writes phi.txt instead and must leave gPermitNB
    // at "-1".
    gPermitNB = QStringLiteral("-1");
    gPermitNext = QStringLiteral("42");
    w.saveCounter();
    EXPECT_EQ(readDataFile("phi.txt"), "42\r\n");
    EXPECT_EQ(gPermitNB, "-1");
}

// The text is read up to the first character that is not part of a number: "12abc" counts as 12
// and a leading blank is skipped. Text without digits in front reads as 0 and so counts as not
// set.
TEST(StartingNumber, OnlyALeadingNumberAboveZeroCounts) {
    const struct {
        const char *text;
        bool set;
    } rows[] = {{"-1", false}, {"0", false},    {"", false}, {"abc", false},
                {"500", true}, {"12abc", true}, {" 7", true}};
    for (const auto &r : rows)
        EXPECT_EQ(records::startingNumberSet(QString::fromLatin1(r.text)), r.set) << r.text;
}

TEST_F(PermitsTest, BumpPermitKeepsTheTypedYearAndWritesNoFile) {
    APermits &w = openWindow();
    gPermitNext = QStringLiteral("17");
    w.Text1[1]->setText(QStringLiteral("25-17"));
    // The serial comes from gPermitNext and not from the box. It goes from 17 to 18 here and to 19
    // on the second call, although the box says "2025-17" again. Only the year part is taken from
    // what was typed.
    w.BumpPermit();
    EXPECT_EQ(w.Text1[1]->text(), "25-18");
    EXPECT_EQ(gPermitNext, "18");
    EXPECT_EQ(readDataFile("phi.txt"), "<none>");
    // A four-digit year typed stays whole.
    w.Text1[1]->setText(QStringLiteral("2025-17"));
    w.BumpPermit();
    EXPECT_EQ(w.Text1[1]->text(), "2025-19");
}

TEST_F(PermitsTest, PermitExistsLooksAtTheWholeTableAndMovesNoRecordSource) {
    addPermit(QStringLiteral("26-1"));
    addPermit(QStringLiteral("26-2"));
    // The window is narrowed to one permit, so finding 26-2 proves that the lookup does not go
    // through the rows on show.
    gRecSource[Module::Permits] =
        QStringLiteral("Select * from BLDGPERM where PERMIT = '26-1' order by PERMIT");
    APermits &w = openWindow();
    const QString narrowed = gRecSource[Module::Permits];
    EXPECT_TRUE(w.PermitExists(QStringLiteral("26-2")));
    EXPECT_FALSE(w.PermitExists(QStringLiteral("26-3")));
    // The quotes must be taken as part of the number. Pasted into the query as they are, the added
    // condition would be true for any row and the answer would be yes.
    EXPECT_FALSE(w.PermitExists(QStringLiteral("26-2' OR '1'='1")));
    EXPECT_EQ(gRecSource[Module::Permits], narrowed);
    EXPECT_EQ(w.Label40->text(), "Record 1 of 1");

    // Points the module at a database that was never created. The answer is then a plain false, so
    // false can mean that the table could not be read as well as that the number is free.
    gConnStr[Module::Permits] = jetConnStr(dbPath(QStringLiteral("gone.mdb")));
    EXPECT_FALSE(w.PermitExists(QStringLiteral("26-2")));
}
