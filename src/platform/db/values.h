#pragma once
// Column types from declared SQLite types, and the conversions between stored values
// (ISO date text, -1/0 yes/no, numbers, text) and what the windows read and assign.
// Internal to the layer.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace db::detail {

// The DataType of a declared column type ("VARCHAR(20)", "DATETIME", "DOUBLE", ...);
// size gets the characters of a sized text type, else -1.
int typeFromDecl(const QString &declType, int *size);
// What a window reads: a stored value shown as the column's type.
QVariant fromStorage(const QVariant &stored, int type);
// What is stored for a value assigned to a column of the type; throws Error
// -2147217887 when the value cannot be converted.
QVariant toStorage(const QVariant &value, int type);
// Reads a date the way users and queries write them: m/d/yyyy (a two-digit year in the century
// nearest today, sys::fullYear), m-d-yyyy, yyyy-mm-dd, each with an optional time (h:mm[:ss]
// [AM|PM]).
bool parseDate(const QString &text, QDateTime *out);
// The date of ISO storage text ("yyyy-MM-dd", or with " HH:mm:ss"), the day fromStorage reads
// it as; an invalid date for any other text.
QDate isoDate(const QString &text);
// The same of the text's UTF-8 bytes.
QDate isoDate(const char *bytes, qsizetype size);
// ISO storage text: "yyyy-MM-dd", or "yyyy-MM-dd HH:mm:ss" when the time is not midnight.
QString isoText(const QDateTime &dt);
// The text displayText gives a double ("50.25", "12", "1.5e+20").
QString numberText(double d);
// Text of a read value: "" for Null, dates "MM/dd/yyyy" (with " HH:mm:ss" when timed),
// yes/no "True"/"False", numbers without trailing zeros.
QString displayText(const QVariant &value);
// Numeric value of the number a text begins with, as the old language's Val read it.
double val(const QString &text);
// The bytes as UTF-16 at `to` when they are all ASCII (each character one byte); false, with
// `to` written over, for any other text.
bool widenAscii(const char *from, qsizetype n, char16_t *to);
// Stored UTF-8 text appended: plain ASCII (nearly every cell) widened as it is checked, any
// other text decoded.
void appendUtf8(QString &out, const char *bytes, qsizetype n);

} // namespace db::detail
