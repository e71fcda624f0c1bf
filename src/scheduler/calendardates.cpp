// The calendar's date arithmetic, names and date texts.
#include "core/vbformat.h"
#include "scheduler/calendar.h"

#include "platform/sys/clock.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

// Does the calendar's date arithmetic on the stored day, month and year in p_ and supplies names
// and formats in the chosen language and order. selectedDate joins the stored fields into one
// date, on which DayOfYear and DaysBetween build, while GetWeekdayName hands date texts to
// readDateText. GetJulianDay stands apart: it works on the numbers it is given, and MoonPhase
// counts its days with it.
double Calendar::GetJulianDay(qint32 IsYear, qint32 IsMonth, qint32 IsDay) {
    const bool gregorian =
        std::tuple(IsYear, IsMonth, IsDay) >= std::tuple(qint32(1582), qint32(10), qint32(15));
    double y = IsYear < 0 ? IsYear + 1.0 : IsYear; // there is no year 0
    double m = IsMonth;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the end of the counted year.
    if (m < 3) {
        m += 12;
        y -= 1;
    }
    double b = 0;
    if (gregorian) {
        const double a = std::floor(y / 100);
        b = 2 - a + std::floor(a / 4);
    }
    double c = y >= 0 ? std::floor(365.25 * y) : std::trunc(365.25 * y - 0.75);
    c -= 694025;
    const double d = std::floor(30.6001 * (m + 1));
    // The day number at noon: 1 January 2000 becomes month 13 of 1999, with b = -13, c = 36109 and
    // d = 428, giving 2451545.
    return b + c + d + IsDay + 2415020;
}

QDate Calendar::selectedDate() const {
    // Counting from the first of the month lets a day past its end roll over: day 31 in April
    // gives 1 May, not an invalid date.
    return QDate(p_.CalYear, p_.CalMonth, 1).addDays(p_.CalDay - 1);
}

qint16 Calendar::DayOfYear() const {
    const QDate selected = selectedDate();
    return qint16(QDate(p_.CalYear, 1, 1).daysTo(selected) + 1);
}

qint32 Calendar::DaysBetween(const QDate &IsDate) const {
    // Zero also stands for the selected date itself, so a caller cannot tell a refused date from a
    // match.
    if (!IsDate.isValid() || IsDate.year() < 1583) return 0;
    return qint32(selectedDate().daysTo(IsDate));
}

qint16 Calendar::GetMonthDays(int IsMonth) const {
    const int m = IsMonth >= 1 && IsMonth <= 12 ? IsMonth : p_.CalMonth;
    return qint16(QDate(p_.CalYear, m, 1).daysInMonth());
}

QString Calendar::GetMonthName(int IsMonth) const {
    const int m = IsMonth >= 1 && IsMonth <= 12 ? IsMonth : p_.CalMonth;
    return ListItem(LanguageList(2), m);
}

QString Calendar::GetWeekdayName(const QVariant &IsDayDate) const {
    int weekday = 0;
    if (IsDayDate.metaType().id() == QMetaType::QDate ||
        IsDayDate.metaType().id() == QMetaType::QDateTime) {
        const QDate date = IsDayDate.toDate();
        if (!date.isValid()) return {};
        // Qt counts Monday as 1 and Sunday as 7; this turns them into 2 and 1, the numbering used
        // by the weekday list and WeekdayColor.
        weekday = date.dayOfWeek() % 7 + 1;
    } else {
        const QString text = IsDayDate.toString();
        if (text.contains(QLatin1Char('-')) || text.contains(QLatin1Char('/')) ||
            text.contains(QLatin1Char('\\'))) {
            const std::optional<QDate> date = readDateText(text);
            if (!date) return {};
            weekday = date->dayOfWeek() % 7 + 1;
        } else {
            weekday = ToInt(std::nearbyint(Val(text)));
        }
    }
    if (weekday < 1 || weekday > 7) return {};
    return ListItem(LanguageList(0), weekday);
}

// A date text in the order of the locale's short dates ("d/M/yy" reads the day first); a text
// that begins with a four-digit year reads year, month, day. A one- or two-digit year takes the
// century that puts it nearest today, at most twenty years ahead.
std::optional<QDate> Calendar::readDateText(const QString &text) const {
    const QString datePart = text.trimmed().section(QLatin1Char(' '), 0, 0);
    static const QRegularExpression separators(QStringLiteral("[-/\\\\]"));
    const QStringList parts = datePart.split(separators);
    if (parts.size() != 3) return std::nullopt;
    int values[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        values[i] = parts[i].toInt(&ok);
        // toInt would accept a leading plus, so it is refused here; a minus has already been taken
        // as a separator.
        if (!ok || parts[i].isEmpty() || parts[i].front() == QLatin1Char('+')) return std::nullopt;
    }

    int dayAt = 0, monthAt = 1, yearAt = 2;
    if (parts[0].size() == 4) {
        yearAt = 0, monthAt = 1, dayAt = 2;
    } else {
        const QString format = QLocale().dateFormat(QLocale::ShortFormat);
        std::array<std::pair<qsizetype, int *>, 3> order = {
            std::pair{format.indexOf(QLatin1Char('d')), &dayAt},
            std::pair{format.indexOf(QLatin1Char('M')), &monthAt},
            std::pair{format.indexOf(QLatin1Char('y')), &yearAt}};
        // Sorting by position gives each part its place: "M/d/yy" sets monthAt 0, dayAt 1 and
        // yearAt 2. If a letter is missing, the order stays day, month, year.
        if (std::all_of(order.begin(), order.end(), [](const auto &o) { return o.first >= 0; })) {
            std::sort(order.begin(), order.end());
            for (int i = 0; i < 3; ++i)
                *order[i].second = i;
        }
    }

    const int year =
        parts[yearAt].size() <= 2 ? sys::fullYear(values[yearAt], today()) : values[yearAt];
    const QDate date(year, values[monthAt], values[dayAt]);
    // QDate checks the combination, so 31 April ends here.
    if (!date.isValid()) return std::nullopt;
    return date;
}

QString Calendar::DateFormatString(bool longForm) const {
    switch (p_.DateFormat) {
    case 1:
        return longForm ? QStringLiteral("dddd, mmmm d yyyy") : QStringLiteral("mm-dd-yyyy");
    case 2:
        return longForm ? QStringLiteral("dddd, yyyy mmmm d") : QStringLiteral("yyyy-mm-dd");
    default:
        return longForm ? QStringLiteral("dddd, d mmmm yyyy") : QStringLiteral("dd-mm-yyyy");
    }
}

QString Calendar::DayMonthText(const QString &day, const QString &monthName) const {
    if (p_.DateFormat == 2) return monthName + QLatin1Char(' ') + day;
    return day + QLatin1Char(' ') + monthName;
}

int Calendar::firstWeekDayInUse() const {
    // A value outside 1 to 7 falls back to 2, Monday.
    return p_.FirstWeekDay >= 1 && p_.FirstWeekDay <= 7 ? p_.FirstWeekDay : 2;
}
