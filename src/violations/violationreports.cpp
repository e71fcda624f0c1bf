/*
 * Builds the SQL and titles of the violation listings and prints one incident as a fixed-pitch
 * block. For a monthly listing pickedPeriod turns the picker's answer into a period, from which
 * periodListingSource makes the statement; the other listings get theirs from currentListingSource
 * and today's date. ListingColumns looks the columns up once for a recordset, and
 * writeListingBlock then reads the current row through it. A column that is absent or unreadable
 * prints as empty or as its substitute text, so it does not stop the listing.
 */
#include "violations/violationreports.h"

#include "core/globals.h"
#include "core/vbformat.h"
#include "platform/db/error.h"
#include "platform/db/jetsql.h"
#include "platform/db/recordset.h"
#include "platform/sys/clock.h"
#include "records/reportframe.h"

namespace violations {

namespace {

const QString kSelect = QStringLiteral("Select * from VIOLDATA where ");
const QString kOrder = QStringLiteral(" order by [RECNO]");

QString number(int n) {
    return QString::number(n);
}

// The inspector condition: the text anywhere in INSP, any letter case, its characters taken
// as themselves (no wildcards).
QString inspectorFilter(const QString &inspector) {
    if (inspector.isEmpty()) return {};
    return QStringLiteral(" and InStr([INSP], ") + db::quote(inspector) + QStringLiteral(") > 0");
}

// Characters from..from + 49 (1-based), or nothing when they are all blank; a view into the
// offense, so that no row copies its offense into pieces.
QStringView offensePart(const QString &offense, int from) {
    // A start past the end gives an empty view. The view points into the offense and is valid only
    // while that string lives unchanged.
    const QStringView part = QStringView(offense).mid(from - 1, 50);
    return part.trimmed().isEmpty() ? QStringView() : part;
}

} // namespace

// Relies on the order of the enum: the picked-period listings come first and MonthlyPending is the
// last of them. A new listing must be placed on the right side of it.
bool asksForPeriod(Listing listing) {
    return listing <= Listing::MonthlyPending;
}

QString listingTitle(Listing listing, const QDate &today) {
    switch (listing) {
    case Listing::MonthlyOrders:
        return QStringLiteral("ORDER OF REMEDY ISSUED FOR ");
    case Listing::MonthlyStopWork:
        return QStringLiteral("STOP WORK ORDERS ISSUED FOR ");
    case Listing::MonthlyTickets:
        return QStringLiteral("APPEARANCE TICKETS ISSUED FOR ");
    case Listing::MonthlyResolutions:
        return QStringLiteral("VIOLATION RESOLUTION FOR ");
    case Listing::MonthlyPending:
        return QStringLiteral("PENDING OR OPEN FOR ");
    case Listing::PendingWithinWeek:
        return QStringLiteral("Pending Resolution Within 7 Days from ") +
               Format(today, QStringLiteral("mm-dd-yyyy")) + u' ';
    case Listing::PendingAll:
        return QStringLiteral("Pending Resolution (ALL) as of ");
    case Listing::OpenOrPendingAll:
        return QStringLiteral("Pending and Open Resolution (ALL) as of ");
    case Listing::Overdue:
        return QStringLiteral("Overdue Resolution as of ");
    }
    return {};
}

// Tickets keep padded texts because their columns are compared as text: "3" and "2013" give "03"
// and "13", with the numbers 3 and 13. The other listings use the bare numbers, so "2005" gives
// year 5 and the text "5".
ListingPeriod pickedPeriod(Listing listing, const QString &monthBox, const QString &yearBox) {
    ListingPeriod p;
    if (listing == Listing::MonthlyTickets) {
        p.monthText = monthBox.trimmed();
        if (p.monthText.size() < 2) p.monthText.prepend(u'0');
        p.yearText = yearBox.trimmed();
        if (p.yearText.size() > 3) p.yearText = p.yearText.right(2);
        p.month = ToInt(Val(p.monthText));
        p.year = ToInt(Val(p.yearText.right(2)));
    } else {
        p.month = ToInt(Val(monthBox));
        p.year = ToInt(Val(yearBox.right(2)));
        p.monthText = number(p.month);
        p.yearText = number(p.year);
    }
    return p;
}

QString listingPeriodWords(int month, int year2) {
    // Month 13, the whole year, falls outside the name table and gives an empty name; the range
    // test also keeps the index valid.
    const QString name = month >= 1 && month <= 12 ? gMonthNames[month].toUpper() : QString();
    return name + u' ' + number(sys::fullYear(year2));
}

// For March 2013 the stop work listing asks for [MONT] = 3 and [YEAR] = 13 and [ASUD] = '1'. For a
// whole year the month condition is left out and the year stands alone. Each added condition
// brings its own leading " and ", so the year must come before them.
QString periodListingSource(Listing listing, const ListingPeriod &period,
                            const QString &inspector) {
    const QString f = inspectorFilter(inspector);
    const QString m = number(period.month), y = number(period.year);
    const bool year = period.wholeYear();
    switch (listing) {
    case Listing::MonthlyStopWork:
        return kSelect + (year ? QString() : "[MONT] = " + m + " and ") + "[YEAR] = " + y +
               "  and [ASUD] = '1'" + f + kOrder;
    // Selects by the court date, whose year and month are kept as two-character texts in SPARE1
    // and SPARE2; hence the quoted values.
    case Listing::MonthlyTickets:
        return kSelect +
               (year ? QString() : "[SPARE2] = " + db::quote(period.monthText) + " and ") +
               "[SPARE1] = " + db::quote(period.yearText) + f + kOrder;
    // Selects by the month and year of the resolution, not of the violation, so an incident from
    // January closed in March is listed under March.
    case Listing::MonthlyResolutions:
        return kSelect + (year ? QString() : "[FUMONT] = " + m + " and ") + "[FUYEAR] = " + y +
               " and [ACTION] = 'C'" + f + kOrder;
    case Listing::MonthlyPending:
        return kSelect + (year ? QString() : "[MONT] = " + m + " and ") + "[YEAR] = " + y +
               " and ([ACTION] = 'P' or [ACTION] = 'O')" + f + kOrder;
    default:
        return kSelect + (year ? QString() : "[MONT] = " + m + " and ") + "[YEAR] = " + y + f +
               kOrder;
    }
}

// Both date limits are strict. On March 1 the week listing takes due dates from March 2 to March
// 7, and the overdue listing takes those before March 1, so a row due on March 1 itself is in
// neither.
QString currentListingSource(Listing listing, const QDate &today) {
    const QString d = db::jetDate(today);
    switch (listing) {
    case Listing::PendingWithinWeek:
        return kSelect + "[DTEFU] > " + d + " and [DTEFU] < " + db::jetDate(today.addDays(7)) +
               " and [ACTION] = 'P'" + kOrder;
    case Listing::PendingAll:
        return kSelect + "[ACTION] = 'P'" + kOrder;
    case Listing::Overdue:
        return kSelect + "[DTEFU] < " + d + "  and [ACTION] = 'P'" + kOrder;
    default:
        return kSelect + "([ACTION] = 'O' or [ACTION] = 'P')" + kOrder;
    }
}

// ---- The block -----------------------------------------------------------------------------

ListingColumns::ListingColumns(db::Recordset &rs) {
    // The names must stand in the order of the Column enum, because the same index picks the name
    // here and the field later.
    static const char *const kNames[Count] = {"RECNO",     "NAME1", "OFFENSE", "OFFTIMEHR",
                                              "OFFTIMEAM", "NOTES", "DTEFU",   "LOCN"};
    for (int i = 0; i < Count; ++i)
        fields_[i] = rs.Fields().find(QLatin1String(kNames[i]));
}

ListingColumns::~ListingColumns() = default;

QString ListingColumns::text(int column) const {
    if (!fields_[column]) return {};
    try {
        return fields_[column]->text();
    } catch (const db::Error &) {
        return {};
    }
}

void ListingColumns::writeColumn(ReportText &out, int column, int width,
                                 const QString &ifEmpty) const {
    if (fields_[column]) {
        try {
            out.column(*fields_[column], width, ifEmpty);
            return;
        } catch (const db::Error &) {
        }
    }
    // Reached when the column is absent or its read failed: the substitute still takes the full
    // width, so what follows on the line keeps its place.
    out.column(ifEmpty, width);
}

QString ListingColumns::resolveBy() const {
    if (!fields_[DTEFU]) return {};
    QDate date;
    QVariant value;
    try {
        date = fields_[DTEFU]->date();
        // When the field gives no valid date, its raw value is formatted instead; a null prints as
        // empty text.
        if (!date.isValid()) value = fields_[DTEFU]->Value();
    } catch (const db::Error &) {
        return {};
    }
    if (!date.isValid())
        return value.isNull() ? QString() : Format(value, QStringLiteral("m/d/yyyy"));
    // The short date form "m/d/yyyy", written out directly: the listing asks it of every row.
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    // The buffer below has room for ten characters, just enough for "12/31/2013", and the digit
    // loop writes four year digits. Other years take this longer way.
    if (year < 1000 || year > 9999)
        return QString::number(month) + u'/' + QString::number(day) + u'/' + QString::number(year);
    QChar text[10];
    int n = 0;
    // Writes one digit or two without a leading zero: 3 gives "3", 12 gives "12". It serves values
    // below 100 only.
    const auto number = [&](int value) {
        if (value >= 10) text[n++] = QChar(u'0' + value / 10);
        text[n++] = QChar(u'0' + value % 10);
    };
    number(month);
    text[n++] = u'/';
    number(day);
    text[n++] = u'/';
    // Taken from left to right, so 2013 gives 2, 0, 1, 3.
    for (const int place : {1000, 100, 10, 1})
        text[n++] = QChar(u'0' + year / place % 10);
    return QString(text, n);
}

void writeListingBlock(const ListingColumns &row, ReportText &out, bool fullOffense,
                       bool observation) {
    static const QString indent(42, u' '), dashes(77, u'-'), noName = QStringLiteral("--");
    static const QString colon = QStringLiteral(": ");
    row.writeColumn(out, ListingColumns::RECNO, 14);
    row.writeColumn(out, ListingColumns::NAME1, 28, noName);
    const QString offense = row.text(ListingColumns::OFFENSE);
    if (fullOffense) {
        out.newLine().text(offense).newLine();
    } else {
        // The pieces are written straight from the offense: a text over its characters, no copy.
        const auto piece = [](QStringView part) {
            // The string borrows the characters and does not own them, so it must not be used
            // after the offense is gone; here the offense lives until the function returns.
            return QString::fromRawData(part.data(), part.size());
        };
        // An offense of 120 characters prints as 1 to 50, 51 to 100 and 101 to 120. The second
        // line is written even when blank, the third only when it has text, and anything past
        // character 150 is left out of this short form.
        out.column(offense, int(qMin<qsizetype>(offense.size(), 50))).newLine();
        out.text(indent).text(piece(offensePart(offense, 51))).newLine();
        const QStringView third = offensePart(offense, 101);
        if (!third.isEmpty()) out.text(indent).text(piece(third)).newLine();
    }
    if (observation)
        out.text(row.text(ListingColumns::OFFTIMEHR))
            .text(row.text(ListingColumns::OFFTIMEAM))
            .text(colon)
            .text(row.text(ListingColumns::NOTES))
            .newLine();
    out.column(row.resolveBy(), 14);
    row.writeColumn(out, ListingColumns::LOCN, 60);
    out.text(dashes).newLine();
}

} // namespace violations
