// The calendar's dates, names, language table, colours and button hit test.
#include "scheduler/calendar.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// Stands in for today's date: the lambda keeps its own copy of d and returns it at each call, so
// no expected value depends on the day the tests run.
Calendar::Clock fixedDay(QDate d) {
    return [d] { return d; };
}

// Shows the given month and day; Locked stays off, so the month length follows.
void show(Calendar &c, int year, int month, int day) {
    // The day goes in last, when year and month are already those it belongs to. For 31 december
    // 2024 the 31 must meet december, not whatever month was shown before.
    c.setCalYear(year);
    c.setCalMonth(month);
    c.setCalDay(day);
}

// Swaps the default QLocale for the life of a block and puts the old one back in the destructor,
// also when a failed ASSERT returns early. Scopes may nest, because they are undone in reverse
// order.
struct LocaleScope {
    // The initialiser reads the default locale before the body replaces it; in the other order
    // saved would hold the new locale and nothing would be restored.
    explicit LocaleScope(const QLocale &l) : saved(QLocale()) { QLocale::setDefault(l); }
    ~LocaleScope() { QLocale::setDefault(saved); }
    QLocale saved;
};

// The day after 4 october 1582 is 15 october, so these two rows differ by one: 2299160 and
// 2299161. From there 17 days lead to 1 november, 2299178. Years before Christ are negative with
// no year 0: -1 is 1 BC, and 1 january -4713 is day 0 of the count.
TEST(CalendarDates, JulianDays) {
    struct Row {
        int year, month, day;
        double expected;
    } rows[] = {
        {2000, 1, 1, 2451545},  {1582, 10, 15, 2299161}, {1582, 10, 4, 2299160},
        {1582, 11, 1, 2299178}, {1582, 12, 31, 2299238}, {1583, 1, 1, 2299239},
        {1900, 3, 1, 2415080},  {1980, 1, 1, 2444240},   {9999, 12, 31, 5373484},
        {-1, 1, 1, 1721058},    {-4713, 1, 1, 0},        {2026, 12, 16, 2461391},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Calendar::GetJulianDay(r.year, r.month, r.day), r.expected)
            << r.year << "-" << r.month << "-" << r.day;
    // Consecutive days across the range give consecutive numbers (the 1582 switch aside).
    for (QDate d(1583, 1, 1); d.year() < 1590; d = d.addDays(1))
        EXPECT_EQ(Calendar::GetJulianDay(d.year(), d.month(), d.day()), d.toJulianDay());
    // Samples the last ten years instead of walking through them. A step of 37 days is longer than
    // a month, so the day of the month shifts with each step: 1 january, 7 february, 16 march.
    for (QDate d(9990, 1, 1); d <= QDate(9999, 12, 31); d = d.addDays(37))
        EXPECT_EQ(Calendar::GetJulianDay(d.year(), d.month(), d.day()), d.toJulianDay());
}

// GetMonthDays takes the year from the date shown, and a month outside 1 to 12 means the month
// shown. With april 2026 shown, asking for 0 or 13 gives 30 and asking for 12 gives 31. 1900 has
// 28 days in february because a century year is a leap year only when 400 divides it, as it does
// 2000.
TEST(CalendarDates, MonthLengthsAndDayCounts) {
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    struct Row {
        int year, month, askMonth, expected;
    } rows[] = {
        {2000, 1, 2, 29},  {1900, 1, 2, 28},  {2024, 1, 2, 29},  {2023, 1, 2, 28},
        {2026, 4, 0, 30},  {2026, 4, 13, 30}, {2026, 4, 12, 31}, {9999, 12, 12, 31},
        {9999, 1, 12, 31}, {1583, 1, 1, 31},
    };
    for (const Row &r : rows) {
        // Sets both inputs of the answer that are not arguments: the year, which decides february,
        // and the month that 0 and 13 fall back to.
        show(c, r.year, r.month, 1);
        EXPECT_EQ(c.GetMonthDays(r.askMonth), r.expected) << r.year << "/" << r.askMonth;
    }

    // DayOfYear has no argument and counts up to the date shown, so 31 december gives the length
    // of the year: 366 in 2024, 365 in 2023.
    show(c, 2024, 12, 31);
    EXPECT_EQ(c.DayOfYear(), 366);
    show(c, 2023, 12, 31);
    EXPECT_EQ(c.DayOfYear(), 365);
    show(c, 9999, 12, 31);
    EXPECT_EQ(c.DayOfYear(), 365);

    show(c, 2026, 3, 15);
    // The count runs from the date shown to the argument and is signed: from 15 march, the 14th is
    // -1.
    EXPECT_EQ(c.DaysBetween(QDate(2026, 3, 14)), -1);
    // Whole dates are counted and the time is dropped: 23:59 on the 16th is still one day away,
    // not nearly two.
    EXPECT_EQ(c.DaysBetween(QDateTime(QDate(2026, 3, 16), QTime(23, 59))), 1);
    EXPECT_EQ(c.DaysBetween(QDate(2027, 3, 15)), 365);
    // Dates before 1583 give 0 instead of a distance. The next line shows that 1 january 1583 is
    // already counted, as a large negative number.
    EXPECT_EQ(c.DaysBetween(QDate(1582, 12, 31)), 0);
    EXPECT_EQ(c.DaysBetween(QDate(1583, 1, 1)), QDate(2026, 3, 15).daysTo(QDate(1583, 1, 1)));
}

