#pragma once
// The numbers of certificates and affidavits: a two-digit year, "-" and a serial that runs on
// across years ("24-137"). The whole number is stored as typed; its year and serial parts are
// stored apart, and the number shown is rebuilt from the parts.
#include <QString>
#include <QVariant>

namespace certificates {

struct YearSerialNo {
    QString whole;  // the typed number, trimmed
    QString year;   // the text before the first "-"
    QString serial; // the numeric value of the text after it, as text ("012" 12, "a" 0)
    bool hasDash = false;
};

YearSerialNo splitNumber(const QString &typed);
// The stored parts as shown: the year with "0" in front below 10, "-", the serial.
QString shownNumber(const QVariant &year, const QVariant &serial);
// The number proposed for a new record: the year's last two characters, "-", the serial.
QString proposedNumber(const QString &year, const QString &serial);

} // namespace certificates
