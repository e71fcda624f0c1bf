#include "records/reportcolumns.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

#include <QDate>
#include <QDateTime>

#include <cstring>

namespace records {

namespace {

QString textOf(const std::optional<db::Field> &f) {
    if (!f) return QString();
    try {
        return f->text();
    } catch (const db::Error &) {
        return QString();
    }
}

// A date column's value as "mm/dd/yyyy" ("" for Null or a column that cannot be read).
QString dateOf(const std::optional<db::Field> &f) {
    if (!f) return QString();
    QVariant value;
    try {
        if (const QDate day = f->date(); day.isValid()) return monthDayYear(day);
        value = f->Value();
    } catch (const db::Error &) {
        return QString();
    }
    if (!value.isValid() || value.isNull()) return QString();
    return FormatDate(value.toString());
}

// A key part of ASCII letters and digits only.
bool isPlainPart(const QString &part) {
    for (const QChar c : part)
        if (!(c.unicode() < 128 && c.isLetterOrNumber())) return false;
    return true;
}

// The number of one or two ASCII digits, or -1.
int smallNumber(const QString &text) {
    const auto digit = [](QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; };
    if (text.isEmpty() || text.size() > 2) return -1;
    const int first = digit(text[0]);
    if (text.size() == 1 || first < 0) return first;
    const int second = digit(text[1]);
    return second < 0 ? -1 : first * 10 + second;
}

// FILEMONTH/FILEDATE/FILEYEAR as read by `read`.
template <typename Read> QString filingDateOf(Read read) {
    return filingDate(read("FILEMONTH"), read("FILEDATE"), read("FILEYEAR"));
}

} // namespace

QString field(db::Recordset &rs, const char *column) {
    return textOf(rs.Fields().find(QLatin1String(column)));
}

std::optional<db::Field> &ReportColumns::find(db::Recordset &rs, const char *column) {
    if (rs_ != &rs) {
        found_.clear();
        rs_ = &rs;
    }
    // The same literal is the same pointer: looked for first, before comparing the texts.
    for (Found &f : found_)
        if (f.name == column) return f.field;
    for (Found &f : found_)
        if (std::strcmp(f.name, column) == 0) {
            f.name = column;
            return f.field;
        }
    found_.push_back({column, rs.Fields().find(QLatin1String(column))});
    return found_.back().field;
}

QString ReportColumns::field(db::Recordset &rs, const char *column) {
    return textOf(find(rs, column));
}

QString ReportColumns::date(db::Recordset &rs, const char *column) {
    return dateOf(find(rs, column));
}

QString ReportColumns::filingDate(db::Recordset &rs) {
    return filingDateOf([&](const char *column) { return field(rs, column); });
}

QString ReportColumns::printKey(db::Recordset &rs) {
    // The parts as currentSBL reads them: SEC, BLK and LOT as stored, the others trimmed, an
    // empty one "0".
    static const char *const names[] = {"SEC", "SUD", "SECA", "BLK", "LOT", "LOD", "SUB", "SED"};
    QString parts[8];
    bool plain = true;
    for (int i = 0; i < 8; ++i) {
        QString value = field(rs, names[i]);
        if (i != 0 && i != 3 && i != 4) value = value.trimmed();
        if (value.isEmpty()) value = QStringLiteral("0");
        plain = plain && (i == 7 || value.size() <= 6) && isPlainPart(value);
        parts[i] = std::move(value);
    }
    if (!plain) return mysbl2SBL(currentSBL([&](const char *column) { return field(rs, column); }));
    // Parts of letters and digits only: what joining them and reading the key back gives,
    // without the text passes a key of any shape needs.
    const auto zero = [](const QString &part) { return part == QLatin1String("0"); };
    QString shown = parts[0];
    if (!zero(parts[1])) shown += u'.' + parts[1];
    shown += u'-';
    if (!zero(parts[2])) shown += parts[2] + u'-';
    shown += parts[3] + u'-' + parts[4];
    for (int i = 5; i < 8; ++i)
        if (!zero(parts[i])) shown += u'.' + parts[i];
    return shown.toUpper();
}

QString monthDayYear(const QDate &date) {
    // The parts at once: each of year(), month() and day() works the day out again.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    if (year < 1000 || year > 9999) return date.toString(QStringLiteral("MM/dd/yyyy"));
    const auto digit = [](int n) { return QChar(u'0' + n % 10); };
    const QChar text[] = {digit(month / 10),  digit(month),      u'/',
                          digit(day / 10),    digit(day),        u'/',
                          digit(year / 1000), digit(year / 100), digit(year / 10),
                          digit(year)};
    return QString(text, 10);
}

QString orDashes(const QString &text) {
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString dateField(db::Recordset &rs, const char *column) {
    return dateOf(rs.Fields().find(QLatin1String(column)));
}

QString filingDate(db::Recordset &rs) {
    return filingDateOf([&](const char *column) { return field(rs, column); });
}

QString filingDate(const QString &month, const QString &day, QString year) {
    if (year.size() > 2) year = year.right(2);
    // Parts of one or two digits each (as the numeric columns read): written out directly, as
    // FormatDate reads "m/d/yy", without a text put together and taken apart again each row.
    const int m = smallNumber(month), d = smallNumber(day), y = smallNumber(year);
    if (m < 0 || d < 0 || y < 0) return FormatDate(month + u'/' + day + u'/' + year);
    const QChar digits[] = {QChar(u'0' + m / 10), QChar(u'0' + m % 10), u'/',
                            QChar(u'0' + d / 10), QChar(u'0' + d % 10), u'/'};
    QString text(digits, 6);
    text += QString::number(sys::fullYear(y));
    return text;
}

QString printKey(db::Recordset &rs) {
    return mysbl2SBL(currentSBL(rs));
}

QString shortDate(const QDate &date) {
    return date.toString(QStringLiteral("M/d/yyyy"));
}

QDate ReportDate(const QString &text) {
    const auto value = VbDateValue(text.trimmed());
    return value ? value->date() : QDate();
}

QString PeriodWords(int month, int year2, bool upperCase) {
    const QString name = month >= 0 && month < 14 ? gMonthNames[month] : QString();
    const int year = sys::fullYear(year2);
    return (upperCase ? name.toUpper() : name) + u' ' + QString::number(year);
}

} // namespace records
