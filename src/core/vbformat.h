#pragma once
// The one formatter for the number and date pictures that letters, reports and screens are
// written with. It follows the old Basic Format function: "#" a digit or nothing, "0" a digit or
// a zero, "," thousands grouping, "." the decimal point; d, m, y, h, n, s, w, q, AM/PM, AMPM for
// dates and times; "\x" and "quoted" literals; up to four ";" sections (positive, negative,
// zero, empty). Names and separators are always US English, whatever the desktop's locale.
// Numbers are rounded half away from zero on their decimal digits, so money stays exact.
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <optional>

class Money;

// Formats a value by a picture. Numbers (int, double, numeric text) take number pictures;
// dates, times and date text take date pictures; a number given a date picture is a day number
// (day 0 = 12/30/1899), a date given a number picture becomes its day number. Text that reads as
// neither number nor date comes back unchanged; a null value gives empty text. An empty picture
// gives the general form ("1234.5", "3/7/2005 2:30:00 PM").
QString Format(const QVariant &value, const QString &picture = {});
QString Format(const Money &value, const QString &picture = {});

// The money picture of reports and letters.
inline constexpr const char *kDollarPicture = "$##,###,###.#0";
// Format(amount, kDollarPicture) without reading the picture each time: a plain decimal
// ("-1234.5") is laid out directly, anything else goes through Format.
QString FormatDollars(const QString &amount);

// Reads a text as the old date conversion did: "2021-03-05", "3/5/2021", "3-5-21", "March 5,
// 2021", "5 Mar 2021", "2:30 PM", "2021-03-05 14:30:00". A one- or two-digit year takes the century
// nearest today (sys::fullYear). Nothing for text that is not a date (numbers are not dates).
std::optional<QDateTime> VbDateValue(const QString &text);
inline bool IsDate(const QString &text) {
    return VbDateValue(text).has_value();
}

// Reads a text as a number the way numeric tests did: blanks around, a sign, "$", thousands
// commas, a fraction, an exponent, or "(12.50)" for a negative amount. Nothing otherwise.
std::optional<double> VbNumberValue(const QString &text);
inline bool IsNumeric(const QString &text) {
    return VbNumberValue(text).has_value();
}

// The leading number of a text (blanks inside it skipped), 0 when it has none: "12abc" -> 12.
double Val(const QString &text);
// A number as an int, cut toward zero as int() does but held to the range of int (NaN gives 0),
// so a huge number typed or read from a file gives the nearest int instead of overflowing.
int ToInt(double value);

// Day numbers of the old date system (day 0 = 12/30/1899; the fraction is the time of day).
QDateTime DateFromSerial(double serial);
double SerialFromDate(const QDateTime &when);

// English ordinal suffix of a day of the month: 1st, 2nd, 3rd, 4th, 11th, 12th, 13th, 21st.
QString OrdinalSuffix(int day);
