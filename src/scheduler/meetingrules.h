#pragma once
// The encodings of a scheduler entry that do not depend on the window: the day table of a month,
// the recurring day an entry's MREC names, its months list (EXTRA2) and the interval it shows
// as, and the checks an entry must pass before it is written.
#include <QDate>
#include <QList>
#include <QString>
#include <QtGlobal>

namespace meeting {

using DayTable = qint16[7][8];

// Fills the table for the month: [k][w] the day of occurrence k (1 to 5) of weekday w (1 Sunday
// to 7 Saturday), [6][w] its last occurrence; row 0, column 0 and missing occurrences are 0.
void buildDayTable(int year, int month, DayTable &table);

// The day of the month that a recurring MREC ("kw") names in the table; 0 when it names no
// filled cell (a digit outside the table, or a fifth occurrence the month lacks).
int recurringDay(const QString &mrec, const DayTable &table);

// The months list of an interval of n months from month m: four two-digit months, each the
// previous one plus n, wrapped past December.
QString monthsList(int month, int n);

// The interval a months list shows as ("03 months"), from its first two months; empty for an
// empty list.
QString intervalText(const QString &extra2);

// Whether a recurring entry with this months list is listed in the month: an empty list is
// every month, otherwise one of its four two-digit pieces must be the month.
bool listedInMonth(const QString &extra2, int month);

// The days from first to last (both included) on which a recurring entry with this MREC and
// months list falls, in date order: one a listed month at most.
QList<QDate> occurrences(const QString &mrec, const QString &extra2, const QDate &first,
                         const QDate &last);

// What the entry fields hold when an entry is added or saved.
struct EntryInput {
    QString purpose, location;
    bool onceOnly = false, recurring = false;
    QString occurrence, weekday, interval; // the texts of Combo1, Combo2, Combo3
};

// The message of the first check the entry fails, or an empty text. Only an add checks the
// interval.
QString entryCheck(const EntryInput &input, bool checkInterval);

} // namespace meeting
