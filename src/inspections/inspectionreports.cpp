/*
 * Builds the SQL statements, headings and fixed-column lines of the inspection and complaint
 * listings. The source functions return the statement a listing reads its rows from.
 * writeInspectionEntry combines the current row with a TypeCodes entry for the type's words and a
 * PermitDirectory for owner and location; the directory has to be read first, or permits print as
 * not found. TypeCounts collects type slots and summaryLines prints them, turning each slot number
 * back into the code character that typeSlot derived it from.
 */
#include "inspections/inspectionreports.h"

#include "core/globals.h"
#include "core/preferences.h"
#include "core/texthelpers.h"
#include "core/vbformat.h"
#include "data/sblkey.h"
#include "inspections/inspectionscreen.h"
#include "inspections/reportrows.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/db/sqlite.h"
#include "platform/db/values.h"
#include "platform/sys/clock.h"
#include "records/reportcolumns.h"
#include "records/reportframe.h"

namespace inspections {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kThreeBlanks = QStringLiteral("   ");
const QString kSelectAll = QStringLiteral("Select * from INSPDTL where ");

QString orDashes(const QString &text) {
    return text.isEmpty() ? QStringLiteral("--") : text;
}

// PadRight edits its argument in place, so the text is taken by value and the caller's string
// stays as it was.
QString padded(QString text, int width) {
    PadRight(text, width);
    return text;
}

// The trailing blank is part of the result, so callers append the year directly; month 13 gives
// nothing and leaves just "2005".
QString monthWords(int month) {
    return month >= 1 && month <= 12 ? gMonthNames[month].toUpper() + u' ' : QString();
}

QString shownDate(const QDate &date) {
    return date.isValid() ? records::monthDayYear(date) : QString();
}

// The period's own statement part, shared by kinds 1, 2 and 3.
QString periodCriteria(const ReportPeriod &period) {
    // INSPYEAR holds the year without its century, as writeInspectionRow stores it: 2005 is
    // compared as 5.
    const QString year = QString::number(period.year % 100);
    const QString tail = QStringLiteral(" and [INSPCATEG] <> 'C' order by [INSPMONT]");
    if (period.month == 13) return "[INSPYEAR] = " + year + tail;
    return "[INSPMONT] = " + QString::number(period.month) + " and [INSPYEAR] = " + year + tail;
}

} // namespace

// ---- Type slots --------------------------------------------------------------------------

int typeSlot(const QString &code) {
    const QString c = code.isEmpty() ? QStringLiteral("*") : code;
    const double value = Val(c);
    // A numeric code is reduced to the first digit of its value: "12" goes to slot 1, "07" to slot
    // 7. Without a number the character itself decides: "A" is 65 - 55 = 10, "P" is 80 - 55 = 25,
    // and "*" is 42 - 48 = -6, which ends as -1.
    const QChar first = value != 0 ? QString::number(value).at(0) : c.at(0);
    const int slot = first.unicode() >= 65 ? first.unicode() - 55 : first.unicode() - 48;
    return slot >= 1 && slot <= 25 ? slot : -1;
}

const TypeCodes::Code &TypeCodes::operator[](const QString &code) {
    // The reference returned points into the hash. Looking up a code not met before can move the
    // entries, so finish with one result before asking for another.
    auto it = codes_.find(code);
    if (it == codes_.end()) {
        // Kept with its own copy of the code (a report's rows lend theirs).
        QString key = code;
        key.detach();
        // InspCodeText writes into the string it is given, so it gets a separate one and the key
        // stays the bare code.
        QString words = code.isEmpty() ? QStringLiteral("*") : key;
        it = codes_.insert(key, {InspCodeText(words), typeSlot(key)});
    }
    return *it;
}

void TypeCounts::count(int typeSlot) {
    // Slot -1 is dropped here, so an uncounted type is missing from the totals too. The number
    // must come from typeSlot, whose upper limit of 25 is the array's last index.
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
    // The condition of kind 3 ends in AND because periodCriteria always follows with at least the
    // year. Kinds 1 and 2 ignore the type code and category.
    QString sql = kSelectAll;
    if (kind == TypeReport)
        sql += typeCode.isEmpty() ? "[INSPCATEG] = " + db::quote(category) + " AND "
                                  : "[INSPTYPE] = " + db::quote(typeCode) + " AND ";
    return sql + periodCriteria(period);
}

