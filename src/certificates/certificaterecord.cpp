#include "certificates/certificaterecord.h"

#include "certificates/yearserial.h"
#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "platform/db/recordset.h"

namespace certificates {

namespace {

QString orBlank(const QString &text) {
    return text.isEmpty() ? QStringLiteral(" ") : text;
}

QDate typedDate(const QString &text) {
    return QDate::fromString(FormatDate(text.trimmed()), QStringLiteral("MM/dd/yyyy"));
}

// Text is cut to its column; other columns take their value as it is.
void put(db::Recordset &rs, const char *column, const QVariant &value) {
    db::Field f = rs.Fields(QLatin1String(column));
    if (value.typeId() == QMetaType::QString && f.DefinedSize() > 0 && f.Type() == db::adVarWChar)
        f = value.toString().left(f.DefinedSize());
    else
        f = value;
}

} // namespace

QStringList builtinTypes() {
    return {QStringLiteral("O - Occupancy"), QStringLiteral("C - Compliance"),
            QStringLiteral("D - Disapproval"), QStringLiteral("A - Arch./Engnr"),
            QStringLiteral("F - Fire Code")};
}

QStringList typeLines() {
    if (!gCheckListLoaded || gCheckListCount < 1) return builtinTypes();
    QStringList lines;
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
    if (y.size() > 2) y = y.right(2);
    return typedDate(month.toString() + u'/' + day.toString() + u'/' + y);
}

QString sectionText(const QString &sec, const QString &sud) {
    return sud.isEmpty() || sud == QLatin1String("0") ? sec : sec + u'.' + sud;
}

void writeCertificateRow(db::Recordset &rs, const CertificateScreen &s, const QString &user,
                         const QDateTime &now) {
    const YearSerialNo number = splitNumber(s.number);
    put(rs, "PERMIT", s.permit);
    put(rs, "CERTOCCY", number.year);
    put(rs, "CERTOCCN", number.serial);
    put(rs, "COMONTH", s.date.month());
    put(rs, "CODATE", s.date.day());
    put(rs, "COYEAR", s.date.year() % 100);
    put(rs, "DATECO", QDateTime(s.date, QTime()));
    const QDate expires = typedDate(s.expires);
    if (expires.isValid()) put(rs, "EXPDATE", QDateTime(expires, QTime()));
    put(rs, "TYPE", s.type.left(1).toUpper());
    const QString section = s.section.trimmed();
    const qsizetype dot = section.indexOf(u'.');
    put(rs, "SEC", dot < 0 ? section : section.left(dot));
    put(rs, "SUD", dot < 0 ? QString() : section.mid(dot + 1));
    put(rs, "BLK", s.block);
    put(rs, "LOT", s.lot);
    put(rs, "LOD", orBlank(s.sublot1.trimmed()));
    put(rs, "SUB", orBlank(s.sublot2.trimmed()));
    put(rs, "PLOCN", s.location);
    // The permit's date as the permit lookup left it; a blank box stores nothing.
    const auto permitDate = VbDateValue(s.permitDate.trimmed());
    put(rs, "VD3", permitDate ? QVariant(*permitDate) : QVariant());
    put(rs, "NAME", s.owner);
    put(rs, "FEE", s.fee.trimmed().isEmpty() ? QStringLiteral("0") : s.fee.trimmed());
    put(rs, "UNITTYPE", orBlank(s.unitType));
    put(rs, "UNITNO", orBlank(s.unitNo));
    put(rs, "CERTNO", number.whole);
    put(rs, "NOTES", s.notes.trimmed());
    put(rs, "BYUSER", user.left(18));
    put(rs, "TSTAMP", now);
}

} // namespace certificates
