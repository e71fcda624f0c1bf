// The calendar's layout and the full redraw: the division of the area into bars and grid, and
// the 56 cells of the shown month with their weekday names and week numbers.
#include "scheduler/calendar.h"
#include "scheduler/calendarrounding.h"

#include "platform/ui/twips.h"

#include <algorithm>
#include <cmath>

namespace {

// Numbers are padded to three characters, so readers of a cell's text trim it before they convert,
// measure or draw it.
QString cellText(int n) {
    return QString::number(n).leftJustified(3);
}

const QString kBlankCell = QStringLiteral("   ");

} // namespace

void Calendar::logRepaint(const char *operation) {
    repaintLog_ << QString::fromLatin1(operation);
}

// Sets the cell size and button rectangles that the redraws use, so it has to run before
// RedrawMonth when the area or the bars change. While locked, the former layout stays in force.
void Calendar::ComputeLayout() {
    if (p_.Locked) return;
    logRepaint("ComputeLayout");
    picToDayFontSize_ = 10 + (ui::kTwipsPerPixel > 12 ? 1.5 : 0);
    const QSize area = contentsRect().size();
    const int w = area.width(), h = area.height();
    const bool nav = p_.ShowNavigationBar != 0, info = p_.ShowInfoBar != 0;
    // Eight columns share the width: the week numbers and seven days. A width of 282 gives (282 -
    // 2) / 8 = 35.
    cellWidth_ = qint16(roundEven((w - 2) / 8.0));
    // The weekday names and six weeks make seven rows, and each bar shown takes the height of two
    // more. With both bars and a height of 336 a cell is (336 - 1 - 5) / 11 = 30 high.
    const int rows = 7 + (nav ? 2 : 0) + (info ? 2 : 0);
    cellHeight_ = qint16(roundEven((h - 1 - (info ? 5 : 0)) / double(rows)));
    // Centres a 42 pixel button in a bar two cells high: cells of 30 give (60 - 42) / 2 = 9. Cells
    // lower than 21 make it negative.
    navOffset_ = qint16((2 * cellHeight_ - 42) / 2);

    if (nav) {
        const int lefts[5] = {0, 42, 84, w - 85, w - 43};
        for (int i = 0; i < 5; ++i)
            buttons_[i].rect = {lefts[i], navOffset_, lefts[i] + 42, navOffset_ + 42};
        // Buttons 1 to 4 shrink to 26 pixels here and sit 8 lower, (42 - 26) / 2, which keeps them
        // centred on button 0.
        if (p_.ShowNavigationBar == 1) {
            const int small[4] = {68, 94, w - 65, w - 39};
            for (int i = 1; i <= 4; ++i)
                buttons_[i].rect = {small[i - 1], navOffset_ + 8, small[i - 1] + 26,
                                    navOffset_ + 34};
            buttons_[0].rect = {13, navOffset_, 13 + 42, navOffset_ + 42};
        }
    }
    if (info) {
        // Fifths leave one fifth over, which the margin splits between both sides: a width of 300
        // gives buttons of 60 and a margin of 30. Quarters fill the width but for the division's
        // remainder.
        const int bw = p_.ShowInfoBar == 1 ? w / 5 : w / 4;
        const int top = roundEven(h - navOffset_ - 44);
        const int margin = (w - 4 * bw) / 2;
        for (int i = 0; i < 4; ++i)
            buttons_[5 + i].rect = {margin + i * bw, top, margin + (i + 1) * bw, top + 44};
    }
}

