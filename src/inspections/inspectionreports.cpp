#include "inspections/inspectionreports.h"

#include "core/globals.h"
#include "core/preferences.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "data/sblkey.h"
#include "inspections/inspectionscreen.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"

namespace inspections {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kSelectAll = QStringLiteral("Select * from INSPDTL where ");

QString orDashes(const QString &text) {
    return text.isEmpty() ? QStringLiteral("--") : text;
}

QString padded(QString text, int width) {
    PadRight(text, width);
    return text;
}

QString monthWords(int month) {
    return month >= 1 && month <= 12 ? gMonthNames[month].toUpper() + u' ' : QString();
}

QString shownDate(const QDate &date) {
    return date.isValid() ? date.toString(QStringLiteral("MM/dd/yyyy")) : QString();
}

// The period's own statement part, shared by kinds 1, 2 and 3.
QString periodCriteria(const ReportPeriod &period) {
    const QString year = QString::number(period.year % 100);
    const QString tail = QStringLiteral(" and [INSPCATEG] <> 'C' order by [INSPMONT]");
    if (period.month == 13) return "[INSPYEAR] = " + year + tail;
    return "[INSPMONT] = " + QString::number(period.month) + " and [INSPYEAR] = " + year + tail;
}

constexpr const char *kColumnNames[] = {
    "PERMIT",   "INSPTYPE", "DATEINSP", "INSPDATE", "INSPRESULT", "INSPINIT", "INSPCOMM1",
    "NRECNO",   "SEC",      "SUD",      "BLK",      "LOT",        "LOD",      "SUB",
    "OWNNAME1", "COMNAME1", "INSVEST",  "NATURE",   "STATUS",
};
static_assert(std::size(kColumnNames) == InspectionColumns::ColumnCount);

} // namespace

// ---- Type slots --------------------------------------------------------------------------

int typeSlot(const QString &code) {
    const QString c = code.isEmpty() ? QStringLiteral("*") : code;
    const double value = Val(c);
    const QChar first = value != 0 ? QString::number(value).at(0) : c.at(0);
    const int slot = first.unicode() >= 65 ? first.unicode() - 55 : first.unicode() - 48;
    return slot >= 1 && slot <= 25 ? slot : -1;
}

const TypeCodes::Code &TypeCodes::operator[](const QString &code) {
    auto it = codes_.find(code);
    if (it == codes_.end()) {
        QString words = code.isEmpty() ? QStringLiteral("*") : code;
        it = codes_.insert(code, {InspCodeText(words), typeSlot(code)});
    }
    return *it;
}

void TypeCounts::count(int typeSlot) {
    if (typeSlot > 0) ++slot[typeSlot];
}

long TypeCounts::building() const {
    long n = 0;
    for (int s = 1; s <= 9; ++s)
        n += slot[s];
    return n;
}

long TypeCounts::other() const {
    long n = 0;
    for (int s = 10; s <= 25; ++s)
        n += slot[s];
    return n;
}

long TypeCounts::total() const {
    return building() + other();
}

// ---- Words -------------------------------------------------------------------------------

QString periodWords(int kind, const ReportPeriod &period, const QString &typeWords) {
    QString words;
    if (kind == TypeReport) words = typeWords + u' ';
    if (kind == NextInspectionReport)
        words = QStringLiteral("NEXT INSPECTION DATE REPORT ");
    else
        words += monthWords(period.month);
    return words + QString::number(period.year);
}

QString parcelWords(const QString &parcel, const QString &location) {
    return parcel + QStringLiteral(" (") + location + u')';
}

QString typeWords(const QString &typeText, const QString &category) {
    if (!typeText.isEmpty()) return typeText.toUpper();
    return category == QLatin1String("B") ? QStringLiteral("BUILDING CATEGORY")
                                          : QStringLiteral("OTHER CATEGORY");
}

QString complaintTitle(const ReportPeriod &period, const QString &investigator) {
    QString title =
        "COMPLAINTS FOR " + monthWords(period.month) + QString::number(period.year) + u' ';
    if (!investigator.isEmpty()) title += u'(' + investigator + QStringLiteral(") ");
    return title;
}

// ---- Statements --------------------------------------------------------------------------

QString periodSource(int kind, const ReportPeriod &period, const QString &typeCode,
                     const QString &category) {
    QString sql = kSelectAll;
    if (kind == TypeReport)
        sql += typeCode.isEmpty() ? "[INSPCATEG] = " + db::quote(category) + " AND "
                                  : "[INSPTYPE] = " + db::quote(typeCode) + " AND ";
    return sql + periodCriteria(period);
}

QString nextInspectionSource(const QDate &after, const QDate &before) {
    return "Select * from INSPDTL where [INSPDATE] > " + db::jetDate(after) + " and [INSPDATE] < " +
           db::jetDate(before) + " order by [INSPDATE]";
}

QString parcelSource(int kind, const SBLBoxes &boxes) {
    QString condition;
    return kSelectAll + SBL2SQL(boxes, condition) +
           (kind == ComplaintReport ? QStringLiteral(" [INSPCATEG] = 'C'")
                                    : QStringLiteral(" [INSPCATEG] <> 'C'")) +
           QStringLiteral(" order by [RECNO]");
}

QString complaintSource(const ReportPeriod &period, const QString &investigator) {
    // The report date is a date column: the days just outside the period bound it.
    const QDate first(period.year, period.month == 13 ? 1 : period.month, 1);
    const QDate after = first.addDays(-1);
    const QDate before = first.addMonths(period.month == 13 ? 12 : 1);
    QString sql = kSelectAll;
    if (!investigator.isEmpty())
        sql += " [INSVEST] like " + db::quote(u'%' + investigator + u'%') + " AND ";
    return sql + "[NATURE] <> '' and [NRECNO] > " + db::jetDate(after) + " and [NRECNO] < " +
           db::jetDate(before) + " order by [NRECNO]";
}

