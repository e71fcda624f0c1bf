// The fee window's rules that need no window: the field table, the categories, the check
// before a line is stored, the balance recompute and the totals of both kinds of case.
#include "core/globals.h"
#include "fees/feelines.h"

#include <gtest/gtest.h>

using namespace fees;

namespace {

// Gives no value when the text can't be parsed. The tests use * on the result, so the texts passed
// there must be valid amounts.
std::optional<Money> m(const char *text) {
    return Money::parse(QString::fromLatin1(text));
}

} // namespace

TEST(FeeLines, FieldTableLoadsTheCatalogueAndTheBoxCount) {
    // Emptied first, so that the entries checked below can only come from setFeeFields(). The
    // table counts from 1, which makes entry 24 the last of 24.
    ResetGlobals();
    setFeeFields();
    EXPECT_EQ(gFieldCount, 24);
    EXPECT_EQ(gFieldName[2], "PBFCASE");
    EXPECT_EQ(gFieldBox[10], 1); // PBFPAYDESC shares box 1 with PBFCASE, after it
    EXPECT_EQ(gFieldWidth[10], 35);
    EXPECT_EQ(gFieldName[24], "TSTAMP");
    EXPECT_EQ(gBoxCount[12], 9);
}

// Only the first letter counts, in either case, so "t1-2-3" is Tax. An unknown letter, a digit or
// an empty code gives an empty name and no error.
TEST(FeeLines, CategoriesByFirstLetter) {
    struct Row {
        const char *code, *name;
    } rows[] = {{"P23-15", "Permits"},
                {"s1", "Search"},
                {"I7", "Inspections"},
                {"F9", "Fire Inspections"},
                {"A2", "Affidavits"},
                {"C3", "Certificates"},
                {"V4", "Violation/Fines"},
                {"t1-2-3", "Tax"},
                {"M", "Misc"},
                {"X12", ""},
                {"", ""},
                {"12", ""}};
    for (const Row &r : rows)
        EXPECT_EQ(verboseCode(QString::fromLatin1(r.code)), QString::fromLatin1(r.name)) << r.code;
    EXPECT_EQ(feeCategoryNames().size(), 9);
    EXPECT_EQ(paymentMethods().first(), "Check");
}

// Each missing item adds its own line, in the order case, description, payment. The charge is
// tested for being blank and not for its amount, so "0" passes.
TEST(FeeLines, MissingItemsOfTheCheck) {
    struct Row {
        const char *name, *caseBox, *desc, *charged, *missing;
    } rows[] = {
        {"all there", "P23-15", "Filing fee", "125", ""},
        {"all empty", "", "", "", "--Case #\n--Description\n--Payment\n"},
        {"blanks count as empty", "  ", " ", "\t", "--Case #\n--Description\n--Payment\n"},
        {"no case", "", "Filing fee", "125", "--Case #\n"},
        {"no description", "P1", "", "0", "--Description\n"},
        {"no charge", "P1", "Fee", "", "--Payment\n"},
        {"a zero charge is a charge", "P1", "Fee", "0", ""},
    };
    for (const Row &r : rows)
        EXPECT_EQ(missingFeeItems(r.caseBox, r.desc, r.charged), QString::fromLatin1(r.missing))
            << r.name;
}