// The full redraw: a fresh cell table for the shown month, the background painted and frozen,
// then the cells over it.
void Calendar::RedrawMonth() {
    // The order below matters: the week numbers are read from the day cells, and the bars must be
    // on the surface before it is frozen as the background.
    if (p_.Locked) return;
    logRepaint("RedrawMonth");
    cells_ = {};
    clearSurface(true);
    cells_[0].text = cellText(DayOfYear());
    cells_[0].kind = 4;

    const QDate first(p_.CalYear, p_.CalMonth, 1);
    const int weekday = first.dayOfWeek() % 7 + 1; // Sunday = 1
    // The place of the 1st in its week, from 1 to 7. With weeks starting on Monday (2) and a 1st
    // on Wednesday (4) it is (4 - 2 + 7) % 7 + 1 = 3.
    firstDayPos_ = qint16((weekday - firstWeekDayInUse() + 7) % 7 + 1);
    // Places 1 and 2 move down a week, so at least two cells come before the 1st. The place is
    // then 3 to 9, and a month of 31 days ends at place 39 at the latest, within the 42.
    if (firstDayPos_ < 3) firstDayPos_ += 7;
    const bool firstMonth = p_.CalYear == 1583 && p_.CalMonth == 1;
    const bool lastMonth = p_.CalYear == 9999 && p_.CalMonth == 12;
    int neighbour = 0;
    // The previous month's day that falls on place 1. With 31 days there and the 1st at place 3 it
    // is 31 - 1 = 30, so the two leading cells read 30 and 31.
    if (!firstMonth)
        neighbour = GetMonthDays(p_.CalMonth == 1 ? 12 : p_.CalMonth - 1) - (firstDayPos_ - 2);
    const int lastDay = lastMonth ? 31 : first.daysInMonth();

    if (p_.Picture.isNull() && p_.GradientStyle != 0) {
        FillGradient({0, 0, surface_.width(), surface_.height()}, surfaceBackColor_,
                     p_.GradientColor, p_.GradientStyle);
    }
    FillWeekdayNames();

    enum Phase { Before, In, After, End } phase = Before;
    int day = 1;
    for (int place = 1; place <= 42; ++place) {
        // Place 1 is cell 9, place 8 is cell 17 and place 42 is cell 55, the last one.
        const int n = place + 8 + (place - 1) / 7; // skips column 0
        CalendarCell &cell = cells_[n];
        if (phase == Before && place == firstDayPos_) {
            phase = In;
            gridOffset_ = qint16(place + 7 + (place > 8 ? place % 8 : 0));
        }
        if (phase == In && day > lastDay) {
            phase = After;
            neighbour = 1;
        }
        switch (phase) {
        case Before:
        case After:
            // The first month has no neighbour to number, so its leading cells stay blank whatever
            // the setting.
            cell.text = p_.CellOtherMonthView && !(phase == Before && firstMonth)
                            ? cellText(neighbour)
                            : kBlankCell;
            cell.kind = 1;
            ++neighbour;
            break;
        case In:
            cell.text = cellText(day);
            cell.kind = day == p_.CalDay ? 3 : 2;
            if (cell.kind == 3) currentCell_ = qint16(n);
            // Nothing follows December 9999, so the remaining cells go blank instead of counting
            // on from 1.
            if (lastMonth && day == 31) phase = End;
            ++day;
            break;
        case End:
            cell.text = kBlankCell;
            cell.kind = 1;
            break;
        }
    }
    monthDays_ = qint16(lastDay);
    FillWeekNumbers();
    DrawNavigationBar();
    DrawInfoBar();
    // Frozen with the bars but without cells, so RedrawCells can start from it again without
    // painting the bars. The copy in picCalCell_ is what transparent cells take their interior
    // from.
    background_ = surface_;
    picCalCell_ = surface_.copy(QRect(QPoint(0, 0), picCalCell_.size()));
    SetNavigationTips();
    RedrawCells();
}

void Calendar::FillWeekdayNames() {
    logRepaint("FillWeekdayNames");
    const QString names = LanguageList(0);
    int weekday = firstWeekDayInUse();
    for (int column = 1; column <= 7; ++column) {
        CalendarCell &cell = cells_[column];
        cell.kind = 0;
        cell.toolTip = ListItem(names, weekday);
        // The tool tip keeps the full name, and the cell shows its first one to three characters.
        cell.text = cell.toolTip.left(std::clamp(p_.WeekDayViewChar, 1, 3));
        weekday = weekday % 7 + 1;
    }
}

// Weeks start on the first weekday; week 1 is the first with at least four days in the year,
// and earlier days carry the previous year's last week. The count does not wrap at the year's
// end, so late December can show 53.
int Calendar::weekNumber(const QDate &date) const {
    const int first = firstWeekDayInUse();
    auto weekStart = [&](const QDate &d) {
        const int weekday = d.dayOfWeek() % 7 + 1;
        return d.addDays(-((weekday - first + 7) % 7));
    };
    const QDate jan1(date.year(), 1, 1);
    QDate week1 = weekStart(jan1);
    // When more than three days of that week lie before 1 January, at most three belong to the new
    // year, so week 1 starts a week later.
    if (week1.daysTo(jan1) > 3) week1 = week1.addDays(7);
    // This recurses once at most, as 31 December is never before week 1 of its own year. With
    // weeks from Monday, 1 January 2021 lies before 4 January and takes the 53 of 31 December
    // 2020.
    if (date < week1) return weekNumber(QDate(date.year() - 1, 12, 31));
    return int(week1.daysTo(date) / 7 + 1);
}

void Calendar::FillWeekNumbers() {
    const QString caption = ListItem(LanguageList(1), 2);
    for (int r = 8; r <= 48; r += 8) {
        CalendarCell &cell = cells_[r];
        cell.text = kBlankCell;
        cell.kind = 5;
        QString number = cells_[r + 1].text.trimmed();
        // A row that starts blank takes its number from its last day column. If that is blank too,
        // the row shows no week number.
        if (number.isEmpty()) number = cells_[r + 7].text.trimmed();
        if (number.isEmpty()) continue;
        const int d = number.toInt();
        int year = p_.CalYear, month = p_.CalMonth;
        // A high day in the first two rows belongs to the previous month and a low one in the last
        // row to the next. The second row counts too, since the 1st can stand at place 9 with a
        // neighbour's day before it.
        if (p_.CellOtherMonthView && r <= 16 && d > 15) {
            if (--month == 0) month = 12, --year;
        } else if (p_.CellOtherMonthView && r == 48 && d < 16) {
            if (++month == 13) month = 1, ++year;
        }
        const QDate date(year, month, d);
        int w = weekNumber(date);
        // A week 53 in December may be week 1 of the next year. With weeks from Monday, 30
        // December 2024 counts as 53, but 1 January 2025 in the same week gives 1, so 1 is shown.
        if (w == 53) {
            int other = 53;
            if (month == 12) {
                if (year < 9999) other = weekNumber(QDate(year + 1, 1, 1));
            } else {
                other = weekNumber(QDate(year - 1, 12, 31));
            }
            if (other != 53) w = other;
        }
        cell.text = cellText(w);
        cell.toolTip = caption + QLatin1Char(' ') + QString::number(w);
    }
}