// Weekdays are numbered from 1 for Sunday to 7 for Saturday whatever the language, so 4 is
// Miércoles and 7 is Zaterdag. The expected names pass through fromUtf8 because several hold
// accented letters.
TEST(CalendarDates, MonthAndWeekdayNamesInEachLanguage) {
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    struct Row {
        int language;
        int month;
        const char *monthName;
        int weekday;
        const char *weekdayName;
    } rows[] = {
        {1, 1, "January", 1, "Sunday"},    {2, 9, "Septiembre", 4, "Miércoles"},
        {3, 3, "Maart", 7, "Zaterdag"},    {4, 8, "Août", 2, "Lundì"},
        {5, 12, "Dicembre", 6, "Venerdì"}, {9, 3, "March", 3, "Tuesday"}, // unlisted: English
    };
    for (const Row &r : rows) {
        c.setLanguage(r.language);
        // The number comes back as it was set, 9 included; the fall-back to English shows in the
        // names alone.
        EXPECT_EQ(c.Language(), r.language);
        EXPECT_EQ(c.GetMonthName(r.month), QString::fromUtf8(r.monthName));
        EXPECT_EQ(c.GetWeekdayName(r.weekday), QString::fromUtf8(r.weekdayName));
    }
    c.setLanguage(1);
    show(c, 2026, 6, 1);
    // A month number outside 1 to 12 means the month shown, june here, just as in GetMonthDays.
    EXPECT_EQ(c.GetMonthName(13), QStringLiteral("June"));
    EXPECT_EQ(c.GetMonthName(0), QStringLiteral("June"));
}

// A value from 1 to 7 names the weekday directly and other numbers give an empty text. Text may
// start with a number, which is rounded: "2.6" becomes 3, Tuesday, and "6abc" counts as 6, Friday.
// Dates, real or as text, give the weekday they fall on, and text that is neither gives an empty
// result.
TEST(CalendarDates, WeekdayNameFromNumberOrDate) {
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    // With the language fixed, the locales below change just the order in which day and month are
    // read; the names stay English.
    c.setLanguage(1);
    struct Row {
        QVariant input;
        const char *expected;
    } rows[] = {
        {1, "Sunday"},
        {7, "Saturday"},
        {8, ""},
        {0, ""},
        {QStringLiteral("abc"), ""},
        {QStringLiteral("2.6"), "Tuesday"},
        {QStringLiteral("6abc"), "Friday"},
        {QDate(2026, 12, 16), "Wednesday"},
        {QStringLiteral("2026-12-16"), "Wednesday"},
        {QStringLiteral("12/16/2026"), "Wednesday"}, // the en_US order: month first
        {QStringLiteral("16/12/2026"), ""},          // no month 16
        {QStringLiteral("12\\16\\26"), "Wednesday"},
        {QStringLiteral("-3"), ""},
    };
    LocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const Row &r : rows)
        EXPECT_EQ(c.GetWeekdayName(r.input), QString::fromUtf8(r.expected))
            << r.input.toString().toStdString();

    // Nested in the scope above: at the end of the test this one restores the US locale first,
    // then the other restores the original default.
    LocaleScope nl(QLocale(QLocale::Dutch, QLocale::Netherlands));
    // The Dutch order puts the day first, so the results turn round: 16/12 is now 16 december,
    // while 12-16 would need a month 16 and gives an empty text.
    EXPECT_EQ(c.GetWeekdayName(QStringLiteral("16/12/2026")), QStringLiteral("Wednesday"));
    EXPECT_EQ(c.GetWeekdayName(QStringLiteral("12-16-2026")), QString());
}

