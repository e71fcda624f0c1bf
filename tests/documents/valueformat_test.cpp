/*
 * Turns stored text into the money, dates, times and address lines that documents show.
 * FormatMoney, FormatSerialDate and SplitNameAddress also rewrite the text they are given, so
 * callers must expect their variable to change. Text that can't be read mostly comes back as it
 * was, but FormatLongDate gives today for it and FormatSerialDate takes an empty text as day 0.
 * The long date reads the global month names, and SplitNameAddress leaves its three lines in
 * globals, so these tests reset them.
 */
#include "core/globals.h"
#include "documents/valueformat.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatMoney, PicturesAndWidth) {
    struct Row {
        const char *name, *text;
        int width;
        const char *expected;
    };
    // The width pads on the left and cuts nothing: "$1,234.50" has 9 characters and gets 3 blanks
    // to make 12. Text that is no number is padded too.
    const Row rows[] = {
        {"grouped", "1234.5", 0, "$1,234.50"},
        {"padded_to_width", "1234.5", 12, "   $1,234.50"},
        {"longer_than_width_not_cut", "1234567.5", 5, "$1,234,567.50"},
        {"below_one", "0.5", 0, "$.50"},
        {"negative", "-12", 0, "-$12.00"},
        {"not_a_number_unchanged", "n/a", 0, "n/a"},
        {"not_a_number_still_padded", "n/a", 5, "  n/a"},
    };
    for (const Row &r : rows) {
        QString text = r.text;
        const QString result = FormatMoney(text, r.width);
        EXPECT_EQ(result, r.expected) << r.name;
        EXPECT_EQ(text, r.expected) << r.name << ": the caller's text is rewritten";
    }
}

TEST(FormatSerialDate, DayNumbersFromTheLeadingNumber) {
    // Day 0 is 12/30/1899, so "2abc" counts as 2 and gives 01/01/1900. The fraction of a day is
    // dropped, and a number beyond the range of dates stays as text.
    const std::pair<const char *, const char *> rows[] = {
        {"44260", "03/05/2021"}, {"44260.75", "03/05/2021"}, {"", "12/30/1899"},
        {"2abc", "01/01/1900"},  {"-1", "12/29/1899"},       {"99999999", "99999999"}};
    for (const auto &[in, out] : rows) {
        QString text = in;
        EXPECT_EQ(FormatSerialDate(text), out) << in;
        EXPECT_EQ(text, out) << in;
    }
}

TEST(FormatLongDate, EnglishOrdinals) {
    ResetGlobals();
    // 11, 12 and 13 take "th" although they end in 1, 2 and 3, while 21, 23 and 31 follow their
    // last digit.
    const std::pair<const char *, const char *> rows[] = {
        {"06/02/2021", "2nd day of June, 2021"},     {"2021-03-01", "1st day of March, 2021"},
        {"3/11/2021", "11th day of March, 2021"},    {"3/12/2021", "12th day of March, 2021"},
        {"3/13/2021", "13th day of March, 2021"},    {"3/21/2021", "21st day of March, 2021"},
        {"3/23/2021", "23rd day of March, 2021"},    {"3/31/2021", "31st day of March, 2021"},
        {"March 4, 2021", "4th day of March, 2021"},
    };
    for (const auto &[in, out] : rows)
        EXPECT_EQ(FormatLongDate(in), out) << in;

    gMonthNames[6] = "Juni"; // the month names of the global table are used
    EXPECT_EQ(FormatLongDate("06/02/2021"), "2nd day of Juni, 2021");
    ResetGlobals();
}

TEST(FormatLongDate, TextThatIsNoDateGivesToday) {
    const QDate today = QDate::currentDate();
    const QString expected = QString::number(today.day());
    // A bare day number such as 44260 is no date here; only FormatSerialDate reads it as one.
    for (const char *text : {"", "soon", "44260"})
        EXPECT_TRUE(FormatLongDate(text).startsWith(expected)) << text;
    EXPECT_TRUE(FormatLongDate("").endsWith(QString::number(today.year())));
}

TEST(FormatTime, TwelveHourClock) {
    // The hour after midnight is written as 12, and a date without a time counts as midnight. "12"
    // alone is no time and stays.
    const std::pair<const char *, const char *> rows[] = {
        {"14:30", "2:30 PM"},  {"2021-03-05 09:05:00", "9:05 AM"},
        {"00:15", "12:15 AM"}, {"3/5/2021", "12:00 AM"},
        {"later", "later"},    {"12", "12"}};
    for (const auto &[in, out] : rows)
        EXPECT_EQ(FormatTime(in), out) << in;
}

TEST(SplitNameAddress, Lines) {
    struct Row {
        const char *name, *nameIn, *addressIn, *nameLine, *addressLine, *cityLine, *cleaned;
    };
    const Row rows[] = {
        {"street_and_city", "  Ann Lee ", "12 Main St, Springfield NY 10001", "Ann Lee",
         "12 Main St", "Springfield NY 10001", "12 Main St, Springfield NY 10001"},
        {"empty_address", "Ann", "", "Ann", "<no address>", "<no city state zip>", ""},
        {"no_comma_kept_whole", "Ann", " PO Box 4 ", "Ann", " PO Box 4 ", "<no city state zip>",
         " PO Box 4 "},
        {"line_breaks_removed", "Ann", "12 Main St\r\n, Springfield", "Ann", "12 Main St",
         "Springfield", "12 Main St, Springfield"},
        {"comma_first", "Ann", ", Springfield", "Ann", "", "Springfield", ", Springfield"},
        {"blank_address", "Ann", "   ", "Ann", "<no address>", "<no city state zip>", "   "},
    };
    for (const Row &r : rows) {
        QString address = r.addressIn;
        SplitNameAddress(r.nameIn, address);
        EXPECT_EQ(gNameLine, r.nameLine) << r.name;
        EXPECT_EQ(gAddressLine, r.addressLine) << r.name;
        EXPECT_EQ(gCityLine, r.cityLine) << r.name;
        EXPECT_EQ(address, r.cleaned) << r.name;
    }
    ResetGlobals();
}

} // namespace
