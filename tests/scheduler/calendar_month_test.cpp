// The month grid: layout values, the cell table of the full redraw, week numbers, and a few
// painted pixels.
#include "calendarview.h"

namespace {

struct MonthGrid : CalendarView {
    void SetUp() override { layOut(300, 250); }
};

TEST_F(MonthGrid, LayoutPerBarCombination) {
    struct Row {
        int navigation, info;
        int cellHeight, navOffset;
        ButtonRect today, previousMonth, nextYear, firstInfo, lastInfo;
    } rows[] = {
        {0, 0, 36, 15, {}, {}, {}, {}, {}},
        {2,
         2,
         22,
         1,
         {0, 1, 42, 43},
         {42, 1, 84, 43},
         {215, 1, 257, 43},
         {0, 205, 75, 249},
         {225, 205, 300, 249}},
        {1,
         1,
         22,
         1,
         {13, 1, 55, 43},
         {68, 9, 94, 35},
         {235, 9, 261, 35},
         {30, 205, 90, 249},
         {210, 205, 270, 249}},
        {2, 0, 28, 7, {0, 7, 42, 49}, {42, 7, 84, 49}, {215, 7, 257, 49}, {}, {}},
    };
    for (const Row &r : rows) {
        Calendar k{nullptr, [] { return QDate(2026, 1, 15); }};
        k.resize(300, 250);
        k.setShowNavigationBar(r.navigation);
        k.setShowInfoBar(r.info);
        k.setLocked(false);
        EXPECT_EQ(k.cellWidth(), 37);
        EXPECT_EQ(k.cellHeight(), r.cellHeight) << r.navigation << "/" << r.info;
        EXPECT_EQ(k.navigationOffset(), r.navOffset);
        const auto &b = k.buttonRecords();
        if (r.navigation != 0) {
            EXPECT_EQ(b[0].rect, r.today);
            EXPECT_EQ(b[1].rect, r.previousMonth);
            EXPECT_EQ(b[3].rect, r.nextYear);
        }
        if (r.info != 0) {
            EXPECT_EQ(b[5].rect, r.firstInfo);
            EXPECT_EQ(b[8].rect, r.lastInfo);
        }
    }
    // A hidden bar keeps its last rectangles.
    c.setShowNavigationBar(2);
    c.setLocked(false);
    const ButtonRect shown = c.buttonRecords()[4].rect;
    c.setShowNavigationBar(0);
    EXPECT_EQ(c.buttonRecords()[4].rect, shown);
}

TEST_F(MonthGrid, FirstDayPlaceForEveryWeekdayAndFirstWeekDay) {
    // The months of 2026 begin on every weekday.
    for (int first = 0; first <= 6; ++first) {
        c.setFirstWeekDay(first);
        for (int month = 1; month <= 12; ++month) {
            show(2026, month, 10);
            const QDate d1(2026, month, 1);
            int place = (d1.dayOfWeek() % 7 - first + 7) % 7 + 1;
            if (place < 3) place += 7;
            const std::string at = std::to_string(first) + "/" + std::to_string(month);
            EXPECT_EQ(c.firstDayPosition(), place) << at;
            EXPECT_EQ(c.gridOffset(), place + 7 + (place > 8 ? place % 8 : 0)) << at;
            const int firstCell = place + 8 + (place - 1) / 7;
            EXPECT_EQ(text(firstCell), QStringLiteral("1  ")) << at;
            // Every day of the month in order, in its cell by the day-to-cell rule.
            int days = 0;
            for (int n = 9; n < 56; ++n)
                if (kind(n) == 2 || kind(n) == 3) {
                    ++days;
                    EXPECT_EQ(text(n).trimmed().toInt(), days) << at;
                }
            EXPECT_EQ(days, d1.daysInMonth()) << at;
            for (int day : {1, 10, d1.daysInMonth()}) {
                const int cell =
                    firstCell + (day - 1) + (place - 1 + day - 1) / 7 - (place - 1) / 7;
                EXPECT_EQ(text(cell).trimmed().toInt(), day) << at << " day " << day;
            }
            EXPECT_EQ(kind(c.currentCell()), 3);
            EXPECT_EQ(text(c.currentCell()).trimmed(), QStringLiteral("10"));
            // Weekday headers from the first weekday on.
            for (int column = 1; column <= 7; ++column) {
                const QDate sample = QDate(2026, 1, 4).addDays(first + column - 1); // a Sunday
                EXPECT_EQ(c.cells()[column].toolTip, c.GetWeekdayName(QVariant(sample))) << at;
                EXPECT_EQ(kind(column), 0);
            }
        }
    }
}

TEST_F(MonthGrid, NeighbouringDaysAndBlankCells) {
    c.setFirstWeekDay(1); // Monday
    c.setCellOtherMonthView(true);
    show(2026, 6); // 1 June 2026 is a Monday: it starts in the second row
    EXPECT_EQ(c.firstDayPosition(), 8);
    const QStringList lead = {"25 ", "26 ", "27 ", "28 ", "29 ", "30 ", "31 "};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(text(9 + i), lead[i]);
        EXPECT_EQ(kind(9 + i), 1);
    }
    EXPECT_EQ(text(17), QStringLiteral("1  "));
    EXPECT_EQ(text(50), QStringLiteral("30 ")); // Tuesday 30 June in row 6
    EXPECT_EQ(text(51), QStringLiteral("1  "));
    EXPECT_EQ(text(55), QStringLiteral("5  "));
    EXPECT_EQ(kind(55), 1);
    EXPECT_EQ(text(8), QStringLiteral("22 ")); // week of 25 May
    EXPECT_EQ(text(48), QStringLiteral("27 "));

