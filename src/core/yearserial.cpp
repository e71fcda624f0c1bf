#include "core/yearserial.h"

namespace {

// The digits the text starts with (after blanks); empty when it starts with none.
QString leadingDigits(const QString &text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && t.at(n).isDigit() && t.at(n).unicode() < 128)
        ++n;
    return t.left(n);
}

} // namespace

YearSerialParts splitYearSerialNo(const QString &number) {
    const QString text = number.trimmed();
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    YearSerialParts parts;
    parts.yearText = dash >= 0 ? text.left(dash) : text.left(2);
    const QString serialText = dash >= 0 ? text.mid(dash + 1) : text.mid(3);

    // A four-digit year keeps its last two digits, as the proposal writes the year.
    if (const QString year = leadingDigits(parts.yearText); !year.isEmpty())
        parts.year = year.right(2).toDouble();
    if (const QString serial = leadingDigits(serialText); !serial.isEmpty())
        parts.serial = serial.toDouble();
    return parts;
}
