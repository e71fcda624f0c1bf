// The encodings of scheduler entries: day tables, recurring days, months lists and the checks.
#include "scheduler/meetingrules.h"
#include "scheduler/scheduler.h"

#include <gtest/gtest.h>

using namespace meeting;

namespace {

// A month and the days expected in its table. A fifthFriday of 0 means that the month has just
// four Fridays.
struct MonthCase {
    const char *name;
    int year, month;
    int lastFriday, fifthFriday, firstSunday, firstSaturday;
};

// Each month runs as a test of its own, named after its case.
class DayTables : public ::testing::TestWithParam<MonthCase> {};

} // namespace

TEST_P(DayTables, HoldEachWeekdaysOccurrencesAndItsLast) {
    const MonthCase c = GetParam();
    DayTable t;
    buildDayTable(c.year, c.month, t);
    // The first index is the occurrence, 1 to 5, with 6 for the last one; the second is the
    // weekday, from 1 for Sunday to 7 for Saturday. In March 2007 the fifth Friday is also the
    // last, so t[5][6] and t[6][6] both hold 30.
    EXPECT_EQ(t[6][6], c.lastFriday);
    EXPECT_EQ(t[5][6], c.fifthFriday);
    EXPECT_EQ(t[1][1], c.firstSunday);
    EXPECT_EQ(t[1][7], c.firstSaturday);
    const int length = QDate(c.year, c.month, 1).daysInMonth();
    int filled = 0;
    // Row 6 is left out because it repeats days that already stand in rows 1 to 5 and would spoil
    // the count.
    for (int k = 1; k <= 5; ++k)
        for (int w = 1; w <= 7; ++w)
            if (t[k][w]) {
                ++filled;
                // Qt counts Monday as 1 and Sunday as 7, the table Sunday as 1. The remainder
                // turns Sunday into 7 % 7 + 1 = 1 and Friday into 5 % 7 + 1 = 6.
                EXPECT_EQ(QDate(c.year, c.month, t[k][w]).dayOfWeek() % 7 + 1, w);
            }
    // A month of 30 days must fill 30 of the 35 cells; the others stay 0.
    EXPECT_EQ(filled, length);
    for (int w = 0; w <= 7; ++w)
        EXPECT_EQ(t[0][w], 0);
    // A code is the two table indexes written as digits, so "66" reads t[6][6]. "56" gives 0 in a
    // month without a fifth Friday, which callers must take as no day.
    EXPECT_EQ(recurringDay(QStringLiteral("66"), t), c.lastFriday);
    EXPECT_EQ(recurringDay(QStringLiteral("11"), t), c.firstSunday);
    EXPECT_EQ(recurringDay(QStringLiteral("17"), t), c.firstSaturday);
    EXPECT_EQ(recurringDay(QStringLiteral("56"), t), c.fifthFriday);
}

