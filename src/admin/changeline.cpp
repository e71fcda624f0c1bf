#include "admin/changeline.h"

ChangeLine parseChangeLine(const QString &line) {
    ChangeLine out;
    // The leading number of the first zone, as Val reads it.
    const QString zone = line.left(14).trimmed();
    qsizetype digits = 0;
    if (digits < zone.size() && (zone[digits] == '-' || zone[digits] == '+')) ++digits;
    while (digits < zone.size() && zone[digits].isDigit() && digits < 9)
        ++digits;
    out.module = zone.left(digits).toInt();
    out.keyField = line.mid(14, 14).trimmed();
    out.keyValue = line.mid(28, 25).trimmed();
    out.timePart = line.mid(42);
    return out;
}
