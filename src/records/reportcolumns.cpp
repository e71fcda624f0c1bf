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
        value = f->Value();
    } catch (const db::Error &) {
        return QString();
    }
    if (!value.isValid() || value.isNull()) return QString();
    if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
    return FormatDate(value.toString());
}

// FILEMONTH/FILEDATE/FILEYEAR as read by `read`.
template <typename Read> QString filingDateOf(Read read) {
    QString year = read("FILEYEAR");
    if (year.size() > 2) year = year.right(2);
    return FormatDate(read("FILEMONTH") + u'/' + read("FILEDATE") + u'/' + year);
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
    for (Found &f : found_)
        if (f.name == column || std::strcmp(f.name, column) == 0) return f.field;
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
    return mysbl2SBL(currentSBL([&](const char *column) { return field(rs, column); }));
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