// The months cover lengths of 28, 29, 30 and 31 days, starts on a Sunday and on other weekdays,
// and a month with five Fridays. The case names become test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Months, DayTables,
    ::testing::Values(MonthCase{"Feb2026_28days_startsSunday", 2026, 2, 27, 0, 1, 7},
                      MonthCase{"Feb2024_29days", 2024, 2, 23, 0, 4, 3},
                      MonthCase{"Apr2007_30days_startsSunday", 2007, 4, 27, 0, 1, 7},
                      MonthCase{"Mar2007_31days_fiveFridays", 2007, 3, 30, 30, 4, 3},
                      MonthCase{"Dec2026_31days", 2026, 12, 25, 0, 6, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RecurringDay, CodesThatNameNoCellGiveNoDay) {
    DayTable t;
    buildDayTable(2007, 4, t);
    // The codes are empty, too short, outside the rows 1 to 6 or the columns 1 to 7, or not
    // numeric. Each must give 0 and not read outside the table.
    for (const char *code : {"", "2", "01", "10", "18", "71", "91", "x2", "2x"})
        EXPECT_EQ(recurringDay(QString::fromLatin1(code), t), 0) << code;
    // Occurrence first, weekday second: 22 the second Monday, 26 the second Friday.
    EXPECT_EQ(recurringDay(QStringLiteral("22"), t), 9);
    EXPECT_EQ(recurringDay(QStringLiteral("26"), t), 13);
}

// A list holds four months of two digits each. From November in steps of three, 11 + 3 = 14 wraps
// to 02, then 05 and 08 follow. A step of twelve repeats the month four times, and intervalText
// must still read that as 12 months, not 0.
TEST(MonthsList, StepsByTheIntervalAndWrapsPastDecember) {
    struct {
        int month, n;
        const char *list, *shown;
    } cases[] = {{11, 3, "11020508", "03 months"},
                 {5, 12, "05050505", "12 months"},
                 {9, 6, "09030903", "06 months"},
                 {1, 2, "01030507", "02 months"},
                 {12, 3, "12030609", "03 months"}};
    for (const auto &c : cases) {
        EXPECT_EQ(monthsList(c.month, c.n), QString::fromLatin1(c.list));
        EXPECT_EQ(intervalText(QString::fromLatin1(c.list)), QString::fromLatin1(c.shown));
    }
    // An entry without an interval has an empty list or one of eight blanks; both show no text.
    EXPECT_EQ(intervalText(QString()), QString());
    EXPECT_EQ(intervalText(QStringLiteral("        ")), QString());
}

// A blank list means that the entry is not limited to certain months, so it is listed in all
// twelve. A repeated month, as in "12121212", counts like a single one.
TEST(MonthsList, NamesTheMonthsInWhichAnEntryIsListedInEveryYear) {
    struct {
        const char *extra2;
        QList<int> months;
    } cases[] = {{"03060912", {3, 6, 9, 12}},
                 {"12121212", {12}},
                 {"01040710", {1, 4, 7, 10}},
                 {"02050811", {2, 5, 8, 11}},
                 {"", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
                 {"        ", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}};
    for (const auto &c : cases)
        for (int year : {2026, 2027}) // the list holds no year: the same months every year
            for (int m = 1; m <= 12; ++m)
                EXPECT_EQ(listedInMonth(QString::fromLatin1(c.extra2), m), c.months.contains(m))
                    << c.extra2 << " month " << m << " of " << year;
}

TEST(EntryChecks, FirstFailingCheckGivesItsMessage) {
    // A valid recurring entry that each case copies and then changes, so that the message can come
    // only from that change. The blanks around the name show that they do not make it invalid.
    const EntryInput good{
        QStringLiteral(" Board "), QStringLiteral("Hall"),     false, true, QStringLiteral("Last"),
        QStringLiteral("Friday"),  QStringLiteral("03 months")};
    struct {
        const char *name;
        std::function<void(EntryInput &)> change;
        // True checks as an add does, false as a save does. The interval limit applies only when
        // it is true: "2 months" is refused on add and accepted on save.
        bool checkInterval;
        const char *message;
    } cases[] = {
        {"valid", [](EntryInput &) {}, true, ""},
        {"blank purpose", [](EntryInput &i) { i.purpose = "   "; }, true,
         "Please enter a meeting name first."},
        {"empty location", [](EntryInput &i) { i.location.clear(); }, true,
         "Please enter a location first."},
        {"no option", [](EntryInput &i) { i.recurring = false; }, true,
         "Please select the option for the schedule\r\n(once only or recurring.)"},
        {"no weekday", [](EntryInput &i) { i.weekday = " "; }, true,
         "Please select the options for a recurring event."},
        {"no occurrence", [](EntryInput &i) { i.occurrence.clear(); }, false,
         "Please select the options for a recurring event."},
        {"once only ignores the weekday",
         [](EntryInput &i) {
             // Both options must change: with neither set, the check would stop at the missing
             // option before the weekday mattered.
             i.recurring = false;
             i.onceOnly = true;
             i.weekday.clear();
         },
         true, ""},
        {"two months on add", [](EntryInput &i) { i.interval = "2 months"; }, true,
         "Maximum yearly or minimum quarterly."},
        {"two months on save", [](EntryInput &i) { i.interval = "2 months"; }, false, ""},
        {"thirteen months", [](EntryInput &i) { i.interval = "13"; }, true,
         "Maximum yearly or minimum quarterly."},
        {"no interval", [](EntryInput &i) { i.interval.clear(); }, true, ""},
    };
    for (const auto &c : cases) {
        EntryInput in = good;
        c.change(in);
        EXPECT_EQ(entryCheck(in, c.checkInterval), QString::fromLatin1(c.message)) << c.name;
    }
}

// The arguments are day, month, year and the fraction of the day. Julian days begin at noon, so
// noon on 1 January 2000 is the whole number 2451545, while midnight on 15 October 1582 ends in
// .5.
TEST(JulianDays, MeeusFormulaAndFirstSunday) {
    EXPECT_DOUBLE_EQ(scheduler::Julianday(1, 1, 2000, 0.5), 2451545);
    EXPECT_DOUBLE_EQ(scheduler::Julianday(15, 10, 1582, 0), 2299160.5);
    EXPECT_EQ(scheduler::FirstSunday(2007, 4), QStringLiteral("1"));
    EXPECT_EQ(scheduler::FirstSunday(2007, 3), QStringLiteral("4"));
    EXPECT_EQ(scheduler::FirstSunday(2026, 12), QStringLiteral("6"));
}