QString nextInspectionSource(const QDate &after, const QDate &before) {
    // Both bounds are exclusive: March 2005 needs 28 February and 1 April. Rows holding the
    // 01/01/1910 "no next inspection" date drop out unless the lower day is earlier than that.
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
    // March 2005 gives 02/28/2005 and 04/01/2005; month 13 gives 12/31/2004 and 01/01/2006.
    // Bounding by the following day keeps a report stamped at some hour of the last day.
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
    // Empty slots_ is how find and expect recognise that nothing was read, and the early returns
    // below leave it that way.
    chars_.clear();
    slots_.clear();
    size_t entries = 0;
    try {
        // Straight from SQLite, only the three columns: the directory reads every permit.
        db::Connection permits(connection);
        // The source is translated from Jet SQL and wrapped as a subquery, so the columns arrive
        // as 0, 1 and 2 whatever else it selects.
        db::detail::Statement st(permits.shared().get(),
                                 QStringLiteral("SELECT PERMIT, OWNNAME1, LOCN1 FROM (") +
                                     db::JetSql::translate(source) + u')');
        // The declared types are needed before the first step, because each value is turned into
        // text according to them.
        for (int c = 0; c < 3; ++c) {
            int size = 0;
            types_[size_t(c)] = db::detail::typeFromDecl(st.declType(c), &size);
        }
        while (st.step()) {
            const qsizetype at = chars_.size();
            // The lengths get their room first and are filled in after each part is appended,
            // since upper-casing can change a text's size.
            chars_.resize(at + kLengths);
            qsizetype start = chars_.size();
            for (int part = 0; part < 3; ++part) {
                if (part == 0)
                    chars_ += text(st, 0).toUpper();
                else
                    appendFieldText(chars_, st, part, types_[size_t(part)]);
                const quint32 n = quint32(chars_.size() - start);
                // A QChar holds 16 bits, so a length is split into high and low halves: 12 is kept
                // as 0 and 12, 70000 as 1 and 4464.
                chars_[at + 2 * part] = QChar(char16_t(n >> 16));
                chars_[at + 2 * part + 1] = QChar(char16_t(n & 0xffff));
                start = chars_.size();
            }
            ++entries;
        }
    } catch (const db::Error &) {
        // A failure midway also discards the rows already read, so a partial directory is never
        // searched.
        chars_.clear();
        return;
    }
    // The directory keeps no more room than its entries take.
    chars_.squeeze();
    if (chars_.size() >= qsizetype(Slot::kEmpty)) {
        chars_.clear(); // more than a slot can point at: answered as not found
        return;
    }
    // A power of two lets hash & (size - 1) choose the slot. Having at least twice as many slots
    // as entries guarantees empty ones, which end the probing loops: 10 entries get 32 slots.
    size_t size = 16;
    while (size < 2 * entries)
        size *= 2;
    slots_.assign(size, Slot());
    // The table is filled only once chars_ is complete. Entries are walked by their lengths: parts
    // of 5, 8 and 11 characters put the next entry 6 + 24 = 30 further on.
    for (qsizetype at = 0; at < chars_.size(); at = next(at)) {
        const QStringView key = keyAt(at);
        const quint32 hash = hashOf(key);
        size_t i = hash & (size - 1);
        // The lookup finds a number's first row; a repeated number keeps it.
        bool repeated = false;
        for (; slots_[i].at != Slot::kEmpty; i = (i + 1) & (size - 1)) {
            if (slots_[i].hash == hash && keyAt(slots_[i].at) == key) {
                repeated = true;
                break;
            }
        }
        if (!repeated) slots_[i] = {hash, quint32(at)};
    }
}

QString PermitDirectory::text(const db::detail::Statement &st, int column) const {
    QString text;
    appendFieldText(text, st, column, types_[size_t(column)]);
    return text;
}

qsizetype PermitDirectory::length(qsizetype at, int part) const {
    // Reverses the split made in read: 1 and 4464 give 65536 + 4464 = 70000.
    return qsizetype(chars_[at + 2 * part].unicode()) << 16 | chars_[at + 2 * part + 1].unicode();
}

qsizetype PermitDirectory::next(qsizetype at) const {
    return at + kLengths + length(at, 0) + length(at, 1) + length(at, 2);
}

QStringView PermitDirectory::keyAt(qsizetype at) const {
    return QStringView(chars_).mid(at + kLengths, length(at, 0));
}

quint32 PermitDirectory::hashOf(QStringView key) {
    return quint32(qHash(key));
}

void PermitDirectory::expect(const QString &permit) const {
    if (slots_.empty()) return;
    // The starting slot must be computed as in find, upper-casing included, or the wrong memory is
    // fetched. It is a hint and changes no result.
    __builtin_prefetch(&slots_[hashOf(permit.toUpper()) & (slots_.size() - 1)]);
}

