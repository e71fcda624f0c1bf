// The navigation bar above the grid and the information bar below it.
#include "scheduler/calendar.h"

void Calendar::DrawNavigationBar() {}

void Calendar::DrawInfoBar() {}

void Calendar::DrawMonthCaption() {}

void Calendar::DrawTodayButton() {
    logRepaint("DrawTodayButton");
}

void Calendar::SetNavigationTips() {}
