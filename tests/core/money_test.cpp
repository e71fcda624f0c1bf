/*
 * Pins down how amounts are read, rounded, printed and calculated when one unit is a
 * ten-thousandth, so 1234.5 is 12345000 units. parse reports bad text through an empty optional,
 * while parseOrZero, leadingNumber and fromDouble turn what they cannot take into 0. In the ties
 * tested for parsing and printing, an exact half goes to the even neighbour. The tests share no
 * state and can run in any order.
 */
#include "core/money.h"

#include <gtest/gtest.h>

#include <QString>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

TEST(Money, Parse) {
    struct Row {
        const char *name, *text;
        qint64 units;
    } rows[] = {
        {"plain", "1234.5", 12345000},
        {"grouped with sign", "$1,234.56", 12345600},
        {"negative", "-0.25", -2500},
        {"parentheses", "(12.00)", -120000},
        {"blanks", " 7 ", 70000},
        {"sign before dollar", "-$3", -30000},
        {"five decimals, half to even down", "0.00005", 0},
        {"five decimals, half to even up", "0.00015", 2},
        {"past half", "0.000051", 1},
        {"leading point", ".5", 5000},
    };
    for (const Row &r : rows) {
        auto m = Money::parse(r.text);
        ASSERT_TRUE(m.has_value()) << r.name;
        // Comparing units shows the fifth decimal's effect: 0.00005 is half a unit and goes to 0,
        // 0.00015 is one and a half and goes to 2, and 0.000051 is past half and gives 1.
        EXPECT_EQ(m->units(), r.units) << r.name;
    }
    // The last text is all digits but needs about 10^24 units, more than a qint64 holds, so
    // overflow is refused like bad syntax.
    for (const char *bad : {"", "abc", "1.2.3", "12a", "$", "99999999999999999999"})
        EXPECT_FALSE(Money::parse(bad).has_value()) << bad;
    EXPECT_TRUE(Money::parseOrZero("x").isZero());
}

TEST(Money, Format) {
    const Money m = Money::fromUnits(12345678915); // 1,234,567.8915
    EXPECT_EQ(m.toFixed(2, true), "1,234,567.89");
    EXPECT_EQ(m.toFixed(0), "1234568");
    EXPECT_EQ(m.toString(), "1234567.8915");
    EXPECT_EQ(Money::fromWhole(12).toString(), "12");
    EXPECT_EQ(Money::fromUnits(-1).toString(), "-0.0001");
    EXPECT_EQ(Money::fromUnits(-5000).toFixed(2), "-0.50");
    EXPECT_EQ(Money::fromUnits(250).toFixed(2), "0.02"); // 0.025 half to even
    // 3.5 cents goes up to the even 4, where 2.5 cents above went down to 2.
    EXPECT_EQ(Money::fromUnits(350).toFixed(2), "0.04");
}

TEST(Money, ArithmeticIsExact) {
    Money sum;
    for (int i = 0; i < 10; ++i)
        sum += *Money::parse("0.10");
    EXPECT_EQ(sum, Money::fromWhole(1));
    EXPECT_EQ((Money::fromCents(1999) * 3).toFixed(), "59.97");
    // Both factors carry the scale of 10000, so it has to come out once: 12500000 * 125 / 10000 =
    // 156250 units, which is 15.625.
    EXPECT_EQ((*Money::parse("1250") * *Money::parse("0.0125")).toString(), "15.625");
    EXPECT_EQ((Money::fromWhole(10) / 3).toString(), "3.3333");
    // Rounding down instead of to the nearest unit would give -3.3334.
    EXPECT_EQ((Money::fromWhole(-10) / 3).toString(), "-3.3333");
    EXPECT_EQ(Money::fromUnits(5) / 2, Money::fromUnits(2));
    EXPECT_LT(Money::fromUnits(-1), Money());
    EXPECT_THROW(Money::fromUnits(std::numeric_limits<qint64>::max()) + Money::fromUnits(1),
                 std::overflow_error);
    EXPECT_THROW(Money::fromWhole(1) / 0, std::domain_error);
}

// Typed amounts: the leading number of the text, read exactly.
TEST(Money, LeadingNumber) {
    struct Row {
        const char *name, *text, *expected;
    } rows[] = {
        {"whole", "125", "125"},
        {"decimals", "12.5", "12.5"},
        {"blanks inside", " 1 2 . 5\t", "12.5"},
        {"trailing text", "12abc", "12"},
        {"comma ends", "1,250.00", "1"},
        {"currency sign ends", "5$", "5"},
        {"currency sign first", "$5", "0"},
        {"negative", "-3", "-3"},
        {"plus", "+4.25", "4.25"},
        {"second point ends", "1.2.3", "1.2"},
        {"exponent", "1.5e2", "150"},
        {"negative exponent", "25E-2", "0.25"},
        {"letter without exponent digits", "7e", "7"},
        {"leading point", ".75", "0.75"},
        {"not a number", "abc", "0"},
        {"empty", "", "0"},
        {"sign alone", "-", "0"},
        {"five decimals rounded to even", "0.00005", "0"},
        {"exact where a double is not", "0.1", "0.1"},
        {"overflow counts 0", "99999999999999999999", "0"},
        {"huge exponent counts 0", "1e300", "0"},
        {"tiny exponent is 0", "1e-300", "0"},
    };
    // No row fails: reading stops at the first character that does not fit, so "1,250.00" gives 1
    // here although parse accepts grouping commas.
    for (const Row &r : rows)
        EXPECT_EQ(Money::leadingNumber(QString::fromLatin1(r.text)).toString(),
                  QString::fromLatin1(r.expected))
            << r.name;
}

TEST(Money, FromDouble) {
    EXPECT_EQ(Money::fromDouble(12.5).toString(), "12.5");
    // The double sum is slightly above 0.3; rounding to whole units drops the excess.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toString(), "0.3");
    EXPECT_EQ(Money::fromDouble(-3).toString(), "-3");
    EXPECT_TRUE(Money::fromDouble(std::numeric_limits<double>::infinity()).isZero());
    EXPECT_TRUE(Money::fromDouble(1e300).isZero());
}

TEST(Money, FromDoubleInCentsAsThroughItsText) {
    // Amounts in whole cents are taken without their text: the same as through it, also near
    // the limit of that shortcut and for numbers just beside whole cents.
    std::vector<double> values;
    // 13 shares no factor with 100, so the steps reach every cent ending between -3000.00 and
    // 3000.00.
    for (qint64 cents = -300000; cents <= 300000; cents += 13)
        values.push_back(double(cents) / 100.0);
    for (double d : {99999999999.99, 999999999.99, 1e9 - 0.01, 1e9, 123456789.12, 0.1 + 0.2, 1.005,
                     2.675, -0.0, 0.07, 4.35})
        values.push_back(d);
    // The size is fixed before the loop because the loop appends to the same vector and would
    // otherwise never end.
    const size_t plain = values.size();
    for (size_t i = 0; i < plain; ++i) {
        values.push_back(std::nextafter(values[i], 1e300));
        values.push_back(std::nextafter(values[i], -1e300));
    }
    for (double d : values)
        ASSERT_EQ(Money::fromDouble(d).units(),
                  Money::parse(QString::number(d, 'f', 6)).value_or(Money()).units())
            << d;
}
