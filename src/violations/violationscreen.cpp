/*
 * Carries the violations window's values into the fields of the current row and turns stored
 * values back into what the window shows. writeIncidentRow and writeActionRow only assign fields:
 * they neither open an edit nor store the row, so that is up to the caller. Text goes through put,
 * which trims and cuts it, while dates and numbers go through putValue unchanged. The functions
 * ending in Shown undo the storage forms, such as a section split over two columns or a status
 * kept as one letter.
 */
#include "violations/violationscreen.h"

#include "core/globals.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

#include <QDateTime>
#include <QRegularExpression>

namespace violations {

namespace {

// A text column gets the trimmed text cut to its size; any other column converts it and throws
// when it cannot.
void put(db::Recordset &rs, const char *column, const QString &text) {
    db::Field field = rs.Fields(QString::fromLatin1(column));
    QString value = text.trimmed();
    const int type = field.Type();
    // Without the test for a size above zero, a column that reports no size would have its text
    // cut to nothing.
    if (type == db::adVarWChar && field.DefinedSize() > 0) value.truncate(field.DefinedSize());
    field = value;
}

void putValue(db::Recordset &rs, const char *column, const QVariant &value) {
    rs.Fields(QString::fromLatin1(column)) = value;
}

// A date and its split columns (month, day, two-digit year).
void putDate(db::Recordset &rs, const char *column, const char *month, const char *day,
             const char *year, const QDate &date) {
    putValue(rs, column, date);
    putValue(rs, month, date.month());
    putValue(rs, day, date.day());
    // The year is stored as a number without its century: 2013 gives 13 and 2005 gives 5, the form
    // the monthly listings compare with.
    putValue(rs, year, date.year() % 100);
}

// kNoDate is the date that stands for "none"; that day and anything before it count as not given.
bool noDate(const QDate &date) {
    return !date.isValid() || date <= kNoDate;
}

// A time box that shows a time: "--:--" writes nothing.
void putTime(db::Recordset &rs, const char *column, const QString &time) {
    if (time.trimmed() != kNoTime) put(rs, column, time);
}

} // namespace

void writeIncidentRow(db::Recordset &rs, const IncidentScreen &s, const QDate &today) {
    const QString number = s.number.trimmed();
    put(rs, "RECNO", number);
    put(rs, "PERMIT", s.permit);
    // The fixed positions of the number: its first two characters and from the fourth on.
    put(rs, "INCDYEAR", number.left(2));
    // For "13-0042" the year is "13" and the number "0042"; the third character, the separator, is
    // in neither.
    put(rs, "INCDNUMB", number.mid(3));

    QString section = s.section.trimmed();
    QString sud;
    // Split at the first dot: "12.3" gives section "12" and SUD "3", which sectionShown joins
    // again. The part after the dot must be taken before the section is cut. Without a dot SUD is
    // written empty.
    if (const qsizetype dot = section.indexOf(QLatin1Char('.')); dot >= 0) {
        sud = section.mid(dot + 1);
        section.truncate(dot);
    }
    put(rs, "SEC", section);
    put(rs, "SUD", sud);
    put(rs, "BLK", s.block);
    put(rs, "LOT", s.lot);
    put(rs, "LOD", s.sublot1);
    put(rs, "SUB", s.sublot2);

    put(rs, "LOCN",
        s.location.trimmed().isEmpty() ? QStringLiteral("S-B-L ") + s.parcelDisplay : s.location);
    // The resolved box wins over the status text. Otherwise the first letter is kept, so "Pending"
    // gives "P"; the listings and the parcel flag test these letters.
    put(rs, "ACTION", s.resolved ? QStringLiteral("C") : s.status.trimmed().left(1));
    // Unticking the box clears the stored mark, so the screen and the row agree.
    put(rs, "ASUD", s.stopWork ? QStringLiteral("1") : QString());

    // A missing date becomes today, so the split month and year are always filled and the monthly
    // listings can find the row.
    putDate(rs, "VIOLDATE", "MONT", "DATE", "YEAR",
            noDate(s.violationDate) ? today : s.violationDate);
    putDate(rs, "DTEFU", "OFFMONT", "OFFDATE", "OFFYEAR",
            noDate(s.resolveBy) ? today : s.resolveBy);

    putTime(rs, "OFFTIMEHR", s.timeObserved);
    put(rs, "OFFTIMEAM", s.timeHalf);
    put(rs, "NAME1", s.owner);
    put(rs, "ADDR1", s.ownerAddress);
    put(rs, "PHONE", s.phone);
    put(rs, "OFFENSE", s.offense);
    put(rs, "LAWTYPE", s.localLaw);
    put(rs, "STATTYPE", s.stateLaw);
    put(rs, "LAWSEC", s.localSection);
    put(rs, "STATSEC", s.stateSection);
    put(rs, "LAWSUBD", s.localSubdivision);
    put(rs, "STATSUBD", s.stateSubdivision);
    put(rs, "LAWTITLE", s.localTitle);
    put(rs, "STATTITLE", s.stateTitle);
    put(rs, "NOTES", s.observed);
    put(rs, "INSP", s.inspector);
    put(rs, "TITLE", s.inspectorTitle);

    if (!s.courtDate.trimmed().isEmpty()) {
        const QDate court = courtDateOf(s.courtDate);
        if (court.isValid()) {
            putValue(rs, "COURTDT", court);
            // Two digits each, with a leading zero: March 5, 2013 gives "13" and "03". The ticket
            // listing compares these texts with its picked period.
            put(rs, "SPARE1", court.toString(QStringLiteral("yy")));
            put(rs, "SPARE2", court.toString(QStringLiteral("MM")));
        } else {
            // Not a date: the column refuses it, and the store says so.
            put(rs, "COURTDT", s.courtDate);
        }
    }
    putTime(rs, "COURTHR", s.hearingTime);
    put(rs, "COURTAMPM", s.hearingHalf);
    put(rs, "JUDGE", s.judge);
    put(rs, "ADDR21", s.courtPlace);

    // The numeric column is written only for a number other than zero, while SPARE3 takes the
    // ticket text as typed in either case.
    const double ticket = Val(s.ticket.trimmed());
    if (ticket != 0) putValue(rs, "TICKNUMB", ticket);
    put(rs, "SPARE3", s.ticket);

    put(rs, "BYUSER", gUserName.left(18));
    putValue(rs, "TSTAMP", QDateTime::currentDateTime());

    if (noDate(s.dateResolved)) {
        // No resolution date: the split columns stay empty rather than naming 12/31/99.
        for (const char *c : {"FUDATE", "FUMONT", "FUYEAR"})
            putValue(rs, c, QVariant());
    } else {
        putValue(rs, "FUDATE", s.dateResolved.day());
        putValue(rs, "FUMONT", s.dateResolved.month());
        putValue(rs, "FUYEAR", s.dateResolved.year() % 100);
    }
    put(rs, "CORRACTN", s.corrective);
}

void writeActionRow(db::Recordset &rs, const ActionScreen &s, const QDate &today) {
    put(rs, "RECNO", s.number);
    put(rs, "INCDYEAR", s.number.trimmed().left(2));
    put(rs, "SEQ", s.seq);
    putValue(rs, "DTEINSP", noDate(s.actionDate) ? today : s.actionDate);
    put(rs, "NAME", s.owner);
    // Unlike the action date, a missing resolution date is not replaced by today: the row gets
    // kNoDate, as it does for a year before 1900.
    putValue(rs, "RESDATE",
             noDate(s.dateResolved) || s.dateResolved.year() < 1900 ? kNoDate : s.dateResolved);
    putTime(rs, "RESTIMEHR", s.time);
    put(rs, "RESTIMEAM", s.half);
    put(rs, "ANOTES", s.notes);
    put(rs, "INIT", s.initials);
    put(rs, "BYUSER", gUserName.left(18));
    putValue(rs, "TSTAMP", QDateTime::currentDateTime());
}

// Joins what writeIncidentRow split: "12" and "3" give "12.3". A blank or "0" second part adds no
// dot.
QString sectionShown(const QString &sec, const QString &sud) {
    const QString part = sud.trimmed();
    if (part.isEmpty() || part == QLatin1String("0")) return sec;
    return sec + QLatin1Char('.') + part;
}

// Only the leading digits decide: "8:30" is shown as stored, while an empty text, "0:15" or ":30"
// shows as kNoTime, which putTime does not write back.
QString timeShown(const QString &stored) {
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+)"));
    const QRegularExpressionMatch m = leading.match(stored);
    if (!m.hasMatch() || m.captured(1).toInt() == 0) return kNoTime;
    return stored;
}

