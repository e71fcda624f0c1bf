/*
 * Builds the pieces of a certificate listing: statement, period words, entries and totals. A
 * CertificateColumns made from the opened recordset looks up the column indexes once, and its read
 * then turns the current row into a CertificateEntry. CertificateCounts::count takes the entry's
 * type and returns the abbreviation that writeCertificateEntry prints, so an entry is counted
 * before it is written. The totals line covers what has been counted up to that call.
 */
#include "certificates/certificatereports.h"

#include "certificates/certificaterecord.h"
#include "core/globals.h"
#include "core/vbformat.h"
#include "data/sblkey.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "records/reportframe.h"

#include <optional>

namespace certificates {

namespace {

// Same order as CertificateColumns::Column: the constructor puts the index of name i into slot i,
// so a change to one list must be made in the other.
const char *const kColumnNames[] = {"CERTNO", "NAME",   "PLOCN", "DATECO", "COMONTH",
                                    "CODATE", "COYEAR", "TYPE",  "PERMIT", "SEC",
                                    "SUD",    "BLK",    "LOT",   "LOD",    "SUB"};

// Position i means the same type here, in kAbbreviations and in byType_, so the three must keep
// one order.
const char *const kTypes = "OCDAF";
const char *const kAbbreviations[] = {"CO", "CC", "CD", "CA", "CF"};

} // namespace

QString reportSource(int kind, int month, int year) {
    QString sql = QStringLiteral("Select * from CERTOCCU where ");
    if (month != 13) sql += QStringLiteral("[COMONTH] = %1 and ").arg(month);
    // The second remainder keeps the result within 0 to 99 for a negative year too: 2024 gives 24,
    // -1 gives 99.
    sql += QStringLiteral("[COYEAR] = %1").arg(((year % 100) + 100) % 100);
    if (kind == OccupancyIssued) sql += QStringLiteral(" and [TYPE] = 'O'");
    return sql + QStringLiteral(" order by [CERTNO]");
}

QString reportPeriod(int month, int year) {
    const QString name = month >= 1 && month <= 12 ? gMonthNames[month].toUpper() : QString();
    return name + u' ' + QString::number(year);
}

CertificateColumns::CertificateColumns(db::Recordset &rs) {
    for (int i = 0; i < ColumnCount; ++i) {
        const std::optional<db::Field> f = rs.Fields().find(QLatin1String(kColumnNames[i]));
        // -1 marks a column the recordset lacks; read then yields empty text, an invalid value or
        // no date for it.
        index_[size_t(i)] = f ? f->index() : -1;
    }
}

CertificateEntry CertificateColumns::read(db::Recordset &rs) const {
    const auto text = [&](Column c) {
        return index_[c] < 0 ? QString() : rs.Fields(index_[c]).text();
    };
    const auto value = [&](Column c) {
        return index_[c] < 0 ? QVariant() : rs.Fields(index_[c]).Value();
    };
    CertificateEntry e;
    e.number = text(CERTNO);
    e.owner = text(NAME);
    e.location = text(PLOCN);
    // The date's parts are read only for a row whose DATECO holds no date.
    e.issued = index_[DATECO] < 0 ? QDate() : rs.Fields(index_[DATECO]).date();
    // DATECO has already been tried, so an empty value is passed for it and shownDate goes
    // straight to the parts.
    if (!e.issued.isValid())
        e.issued = shownDate(QVariant(), value(COMONTH), value(CODATE), value(COYEAR));
    e.type = text(TYPE);
    e.permit = text(PERMIT);
    e.sec = text(SEC);
    e.sud = text(SUD);
    e.blk = text(BLK);
    e.lot = text(LOT);
    e.lod = text(LOD);
    e.sub = text(SUB);
    return e;
}

QString CertificateCounts::count(const QString &type) {
    // Counted before the type is looked up, so a row of another type raises TOTAL and none of the
    // five type counts.
    ++listed_;
    for (int i = 0; i < 5; ++i)
        if (type == QLatin1Char(kTypes[i])) {
            ++byType_[size_t(i)];
            return QString::fromLatin1(kAbbreviations[i]);
        }
    return {};
}

QString CertificateCounts::totals() const {
    // The line prints C.A. before C.D., while byType_ holds D before A, hence index 3 ahead of 2.
    return QStringLiteral("TOTAL = %1 (C.O. = %2 C.C. = %3 C.A. = %4 C.D. = %5 C.F. = %6)")
        .arg(listed_)
        .arg(byType_[0])
        .arg(byType_[1])
        .arg(byType_[3])
        .arg(byType_[2])
        .arg(byType_[4]);
}

void writeCertificateEntry(ReportText &out, const CertificateEntry &e,
                           const QString &abbreviation) {
    out.column(e.number, 13).column(e.owner, 28).column(e.location, 30).newLine();
    if (e.issued.isValid()) {
        // Written digit by digit: a long listing writes a date for every entry.
        const int y = e.issued.year(), m = e.issued.month(), d = e.issued.day();
        // March 7, 2024 gives 03/07/2024. The array has no closing zero, so its size must be
        // passed along to fromLatin1.
        const char date[] = {
            char('0' + m / 10),        char('0' + m % 10),       '/',
            char('0' + d / 10),        char('0' + d % 10),       '/',
            char('0' + y / 1000 % 10), char('0' + y / 100 % 10), char('0' + y / 10 % 10),
            char('0' + y % 10)};
        out.column(QString::fromLatin1(date, sizeof date), 13);
    } else {
        out.column(QString(), 13);
    }
    out.column(abbreviation, 5).column(e.permit, 23);
    out.text(ReportSBL(e.sec, e.sud, e.blk, e.lot, e.lod, e.sub)).newLine();
}

} // namespace certificates
