#pragma once
// Dates that do not apply in the sub-record tables (insurance and contact dates): stored as
// 12/31/2298, shown and typed as "N/A".
#include <QDate>
#include <QString>
#include <QVariant>

inline const QDate kNoDate(2298, 12, 31);
inline const QString kNotApplicable = QStringLiteral("N/A");

// "N/A" for the no-date, Null or a value that is no date; otherwise "mm/dd/yyyy".
QString insDateText(const QVariant &value);
// What a date box stores: the no-date for "N/A", an empty text or a text that is no date;
// otherwise the date typed (a one- or two-digit year widened as FormatDate does).
QDate insDateFromText(const QString &text);
