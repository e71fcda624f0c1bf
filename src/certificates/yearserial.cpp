/*
 * Takes typed year-serial numbers apart and puts them together again, from stored parts or for a
 * new record.
 */
#include "certificates/yearserial.h"

#include "core/vbformat.h"

namespace certificates {

namespace {

// A number part as text without a fraction or exponent for whole values.
QString numberText(double value) {
    // Whole values below 10^15 come out as plain digits; from there on 'g' changes to an exponent.
    return QString::number(value, 'g', 15);
}

} // namespace

YearSerialNo splitNumber(const QString &typed) {
    YearSerialNo n;
    n.whole = typed.trimmed();
    // Without a dash the whole text becomes the year and the serial is "0".
    const qsizetype dash = n.whole.indexOf(u'-');
    n.hasDash = dash >= 0;
    n.year = n.hasDash ? n.whole.left(dash) : n.whole;
    n.serial = numberText(n.hasDash ? Val(n.whole.mid(dash + 1)) : 0);
    return n;
}

QString shownNumber(const QVariant &year, const QVariant &serial) {
    const double y = Val(year.toString());
    const QString yearText = numberText(y);
    // Year 5 and serial 12 show as "05-12".
    return (y < 10 ? u'0' + yearText : yearText) + u'-' + numberText(Val(serial.toString()));
}

QString proposedNumber(const QString &year, const QString &serial) {
    return year.right(2) + u'-' + serial;
}

} // namespace certificates
