#pragma once
// What the calendar tests share: a calendar laid out at a size on a fixed day, a way to show a
// month, and readers of its cells and pixels.
#include "scheduler/calendar.h"

#include <gtest/gtest.h>

struct CalendarView : ::testing::Test {
    QDate day{2026, 1, 15};
    Calendar c{nullptr, [this] { return day; }};

    // English texts, laid out for the size.
    void layOut(int width, int height) {
        c.setLanguage(1);
        c.resize(width, height);
        c.setLocked(false);
    }
    // One full redraw for the new date.
    void show(int year, int month, int dayOfMonth = 1) {
        c.setLocked(true);
        c.setCalYear(year);
        c.setCalMonth(month);
        c.setCalDay(dayOfMonth);
        c.setLocked(false);
    }
    QString text(int cell) const { return c.cells()[cell].text; }
    int kind(int cell) const { return c.cells()[cell].kind; }
    // The cell of a day of the shown month.
    int cellOf(int dayOfMonth) const {
        for (int n = 9; n < 56; ++n)
            if ((kind(n) == 2 || kind(n) == 3) && text(n).trimmed().toInt() == dayOfMonth) return n;
        ADD_FAILURE() << "no cell for day " << dayOfMonth;
        return 0;
    }
    QString tip(int button) const { return c.buttonRecords()[button].ToolTipText; }
    // A pixel of the drawing surface.
    VbColour pixel(int x, int y) const { return FromQColor(QColor(c.surface().pixel(x, y))); }
};
