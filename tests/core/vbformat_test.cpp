/*
 * Checks the functions that turn values into text and text into values: number and date pictures,
 * loose date and number reading, cutting to int, day suffixes and dollar amounts. Two tables of
 * value, picture and expected text feed one parameterised test around Format, while the other
 * functions have small tests with their own rows. FormatDollars has no expected texts of its own:
 * it is compared with Format under the same picture, so its test means only as much as the money
 * rows of the number table do.
 */
#include "core/money.h"
#include "core/vbformat.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

// The value is a QVariant so that one table can mix text, ints, doubles, dates and Null, since the
// same picture may act differently on each kind. The name appears only in the failure message.
struct Case {
    const char *name;
    QVariant value;
    const char *picture;
    const char *expected;
};

class FormatTable : public ::testing::TestWithParam<Case> {};

TEST_P(FormatTable, GivesTheOldRuntimeText) {
    const Case &c = GetParam();
    EXPECT_EQ(Format(c.value, QString::fromUtf8(c.picture)), QString::fromUtf8(c.expected))
        << c.name;
}

// Hour 14 tells the 24-hour clock from the 12-hour one (14 against 2), and minute 7 and second 9
// show whether a picture pads to two digits.
const QDateTime kAfternoon(QDate(2021, 3, 5), QTime(14, 7, 9));

// In these pictures # shows a digit only if there is one and 0 forces it, so 0.5 under
// "$##,###,###.#0" is "$.50" but "0.50" under "#####0.#0". Halves round away from zero on the
// decimal digits as shown: the double 1.005 lies slightly below that value in binary and must
// still give 1.01. Sections split by semicolons serve positive, negative and zero values. Text
// that is no number comes back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatTable,
    ::testing::Values(
        Case{"money_grouped", QString("1234.5"), "$##,###,###.#0", "$1,234.50"},
        Case{"money_below_one_has_no_leading_digit", QString("0.5"), "$##,###,###.#0", "$.50"},
        Case{"money_zero", QString("0"), "$##,###,###.#0", "$.00"},
        Case{"money_negative_sign_before_dollar", QString("-1234.5"), "$##,###,###.#0",
             "-$1,234.50"},
        Case{"money_millions", QString("12345678.9"), "$##,###,###.#0", "$12,345,678.90"},
        Case{"money_more_digits_than_picture", QString("1234567890"), "$##,###,###.#0",
             "$1,234,567,890.00"},
        Case{"money_text_with_sign_and_commas", QString("$1,234.56"), "$##,###,###.#0",
             "$1,234.56"},
        Case{"round_half_away_from_zero", QString("2.345"), "#####0.#0", "2.35"},
        Case{"round_negative_half_away", QString("-2.345"), "#####0.#0", "-2.35"},
        Case{"round_carries_into_integer", QString("9.995"), "#######.#0", "10.00"},
        Case{"no_grouping_keeps_leading_zero", QString(".5"), "#####0.#0", "0.50"},
        Case{"no_leading_zero_without_zero_placeholder", QString("0.25"), "######.#0", ".25"},
        Case{"double_value", 1234.5, "#,##0.00", "1,234.50"},
        Case{"double_binary_noise_rounds_as_shown", 1.005, "0.00", "1.01"},
        Case{"int_two_digits", 7, "00", "07"}, Case{"int_four_digits", 42, "0000", "0042"},
        Case{"optional_decimals_trimmed", QString("3.5"), "##0.0#####", "3.5"},
        Case{"optional_decimals_kept", QString("3.1234567"), "##0.0#####", "3.123457"},
        Case{"percent", 0.256, "0.0%", "25.6%"}, Case{"literal_text", 5, "0 \"items\"", "5 items"},
        Case{"negative_section", -3, "0;(0)", "(3)"},
        Case{"zero_section", 0, "0;(0);\"none\"", "none"},
        Case{"general_number", QString("1234.500"), "", "1234.5"},
        Case{"text_not_a_number_unchanged", QString("abc"), "$##,###,###.#0", "abc"},
        Case{"empty_text_stays_empty", QString(""), "0.00", ""},
        Case{"null_gives_empty", QVariant(), "0.00", ""}));

