// Mouse input through Qt's events: presses, releases and double clicks on days, neighbouring
// days, bar buttons, headers and week numbers, against the events and selection they give;
// tooltips; the day-change timer.
#include "calendarview.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Writes each signal of the control as a line of text, so a test can compare a whole gesture, with
// the order of its events, against one list. The handlers point into this fixture.
struct Input : CalendarView {
    QStringList events;
    bool cancelDayClick = false;

    void SetUp() override {
        // Without days of the neighbouring months there would be nothing to hit in cells 9 and 54,
        // which several gestures click.
        c.setCellOtherMonthView(true);
        layOut(300, 300);
        c.show();
        QCoreApplication::processEvents();
        // cancel is a reference to the control's own variable: what the handler writes there
        // decides whether the press goes on to change the selection.
        QObject::connect(
            &c, &Calendar::DayClick, [this](qint16 b, qint16 s, qint16 d, qint16 m, bool &cancel) {
                events << QStringLiteral("DayClick(%1,%2,%3,%4)").arg(b).arg(s).arg(d).arg(m);
                cancel = cancelDayClick;
            });
        QObject::connect(&c, &Calendar::SelChanged, [this] { events << "SelChanged"; });
        QObject::connect(&c, &Calendar::DateChanged,
                         [this](int id) { events << QStringLiteral("DateChanged(%1)").arg(id); });
        QObject::connect(&c, &Calendar::ButtonClick,
                         [this](int id) { events << QStringLiteral("ButtonClick(%1)").arg(id); });
        QObject::connect(&c, &Calendar::DayDblClick,
                         [this](qint16 d) { events << QStringLiteral("DayDblClick(%1)").arg(d); });
    }

    // Reads the grid at the moment of the call, so a test that changes the month must do so before
    // it asks for the point. Cells number eight to a row: row 0 holds the weekday headers and
    // column 0 the week numbers.
    QPoint centreOfCell(int n) const {
        const CalendarCell &cell = c.cells()[n];
        return QPoint(int(cell.x) + c.cellWidth() / 2, int(cell.y) + c.cellHeight() / 2);
    }
    QPoint centreOfButton(int b) const {
        const ButtonRect &r = c.buttonRecords()[b].rect;
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(&c, button, {}, at);
        QTest::mouseRelease(&c, button, {}, at);
    }
    // As the desktop delivers it: the double click takes the place of the second press.
    void doubleClick(QPoint at) {
        // The first click is complete and has its full effect before the double click arrives. On
        // a day of December it already changes the month, so the double click at the same point
        // meets another grid and steps back once more, from 29 december to 29 november 2025.
        click(at);
        QMouseEvent dbl(QEvent::MouseButtonDblClick, at, c.mapToGlobal(at), Qt::LeftButton,
                        Qt::LeftButton, {});
        QApplication::sendEvent(&c, &dbl);
        QTest::mouseRelease(&c, Qt::LeftButton, {}, at);
    }
};