// A new calendar has language 0, which means that the system's language applies. Language() still
// returns 0, while languageInEffect() returns the row chosen from the locale. German has no row of
// its own and gets row 1, English.
TEST(CalendarDates, SystemLanguageFollowsTheLocale) {
    struct Row {
        QLocale::Language language;
        int row;
    } rows[] = {{QLocale::Spanish, 2}, {QLocale::Dutch, 3},  {QLocale::French, 4},
                {QLocale::Italian, 5}, {QLocale::German, 1}, {QLocale::English, 1}};
    for (const Row &r : rows) {
        // Must come before the calendar is made and stay alive through the checks, since both
        // SystemLanguage() and the calendar's language depend on the default locale.
        LocaleScope scope{QLocale(r.language)};
        EXPECT_EQ(Calendar::SystemLanguage(), r.row);
        Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
        EXPECT_EQ(c.Language(), 0);
        EXPECT_EQ(c.languageInEffect(), r.row);
    }
}

// ListItem counts from 1 and returns the piece between commas untouched: item 2 of "a, b ,c" keeps
// its blanks. Item 0, an item past the end and an empty list all give an empty text.
TEST(CalendarDates, ListItemsAndRequirements) {
    EXPECT_EQ(Calendar::ListItem(QStringLiteral("a, b ,c"), 2), QStringLiteral(" b "));
    EXPECT_EQ(Calendar::ListItem(QStringLiteral("a,b"), 0), QString());
    EXPECT_EQ(Calendar::ListItem(QString(), 1), QString());
    EXPECT_EQ(Calendar::ListItem(QStringLiteral("a,b"), 3), QString());

    // With true, ListInfo returns the highest index counted from 0, not the number of items: 6 for
    // the seven day names, 11 for the twelve months.
    const int highest[] = {6, 4, 11, 3, 3, 3, 4, 11};
    for (int list = 0; list < 8; ++list)
        EXPECT_EQ(Calendar::ListInfo(list, true).toInt(), highest[list]);
    // With false it returns the end of an error message. The closing bracket has no partner here
    // because FillExternalLanguage puts "NewLanguageText(" in front.
    EXPECT_EQ(Calendar::ListInfo(2, false).toString(),
              QStringLiteral("2 = MonthNames) needs: 12 items!"));

    // Every built-in list has its count in every language.
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    // The lists are plain text split at commas, so a comma inside a name would raise the count and
    // fail here, as would a missing name.
    for (int language = 1; language <= 5; ++language) {
        c.setLanguage(language);
        for (int list = 0; list < 8; ++list)
            EXPECT_EQ(c.LanguageList(list).split(',').size(), highest[list] + 1)
                << language << "/" << list;
    }
    c.setLanguage(1);
    EXPECT_EQ(c.LanguageList(1),
              QStringLiteral("Day # in: ,Week: ,Begin of calendar!,End of calendar!,Today:"));
    EXPECT_EQ(Calendar::ListItem(c.LanguageList(3), 3), QStringLiteral("Thirth quarter"));
    c.setLanguage(4);
    EXPECT_EQ(Calendar::ListItem(c.LanguageList(1), 3),
              QStringLiteral("4Initialiser le calendrier!"));
    EXPECT_EQ(Calendar::ListItem(c.LanguageList(4), 3), QStringLiteral("Autonne"));
    c.setLanguage(2);
    EXPECT_EQ(Calendar::ListItem(c.LanguageList(5), 3), QStringLiteral("Luna lena"));
}

// Eight lists in the order of ListInfo's numbers, each with exactly the count it needs. Tests take
// a copy and spoil one list, so a refusal has a single cause.
QStringList englishLists() {
    return {QStringLiteral("Sun,Mon,Tue,Wed,Thu,Fri,Sat"),
            QStringLiteral("D #,W ,Begin,End,Now"),
            QStringLiteral("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov,Dec"),
            QStringLiteral("Q1,Q2,Q3,Q4"),
            QStringLiteral("Sp,Su,Au,Wi"),
            QStringLiteral("New,First,Full,Last"),
            QStringLiteral("# before,# after,# befores,# afters,the"),
            QStringLiteral("1,2,3,4,5,6,7,8,9,10,11,12")};
}

