#pragma once
// A record number of the form year "-" serial (26-345), split into the year part and the
// counter part that the record's two number columns hold.
#include <QString>
#include <QVariant>

struct YearSerialParts {
    QString yearText; // the year part as typed: before the first "-" (the first two characters
                      // of a number without one)
    QVariant year;    // its two-digit year as a number; null when it starts with no digit
    QVariant serial;  // the counter part's leading whole number; null when it has none
};

// "26-345" gives 26 and 345; "2026-7" gives 26 and 7; "26-7A" gives 26 and 7. A number
// without "-" keeps the fixed positions: the first two characters and from the fourth on.
YearSerialParts splitYearSerialNo(const QString &number);