bool PermitDirectory::find(const QString &permit, PermitOwner *owner) const {
    if (slots_.empty()) return false;
    const QString key = permit.toUpper();
    const quint32 hash = hashOf(key);
    const size_t mask = slots_.size() - 1;
    // Probing passes over other numbers until an empty slot proves the permit absent; the mask
    // wraps from the last slot to the first.
    for (size_t i = hash & mask; slots_[i].at != Slot::kEmpty; i = (i + 1) & mask) {
        const qsizetype at = slots_[i].at;
        if (slots_[i].hash != hash || keyAt(at) != key) continue;
        // The owner begins after the six length characters and the number, and the location
        // directly after the owner.
        const qsizetype ownerAt = at + kLengths + length(at, 0);
        const qsizetype ownerLength = length(at, 1);
        owner->owner = QString::fromRawData(chars_.constData() + ownerAt, ownerLength);
        owner->location =
            QString::fromRawData(chars_.constData() + ownerAt + ownerLength, length(at, 2));
        return true;
    }
    return false;
}

// ---- Lines -------------------------------------------------------------------------------

void writeInspectionEntry(ReportText &out, const ReportRows &rows, int kind,
                          const TypeCodes::Code &type, const PermitDirectory &permits) {
    using C = ReportRows;
    const C::Column dateColumn = kind == NextInspectionReport ? C::INSPDATE : C::DATEINSP;
    const QString permit = rows.text(C::PERMIT);
    // Asked for before the first line is formatted, so the memory can arrive by the time find runs
    // for the second.
    permits.expect(permit);
    QString comment = rows.text(C::INSPCOMM1);
    // A longer comment becomes 30 characters plus three dots, 33 in all, which leaves a blank in
    // the 34-wide column; exactly 30 stays whole.
    if (comment.size() > 30) {
        comment.truncate(30);
        comment += QLatin1String("...");
    }
    out.column(type.text, 25)
        .column(shownDate(rows.date(dateColumn)), 13)
        .column(orDashes(rows.text(C::INSPRESULT).toUpper()), 6)
        .column(orDashes(rows.text(C::INSPINIT)), 5)
        .column(orDashes(comment), 34)
        .newLine();
    out.text(permit).text(kThreeBlanks);
    if (PermitOwner owner; permits.find(permit, &owner))
        out.text(owner.owner).text(kThreeBlanks).text(owner.location);
    else
        out.text(kPermitNotFound);
    out.rule(69);
}

QString complaintParcel(const QString &sec, const QString &sud, const QString &blk,
                        const QString &lot, const QString &lod, const QString &sub) {
    return ReportSBL(sec, sud, blk, lot, lod, sub);
}

void writeComplaintEntry(ReportText &out, const ReportRows &rows, bool verbose) {
    using C = ReportRows;
    out.column(shownDate(rows.date(C::NRECNO)), 13)
        .column(complaintParcel(rows.text(C::SEC), rows.text(C::SUD), rows.text(C::BLK),
                                rows.text(C::LOT), rows.text(C::LOD), rows.text(C::SUB)),
                18)
        .column(orDashes(rows.text(C::OWNNAME1)), 22)
        .column(orDashes(rows.text(C::COMNAME1)), 22)
        .newLine()
        .column(orDashes(rows.text(C::INSVEST)), 20)
        .column(rows.text(C::INSPRESULT), 3);
    QString nature = rows.text(C::NATURE);
    if (verbose) {
        out.text(nature);
    } else {
        // A nature of 61 characters or more becomes 58 plus three dots, 61 in all, inside the
        // 62-wide column; exactly 60 stays whole.
        if (nature.size() > 60) {
            nature.truncate(58);
            nature += QLatin1String("...");
        }
        out.column(orDashes(nature), 62);
    }
    out.rule(69);
}

QString summaryLines(const TypeCounts &counts) {
    QString lines;
    for (int s = 1; s <= 25; ++s) {
        if (counts.slot[s] <= 0) continue;
        QString count = QString::number(counts.slot[s]);
        PadLeft(count, 4);
        // Slot 3 gives "3" and slot 12 gives 'A' + 2 = "C". Codes with the same leading digit,
        // such as "1" and "12", were counted together and share the line of "1".
        const QChar letter = s <= 9 ? QChar(u'0' + s) : QChar(u'A' + (s - 10));
        QString code(letter);
        InspCodeText(code); // leaves the description, or the character when none is known
        lines +=
            padded(count, 20) + padded((s <= 9 ? "B " : "O ") + QString(letter), 20) + code + kCrLf;
    }
    // With 9 building and 3 other inspections the last line reads "  12 TOTAL (9 BLDG, 3 OTHER)".
    QString total = QString::number(counts.total());
    PadLeft(total, 4);
    return lines + kCrLf + QStringLiteral("----") + kCrLf + total + " TOTAL (" +
           QString::number(counts.building()) + " BLDG, " + QString::number(counts.other()) +
           " OTHER)" + kCrLf;
}

} // namespace inspections