// Follows one calendar through refused and accepted calls. A refused call must leave the texts in
// use alone, which is why the Dutch name of march is read again after the first two refusals.
TEST(CalendarDates, FillExternalLanguageAnswers) {
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    c.setLanguage(3);
    const QString crlf = QStringLiteral("\r\n");
    // Starts with an old text to show that a refusal replaces the message instead of adding to it;
    // a successful call later empties it.
    QString error = QStringLiteral("old");

    // With a wrong number of lists the answer is a heading, a blank line and the needs of all
    // eight lists, although the seven given are correct in themselves.
    QStringList seven = englishLists().mid(0, 7);
    EXPECT_FALSE(c.FillExternalLanguage(seven, error));
    QString expected =
        QStringLiteral("NewLanguageText() array must have 8 lines! (0 to 7)") + crlf + crlf;
    const char *lines[] = {
        "0 = DayNames) needs: 7 items!",      "1 = Miscellaneous) needs: 5 items!",
        "2 = MonthNames) needs: 12 items!",   "3 = QuarterNames) needs: 4 items!",
        "4 = SeasonNames) needs: 4 items!",   "5 = MoonPhaseNames) needs: 4 items!",
        "6 = MoonPhaseText) needs: 5 items!", "7 = ZodiacNames) needs: 12 items!"};
    for (const char *line : lines)
        expected += QStringLiteral("NewLanguageText(") + QLatin1String(line) + crlf;
    EXPECT_EQ(error, expected);
    EXPECT_EQ(c.GetMonthName(3), QStringLiteral("Maart"));

    // With eight lists present the heading is left out and only the faulty list is named.
    QStringList elevenMonths = englishLists();
    elevenMonths[2] = QStringLiteral("Jan,Feb,Mar,Apr,May,Jun,Jul,Aug,Sep,Oct,Nov");
    EXPECT_FALSE(c.FillExternalLanguage(elevenMonths, error));
    EXPECT_EQ(error, QStringLiteral("NewLanguageText(2 = MonthNames) needs: 12 items!") + crlf);
    EXPECT_EQ(c.GetMonthName(3), QStringLiteral("Maart"));

    // An empty list of season names is refused. Day and month names differ: when empty, they are
    // filled from the system, as the next test shows.
    QStringList emptyList = englishLists();
    emptyList[4].clear();
    EXPECT_FALSE(c.FillExternalLanguage(emptyList, error));
    EXPECT_EQ(error, QStringLiteral("NewLanguageText(4 = SeasonNames) needs: 4 items!") + crlf);

    // Further elements are ignored; the texts replace the language in effect and stay there.
    QStringList nine = englishLists();
    nine << QStringLiteral("ignored");
    EXPECT_TRUE(c.FillExternalLanguage(nine, error));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(c.GetMonthName(3), QStringLiteral("Mar"));
    // The new texts took the place of language 3, the one in effect during the call. Language 1
    // therefore still says March, and going back to 3 brings "Mon" again.
    c.setLanguage(1);
    EXPECT_EQ(c.GetMonthName(3), QStringLiteral("March"));
    c.setLanguage(3);
    EXPECT_EQ(c.GetWeekdayName(2), QStringLiteral("Mon"));
}

// Empty day and month lists are filled with the default locale's names, Sunday first and with a
// capital letter. The filled lists are also written back into texts, so the caller's list changes.
// The names go to language 1, which then answers in French.
TEST(CalendarDates, FillExternalLanguageTakesTheSystemNames) {
    LocaleScope fr{QLocale(QLocale::French, QLocale::France)};
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    c.setLanguage(1);
    QStringList texts = englishLists();
    texts[0].clear();
    texts[2].clear();
    QString error;
    // Stops the test on a refusal, since the checks below have a meaning only after the lists were
    // filled.
    ASSERT_TRUE(c.FillExternalLanguage(texts, error)) << error.toStdString();
    EXPECT_EQ(texts[0], QStringLiteral("Dimanche,Lundi,Mardi,Mercredi,Jeudi,Vendredi,Samedi"));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Janvier,Février,Mars,")));
    EXPECT_EQ(c.GetWeekdayName(1), QStringLiteral("Dimanche"));
    EXPECT_EQ(c.GetMonthName(12), QStringLiteral("Décembre"));
}

// Format 0 puts the day first, 1 the month and 2 the year. DayMonthText turns to month first in
// format 2 alone: format 1 still gives "21 march", though its long date has the month before the
// day.
TEST(CalendarDates, DateTextsByDateFormat) {
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    struct Row {
        int format;
        const char *shortForm, *longForm, *dayMonth;
    } rows[] = {
        {0, "dd-mm-yyyy", "dddd, d mmmm yyyy", "21 march"},
        {1, "mm-dd-yyyy", "dddd, mmmm d yyyy", "21 march"},
        {2, "yyyy-mm-dd", "dddd, yyyy mmmm d", "march 21"},
    };
    for (const Row &r : rows) {
        c.setDateFormat(r.format);
        EXPECT_EQ(c.DateFormatString(false), QLatin1String(r.shortForm));
        EXPECT_EQ(c.DateFormatString(true), QLatin1String(r.longForm));
        EXPECT_EQ(c.DayMonthText(QStringLiteral("21"), QStringLiteral("march")),
                  QLatin1String(r.dayMonth));
    }
}

