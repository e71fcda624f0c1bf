/*
 * Reads report cells from a recordset as text, giving "" when a column is missing or its value
 * cannot be read, so one bad cell does not stop a report. The free functions look a column up at
 * each call, while ReportColumns remembers the fields it found for the many rows of one report.
 * Both build the filing date through the same template, each passing its own reader.
 */
#include "permits/permitreportrows.h"

#include "core/texthelpers.h"
#include "data/sblkey.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

#include <QDate>
#include <QDateTime>

#include <cstring>

namespace permitreports {

namespace {

QString textOf(const std::optional<db::Field> &f) {
    if (!f) return QString();
    try {
        return f->text();
    } catch (const db::Error &) {
        return QString();
    }
}

// FILEMONTH/FILEDATE/FILEYEAR as read by `read`.
template <typename Read> QString filingDateOf(Read read) {
    QString year = read("FILEYEAR");
    // A FILEYEAR of 2012 is cut to "12", so month 3 and day 15 reach FormatDate as "3/15/12".
    if (year.size() > 2) year = year.right(2);
    return FormatDate(read("FILEMONTH") + u'/' + read("FILEDATE") + u'/' + year);
}

} // namespace

QString field(db::Recordset &rs, const char *column) {
    return textOf(rs.Fields().find(QLatin1String(column)));
}

QString ReportColumns::field(db::Recordset &rs, const char *column) {
    // The remembered fields belong to one recordset, so a different one empties the list first.
    if (rs_ != &rs) {
        found_.clear();
        rs_ = &rs;
    }
    // The same literal is the same pointer: looked for first, before comparing the texts.
    for (const Found &f : found_)
        if (f.name == column) return textOf(f.field);
    for (Found &f : found_)
        if (std::strcmp(f.name, column) == 0) {
            // The entry takes over the new pointer, so the next call from the same place succeeds
            // in the quick loop above.
            f.name = column;
            return textOf(f.field);
        }
    // A missing column is remembered as well, as an empty optional, and is not searched for again
    // on later rows.
    found_.push_back({column, rs.Fields().find(QLatin1String(column))});
    return textOf(found_.back().field);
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
    const std::optional<db::Field> f = rs.Fields().find(QLatin1String(column));
    if (!f) return QString();
    QVariant value;
    try {
        value = f->Value();
    } catch (const db::Error &) {
        return QString();
    }
    if (!value.isValid() || value.isNull()) return QString();
    // Values that convert to a date are printed directly; other texts go through the rule for
    // typed dates.
    if (value.canConvert<QDateTime>() && value.toDateTime().isValid())
        return value.toDateTime().date().toString(QStringLiteral("MM/dd/yyyy"));
    return FormatDate(value.toString());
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

QString &expiryListingSource(int kind) {
    static QString sources[3];
    // Kind 2 has its own slot and any other kind shares slot 1. The reference lets callers assign
    // the statement as well as read it.
    return sources[kind == 2 ? 2 : 1];
}

} // namespace permitreports