// Each row gives a gesture, the exact events it raises and the date shown afterwards. DayClick
// carries the mouse button, the shift state, the day and the month. A day of a neighbouring month
// acts like the previous or next month button, ButtonClick(1) or (2), but also takes over the day
// clicked.
TEST_F(Input, GesturesAndTheEventsTheyRaise) {
    struct Row {
        const char *gesture;
        std::function<void(Input &)> act;
        QStringList expected;
        QDate shownAfter;
    } rows[] = {
        {"left click on another day",
         [](Input &t) { t.click(t.centreOfCell(t.cellOf(20))); },
         {"DayClick(1,0,20,1)", "SelChanged", "DateChanged(-1)"},
         {2026, 1, 20}},
        {"right press on a day",
         [](Input &t) { t.click(t.centreOfCell(t.cellOf(20)), Qt::RightButton); },
         {"DayClick(2,0,20,1)"},
         {2026, 1, 15}},
        {"cancelled press",
         [](Input &t) {
             // The handler refuses the press, so the DayClick itself is the last event: no
             // selection, no date change, and the 15th stays.
             t.cancelDayClick = true;
             t.click(t.centreOfCell(t.cellOf(20)));
         },
         {"DayClick(1,0,20,1)"},
         {2026, 1, 15}},
        {"press on the current day",
         [](Input &t) { t.click(t.centreOfCell(t.cellOf(15))); },
         {"DayClick(1,0,15,1)"},
         {2026, 1, 15}},
        {"click on a day of December",
         [](Input &t) { t.click(t.centreOfCell(9)); },
         {"DayClick(1,0,29,12)", "ButtonClick(1)", "DateChanged(1)"},
         {2025, 12, 29}},
        {"click on a day of February",
         [](Input &t) { t.click(t.centreOfCell(54)); },
         {"DayClick(1,0,7,2)", "ButtonClick(2)", "DateChanged(2)"},
         {2026, 2, 7}},
        {"next month button",
         [](Input &t) { t.click(t.centreOfButton(2)); },
         {"ButtonClick(2)", "DateChanged(2)"},
         {2026, 2, 15}},
        {"previous year button",
         [](Input &t) { t.click(t.centreOfButton(4)); },
         {"ButtonClick(4)", "DateChanged(4)"},
         {2025, 1, 15}},
        {"next month pressed, released over the label",
         [](Input &t) {
             // A release over the label gives up the button: DateChanged(2) is raised without
             // ButtonClick(2) and the month stays january. Compare the next row, where a release
             // over the grid still completes the click.
             QTest::mousePress(&t.c, Qt::LeftButton, {}, t.centreOfButton(2));
             const ButtonRect label = t.c.labelRect();
             const QPoint over((label.left + label.right) / 2, (label.top + label.bottom) / 2);
             QTest::mouseMove(&t.c, over);
             QTest::mouseRelease(&t.c, Qt::LeftButton, {}, over);
         },
         {"DateChanged(2)"},
         {2026, 1, 15}},
        {"next month pressed, released over the grid",
         [](Input &t) {
             // The release falls on a day, yet no DayClick follows: the press decides which button
             // or day is meant.
             QTest::mousePress(&t.c, Qt::LeftButton, {}, t.centreOfButton(2));
             QTest::mouseRelease(&t.c, Qt::LeftButton, {}, t.centreOfCell(30));
         },
         {"ButtonClick(2)", "DateChanged(2)"},
         {2026, 2, 15}},
        {"info button",
         [](Input &t) { t.click(t.centreOfButton(7)); },
         {"ButtonClick(7)", "DateChanged(7)"},
         {2026, 1, 15}},
        {"info button while the info bar is locked",
         [](Input &t) {
             // The lock must be set before the click. With it the button raises no event at all.
             t.c.setLockInfoBar(true);
             t.click(t.centreOfButton(7));
         },
         {},
         {2026, 1, 15}},
        {"today button at the top of the control",
         [](Input &t) {
             // Moves away from today first, so that the button has something to do. Setting the
             // month raises no event of its own: the expected list holds just the two of the
             // click.
             t.c.setCalMonth(5);
             t.click(t.centreOfButton(0));
         },
         {"ButtonClick(0)", "DateChanged(0)"},
         {2026, 1, 15}},
        {"double click on another day",
         [](Input &t) { t.doubleClick(t.centreOfCell(t.cellOf(20))); },
         {"DayClick(1,0,20,1)", "SelChanged", "DateChanged(-1)", "DateChanged(-1)",
          "DayDblClick(20)", "DateChanged(-1)"},
         {2026, 1, 20}},
        {"double click on a day of December",
         [](Input &t) { t.doubleClick(t.centreOfCell(9)); },
         {"DayClick(1,0,29,12)", "ButtonClick(1)", "DateChanged(1)", "ButtonClick(1)",
          "DateChanged(1)"},
         {2025, 11, 29}},
    };
    // Rows share one control, so the lock, the date and the cancel flag are put back first. The
    // events are cleared after the setters, so that a row records its own gesture and nothing from
    // the reset.
    for (const Row &r : rows) {
        c.setLockInfoBar(false);
        c.setCalYear(2026);
        c.setCalMonth(1);
        c.setCalDay(15);
        cancelDayClick = false;
        events.clear();
        r.act(*this);
        EXPECT_EQ(events, r.expected) << r.gesture << ": " << events.join(", ").toStdString();
        EXPECT_EQ(c.selectedDate(), r.shownAfter) << r.gesture;
    }
}