// The letter m means minutes after an hour or before seconds and the month elsewhere, so "m:ss"
// gives 7:09. An AM/PM mark turns the hour to the 12-hour clock: 14 becomes 2, and 0:30 becomes
// 12:30. Numbers count days from 12/30/1899 with the fraction as time of day, so 44260.5 is noon
// on 03/05/2021. Day 64 of the year is 31 + 28 + 5. A day number past the year 9999 is left as it
// was.
INSTANTIATE_TEST_SUITE_P(
    Dates, FormatTable,
    ::testing::Values(
        Case{"long_letter_date", QDate(2021, 3, 5), "mmmm dd, yyyy", "March 05, 2021"},
        Case{"dashed_date", QDate(2021, 3, 5), "mm-dd-yyyy", "03-05-2021"},
        Case{"slashed_from_iso_text", QString("2021-03-05"), "mm/dd/yyyy", "03/05/2021"},
        Case{"slashed_from_typed_text", QString("3/5/21"), "mm/dd/yyyy", "03/05/2021"},
        Case{"two_digit_year", QDate(1999, 12, 25), "mm/dd/yy", "12/25/99"},
        Case{"clock_24h", kAfternoon, "hh:mm:ss", "14:07:09"},
        Case{"clock_12h_ampm", kAfternoon, "h:mm AMPM", "2:07 PM"},
        Case{"clock_12h_padded", kAfternoon, "hh:mm AM/PM", "02:07 PM"},
        Case{"clock_lower_am_pm", QDateTime(QDate(2021, 3, 5), QTime(0, 30)), "h:mm am/pm",
             "12:30 am"},
        Case{"clock_a_p", QDateTime(QDate(2021, 3, 5), QTime(12, 0)), "h:mm a/p", "12:00 p"},
        Case{"minutes_before_seconds", kAfternoon, "m:ss", "7:09"},
        Case{"weekday_long_date", QDate(2021, 3, 5), "dddd, mmmm dd, yyyy",
             "Friday, March 05, 2021"},
        Case{"short_names", QDate(2021, 3, 5), "ddd d mmm", "Fri 5 Mar"},
        Case{"month_year_upper_case", QDate(2007, 3, 1), "MMYYYY", "032007"},
        Case{"month_caption", QDate(2007, 3, 1), "mmmm yyyy", "March 2007"},
        Case{"weekday_number_sunday_is_1", QDate(2021, 3, 7), "w", "1"},
        Case{"weekday_number_saturday_is_7", QDate(2021, 3, 6), "w", "7"},
        Case{"quarter_and_day_of_year", QDate(2021, 3, 5), "q y", "1 64"},
        Case{"escaped_literal", QDate(2021, 3, 5), "\\d dd", "d 05"},
        Case{"serial_number_as_date", 44260, "mm/dd/yyyy", "03/05/2021"},
        Case{"serial_zero", 0, "mm/dd/yyyy", "12/30/1899"},
        Case{"serial_fraction_is_time", 44260.5, "mm/dd/yyyy hh:nn", "03/05/2021 12:00"},
        Case{"date_as_number", QDate(2021, 3, 5), "0", "44260"},
        Case{"general_date", kAfternoon, "", "3/5/2021 2:07:09 PM"},
        Case{"general_date_only", QDate(2021, 3, 5), "", "3/5/2021"},
        Case{"text_not_a_date_unchanged", QString("soon"), "mm/dd/yyyy", "soon"},
        Case{"day_number_beyond_9999_unchanged", QString("99999999"), "mm/dd/yyyy", "99999999"}));

// Money counts in ten-thousandths: 123456789012345 units are 12345678901.2345, shown with two
// decimals as .23, and -5000 units are minus half a dollar.
TEST(Format, MoneyKeepsEveryDigit) {
    EXPECT_EQ(Format(Money::fromUnits(123456789012345LL), "$##,###,###.#0"), "$12,345,678,901.23");
    EXPECT_EQ(Format(Money::fromUnits(-5000), "$##,###,###.#0"), "-$.50");
    EXPECT_EQ(Format(Money::fromUnits(125), "0.00"), "0.01"); // 0.0125 rounds up, not to even
}

