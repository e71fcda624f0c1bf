#include "platform/sys/clock.h"

namespace sys {

namespace {

QDate &fixedToday() {
    static QDate date;
    return date;
}

constexpr int kYearsAhead = 20;

} // namespace

QDate today() {
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setToday(const QDate &date) {
    fixedToday() = date;
}

int fullYear(int typedYear, const QDate &today) {
    if (typedYear < 0 || typedYear > 99) return typedYear;
    // The window of a hundred years that ends kYearsAhead years after today's.
    const int first = today.year() + kYearsAhead - 99;
    return first + ((typedYear - first) % 100 + 100) % 100;
}

} // namespace sys
