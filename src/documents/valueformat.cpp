/*
 * Turns raw field text into the wording of letters and splits an address into the global lines
 * gNameLine, gAddressLine and gCityLine. The functions work independently of each other;
 * FormatMoney and FormatSerialDate both return the result and leave it in the caller's text.
 */
#include "documents/valueformat.h"

#include "core/globals.h"
#include "core/vbformat.h"

#include <cmath>

QString FormatMoney(QString &text, int width) {
    QString out = FormatDollars(text);
    if (width > 0 && out.size() < width) out = QString(width - out.size(), u' ') + out;
    text = out;
    return out;
}

QString FormatSerialDate(QString &text) {
    // The old date system ends at 12/31/9999; a larger number is not a date and stays.
    const double day = std::trunc(Val(text));
    // Day -657434 is January 1 of the year 100, the earliest date of this system. The fraction is
    // already cut off: 44256.75 becomes 44256, written 03/01/2021.
    if (day < -657434 || day > 2958465) return text;
    text = Format(day, QStringLiteral("mm/dd/yyyy"));
    return text;
}

QString FormatLongDate(const QString &text) {
    const auto when = VbDateValue(text);
    const QDate date = when ? when->date() : QDate::currentDate();
    // The month names are indexed from 1; a blank entry falls back to the name that Format gives.
    QString month = gMonthNames[date.month()];
    if (month.isEmpty()) month = Format(date, QStringLiteral("mmmm"));
    return QString::number(date.day()) + OrdinalSuffix(date.day()) + QStringLiteral(" day of ") +
           month + QStringLiteral(", ") + Format(date, QStringLiteral("yyyy"));
}

QString FormatTime(const QString &value) {
    const auto when = VbDateValue(value);
    return when ? Format(*when, QStringLiteral("h:mm AMPM")) : value;
}

void SplitNameAddress(const QString &name, QString &address) {
    gNameLine.clear();
    gAddressLine = QStringLiteral("<no address>");
    gCityLine = QStringLiteral("<no city state zip>");
    gNameLine = name.trimmed();
    address.remove(u'\r');
    address.remove(u'\n');
    const int comma = address.indexOf(u',');
    // Without a comma the whole text is the street and the city line keeps its placeholder.
    if (comma < 0) {
        if (!address.trimmed().isEmpty()) gAddressLine = address;
        return;
    }
    gAddressLine = address.left(comma).trimmed();
    gCityLine = address.mid(comma + 1).trimmed();
}
