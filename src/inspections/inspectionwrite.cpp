/*
 * Checks the inspection form's values, writes them into a database row and reads stored dates back
 * for display. missingFields reports whether the row is to be refused; writeInspectionRow fills
 * the columns one by one through put and putCode and returns the permit, owner and location it
 * settled on. resolvedDate and storedNature carry the resolved box into the row's date and into a
 * marker at the end of the nature text.
 */
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "inspections/inspectioncodes.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/error.h"
#include "platform/db/recordset.h"

namespace inspections {

namespace {

const QString kResolvedMarker = QStringLiteral("*** RESOLVED ");

bool unset(const QString &box) {
    const QString t = box.trimmed();
    return t.isEmpty() || t == kSelect;
}

void put(db::Recordset &rs, const char *column, const QVariant &value) {
    try {
        rs.Fields(QLatin1String(column)) = value;
    } catch (const db::Error &) {
        // The column keeps what it held; the others are still written.
    }
}

const QDate kDayZero{1899, 12, 30};

// A code box's choice: the stored code stays as it is (its case among it) while the box still
// shows that code's text; another choice stores its first letters.
void putCode(db::Recordset &rs, const char *column, const QString &shown, int letters,
             QString (*word)(const QString &)) {
    // A code that cannot be read counts as empty, and the choice shown is then written.
    QString stored;
    try {
        stored = rs.Fields(QLatin1String(column)).text();
    } catch (const db::Error &) {
    }
    if (!stored.trimmed().isEmpty() && word(stored).trimmed() == shown) return;
    put(rs, column, shown.left(letters));
}

} // namespace

Findings missingFields(const InspectionScreen &s) {
    Findings f;
    const auto missing = [&f](const char *line) {
        f.lines << QString::fromLatin1(line);
        f.refused = true;
    };
    if (s.permit.trimmed().isEmpty()) missing("--Permit");
    if (s.initials.trimmed().isEmpty()) missing("--Inspector");
    if (s.icn.trimmed().isEmpty()) missing("--ICN #");
    if (s.location.trimmed().isEmpty()) missing("--Location");
    if (unset(s.result)) missing("--Inspection result");
    if (s.section.trimmed().isEmpty() || s.block.trimmed().isEmpty() || s.lot.trimmed().isEmpty())
        missing("--S-B-L");
    // Complaint data waives the inspection's findings; the list keeps them.
    if (!s.complainant.trimmed().isEmpty() || !s.complainantPhone.trimmed().isEmpty())
        f.refused = false;
    // Category and type are checked after the waiver, so a missing one refuses the row even when a
    // complainant is given.
    if (unset(s.category)) missing("--Inspection Category");
    if (unset(s.type)) missing("--Inspection type");
    if (s.category.trimmed().toUpper() == QLatin1String("COMPLAINT")) {
        // Clearing the lines alone is enough: refused can still be true here only when complainant
        // and phone are both blank or the type is unset, and a check below then sets it again.
        f.lines.clear();
        if (unset(s.type)) missing("--Inspection type");
        if (s.complainant.trimmed().isEmpty()) missing("--Complainant");
        if (s.nature.trimmed().isEmpty()) missing("--Nature of Complaint");
        if (s.propertyLocation.trimmed().isEmpty()) missing("--Property Location");
    }
    return f;
}

QDate resolvedDate(const QString &text) {
    return QDate::fromString(FormatDate(text.trimmed()), QStringLiteral("MM/dd/yyyy"));
}

QString storedNature(const QString &nature, const QString &resolved) {
    QString n = nature.trimmed();
    // A marker that closes the text is cut off first, so saving again leaves one marker and
    // emptying the resolved box removes it.
    const qsizetype marker = n.lastIndexOf(kResolvedMarker);
    if (marker >= 0 && n.endsWith(QLatin1String("**"))) n = n.left(marker);
    const QString date = resolved.trimmed();
    if (!date.isEmpty()) n += kResolvedMarker + date + QStringLiteral(" **");
    return n;
}

WrittenInspection writeInspectionRow(db::Recordset &rs, const InspectionScreen &s,
                                     const QString &user, const QDateTime &now) {
    WrittenInspection w;
    const QDate resolved = resolvedDate(s.resolved);
    // A valid resolved date takes the place of the inspection date: inspected 02/28/2005 and
    // resolved 03/04/2005 stores month 3, year 5 and DATEINSP 03/04/2005.
    const QDate d = resolved.isValid() ? resolved : s.inspected;
    const int yy = d.year() % 100;

    put(rs, "RECNO", Val(s.icn.trimmed()));
    put(rs, "INSPCOMM1", s.comments.trimmed());
    put(rs, "INSPMONT", d.month());
    put(rs, "INSPYEAR", yy);
    put(rs, "DATEINSP", d);
    put(rs, "INSPDATE", s.next);
    put(rs, "NRECNO", s.reported);
    w.permit = s.permit.trimmed();
    if (w.permit.isEmpty()) w.permit = s.permitCopy.trimmed();
    // With both permit boxes blank the three permit columns are not touched. BLDGPERMYY takes its
    // year from the date chosen above, not from the permit number.
    if (!w.permit.isEmpty()) {
        put(rs, "PERMIT", w.permit);
        put(rs, "BLDGPERMYY", yy);
        put(rs, "BLDGPRM", Val(w.permit));
    }
    const QString category = s.category.trimmed();
    if (!category.startsWith(QLatin1Char('<'))) putCode(rs, "INSPCATEG", category, 1, categoryWord);
    const QString type = s.type.trimmed();
    // Here only a text starting with "<s" counts as the placeholder; a type text that starts with
    // "<" in another way is still stored.
    if (!type.startsWith(QLatin1String("<s"))) putCode(rs, "INSPTYPE", type, 2, typeText);
    put(rs, "INSPINIT", s.initials.trimmed());
    const QString result = s.result.trimmed();
    if (!result.startsWith(QLatin1Char('<'))) putCode(rs, "INSPRESULT", result, 1, resultWord);

    w.owner = s.owner.trimmed();
    if (w.owner.isEmpty() || w.owner == kNoOwner) w.owner = s.possibleOwner.trimmed();
    put(rs, "OWNNAME1", w.owner);
    w.location = s.location.trimmed();
    if (w.location.isEmpty() || w.location == kPermitNotFound)
        w.location = s.propertyLocation.trimmed();
    put(rs, "OWNADDR1", w.location);

    const QString section = s.section.trimmed();
    // Section "12.1" is stored as SEC "12" and SUD "1". Without a dot SUD is written empty, which
    // clears an earlier sub-section.
    const qsizetype dot = section.indexOf(QLatin1Char('.'));
    put(rs, "SEC", dot < 0 ? section : section.left(dot));
    put(rs, "BLK", s.block.trimmed());
    put(rs, "LOT", s.lot.trimmed());
    put(rs, "LOD", s.sublot1.trimmed());
    put(rs, "SUB", s.sublot2.trimmed());
    put(rs, "SUD", dot < 0 ? QString() : section.mid(dot + 1));

    put(rs, "COMNAME1", s.complainant.trimmed());
    put(rs, "COMPHONE", s.complainantPhone.trimmed());
    put(rs, "COMADDR1", s.complainantAddress.trimmed());
    put(rs, "INSVEST", s.investigator.trimmed());
    put(rs, "OWNPHONE", s.ownerPhone.trimmed());
    // Tested on the box's text, as storedNature does, and not on the parsed date, so the flag
    // agrees with the marker.
    w.resolved = !s.resolved.trimmed().isEmpty();
    put(rs, "NATURE", storedNature(s.nature, s.resolved));

    put(rs, "BYUSER", user.left(18));
    put(rs, "TSTAMP", now);
    return w;
}

QDate storedDate(const QVariant &value) {
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime().date();
    if (value.metaType().id() == QMetaType::QDate) return value.toDate();
    return {};
}

QDate nextInspectionShown(const QVariant &stored) {
    if (!stored.isValid() || stored.isNull()) return kNoNextInspection;
    QDate date;
    // A numeric value counts days from 12/30/1899 and loses its fraction: 38412.75 becomes
    // 03/01/2005. Other values are read as an ISO date from their first ten characters.
    if (stored.metaType().id() == QMetaType::QDateTime)
        date = stored.toDateTime().date();
    else if (stored.metaType().id() == QMetaType::QDate)
        date = stored.toDate();
    else if (bool number = false; stored.toDouble(&number), number)
        date = kDayZero.addDays(qint64(stored.toDouble()));
    else
        date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    // Day 31 is 01/30/1900, so a stored 0 or another small day number shows as no next inspection.
    if (!date.isValid() || kDayZero.daysTo(date) <= 31) return kNoNextInspection;
    return date;
}

} // namespace inspections