// The match is exact, so anything other than "PM", an empty column included, shows as AM.
QString halfShown(const QString &stored) {
    return stored == QLatin1String("PM") ? QStringLiteral("PM") : QStringLiteral("AM");
}

QString titleShown(const QString &title, const QString &page) {
    return page.isEmpty() ? title : title + QStringLiteral(", ") + page;
}

// An unknown or empty letter shows as "Pending" like "A" and "P", but carries -1 instead of 0, so
// a caller can tell the two apart.
StatusShown statusShown(const QString &letter) {
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("C")) return {QStringLiteral("Closed"), 1};
    if (l == QLatin1String("O")) return {QStringLiteral("Open"), 0};
    if (l == QLatin1String("A") || l == QLatin1String("P")) return {QStringLiteral("Pending"), 0};
    return {QStringLiteral("Pending"), -1};
}

QString listDate(const QString &month, const QString &day, const QString &year) {
    return FormatDate(month + QLatin1Char('/') + day + QLatin1Char('/') + year.right(2));
}

// Reads month, day, year, split by slashes or dashes: "3/5/13" is March 5, with the century
// supplied by fullYear. A three-digit year does not match, and a day such as 2/30 matches but
// gives an invalid date, so the caller must test isValid.
QDate courtDateOf(const QString &text) {
    static const QRegularExpression shape(
        QStringLiteral("^\\s*(\\d{1,2})[/-](\\d{1,2})[/-](\\d{4}|\\d{1,2})\\s*$"));
    const QRegularExpressionMatch m = shape.match(text);
    if (!m.hasMatch()) return {};
    int year = m.captured(3).toInt();
    if (m.captured(3).size() <= 2) year = sys::fullYear(year);
    return QDate(year, m.captured(1).toInt(), m.captured(2).toInt());
}

} // namespace violations
