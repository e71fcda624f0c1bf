#pragma once
// Today's date and the century of a year typed short. Tests set the date the program takes as
// today, so that a rule that depends on it can be tried against several days.
#include <QDate>

namespace sys {

// The system's date, or the one a test set.
QDate today();
// Tests: take this date as today; an invalid date goes back to the system's clock.
void setToday(const QDate &date);

// A year typed with one or two digits (0 to 99) in the century that puts it nearest today: up to
// 20 years ahead of today's year, else up to 79 years back. A larger year stays as it is.
int fullYear(int typedYear, const QDate &today = sys::today());

} // namespace sys