// Seven different colours are used so that two setters, or two weekdays, that were mixed up would
// show. Weekday 1 is Sunday, and a number outside 1 to 7 gives no value rather than a default
// colour.
TEST(CalendarColours, WeekdayColoursAndChannels) {
    Calendar c(nullptr, fixedDay(QDate(2026, 6, 10)));
    const VbColour colours[] = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
    c.setCellForeColorSunday(colours[0]);
    c.setCellForeColorMonday(colours[1]);
    c.setCellForeColorTuesday(colours[2]);
    c.setCellForeColorWednesday(colours[3]);
    c.setCellForeColorThursday(colours[4]);
    c.setCellForeColorFriday(colours[5]);
    c.setCellForeColorSaturday(colours[6]);
    for (int w = 1; w <= 7; ++w)
        EXPECT_EQ(c.WeekdayColor(w), colours[w - 1]);
    EXPECT_FALSE(c.WeekdayColor(0).has_value());
    EXPECT_FALSE(c.WeekdayColor(8).has_value());

    // Channel 0 is the lowest byte, which is red in a VbColour, and channel 2 the highest, blue:
    // 0x123456 gives 0x12 for channel 2.
    EXPECT_EQ(Calendar::ColorChannel(0xFF, 0), 255);
    EXPECT_EQ(Calendar::ColorChannel(0xFF, 1), 0);
    EXPECT_EQ(Calendar::ColorChannel(0xFF, 2), 0);
    EXPECT_EQ(Calendar::ColorChannel(0x123456, 2), 0x12);
    EXPECT_EQ(Calendar::Channel16(0), 0);
    // An 8-bit channel is spread over 16 bits by multiplying with 257: 128 gives 32896 and 255
    // gives 65535. The result type is signed, so such values are negative as qint16 and the checks
    // convert before comparing.
    EXPECT_EQ(Calendar::Channel16(128), qint16(quint16(32896)));
    EXPECT_EQ(quint16(Calendar::Channel16(255)), 65535);

    // A colour with the top bit set is a system colour number, looked up in the control's own
    // palette; 0x8000000F gives the Button colour set here. Plain colours pass unchanged. A number
    // with no match, or a value that is neither kind, gives -1.
    QPalette pal = c.palette();
    pal.setColor(QPalette::Button, QColor(10, 20, 30));
    c.setPalette(pal);
    EXPECT_EQ(c.TranslateColor(0x8000000F), qint32(RgbColour(10, 20, 30)));
    EXPECT_EQ(c.TranslateColor(0x00ABCDEF), 0x00ABCDEF);
    EXPECT_EQ(c.TranslateColor(0x80000050), -1);
    EXPECT_EQ(c.TranslateColor(0x40000000), -1);
}

// The last two arguments choose what is tested. With one at -1, buttons 0 to last are tried in
// order and the index of the first hit is returned; otherwise just that button is tried and a hit
// returns 0. A miss is -1 in both cases, so a caller must not take 0 for button 0 when it asked
// about a single one.
TEST(CalendarColours, ButtonHitTest) {
    // The buttons left at zero have empty rectangles. As right and bottom edges lie outside, they
    // hold no point, not even 0,0.
    std::array<CalendarButton, 10> records{};
    records[0].rect = {0, 0, 42, 42};
    records[3].rect = {100, 0, 142, 42};
    records[4].rect = {40, 0, 60, 10}; // overlaps button 0
    struct Row {
        int x, y, last, one, expected;
    } rows[] = {
        {110, 5, 8, 3, 0},   // only button 3 tested: 0 for a hit, not 3
        {10, 5, 8, 3, -1},   //
        {110, 5, 8, -1, 3},  //
        {41, 5, 8, -1, 0},   // the first that holds it
        {42, 5, 8, -1, 4},   // right edge lies outside
        {0, 0, 8, -1, 0},    // left and top edges inside
        {10, 42, 8, -1, -1}, // bottom edge outside
        {110, 5, 2, -1, -1}, // beyond the last tested
        {500, 500, 9, -1, -1},
    };
    for (const Row &r : rows)
        EXPECT_EQ(Calendar::ButtonHitTest(records, r.x, r.y, r.last, r.one), r.expected)
            << r.x << "," << r.y << " one " << r.one;
}

} // namespace
