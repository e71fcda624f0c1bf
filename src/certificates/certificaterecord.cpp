/*
 * Converts between a CERTOCCU row and the boxes of the certificates window. Showing goes through
 * typeBoxText, shownDate and sectionText; writing goes through writeCertificateRow, which splits
 * the number and the section box and hands the values to putCut. The type box and the stored code
 * are tied by the first character alone, so a list line has to begin with its code. The row is
 * only filled here, and storing it is left to the caller.
 */
#include "certificates/certificaterecord.h"

#include "certificates/yearserial.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "platform/db/recordset.h"
#include "records/recordwrite.h"

namespace certificates {

namespace {

// Empty text becomes one space, so LOD, SUB, UNITTYPE and UNITNO are not written as empty strings.
QString orBlank(const QString &text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

// Text that FormatDate does not bring to MM/dd/yyyy parses to an invalid QDate, so callers must
// test the result.
QDate typedDate(const QString &text) {
    return QDate::fromString(FormatDate(text.trimmed()), QStringLiteral("MM/dd/yyyy"));
}

using records::putCut;

} // namespace

QStringList builtinTypes() {
    return {QStringLiteral("O - Occupancy"), QStringLiteral("C - Compliance"),
            QStringLiteral("D - Disapproval"), QStringLiteral("A - Arch./Engnr"),
            QStringLiteral("F - Fire Code")};
}

QStringList typeLines() {
    if (!gCheckListLoaded || gCheckListCount < 1) return builtinTypes();
    QStringList lines;
    // Entries start at index 1, and at most 20 are taken even when the count is higher.
    for (int i = 1; i <= gCheckListCount && i <= 20; ++i)
        lines << gCheckList[i];
    return lines;
}

QString typeBoxText(const QString &stored, const QStringList &lines) {
    const QString code = stored.toUpper();
    QString shown = kSelect;
    if (code.isEmpty()) return shown;
    for (const QString &line : lines)
        if (line.left(1) == code.left(1)) shown = line;
    return shown;
}

QDate shownDate(const QVariant &dateco, const QVariant &month, const QVariant &day,
                const QVariant &year) {
    if (dateco.isValid() && !dateco.isNull()) {
        const QDate d = dateco.toDateTime().date();
        if (d.isValid()) return d;
    }
    QString y = year.toString();
    // A longer year keeps its last two digits: month 3, day 7 and year 2024 become "3/7/24" for
    // typedDate.
    if (y.size() > 2) y = y.right(2);
    return typedDate(month.toString() + u'/' + day.toString() + u'/' + y);
}

void putSection(db::Recordset &rs, const QString &box) {
    const QString section = box.trimmed();
    const qsizetype dot = section.indexOf(u'.');
    // The first dot splits: "12.3" gives SEC 12 and SUD 3. Without a dot SUD is still written, as
    // an empty string.
    putCut(rs, "SEC", dot < 0 ? section : section.left(dot));
    putCut(rs, "SUD", dot < 0 ? QString() : section.mid(dot + 1));
}

QString sectionText(const QString &sec, const QString &sud) {
    return sud.isEmpty() || sud == QLatin1String("0") ? sec : sec + u'.' + sud;
}

void writeCertificateRow(db::Recordset &rs, const CertificateScreen &s, const QString &user,
                         const QDateTime &now) {
    const YearSerialNo number = splitNumber(s.number);
    putCut(rs, "PERMIT", s.permit);
    putCut(rs, "CERTOCCY", number.year);
    putCut(rs, "CERTOCCN", number.serial);
    putCut(rs, "COMONTH", s.date.month());
    putCut(rs, "CODATE", s.date.day());
    putCut(rs, "COYEAR", s.date.year() % 100);
    // Qt takes midnight when a valid date comes with an invalid time, so the column gets the day
    // alone.
    putCut(rs, "DATECO", QDateTime(s.date, QTime()));
    const QDate expires = typedDate(s.expires);
    if (expires.isValid()) putCut(rs, "EXPDATE", QDateTime(expires, QTime()));
    putCut(rs, "TYPE", s.type.left(1).toUpper());
    putSection(rs, s.section);
    putCut(rs, "BLK", s.block);
    putCut(rs, "LOT", s.lot);
    putCut(rs, "LOD", orBlank(s.sublot1.trimmed()));
    putCut(rs, "SUB", orBlank(s.sublot2.trimmed()));
    putCut(rs, "PLOCN", s.location);
    // The permit's date as the permit lookup left it; a blank box stores nothing.
    const auto permitDate = VbDateValue(s.permitDate.trimmed());
    putCut(rs, "VD3", permitDate ? QVariant(*permitDate) : QVariant());
    putCut(rs, "NAME", s.owner);
    putCut(rs, "FEE", s.fee.trimmed().isEmpty() ? QStringLiteral("0") : s.fee.trimmed());
    putCut(rs, "UNITTYPE", orBlank(s.unitType));
    putCut(rs, "UNITNO", orBlank(s.unitNo));
    putCut(rs, "CERTNO", number.whole);
    putCut(rs, "NOTES", s.notes.trimmed());
    putCut(rs, "BYUSER", user.left(18));
    putCut(rs, "TSTAMP", now);
}

} // namespace certificates
