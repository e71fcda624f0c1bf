#pragma once
// The value formatters behind the merge codes' modifiers, and the name and address splitter of
// letters. The ones that take a text by reference rewrite it; callers read it afterwards.
#include <QString>

// The amount as "$##,###,###.#0" ($1,234.50, $.50, -$3.00); text that is not a number stays
// as it is. With width > 0 a shorter result is padded with blanks on the left (never cut).
QString FormatMoney(QString &text, int width = 0);
// The leading number of the text as a day number (day 0 = 12/30/1899), as "mm/dd/yyyy".
QString FormatSerialDate(QString &text);
// "5th day of March, 2021" for a text that reads as a date, else for today.
QString FormatLongDate(const QString &text);
// "2:30 PM" for a text that reads as a date or time; other text comes back unchanged.
QString FormatTime(const QString &value);
// Fills gNameLine, gAddressLine and gCityLine from a name and an address "street, city state
// zip"; the address loses its line breaks (the caller's text too).
void SplitNameAddress(const QString &name, QString &address);