// ---- Permits -----------------------------------------------------------------------------

void PermitDirectory::read(const QString &connection, const QString &source) {
    permits_.clear();
    try {
        db::Recordset rs;
        rs.Open(source, connection);
        if (rs.RecordCount() < 1) return;
        const int permit = rs.Fields(QStringLiteral("PERMIT")).index();
        const int owner = rs.Fields(QStringLiteral("OWNNAME1")).index();
        const int location = rs.Fields(QStringLiteral("LOCN1")).index();
        permits_.reserve(int(rs.RecordCount()));
        for (rs.MoveFirst(); !rs.isEOF(); rs.MoveNext()) {
            // The lookup finds a number's first row; a repeated number keeps it.
            const QString key = rs.Fields(permit).text().toUpper();
            if (!permits_.contains(key))
                permits_.insert(key, {rs.Fields(owner).text(), rs.Fields(location).text()});
        }
    } catch (const db::Error &) {
        permits_.clear();
    }
}

const PermitOwner *PermitDirectory::find(const QString &permit) const {
    const auto it = permits_.constFind(permit.toUpper());
    return it == permits_.cend() ? nullptr : &*it;
}

// ---- Lines -------------------------------------------------------------------------------

InspectionColumns::InspectionColumns(db::Recordset &rs) {
    for (int i = 0; i < ColumnCount; ++i) {
        const std::optional<db::Field> f = rs.Fields().find(QLatin1String(kColumnNames[i]));
        index_[i] = f ? f->index() : -1;
    }
}

QString InspectionColumns::text(db::Recordset &rs, int column) const {
    return index_[column] < 0 ? QString() : rs.Fields(index_[column]).text();
}

QDate InspectionColumns::date(db::Recordset &rs, int column) const {
    return index_[column] < 0 ? QDate() : storedDate(rs.Fields(index_[column]).Value());
}

QString inspectionEntry(db::Recordset &rs, const InspectionColumns &c, int kind,
                        const TypeCodes::Code &type, const PermitDirectory &permits) {
    QString comment = c.text(rs, InspectionColumns::INSPCOMM1);
    if (comment.size() > 30) comment = comment.left(30) + QStringLiteral("...");
    const QString permit = c.text(rs, InspectionColumns::PERMIT);
    const PermitOwner *owner = permits.find(permit);
    const int dateColumn =
        kind == NextInspectionReport ? InspectionColumns::INSPDATE : InspectionColumns::DATEINSP;

    // Written in place: a long report makes this line for every entry.
    QString line;
    line.reserve(256);
    const auto column = [&line](const QString &text, int width) {
        line += QStringView(text).left(width);
        if (text.size() < width) line.resize(line.size() + (width - text.size()), u' ');
    };
    column(type.text, 25);
    column(shownDate(c.date(rs, dateColumn)), 13);
    column(orDashes(c.text(rs, InspectionColumns::INSPRESULT).toUpper()), 6);
    column(orDashes(c.text(rs, InspectionColumns::INSPINIT)), 5);
    column(orDashes(comment), 34);
    line += kCrLf;
    line += permit;
    line += QLatin1String("   ");
    if (owner) {
        line += owner->owner;
        line += QLatin1String("   ");
        line += owner->location;
    } else {
        line += kPermitNotFound;
    }
    line += kCrLf;
    line.resize(line.size() + 69, u'-');
    line += kCrLf;
    return line;
}

QString complaintParcel(const QString &sec, const QString &sud, const QString &blk,
                        const QString &lot, const QString &lod, const QString &sub) {
    return ReportSBL(sec, sud, blk, lot, lod, sub);
}

QString complaintEntry(db::Recordset &rs, const InspectionColumns &c, bool verbose) {
    using C = InspectionColumns;
    QString nature = c.text(rs, C::NATURE);
    if (!verbose) {
        if (nature.size() > 60) nature = nature.left(58) + QStringLiteral("...");
        nature = padded(orDashes(nature), 62);
    }
    QString line = padded(shownDate(c.date(rs, C::NRECNO)), 13);
    line += padded(complaintParcel(c.text(rs, C::SEC), c.text(rs, C::SUD), c.text(rs, C::BLK),
                                   c.text(rs, C::LOT), c.text(rs, C::LOD), c.text(rs, C::SUB)),
                   18);
    line += padded(orDashes(c.text(rs, C::OWNNAME1)), 22);
    line += padded(orDashes(c.text(rs, C::COMNAME1)), 22) + kCrLf;
    line += padded(orDashes(c.text(rs, C::INSVEST)), 20);
    line += padded(c.text(rs, C::INSPRESULT), 3);
    return line + nature + kCrLf + QString(69, u'-') + kCrLf;
}

QString summaryLines(const TypeCounts &counts) {
    QString lines;
    for (int s = 1; s <= 25; ++s) {
        if (counts.slot[s] <= 0) continue;
        QString count = QString::number(counts.slot[s]);
        PadLeft(count, 4);
        const QChar letter = s <= 9 ? QChar(u'0' + s) : QChar(u'A' + (s - 10));
        QString code(letter);
        InspCodeText(code); // leaves the description, or the character when none is known
        lines +=
            padded(count, 20) + padded((s <= 9 ? "B " : "O ") + QString(letter), 20) + code + kCrLf;
    }
    QString total = QString::number(counts.total());
    PadLeft(total, 4);
    return lines + kCrLf + QStringLiteral("----") + kCrLf + total + " TOTAL (" +
           QString::number(counts.building()) + " BLDG, " + QString::number(counts.other()) +
           " OTHER)" + kCrLf;
}

} // namespace inspections
