// The navigation bar, the today button and the information bar.
#include "calendarview.h"
#include "scheduler/calendarpictures.h"

namespace {

// Button places and pixels depend on the size, so each test starts from the same one. The button
// records run: 0 today, 1 and 2 previous and next month, 3 and 4 next and previous year, 5 to 8
// the parts of the information bar, 9 that bar as a whole.
struct Bars : CalendarView {
    void SetUp() override { layOut(320, 300); }
};

TEST_F(Bars, LabelStretchesBetweenTheMonthAndYearButtons) {
    for (int layout : {1, 2}) {
        c.setShowNavigationBar(layout);
        for (int border : {0, 1, 2}) {
            c.setLabelBorderStyle(border);
            const auto &b = c.buttonRecords();
            const ButtonRect label = c.labelRect();
            EXPECT_EQ(label.left, b[2].rect.right);
            EXPECT_EQ(label.right, b[3].rect.left);
            EXPECT_EQ(label.top, b[1].rect.top);
            // Border style 2 makes the label one pixel taller than the buttons: 27 against 26 in
            // layout 1, 43 against 42 in layout 2.
            EXPECT_EQ(label.height(), b[1].rect.height() + (border == 2 ? 1 : 0));
        }
        EXPECT_EQ(c.buttonRecords()[0].rect.width(), 42);
        // Only the today button keeps its width of 42 in both layouts; the month button shrinks to
        // 26 in layout 1.
        EXPECT_EQ(c.buttonRecords()[1].rect.width(), layout == 1 ? 26 : 42);
        EXPECT_EQ(c.buttonRecords()[1].rect.height(), layout == 1 ? 26 : 42);
    }
}

// A month tip names the year only when the step leaves the year shown, while a year tip always
// does. The calendar runs from January 1583 to December 9999, and a step beyond either end gets a
// notice instead: from June 1583 the previous month is still May, but the previous year is already
// out.
TEST_F(Bars, NavigationTooltipsAndTheirLimits) {
    struct Row {
        int year, month;
        const char *previousMonth, *nextMonth, *nextYear, *previousYear;
    } rows[] = {
        {2026, 1, "December 2025", "February", "January 2027", "January 2025"},
        {2026, 12, "November", "January 2027", "December 2027", "December 2025"},
        {1583, 1, "Begin of calendar!", "February", "January 1584", "Begin of calendar!"},
        {1583, 6, "May", "July", "June 1584", "Begin of calendar!"},
        {9999, 12, "November", "End of calendar!", "End of calendar!", "December 9998"},
    };
    for (const Row &r : rows) {
        show(r.year, r.month);
        EXPECT_EQ(tip(1), QLatin1String(r.previousMonth)) << r.year << "/" << r.month;
        EXPECT_EQ(tip(2), QLatin1String(r.nextMonth)) << r.year << "/" << r.month;
        EXPECT_EQ(tip(3), QLatin1String(r.nextYear)) << r.year << "/" << r.month;
        EXPECT_EQ(tip(4), QLatin1String(r.previousYear)) << r.year << "/" << r.month;
    }
    c.setLanguage(3);
    show(1583, 1);
    EXPECT_EQ(tip(1), QStringLiteral("Begin van kalender!"));
}

// StepMonth changes the month and year it is given, carrying over at the turn of the year. At
// either end it leaves both as they are: 12/9999 forward stays 12/9999, while 12/9998 still goes
// on to 1/9999.
TEST_F(Bars, StepMonthStaysInTheCalendar) {
    struct Row {
        int year, month;
        bool forward;
        int toMonth, toYear;
    } rows[] = {
        {2026, 5, true, 6, 2026},   {2026, 12, true, 1, 2027}, {2026, 1, false, 12, 2025},
        {2026, 5, false, 4, 2026},  {1583, 1, false, 1, 1583}, {9998, 12, true, 1, 9999},
        {9999, 12, true, 12, 9999}, {1583, 2, false, 1, 1583},
    };
    for (const Row &r : rows) {
        show(r.year, r.month);
        int month = r.month, year = r.year;
        c.StepMonth(month, year, r.forward);
        EXPECT_EQ(month, r.toMonth) << r.year << "/" << r.month << " " << r.forward;
        EXPECT_EQ(year, r.toYear) << r.year << "/" << r.month << " " << r.forward;
    }
}

TEST_F(Bars, MonthCaptionByDateFormatWithOneSizeAYear) {
    show(2026, 3);
    EXPECT_EQ(c.monthCaption(), QStringLiteral("March 2026"));
    c.setDateFormat(2);
    c.setCalMonth(4);
    EXPECT_EQ(c.monthCaption(), QStringLiteral("2026 April"));
    // Taken for April and then expected of all twelve months, so the caption does not change size
    // between a short name such as May and a long one such as September.
    const double size = c.captionFontSize();
    for (int month = 1; month <= 12; ++month) {
        c.setCalMonth(month);
        EXPECT_EQ(c.captionFontSize(), size) << month;
    }
    // A narrow label takes a smaller font.
    c.setFont(QFont(QStringLiteral("Liberation Sans"), 30));
    EXPECT_LT(c.captionFontSize(), 32);
    EXPECT_GE(c.labelRect().width() - 4, 0);
}

// June is shown, yet the tip keeps to today's date. The format orders its parts: day, month, year
// at first, then month, day, year for 1 and year, month, day for 2.
TEST_F(Bars, TodayButtonTooltip) {
    show(2026, 6);
    EXPECT_EQ(tip(0), QStringLiteral("Today: Thursday, 15 January 2026"));
    c.setDateFormat(1);
    EXPECT_EQ(tip(0), QStringLiteral("Today: Thursday, January 15 2026"));
    c.setDateFormat(2);
    EXPECT_EQ(tip(0), QStringLiteral("Today: Thursday, 2026 January 15"));
}

TEST_F(Bars, InfoBarTextsAndPicturesOfTheSelectedDay) {
    // This day tries all four parts at once: it lies in the first quarter, two days after spring
    // and Ram both begin on the 21st, and three days before the new moon of the 26th.
    show(2009, 3, 23);
    EXPECT_EQ(tip(5), QStringLiteral("First quarter  (1 january - 31 march)"));
    EXPECT_EQ(tip(6), QStringLiteral("Spring  (21 march - 20 june)"));
    EXPECT_EQ(tip(7), QStringLiteral("3 days before new moon  (26-03-2009)"));
    EXPECT_EQ(tip(8), QStringLiteral("Ram 21 march - 20 april  (Aries)"));
    // The pictures are compared as images because QPixmap has no comparison of its own.
    EXPECT_EQ(c.imgButton(5).toImage(), imgQuarter(1).picture.toImage());
    EXPECT_EQ(c.imgButton(6).toImage(), imgSeason(1).picture.toImage());
    EXPECT_EQ(c.imgButton(7).toImage(), imgMoonPhase(1).picture.toImage());
    EXPECT_EQ(c.imgButton(8).toImage(), imgZodiac(1).picture.toImage());
    // Outside the bar the separators are the defaults again.
    EXPECT_EQ(c.InfoSeparators()[0], QStringLiteral(", "));
    EXPECT_EQ(c.InfoSeparators()[1], QStringLiteral(", "));
    EXPECT_EQ(c.InfoSeparators()[2], QString());
    // Record 9 spans the four parts, from the left edge of the first to the right edge of the
    // last.
    const ButtonRect bar = c.buttonRecords()[9].rect;
    EXPECT_EQ(bar.left, c.buttonRecords()[5].rect.left);
    EXPECT_EQ(bar.right, c.buttonRecords()[8].rect.right);
    EXPECT_EQ(bar.bottom, c.buttonRecords()[5].rect.bottom);
}

// The divider is the last pixel column of a part. Unlocked, it already shows two pixels below the
// top; locked, that pixel has the button's colour and the line is met only further down, at five.
TEST_F(Bars, InfoDividersShorterWhileTheBarIsLocked) {
    // A button colour unlike the shadow, so that the two can be told apart in a single pixel.
    c.setButtonColor(RgbColour(10, 20, 30));
    const ButtonRect r = c.buttonRecords()[5].rect;
    const VbColour shadow = FromQColor(c.palette().color(QPalette::Dark));
    EXPECT_EQ(pixel(r.right - 1, r.top + 2), shadow);
    c.setLockInfoBar(true);
    c.setAppearance(0); // any full redraw
    EXPECT_EQ(pixel(r.right - 1, r.top + 2), RgbColour(10, 20, 30));
    EXPECT_EQ(pixel(r.right - 1, r.top + 5), shadow);
}

TEST_F(Bars, ArrowsInTheirColour) {
    c.setArrowColor(RgbColour(0, 0, 192));
    const ButtonRect next = c.buttonRecords()[2].rect;
    // The inset that centres a picture 12 pixels high in the button: 7 for a height of 26.
    const int d = (next.height() - 12) / 2;
    // The right-pointing arrow: its left edge at the button's inset, its point at the right.
    EXPECT_EQ(pixel(next.left + d + 2, next.top + d + 6), RgbColour(0, 0, 192));
    // The upper right corner lies outside a triangle pointing right; the arrow colour here would
    // mean a filled square or an arrow turned round.
    EXPECT_NE(pixel(next.left + d + 11, next.top + d + 1), RgbColour(0, 0, 192));
}

TEST_F(Bars, DateFormatPaintsNoTodayButtonWithoutTheBar) {
    c.setShowNavigationBar(0);
    // Taken after the bar is hidden, so that setting the date format is the only thing that could
    // change the picture.
    const QImage before = c.surface();
    c.setDateFormat(1);
    EXPECT_EQ(c.surface(), before);
    // The tip follows the new format even though nothing is painted.
    EXPECT_EQ(tip(0), QStringLiteral("Today: Thursday, January 15 2026"));
}

} // namespace
