#pragma once
// The violation listings without the window: each listing's title and statement, the period a
// picker answer stands for, the period words of the title, and the fixed-pitch block of one
// incident. Numbers go into the statements bare; the inspector and court texts are quoted.
#include "platform/db/recordset.h"

#include <QDate>
#include <QString>

#include <optional>

class ReportText;

namespace violations {

enum class Listing {
    MonthlyOrders,      // monthlyOR
    MonthlyStopWork,    // monthlySW
    MonthlyTickets,     // monthlytickets
    MonthlyResolutions, // monthlyresolves
    MonthlyPending,     // monthlypend
    PendingWithinWeek,  // respending
    PendingAll,         // respendingall
    OpenOrPendingAll,   // resopenall
    Overdue,            // resoverdue
};

// True for the five listings whose period the picker asks for; the others take the current
// month.
bool asksForPeriod(Listing listing);
// The title text, before an inspector prefix and the period words.
QString listingTitle(Listing listing, const QDate &today);

// The period of a picker answer: the month box (1 to 12, 13 for the whole year) and the year
// as typed. The numbers are the month and the two-digit year; the ticket listing compares the
// texts ("03", "13") with the court date's text columns.
struct ListingPeriod {
    int month = 0, year = 0;
    QString monthText, yearText;
    bool wholeYear() const { return month == 13; }
};
ListingPeriod pickedPeriod(Listing listing, const QString &monthBox, const QString &yearBox);

// "MARCH 2013"; a whole year has no month name (" 2013").
QString listingPeriodWords(int month, int year2);

// The statement of a picked-period listing; inspector is the picker's text (empty: every
// inspector), matched as contained text.
QString periodListingSource(Listing listing, const ListingPeriod &period, const QString &inspector);
// The statement of a current-month listing.
QString currentListingSource(Listing listing, const QDate &today);

// The columns a listing block reads, found by name at the first row of a recordset.
class ListingColumns {
public:
    explicit ListingColumns(db::Recordset &rs);
    ~ListingColumns();
    QString text(int column) const;
    // The column's text as a report column of the width (ifEmpty when it has none or cannot be
    // read), written straight from the row.
    void writeColumn(ReportText &out, int column, int width,
                     const QString &ifEmpty = QString()) const;
    QString resolveBy() const; // DTEFU in the short date form

    enum Column { RECNO, NAME1, OFFENSE, OFFTIMEHR, OFFTIMEAM, NOTES, DTEFU, LOCN, Count };

private:
    std::optional<db::Field> fields_[Count];
};

// One incident's block of the listing: number, owner ("--" when none) and the offense on three
// lines of 50 characters (or whole, with fullOffense), the observation with its time (with
// observation), the date to resolve by, the location and the dashes.
void writeListingBlock(const ListingColumns &row, ReportText &out, bool fullOffense,
                       bool observation);

} // namespace violations