// An amount is read up to the first character that doesn't belong to a number: "50 dollars" is 50,
// "1,250" is 1 and "$5" is 0, which leaves 50 - 0 = 50 in the mixed row. The tenths need exact
// arithmetic, since 0.3 - 0.1 in binary floating point falls just short of 0.2.
TEST(FeeLines, BalanceDueOfTypedAmounts) {
    struct Row {
        const char *name, *charged, *paid, *balance;
    } rows[] = {
        {"whole", "125", "25", "100"},
        {"decimals", "12.75", "0.25", "12.5"},
        {"exact tenths", "0.3", "0.1", "0.2"},
        {"paid more", "0", "3", "-3"},
        {"negative charge", "-10", "5", "-15"},
        {"not numbers", "abc", "", "0"},
        {"leading number", "50 dollars", "$5", "50"},
        {"grouped stops at the comma", "1,250", "0", "1"},
        {"overflowing charge counts 0", "99999999999999999999", "1", "-1"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(balanceDue(r.charged, r.paid), QString::fromLatin1(r.balance)) << r.name;
}

// Amounts are padded to 10 characters so that the list's columns line up; the dashes are not
// padded. Unlike FormatMoney, which writes "$.50", this picture keeps the zero before the point.
TEST(FeeLines, ListMoneyShowsThePictureAndDashesForNone) {
    EXPECT_EQ(listMoney(m("1234.5")), " $1,234.50");
    EXPECT_EQ(listMoney(std::nullopt), "--");
    EXPECT_EQ(listMoney(m("0")), "     $0.00") << "zero takes the picture";
    EXPECT_EQ(listMoney(m("0.5")), "     $0.50");
    EXPECT_EQ(listMoney(m("-12")), "   -$12.00");
}

TEST(FeeLines, KnownCategoryTotalsLeaveVoidedLinesOut) {
    FeeTotals t(false);
    EXPECT_EQ(t.add({m("100"), m("100"), m("0"), false}), m("0"));
    EXPECT_EQ(t.add({m("50"), m("0"), m("50"), false}), m("50"));
    // 999 less 999 would be 0, so the 7 shows that the balance handed in comes back unchanged.
    // None of the line's amounts reach the sums, which stay at 100 + 50 charged and 100 paid.
    EXPECT_EQ(t.add({m("999"), m("999"), m("7"), true}), m("7")) << "a voided line shows its own";
    EXPECT_EQ(t.charged(), *m("150"));
    EXPECT_EQ(t.paid(), *m("100"));
    EXPECT_EQ(t.balanceDue(), *m("50"));
    EXPECT_EQ(t.totalsLine(), QStringLiteral("  Grand Total ") + listMoney(m("150")) + "   " +
                                  listMoney(m("100")) + "        Bal Due " + listMoney(m("50")));
}

// The balance starts with the first line's own, and each later line that isn't voided adds its
// charge less its payment: 0, then 0 + 50 = 50, then 50 - 20 = 30. The last line has no balance of
// its own, so the result can't be taken from there.
TEST(FeeLines, FreeCaseTotalsKeepARunningBalance) {
    FeeTotals t(true);
    EXPECT_EQ(t.add({m("100"), m("100"), m("0"), false}), m("0")) << "the first line's balance";
    EXPECT_EQ(t.add({m("999"), m("0"), m("999"), true}), m("0")) << "voided: the balance so far";
    EXPECT_EQ(t.add({m("50"), m("0"), m("50"), false}), m("50"));
    EXPECT_EQ(t.add({m("-20"), m("0"), std::nullopt, false}), m("30"));
    // This is 50 + 20: the -20 lowers the balance but enters the charges without its sign. The
    // first line's payment does count, although its charge does not.
    EXPECT_EQ(t.charged(), *m("70")) << "the first charge left out, the others whole";
    EXPECT_EQ(t.paid(), *m("100"));
    EXPECT_EQ(t.totalsLine(), QStringLiteral("  Grand Total ") + listMoney(m("70")) + "   " +
                                  listMoney(m("100")) + "    Cur Balance " + listMoney(m("30")));
}

// The line depends on the charges alone: a payment of 10 against a charge of 0 still gives none.
// Amounts without a value add nothing.
TEST(FeeLines, NoChargeAboveZeroGivesNoTotalsLine) {
    FeeTotals t(false);
    t.add({m("0"), m("10"), m("-10"), false});
    t.add({std::nullopt, std::nullopt, std::nullopt, false});
    EXPECT_TRUE(t.totalsLine().isEmpty());
    FeeTotals exact(false);
    // Ten times 0.1 added up in binary floating point gives slightly less than 1.
    for (int i = 0; i < 10; ++i)
        exact.add({m("0.1"), std::nullopt, std::nullopt, false});
    EXPECT_EQ(exact.charged(), *m("1")) << "sums stay exact";
}