// A missing time reads as midnight, and a time alone falls on day zero, 12/30/1899. Numbers are
// taken month first, unless the first cannot be a month: 25/12/2020 is 25 December. Two-digit
// years split between centuries, with 29 read as 2029 and 99 as 1999.
TEST(VbDateValue, ReadsTheUsualForms) {
    struct Row {
        const char *text;
        QDateTime expected;
    };
    const Row rows[] = {
        {"2021-03-05", QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
        {"2021-03-05 14:30:00", QDateTime(QDate(2021, 3, 5), QTime(14, 30))},
        {"2021-03-05T14:30:00", QDateTime(QDate(2021, 3, 5), QTime(14, 30))},
        {"3/5/2021", QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
        {"12-25-99", QDateTime(QDate(1999, 12, 25), QTime(0, 0))},
        {"1/5/29", QDateTime(QDate(2029, 1, 5), QTime(0, 0))},
        {"25/12/2020", QDateTime(QDate(2020, 12, 25), QTime(0, 0))},
        {"March 5, 2021", QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
        {"5-Mar-21", QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
        {"Friday, March 5, 2021", QDateTime(QDate(2021, 3, 5), QTime(0, 0))},
        {"2:30 PM", QDateTime(QDate(1899, 12, 30), QTime(14, 30))},
        {"3/5/2021 12:15 AM", QDateTime(QDate(2021, 3, 5), QTime(0, 15))},
    };
    for (const Row &r : rows) {
        const auto got = VbDateValue(r.text);
        // Must stop the test on failure, because the next check dereferences the optional.
        ASSERT_TRUE(got.has_value()) << r.text;
        EXPECT_EQ(*got, r.expected) << r.text;
    }
    // A bare "12" is refused here although Format accepts a numeric value as a day number.
    // "13/13/2021" fails in either order of day and month, and a trailing "x" spoils an otherwise
    // good date.
    for (const char *bad : {"", "12", "2/30/2021", "13/13/2021", "abc", "25:00", "3/5/2021 x"})
        EXPECT_FALSE(IsDate(bad)) << bad;
}

// Reading skips blanks even between digits and stops at the first character that cannot continue
// the number, so a date yields its month. An exponent counts: -4.5e1 is -45. Text with no leading
// number gives 0, the same as a real zero.
TEST(Val, TakesTheLeadingNumber) {
    EXPECT_EQ(Val("12abc"), 12);
    EXPECT_EQ(Val(" 1 2 3"), 123);
    EXPECT_EQ(Val("-4.5e1x"), -45);
    EXPECT_EQ(Val("03/05/2021"), 3);
    EXPECT_EQ(Val("abc"), 0);
    EXPECT_EQ(Val(""), 0);
}

// Converting an out-of-range double to int is undefined in C++, so such values must be held at the
// ends of the int range and NaN mapped to 0 before the cast.
TEST(ToInt, CutsTowardZeroWithinTheRangeOfInt) {
    const struct {
        double value;
        int expected;
    } cases[] = {{2.9, 2},
                 {-2.9, -2},
                 {1e69, std::numeric_limits<int>::max()},
                 {-1e69, std::numeric_limits<int>::min()},
                 {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
                 {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const auto &c : cases)
        EXPECT_EQ(ToInt(c.value), c.expected) << c.value;
    EXPECT_EQ(ToInt(Val("888888888888888888888888")), std::numeric_limits<int>::max());
}

// Stricter than Val: the whole text has to be an amount, so "12a" is refused where Val would take
// 12. Dollar sign, grouping commas, brackets, outer blanks and an exponent are accepted; a
// trailing comma or a lone minus is not.
TEST(IsNumeric, AcceptsAmountsRefusesText) {
    for (const char *ok : {"12", " -3.5 ", "$1,234.50", "(12.00)", "1e3", ".5"})
        EXPECT_TRUE(IsNumeric(ok)) << ok;
    for (const char *bad : {"", "abc", "1,", "12a", "3/5/2021", "-"})
        EXPECT_FALSE(IsNumeric(bad)) << bad;
}

// The last digit decides, except for 11 to 13, which take "th"; 21 to 23 follow the digit again.
TEST(OrdinalSuffix, IsEnglish) {
    const std::pair<int, const char *> rows[] = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                                 {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                                 {22, "nd"}, {23, "rd"}, {30, "th"}, {31, "st"}};
    for (const auto &[day, suffix] : rows)
        EXPECT_EQ(OrdinalSuffix(day), suffix) << day;
}

TEST(FormatDollars, GivesWhatTheGeneralFormatGives) {
    // Shapes that are not plain amounts, such as lone signs, doubled signs, two points, brackets
    // and dates. Whatever Format does with them, FormatDollars has to do too.
    QStringList amounts = {
        "",         " ",       "-",      ".",         "-.",        "0",    "-0",
        "0.004",    "-0.004",  "-0.005", "0.005",     ".5",        "-.5",  "5.",
        "007.50",   "9.995",   "-9.995", "99999.995", "999999.99", "1e3",  "+5",
        "$1,234.5", "(12.50)", "12a",    "abc",       "3/5/2021",  " 42 ", "1234567890123.456",
        "--5",      "1.2.3"};
    // Every shape of a stored amount: whole numbers and one to five decimals, both signs, around
    // the rounding digit and the thousands.
    for (qint64 n : {0LL, 1LL, 9LL, 10LL, 99LL, 100LL, 999LL, 1000LL, 9999LL, 12345LL, 999999LL,
                     1000000LL, 99999999LL, 123456789LL, 9999999999LL})
        for (const char *fraction : {"", ".", ".0", ".4", ".5", ".05", ".994", ".995", ".9949",
                                     ".99500", ".125", ".135", ".00001"})
            for (const char *sign : {"", "-"})
                amounts << QString::fromLatin1(sign) + QString::number(n) + fraction;
    // Walks from -20.00 to 19.97 in steps of seven cents, which varies the last digit, and gives
    // each amount twice: with three decimals, as "-20.000", and in the shortest form, as "-20".
    for (int cents = -2000; cents <= 2000; cents += 7)
        amounts << QString::number(cents / 100.0, 'f', 3) << QString::number(cents / 100.0);
    for (const QString &amount : amounts)
        EXPECT_EQ(FormatDollars(amount), Format(amount, QLatin1String(kDollarPicture)))
            << amount.toStdString();
}

} // namespace
