#include "platform/sys/clock.h"

#include <ctime>

namespace sys {

namespace {

QDate &fixedToday() {
    static QDate date;
    return date;
}

constexpr int kYearsAhead = 20;

} // namespace

QDate today() {
    if (fixedToday().isValid()) return fixedToday();
    // The local date is looked up (which checks the time-zone file each time) once a second at
    // most: a report asks for it with every short year it widens.
    static thread_local time_t lastSecond = -1;
    static thread_local QDate lastDate;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (now.tv_sec != lastSecond || !lastDate.isValid()) {
        lastDate = QDate::currentDate();
        lastSecond = now.tv_sec;
    }
    return lastDate;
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
