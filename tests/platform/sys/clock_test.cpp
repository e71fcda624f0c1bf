// The century of a year typed short, over several days taken as today.
#include "platform/sys/clock.h"

#include <gtest/gtest.h>

namespace {

// A short year is placed at most 20 years ahead of today's year, otherwise in the past. With 2026
// as today, 46 gives 2046, exactly 20 ahead, while 47 would be 21 ahead and so gives 1947.
TEST(Clock, ShortYearsTakeTheCenturyNearestToday) {
    const struct {
        QDate today;
        int typed, year;
    } rows[] = {
        {QDate(2026, 12, 19), 28, 2028}, {QDate(2026, 12, 19), 5, 2005},
        {QDate(2026, 12, 19), 46, 2046}, {QDate(2026, 12, 19), 47, 1947},
        {QDate(2026, 12, 19), 99, 1999}, {QDate(2026, 1, 1), 26, 2026},
        {QDate(2031, 6, 1), 51, 2051},   {QDate(2031, 6, 1), 52, 1952},
        {QDate(2085, 3, 5), 5, 2105},    {QDate(2085, 3, 5), 6, 2006},
        {QDate(1999, 12, 31), 0, 2000},  {QDate(1999, 12, 31), 20, 1920},
    };
    for (const auto &r : rows)
        EXPECT_EQ(sys::fullYear(r.typed, r.today), r.year)
            << r.today.toString(Qt::ISODate).toStdString() << " typed " << r.typed;
}

TEST(Clock, LongerYearsStayAsTyped) {
    for (int year : {100, 1927, 2028, 2298})
        EXPECT_EQ(sys::fullYear(year, QDate(2026, 12, 19)), year);
}

TEST(Clock, TodayIsTheSystemsUnlessATestSetsIt) {
    EXPECT_EQ(sys::today(), QDate::currentDate());
    // The set day is shared by the whole process, so it must be cleared with a null date at the
    // end, or later tests would run in 2040.
    sys::setToday(QDate(2040, 2, 29));
    EXPECT_EQ(sys::today(), QDate(2040, 2, 29));
    // Without a date argument the set day counts: 60 is 20 years after 2040.
    EXPECT_EQ(sys::fullYear(60), 2060);
    sys::setToday({});
    EXPECT_EQ(sys::today(), QDate::currentDate());
}

} // namespace