    c.setCellOtherMonthView(false);
    EXPECT_EQ(text(9), QStringLiteral("   "));
    EXPECT_EQ(text(8), QStringLiteral("   ")); // a row entirely blank
    EXPECT_TRUE(c.cells()[8].toolTip.isEmpty());
    EXPECT_EQ(text(48), QStringLiteral("27 ")); // from 29 June
    EXPECT_EQ(text(55), QStringLiteral("   "));
    show(2026, 4); // starts on Wednesday: first row from its last day
    EXPECT_EQ(text(8), QStringLiteral("14 "));
    EXPECT_EQ(c.cells()[8].toolTip, QStringLiteral("Week:  14"));
}

TEST_F(MonthGrid, WeekNumbersAtTheTurnOfTheYear) {
    c.setFirstWeekDay(1);
    struct Row {
        int year, month;
        bool otherMonths;
        int weekCell;
        const char *week;
    } rows[] = {
        {2003, 12, true, 48, "1  "},  // 29 December 2003
        {2003, 12, false, 48, "1  "}, //
        {2010, 1, true, 8, "53 "},    // 1 January 2010
        {2010, 1, false, 8, "53 "},   //
        {2015, 12, true, 48, "53 "},  // 28 December 2015: 2016 begins in week 53
        {2026, 1, true, 8, "1  "},    // 29 December 2025 opens week 1 of 2026
    };
    for (const Row &r : rows) {
        c.setCellOtherMonthView(r.otherMonths);
        show(r.year, r.month);
        EXPECT_EQ(text(r.weekCell), QLatin1String(r.week)) << r.year << "/" << r.month;
        EXPECT_EQ(kind(r.weekCell), 5);
    }
    c.setFirstWeekDay(0); // Sunday weeks: 1 January 2026 lies in a week of three days of 2026
    show(2026, 1);
    EXPECT_EQ(text(8), QStringLiteral("53 "));
    EXPECT_EQ(text(16), QStringLiteral("1  "));
}

TEST_F(MonthGrid, TheCalendarsEnds) {
    c.setCellOtherMonthView(true);
    show(1583, 1);
    for (int n = 9; n < 9 + c.firstDayPosition() - 1; ++n) {
        EXPECT_EQ(text(n), QStringLiteral("   "));
        EXPECT_EQ(kind(n), 1);
    }
    show(9999, 12, 31);
    EXPECT_EQ(c.daysOfShownMonth(), 31);
    int last = 0;
    for (int n = 9; n < 56; ++n)
        if (text(n) == QStringLiteral("31 ") && kind(n) == 3) last = n;
    ASSERT_GT(last, 0);
    for (int n = last + 1; n < 56; ++n)
        if (n % 8 != 0) {
            EXPECT_EQ(text(n), QStringLiteral("   ")) << n;
        }
    EXPECT_EQ(text(0), QStringLiteral("365"));
}

TEST_F(MonthGrid, SelectedDayMarkerMovesADayBeyondTheMonth) {
    c.setLocked(true);
    c.setCalMonth(4);
    c.setCalDay(31); // January was the last month measured
    c.setLocked(false);
    EXPECT_EQ(c.CalDay(), 30);
    EXPECT_EQ(kind(c.currentCell()), 3);
    EXPECT_EQ(c.highlightedHeaders()[0], c.currentCell() % 8);
    EXPECT_EQ(c.highlightedHeaders()[1], c.currentCell() / 8 * 8);
    EXPECT_EQ(c.cells()[0].toolTip, QStringLiteral("Day 120 in:  2026"));

    c.setSelectedDayMark(false);
    show(2026, 5);
    c.setCalDay(31);
    c.setLocked(true);
    c.setCalMonth(6);
    c.setLocked(false);
    EXPECT_EQ(c.CalDay(), 31);
    for (int n = 9; n < 56; ++n)
        EXPECT_NE(kind(n), 3) << n;
}

