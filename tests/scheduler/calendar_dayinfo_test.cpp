// Day information: moon phases, quarters, seasons and zodiac signs.
#include "scheduler/calendar.h"
#include "scheduler/calendarpictures.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Fixes both today's date and the language, so that neither the clock nor the system locale can
// change the texts. showDay leaves the year alone, because the seasons and signs tested with it
// depend on month and day.
struct DayInfo : ::testing::Test {
    Calendar c{nullptr, [] { return QDate(2026, 6, 10); }};
    void SetUp() override { c.setLanguage(1); }
    void showDay(int month, int day) {
        c.setCalMonth(month);
        c.setCalDay(day);
    }
};

// The result is 1 for new moon, 2 for first quarter, 3 for full moon, 4 for last quarter and 0 for
// a day with none of them. The days on both sides of 26 march give 0, so a phase belongs to a
// single day.
TEST_F(DayInfo, PrincipalPhasesAtTheReferenceDates) {
    struct Row {
        QDate date;
        int phase;
    } rows[] = {
        {QDate(2009, 3, 4), 2},  {QDate(2009, 3, 11), 3}, {QDate(2009, 3, 18), 4},
        {QDate(2009, 3, 26), 1}, {QDate(2009, 3, 20), 0}, {QDate(2009, 3, 25), 0},
        {QDate(2009, 3, 27), 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(c.GetMoonPhaseExact(r.date), r.phase) << r.date.toString().toStdString();
    // Tomorrow's fraction wraps past 0 on the new moon of 26 March 2009.
    EXPECT_GT(c.GetMoonPhaseDetail(QDate(2009, 3, 26)), 0.9);
    EXPECT_LT(c.GetMoonPhaseDetail(QDate(2009, 3, 27)), 0.1);
}

TEST_F(DayInfo, ExactPhaseAcrossTheWrap) {
    struct Row {
        double p1, p2, p3;
        int expected;
    } rows[] = {
        {0.95, 0.99, 0.02, 1},  // wrap before tomorrow, today nearest
        {0.93, 0.97, 0.005, 0}, // tomorrow nearer
        {0.97, 0.005, 0.04, 1}, // wrap before today, today nearest
        {0.96, 0.99, 0.03, 1},  {0.2, 0.245, 0.28, 2}, {0.47, 0.51, 0.55, 3},
        {0.72, 0.76, 0.79, 4},  {0.3, 0.33, 0.36, 0},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Calendar::ExactPhase(r.p1, r.p2, r.p3), r.expected)
            << r.p1 << " " << r.p2 << " " << r.p3;
}

// A lunar month averages about 29.53 days, so two equal phases lie 29 or 30 days apart. A phase
// reported on two days in a row would give a gap of 1, and a missed one a gap of about 59. Forty
// years hold 14610 days, about 494 lunar months.
TEST_F(DayInfo, EveryPhaseFoundOnceAMonthOverDecades) {
    // Indexed by phase number; entry 0 stays empty, as days without a phase are skipped.
    QList<QDate> found[5];
    for (QDate d(1990, 1, 1); d < QDate(2030, 1, 1); d = d.addDays(1)) {
        const int phase = c.GetMoonPhaseExact(d);
        if (phase) found[phase] << d;
    }
    for (int phase = 1; phase <= 4; ++phase) {
        // An ASSERT, because first() and last() further down need lists that are not empty.
        ASSERT_GT(found[phase].size(), 490) << phase;
        for (qsizetype i = 1; i < found[phase].size(); ++i) {
            const qint64 gap = found[phase][i - 1].daysTo(found[phase][i]);
            EXPECT_TRUE(gap == 29 || gap == 30)
                << "phase " << phase << " " << found[phase][i].toString().toStdString() << " "
                << gap;
        }
    }
    // The first and last new moons of the scan, and none missed between them.
    EXPECT_EQ(found[1].first(), QDate(1990, 1, 26));
    EXPECT_EQ(found[1].last(), QDate(2029, 12, 5));
    EXPECT_EQ(found[1].size(), 494);
}

// The fraction belongs to the date: midnight and 23:59:59 give exactly the same number. It lies
// from 0 up to but not including 1, where the next new moon starts again at 0.
TEST_F(DayInfo, PhaseFractionIgnoresTheTimeOfDay) {
    const QDate d(2009, 3, 23);
    EXPECT_EQ(c.GetMoonPhaseDetail(QDateTime(d, QTime(0, 0))),
              c.GetMoonPhaseDetail(QDateTime(d, QTime(23, 59, 59))));
    EXPECT_EQ(c.GetMoonPhaseDetail(QDateTime(d, QTime(6, 0))), c.GetMoonPhaseDetail(d));
    const double p = c.GetMoonPhaseDetail(d);
    EXPECT_GE(p, 0.0);
    EXPECT_LT(p, 1.0);
}

// On the day of a phase the text is its name alone. On other days it gives the distance to the
// nearest phase and that phase's date: 23 march 2009 is 5 days after the last quarter of the 18th
// but 3 before the new moon of the 26th, so the new moon is named. The picture follows the phase
// named.
TEST_F(DayInfo, MoonPhaseTexts) {
    struct Row {
        QDate date;
        int dateFormat;
        const char *expected;
        int picture;
    } rows[] = {
        {QDate(2009, 3, 11), 0, "Full moon", 3},
        {QDate(2009, 3, 26), 0, "New moon", 1},
        {QDate(2009, 3, 23), 0, "3 days before new moon, 26-03-2009", 1},
        {QDate(2009, 3, 20), 0, "2 days after the last quarter, 18-03-2009", 4},
        {QDate(2009, 3, 5), 0, "1 day after the first quarter, 04-03-2009", 2},
        {QDate(2009, 3, 3), 1, "1 day before the first quarter, 03-04-2009", 2},
        {QDate(2009, 3, 13), 2, "2 days after full moon, 2009-03-11", 3},
    };
    for (const Row &r : rows) {
        c.setDateFormat(r.dateFormat);
        // Filled by the call as a second result. It is compared as an image, since QPixmap has no
        // comparison of its own.
        QPixmap icon;
        EXPECT_EQ(c.GetMoonPhaseInfo(r.date, icon), QLatin1String(r.expected));
        EXPECT_EQ(icon.toImage(), imgMoonPhase(r.picture).picture.toImage());
    }
    c.setLanguage(3);
    c.setDateFormat(0);
    QPixmap icon;
    EXPECT_EQ(c.GetMoonPhaseInfo(QDate(2009, 3, 23), icon),
              QStringLiteral("3 dagen voor nieuwe maan, 26-03-2009"));
    EXPECT_EQ(c.GetMoonPhaseInfo(QDate(2009, 3, 18), icon), QStringLiteral("Laatste kwartier"));
}

// The sign of the second argument gives the direction. The start day itself does not count: 18
// march is a last quarter, yet going back from it leads to the full moon of the 11th.
TEST_F(DayInfo, NextExactPhaseDateStepsBothWays) {
    EXPECT_EQ(c.NextExactPhaseDate(QDate(2009, 3, 20), 1), QDate(2009, 3, 26));
    EXPECT_EQ(c.NextExactPhaseDate(QDate(2009, 3, 20), -1), QDate(2009, 3, 18));
    EXPECT_EQ(c.NextExactPhaseDate(QDate(2009, 3, 18), -1), QDate(2009, 3, 11)); // at least once
}

// Seasons run from 1 for spring to 4 for winter and change on 21 march, 21 june, 22 september and
// 21 december. The south is two seasons further on: 4 becomes 2, and 1 becomes 3. The northern
// winter crosses the new year, so both 31 december and 1 january must give 4.
TEST_F(DayInfo, SeasonsInBothHemispheres) {
    struct Row {
        int month, day, north, south;
    } rows[] = {
        {3, 20, 4, 2}, {3, 21, 1, 3},  {6, 20, 1, 3},  {6, 21, 2, 4}, {9, 21, 2, 4},
        {9, 22, 3, 1}, {12, 20, 3, 1}, {12, 21, 4, 2}, {1, 1, 4, 2},  {12, 31, 4, 2},
    };
    for (const Row &r : rows) {
        showDay(r.month, r.day);
        c.setHemisphere(0);
        EXPECT_EQ(c.CurrentSeason(), r.north) << r.month << "/" << r.day;
        c.setHemisphere(1);
        EXPECT_EQ(c.CurrentSeason(), r.south) << r.month << "/" << r.day;
    }
}

// Sign 1 starts on 21 march. Each pair of neighbouring days checks the last day of one sign and
// the first of the next. Sign 10 runs from 22 december to 20 january, so it cannot be found by a
// simple test between start and end within one year.
TEST_F(DayInfo, ZodiacSignBoundaries) {
    struct Row {
        int month, day, sign;
    } rows[] = {
        {1, 20, 10}, {1, 21, 11}, {2, 20, 11}, {2, 21, 12}, {3, 20, 12}, {3, 21, 1},   {4, 21, 2},
        {5, 20, 2},  {5, 21, 3},  {6, 21, 4},  {7, 22, 4},  {7, 23, 5},  {8, 23, 6},   {9, 22, 6},
        {9, 23, 7},  {10, 23, 8}, {11, 22, 8}, {11, 23, 9}, {12, 21, 9}, {12, 22, 10}, {12, 31, 10},
    };
    for (const Row &r : rows) {
        showDay(r.month, r.day);
        EXPECT_EQ(c.CurrentZodiac(), r.sign) << r.month << "/" << r.day;
    }
}

// Numbers out of range are moved to the nearest valid one: quarter 0 gives the first and 5 the
// fourth, season 9 gives winter and sign 13 gives sign 12. Text and picture must agree on this, so
// both are checked.
TEST_F(DayInfo, QuarterSeasonAndSignTexts) {
    QPixmap icon;
    struct Row {
        std::function<QString(QPixmap &)> call;
        const char *expected;
        const InfoPicture *picture;
    } rows[] = {
        {[&](QPixmap &i) { return c.GetQuarterInfo(2, i); }, "Second quarter, 1 april - 30 june",
         &imgQuarter(2)},
        {[&](QPixmap &i) { return c.GetQuarterInfo(0, i); }, "First quarter, 1 january - 31 march",
         &imgQuarter(1)},
        {[&](QPixmap &i) { return c.GetQuarterInfo(5, i); },
         "Fourth quarter, 1 october - 31 december", &imgQuarter(4)},
        {[&](QPixmap &i) { return c.GetSeasonInfo(1, i); }, "Spring, 21 march - 20 june",
         &imgSeason(1)},
        {[&](QPixmap &i) { return c.GetSeasonInfo(9, i); }, "Winter, 21 december - 20 march",
         &imgSeason(4)},
        {[&](QPixmap &i) { return c.GetZodiacInfo(1, i); }, "Ram, 21 march - 20 april, Aries",
         &imgZodiac(1)},
        {[&](QPixmap &i) { return c.GetZodiacInfo(0, i); }, "Ram, 21 march - 20 april, Aries",
         &imgZodiac(1)},
        {[&](QPixmap &i) { return c.GetZodiacInfo(13, i); },
         "Fishes, 21 february - 20 march, Pisces", &imgZodiac(12)},
        {[&](QPixmap &i) { return c.GetZodiacInfo(11, i); },
         "Water Carrier, 21 january - 20 february, Aguarius", &imgZodiac(11)},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(r.call(icon), QLatin1String(r.expected));
        EXPECT_EQ(icon.toImage(), r.picture->picture.toImage()) << r.expected;
    }

    // In the south the season keeps its name and picture, and its dates move by half a year:
    // spring gets the northern autumn's dates.
    c.setHemisphere(1);
    EXPECT_EQ(c.GetSeasonInfo(1, icon), QStringLiteral("Spring, 22 september - 20 december"));
    EXPECT_EQ(icon.toImage(), imgSeason(1).picture.toImage());
    EXPECT_EQ(c.GetSeasonInfo(4, icon), QStringLiteral("Winter, 21 june - 21 september"));

    // The three separators go between name and dates, before the Latin name and after it. The
    // texts above show what stands there by default: a comma and a blank twice, then nothing.
    c.setInfoSeparators(QStringLiteral(" "), QStringLiteral("  ("), QStringLiteral(")"));
    EXPECT_EQ(c.GetZodiacInfo(1, icon), QStringLiteral("Ram 21 march - 20 april  (Aries)"));
}

// The boundary is two dates as dd-mm with a blank between them. Leading zeros are dropped, so
// "01-04" becomes "1 april", and only format 2 puts the month first. If the second date is missing
// the whole text is empty, not half a range.
TEST_F(DayInfo, DateRangeTextByDateFormat) {
    struct Row {
        int format;
        const char *boundary, *expected;
    } rows[] = {
        {0, "21-03 20-04", "21 march - 20 april"},
        {1, "21-03 20-04", "21 march - 20 april"},
        {2, "21-03 20-04", "march 21 - april 20"},
        {0, "01-04 30-06", "1 april - 30 june"},
        {2, "01-04 30-06", "april 1 - june 30"},
        {0, "21-03", ""},
        {0, "", ""},
    };
    for (const Row &r : rows) {
        c.setDateFormat(r.format);
        EXPECT_EQ(c.DateRangeText(QLatin1String(r.boundary)), QLatin1String(r.expected));
    }
    c.setLanguage(2);
    c.setDateFormat(0);
    EXPECT_EQ(c.DateRangeText(QStringLiteral("01-04 30-06")), QStringLiteral("1 abril - 30 junio"));
}

// Three sets of four and one of twelve make 24. The pixels of each picture go into a set, where
// two equal pictures would count once and bring the total below 24.
TEST(CalendarPictures, TwentyFourPicturesOfTheirOwn) {
    QList<const InfoPicture *> all;
    for (int i = 1; i <= 4; ++i)
        all << &imgQuarter(i) << &imgSeason(i) << &imgMoonPhase(i);
    for (int i = 1; i <= 12; ++i)
        all << &imgZodiac(i);
    QSet<QByteArray> distinct;
    for (const InfoPicture *p : all) {
        EXPECT_EQ(p->picture.size(), QSize(32, 32));
        const QImage img = p->picture.toImage();
        // QByteArray copies the pixels here, which it must, as img is gone at the end of each pass
        // while the set lives on.
        distinct.insert(
            QByteArray(reinterpret_cast<const char *>(img.constBits()), img.sizeInBytes()));
    }
    EXPECT_EQ(distinct.size(), 24);
    EXPECT_EQ(imgSeason(2).boundary, QStringLiteral("21-06 21-09"));
    EXPECT_EQ(imgZodiac(9).boundary, QStringLiteral("23-11 21-12"));
    EXPECT_EQ(imgZodiac(9).latinName, QStringLiteral("Sagittarius"));
}

} // namespace