// In single selection the new day replaces the old one, and the current cell and the picked day
// move with it. The month-end flag is set by a click on the 31st, the last day of january, but not
// by one on the 20th.
TEST_F(Input, SingleSelectionMovesTheCurrentDay) {
    click(centreOfCell(cellOf(20)));
    EXPECT_TRUE(c.IsDaySel(20));
    EXPECT_FALSE(c.IsDaySel(15));
    EXPECT_EQ(c.currentCell(), cellOf(20));
    EXPECT_EQ(c.pickedDay(), 20);
    EXPECT_FALSE(c.monthEndFlag());
    click(centreOfCell(cellOf(31)));
    EXPECT_TRUE(c.monthEndFlag());
    // Headers and week numbers select nothing in single selection.
    events.clear();
    click(centreOfCell(3));
    click(centreOfCell(24));
    EXPECT_TRUE(events.isEmpty()) << events.join(",").toStdString();
    EXPECT_TRUE(c.IsDaySel(31));
}

TEST_F(Input, MultipleSelectionByWeekdayWeekAndDay) {
    c.setSelectedDayMark(false); // as the scheduler's calendar: the marker would re-select 15
    c.setSelectionType(1);
    // January 2026 with Monday first: Tuesdays in column 2.
    events.clear();
    click(centreOfCell(2));
    // A click on a header raises one SelChanged for the whole column and no DayClick.
    EXPECT_EQ(events, QStringList({"SelChanged"}));
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(c.IsDaySel(d), QDate(2026, 1, d).dayOfWeek() == 2) << d;
    // The week number of the row of 12 to 18 January.
    click(centreOfCell(cellOf(12) / 8 * 8));
    // The week replaces the Tuesdays: the 13th stays because it lies in this week, while 6, 20 and
    // 27 are cleared. The cell clicked is the first of its row: the 12th is in cell 25, and 25 / 8
    // * 8 is 24.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(c.IsDaySel(d), d >= 12 && d <= 18) << d;
    // The first row: only its days of January, not December's.
    click(centreOfCell(8));
    // This row starts with 29 to 31 december. The same numbers in january must stay unselected,
    // which a selection by day number alone would get wrong.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(c.IsDaySel(d), d <= 4) << d;
    events.clear();
    click(centreOfCell(cellOf(20)));
    EXPECT_EQ(events, QStringList({"DayClick(1,0,20,1)", "SelChanged"}));
    EXPECT_TRUE(c.IsDaySel(20));
    EXPECT_EQ(c.CalDay(), 20);
    // A second click on a selected day takes it out of the selection; it remains the current day.
    click(centreOfCell(cellOf(20)));
    EXPECT_FALSE(c.IsDaySel(20));
    // Back to single selection: only the current day stays selected.
    c.setSelectionType(0);
    // The 20th had just been switched off, but as the current day it is the one that single
    // selection keeps.
    for (int d = 1; d <= 31; ++d)
        EXPECT_EQ(c.IsDaySel(d), d == 20) << d;
}

