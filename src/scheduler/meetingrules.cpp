/*
 * Turns a scheduler entry's stored codes into dates and texts, and checks the typed fields.
 * buildDayTable lays a month out by weekday and occurrence; recurringDay looks a two-digit code up
 * in it, and occurrences repeats both for each listed month of a period. monthsList and
 * intervalText convert an interval to its months and back. No state is kept between calls.
 */
#include "scheduler/meetingrules.h"

#include "core/vbformat.h"

#include <QCoreApplication>
#include <QDate>

namespace meeting {

void buildDayTable(int year, int month, DayTable &table) {
    int counter[8] = {};
    for (auto &row : table)
        for (qint16 &cell : row)
            cell = 0;
    const QDate first(year, month, 1);
    for (int d = 1; d <= first.daysInMonth(); ++d) {
        // Qt counts Monday 1 to Sunday 7, so the remainder shifts it: Sunday 7 gives 1, Saturday 6
        // gives 7.
        const int w = QDate(year, month, d).dayOfWeek() % 7 + 1; // 1 Sunday
        table[++counter[w]][w] = qint16(d);
    }
    // counter[w] ends at 4 or 5, the row of the weekday's last date, which is copied to row 6.
    for (int w = 1; w <= 7; ++w)
        table[6][w] = table[counter[w]][w];
}

int recurringDay(const QString &mrec, const DayTable &table) {
    const int k = ToInt(Val(mrec.left(1))), w = ToInt(Val(mrec.mid(1, 1)));
    if (k < 1 || k > 6 || w < 1 || w > 7) return 0;
    return table[k][w];
}

QString monthsList(int month, int n) {
    QString list = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    int m = month;
    for (int i = 0; i < 3; ++i) {
        m += n;
        // One subtraction is enough for steps up to 12: month 11 with n 3 gives 11020508.
        if (m > 12) m -= 12;
        list += QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    }
    return list;
}

QString intervalText(const QString &extra2) {
    if (extra2.trimmed().isEmpty()) return {};
    const int a = ToInt(Val(extra2.mid(0, 2))), b = ToInt(Val(extra2.mid(2, 2)));
    // Adding 12 keeps a step past December positive: from 11 to 02 is -9, which becomes 3. A
    // yearly list repeats its month, so 0 stands for 12.
    int n = ((b - a) % 12 + 12) % 12;
    if (n == 0) n = 12;
    return QStringLiteral("%1 months").arg(n, 2, 10, QLatin1Char('0'));
}

bool listedInMonth(const QString &extra2, int month) {
    if (extra2.trimmed().isEmpty()) return true;
    for (int i = 0; i < 8; i += 2)
        if (ToInt(Val(extra2.mid(i, 2))) == month) return true;
    return false;
}

QList<QDate> occurrences(const QString &mrec, const QString &extra2, const QDate &first,
                         const QDate &last) {
    QList<QDate> days;
    if (!first.isValid() || !last.isValid()) return days;
    DayTable table;
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
        if (!listedInMonth(extra2, month.month())) continue;
        buildDayTable(month.year(), month.month(), table);
        const int day = recurringDay(mrec, table);
        if (day < 1) continue;
        const QDate date(month.year(), month.month(), day);
        // The loop takes whole months, so days before first or after last drop out here.
        if (date >= first && date <= last) days << date;
    }
    return days;
}

QString entryCheck(const EntryInput &input, bool checkInterval) {
    auto tr = [](const char *text) { return QCoreApplication::translate("scheduler", text); };
    if (input.purpose.trimmed().isEmpty()) return tr("Please enter a meeting name first.");
    if (input.location.trimmed().isEmpty()) return tr("Please enter a location first.");
    if (!input.onceOnly && !input.recurring)
        return tr("Please select the option for the schedule") + QStringLiteral("\r\n") +
               tr("(once only or recurring.)");
    if (input.recurring &&
        (input.occurrence.trimmed().isEmpty() || input.weekday.trimmed().isEmpty()))
        return tr("Please select the options for a recurring event.");
    const QString interval = input.interval.left(2).trimmed();
    // A blank interval passes: the entry then falls in every month.
    if (checkInterval && !interval.isEmpty()) {
        const double n = Val(interval);
        if (n < 3 || n > 12) return tr("Maximum yearly or minimum quarterly.");
    }
    return {};
}

} // namespace meeting
