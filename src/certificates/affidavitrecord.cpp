/*
 * Converts between the affidavit window's texts and the row's columns. writeAffidavitRow stores
 * the number, date and permit whole and also split into parts, and the monthly listing searches
 * the month and two-digit year written here. In the other direction, a stored applicant type
 * becomes a box entry through applicantTypeText and a printed word through applicantTypeWord.
 */
#include "certificates/affidavitrecord.h"

#include "certificates/certificaterecord.h"
#include "certificates/yearserial.h"
#include "core/vbformat.h"
#include "core/yearserial.h"
#include "platform/db/recordset.h"
#include "records/recordwrite.h"

namespace certificates {

namespace {

using records::putCut;

// Only a blank becomes "0"; other text goes on trimmed, with no check here that it is a number.
QString moneyText(const QString &box) {
    const QString typed = box.trimmed();
    return typed.isEmpty() ? QStringLiteral("0") : typed;
}

} // namespace

QStringList applicantTypeLines() {
    return {QStringLiteral("A - Licensed Architect"), QStringLiteral("E - Professional Engineer"),
            QStringLiteral("S - Superintendent"), QStringLiteral("O - Owner")};
}

QString applicantTypeText(const QString &stored) {
    const QString code = stored.toUpper();
    // The " - " added to the code makes only a whole code match: "A -" finds no entry. An empty
    // code is kept out and comes back as stored.
    for (const QString &line : applicantTypeLines())
        if (!code.isEmpty() && line.startsWith(code + QStringLiteral(" - "))) return line;
    return stored;
}

QString applicantTypeWord(const QString &stored) {
    if (stored == QLatin1String("O")) return QStringLiteral("OWNER");
    if (stored == QLatin1String("E")) return QStringLiteral("ENGINEER");
    if (stored == QLatin1String("A")) return QStringLiteral("ARCHITECT");
    if (stored == QLatin1String("S")) return QStringLiteral("SUPERINTENDENT");
    return stored;
}

// Only the text before the first dash is judged: "-12" gives "00-12", while "007-3" stays as it
// is. Without a dash the trimmed text comes back.
QString normalisedAffidavitNumber(const QString &typed) {
    const QString number = typed.trimmed();
    const qsizetype dash = number.indexOf(u'-');
    if (dash < 0) return number;
    const QString year = number.left(dash);
    return (Val(year) == 0 ? QStringLiteral("00") : year) + number.mid(dash);
}

void writeAffidavitRow(db::Recordset &rs, const AffidavitScreen &s, const QString &user,
                       const QDateTime &now) {
    const YearSerialNo number = splitNumber(s.number);
    putCut(rs, "FILENO", number.whole);
    putCut(rs, "AFFIY", Val(number.year));
    putCut(rs, "AFFIN", number.serial);
    putCut(rs, "APPLNAME", s.applicant.trimmed());
    putCut(rs, "LOCN", s.location.trimmed());
    putCut(rs, "AFFIMONTH", s.date.month());
    putCut(rs, "AFFIDATE", s.date.day());
    // 2005 is stored as 5; affidavitReportSource reduces its year the same way, so the two must
    // change together.
    putCut(rs, "AFFIYEAR", s.date.year() % 100);
    // A null QTime with a valid date gives midnight.
    putCut(rs, "DATEAFFI", QDateTime(s.date, QTime()));
    // The permit's parts as the permit window splits its numbers; a shape without them stores
    // Null there rather than failing the whole write.
    const QString permit = s.permit.trimmed();
    const YearSerialParts parts = splitYearSerialNo(permit);
    putCut(rs, "PERMIT", permit);
    putCut(rs, "BLDGPERMYY", parts.year);
    putCut(rs, "BLDGPRM", parts.serial);
    // A text starting with "<" is not taken as a code and leaves the column as it was; "E -
    // Professional Engineer" stores "E".
    if (!s.type.startsWith(u'<')) putCut(rs, "APPLTYPE", s.type.left(1));
    putCut(rs, "PERMFEE", moneyText(s.permitFee));
    putCut(rs, "ESTCOST", moneyText(s.estimatedCost));
    putCut(rs, "ADDLFEE", moneyText(s.additionalFee));
    putCut(rs, "FINCOST", moneyText(s.finalCost));
    putSection(rs, s.section);
    putCut(rs, "BLK", s.block);
    putCut(rs, "LOT", s.lot);
    putCut(rs, "LOD", s.sublot1);
    putCut(rs, "SUB", s.sublot2);
    putCut(rs, "DESC", s.comments);
    putCut(rs, "UNITTYPE", s.unitType);
    putCut(rs, "UNITNO", s.unitNo);
    // The permit's date as the permit lookup left it; a blank box stores nothing.
    const auto permitDate = VbDateValue(s.permitDate.trimmed());
    // Written even without a date, so that an earlier one does not remain in an edited row.
    putCut(rs, "VD3", permitDate ? QVariant(*permitDate) : QVariant());
    putCut(rs, "BYUSER", user.left(18));
    putCut(rs, "TSTAMP", now);
}

} // namespace certificates