// Each row gives a place, a change to make first and the tooltip expected there. The blanks around
// the texts belong to them. December carries its year because it differs from the one shown;
// April, in the same year, does not.
TEST_F(Input, Tooltips) {
    struct Row {
        const char *where;
        std::function<QPoint(Input &)> at;
        std::function<void(Input &)> setup;
        const char *tip;
    } rows[] = {
        {"leading day of January", [](Input &t) { return t.centreOfCell(9); }, [](Input &) {},
         " December 2025 "},
        {"trailing day of March", [](Input &t) { return t.centreOfCell(55); },
         [](Input &t) { t.c.setCalMonth(3); }, " April "},
        {"weekday header", [](Input &t) { return t.centreOfCell(1); }, [](Input &) {}, " Monday "},
        {"next month button", [](Input &t) { return t.centreOfButton(2); }, [](Input &) {},
         " February "},
        {"info button", [](Input &t) { return t.centreOfButton(8); }, [](Input &) {},
         " Goat 22 december - 20 january  (Capricorn) "},
        {"info button while locked", [](Input &t) { return t.centreOfButton(8); },
         [](Input &t) { t.c.setLockInfoBar(true); },
         " Goat 22 december - 20 january  (Capricorn) "},
        {"tooltips off", [](Input &t) { return t.centreOfButton(8); },
         [](Input &t) { t.c.setShowToolTipText(false); }, ""},
        {"neighbouring days not shown", [](Input &t) { return t.centreOfCell(9); },
         [](Input &t) { t.c.setCellOtherMonthView(false); }, ""},
        {"a mark's box",
         [](Input &t) {
             // Works out the box of the third mark from the cell's size. For a cell 36 by 36, a
             // mark is 5 wide (27 / 5 = 5.4) and 4 high (3.6); two marks and a margin of 3 put its
             // left edge at 13, and its top is at 36 - 4 - 4 = 28. The point returned is 14, 30,
             // just inside.
             const CalendarCell &cell = t.c.cells()[t.cellOf(20)];
             const int mw = int(std::nearbyint((t.c.cellWidth() - 9) / 5.0));
             const int mh = int(std::nearbyint(t.c.cellHeight() / 10.0));
             return QPoint(int(cell.x) + 3 + 2 * mw + 1,
                           int(cell.y) + t.c.cellHeight() - mh - 4 + mh / 2);
         },
         [](Input &t) {
             t.c.DayMarking(20, 3, true, QStringLiteral("inspection"));
             t.c.Refresh();
         },
         " inspection "},
    };
    // The setup runs before the point is computed, since a new month changes which cell is meant.
    // Everything a setup can switch off is restored at the start of the next row.
    for (const Row &r : rows) {
        c.setLockInfoBar(false);
        c.setShowToolTipText(true);
        c.setCellOtherMonthView(true);
        c.setCalMonth(1);
        c.setCalDay(15);
        r.setup(*this);
        // Leaves the target first. Two rows in succession may point at the same button, and
        // without this step the second would bring no movement and keep the old tooltip.
        QTest::mouseMove(&c, QPoint(1, 1));
        QTest::mouseMove(&c, r.at(*this));
        EXPECT_EQ(c.toolTip(), QLatin1String(r.tip)) << r.where;
    }
}

// The left edge tells the state: light when the button is up and dark while it is held. The point
// 5 below the top stays clear of the corner, and the colours come from the control's palette, so
// the test does not depend on the desktop theme.
TEST_F(Input, PressedButtonLooksDown) {
    const ButtonRect r = c.buttonRecords()[2].rect;
    const VbColour light = FromQColor(c.palette().color(QPalette::Midlight));
    const VbColour dark = FromQColor(c.palette().color(QPalette::Dark));
    EXPECT_EQ(pixel(r.left, r.top + 5), light);
    QTest::mousePress(&c, Qt::LeftButton, {}, centreOfButton(2));
    EXPECT_EQ(pixel(r.left, r.top + 5), dark);
    QTest::mouseRelease(&c, Qt::LeftButton, {}, centreOfButton(2));
    EXPECT_EQ(pixel(r.left, r.top + 5), light);
}

// Calls the timer's handler directly instead of waiting, and changes day to let midnight pass.
// With the date unchanged the handler raises nothing.
TEST_F(Input, DayChangeTimer) {
    c.tmrIsOtherDay_Timer();
    EXPECT_TRUE(events.isEmpty());
    // Midnight while today was the current day: the control moves on with it.
    day = QDate(2026, 1, 16);
    c.tmrIsOtherDay_Timer();
    // Moving on raises ButtonClick(0), the event of the today button, but not the DateChanged(0)
    // that a real click adds.
    EXPECT_EQ(events, QStringList({"ButtonClick(0)"}));
    EXPECT_EQ(c.selectedDate(), day);
    EXPECT_TRUE(c.IsDaySel(16));
    // Across a month's end.
    c.setCalDay(31);
    // The date last taken was the 16th, not the 31st shown here, but the 31st is the eve of the
    // new date, and the control moves on, now into another month.
    day = QDate(2026, 2, 1);
    events.clear();
    c.tmrIsOtherDay_Timer();
    EXPECT_EQ(events, QStringList({"ButtonClick(0)"}));
    EXPECT_EQ(c.selectedDate(), day);
    // Another day shown: today's date is taken without a new grid and without an event.
    c.setCalDay(10);
    // The 10th of february is shown, which is not the eve of the 2nd, so the control takes the new
    // date silently: selectedDate() and lastSeenDate() both change and no event is raised.
    day = QDate(2026, 2, 2);
    events.clear();
    const QString before = c.cells()[20].text;
    c.tmrIsOtherDay_Timer();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(c.selectedDate(), day);
    EXPECT_EQ(c.cells()[20].text, before);
    EXPECT_EQ(c.lastSeenDate(), day);
}

} // namespace