TEST_F(MonthGrid, SelectionAndMarksLiveInTheCellTable) {
    show(2026, 1, 15);
    c.DaySelect(3, true);
    EXPECT_TRUE(c.IsDaySel(3));
    EXPECT_FALSE(c.IsDaySel(4));
    c.DayMarking(12, 9, true, QStringLiteral("five"));
    c.DayMarking(12, 0, true, QStringLiteral("one"));
    const int cell12 = cellOf(12);
    EXPECT_EQ(c.cells()[cell12].markBits, 0x11);
    EXPECT_EQ(c.cells()[cell12].markTexts[4], QStringLiteral("five"));
    c.DayMarking(12, 0, false, QString());
    EXPECT_EQ(c.cells()[cell12].markBits, 0x10);
    EXPECT_TRUE(c.cells()[cell12].markTexts[0].isEmpty());
    // Days whose cell falls outside the table change nothing.
    EXPECT_FALSE(c.IsDaySel(200));
    c.DaySelect(-100, true);
    c.DayMarking(32767, 1, true, QStringLiteral("x"));
    // A full redraw starts again with only the current day selected and no marks.
    c.setCalMonth(2);
    EXPECT_FALSE(c.IsDaySel(3));
    for (const CalendarCell &cell : c.cells())
        EXPECT_EQ(cell.markBits, 0);
}

TEST_F(MonthGrid, PaintedPixels) {
    show(2026, 1, 15);
    const int cw = c.cellWidth(), ch = c.cellHeight();
    // A solid day cell in its back colour (day 20).
    c.setCellDaysStyle(6);
    c.setCellDaysBackColor(RgbColour(200, 0, 0));
    const CalendarCell &day20 = c.cells()[cellOf(20)];
    EXPECT_EQ(pixel(int(day20.x) + cw - 3, int(day20.y) + ch - 3), RgbColour(200, 0, 0));
    // The first mark's box at the right end of its row of slots.
    c.DayMarking(20, 1, true, QStringLiteral("meeting"));
    c.Refresh();
    const int mw = (cw - 9 + 2) / 5, mh = (ch + 5) / 10;
    EXPECT_EQ(pixel(int(day20.x) + 3 + 4 * mw + 1, int(day20.y) + ch - mh - 4),
              RgbColour(255, 0, 0));
    EXPECT_EQ(pixel(int(day20.x) + 3 + 3 * mw + 1, int(day20.y) + ch - mh - 4),
              RgbColour(200, 0, 0));
    c.SetMarkColors(RgbColour(0, 0, 90), 0, 0, 0, 0);
    c.Refresh();
    EXPECT_EQ(pixel(int(day20.x) + 3 + 4 * mw + 1, int(day20.y) + ch - mh - 4),
              RgbColour(0, 0, 90));
    // A vertical grid line right of day column 2.
    c.setGridStyle(1);
    c.setGridColor(RgbColour(0, 160, 0));
    EXPECT_EQ(pixel(3 * cw, int(c.cells()[27].y) + ch / 2), RgbColour(0, 160, 0));
    // The far ends of a horizontal background gradient, right of the grid.
    c.setBackColor(RgbColour(0, 0, 0));
    c.setGradientColor(RgbColour(255, 255, 255));
    c.setGradientStyle(1);
    EXPECT_GE(GreenOf(pixel(299, 120)), 250);
    c.setGradientStyle(2);
    EXPECT_LE(GreenOf(pixel(299, 120)), 5);
    // A background picture suppresses the gradient.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(10, 90, 10));
    c.setPicture(QPixmap::fromImage(picture));
    EXPECT_EQ(pixel(299, 120), RgbColour(10, 90, 10));
}

TEST_F(MonthGrid, GridLinesAlongTheDaysOfTheMonth) {
    c.setGridStyle(2);
    c.setGridColor(RgbColour(0, 160, 0));
    show(2027, 4); // 30 days, the last one in row 5, column 5 (Monday first)
    ASSERT_EQ(text(45), QStringLiteral("30 "));
    const int cw = c.cellWidth();
    const int row6 = int(c.cells()[48].y);
    EXPECT_EQ(pixel(cw + 2, row6), RgbColour(0, 160, 0));
    EXPECT_EQ(pixel(6 * cw - 1, row6), RgbColour(0, 160, 0)); // under column 5
    EXPECT_NE(pixel(6 * cw + 5, row6), RgbColour(0, 160, 0)); // not under column 6
    // Row 1 starts with blank days: the separator right of column 1 begins a row lower.
    c.setCellOtherMonthView(false);
    const int row1 = int(c.cells()[8].y);
    EXPECT_NE(pixel(2 * cw, row1 + 3), RgbColour(0, 160, 0));
    EXPECT_EQ(pixel(2 * cw, int(c.cells()[16].y) + 3), RgbColour(0, 160, 0));
}

} // namespace
