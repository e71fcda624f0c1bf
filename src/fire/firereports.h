#pragma once
// What the fire period reports and listings decide before any window is involved: their
// statements on FINSP and FPARCEL, their titles, the five lines each listed visit gets and the
// closing lines, the owner and occupant lines, and the units a run has already seen.
#include "core/money.h"
#include "records/reportcolumns.h"

#include <QSet>
#include <optional>

class ReportText;

namespace fire {

// The period reports: a base kind 1 to 5, plus 5 when an inspection type was picked.
enum ReportBase {
    MonthlyInspections = 1,
    ScheduledInspections = 2,
    PendingInspections = 3,
    OutstandingBalance = 4,
    ScheduledReInspection = 5
};
inline constexpr int kTypedKind = 5;
// The report kinds the preview's print command and the bulk printing tell apart.
inline constexpr int kPeriodReportKind = 90;
inline constexpr int kOwnerListKind = 96;
inline constexpr int kOccupantListKind = 97;

// The full year of the picker's year box: four digits as typed; one or two digits read as 20yy
// below 28 and 19yy from 28 on (a longer text takes its last two digits by the same rule).
int reportYear(const QString &typed);

// The period bounds, both excluded: the day before the month (or the year, month 13) and the
// first day after it.
struct Period {
    QDate after, before;
};
Period reportPeriod(int month, int year);

// The sort column of gSortOrder: 1 name, 2 street, 3 certificate, else the sequence.
QString visitSortColumn(int sortOrder);
QString parcelSortColumn(int sortOrder);

// The statement of a kind (1 to 10) over the period; the type is quoted as data.
QString periodReportSource(int kind, const Period &period, const QString &type, int sortOrder);
// "MONTHLY INSPECTIONS JANUARY 2011", "INSPECTIONS OF <type> 2011"; the pending kinds have no
// period words.
QString periodReportTitle(int kind, int month, int year, const QString &type);
// Kinds 4 and 9 list only what is owed, so a voided visit is not listed at all.
bool listsVoidedVisits(int kind);

// The five lines of the current visit.
void writeVisitLines(records::ReportColumns &columns, db::Recordset &rs, ReportText &out);

struct PeriodTotals {
    long listed = 0; // counted by the caller: a voided visit is listed but adds nothing
    Money fees, paid, due;
    // The visit's fee, paid and due amounts (text that is no number counts 0).
    void add(const QString &fee, const QString &paid, const QString &due);
};
// The lines after the rows: the count, the fees and paid totals (not for kind 4), the receivable
// and a rule of 25 dashes.
void writePeriodTotals(int kind, const PeriodTotals &totals, ReportText &out);

// The listings.
QString ownerListSource(int sortOrder);
QString occupantListSource(const QString &parcelKey);
// One line: name 25, phone 16, address 50.
void writeContactLine(const QString &name, const QString &phone, const QString &address,
                      ReportText &out);

// ---- Bulk printing -------------------------------------------------------------------------
// What printout number 2 to 8 of the preview's list prints: a letter from a template of the
// forms folder to the owner or the occupant, or the labels (to the occupant).
struct BulkPrintout {
    QString templateFile; // empty for the labels
    bool toOwner = false;
    bool labels = false;
    bool customLetter = false; // the custom letters print as a period report (kind 90)
};
std::optional<BulkPrintout> bulkPrintoutOf(int number);
// What a run prints once: a visit's parcel and unit together (so visits of different parcels
// sharing a unit text are not merged), a parcel row's key after the owner listing.
QString bulkVisitKey(const QString &parcelKey, const QString &unit);
// The one parcel of a key in FPARCEL.
QString parcelLookupSource(const QString &parcelKey);

// The texts a listing or a print run has seen (compared exactly; the empty text is one too).
class SeenSet {
public:
    // True, and the text remembered, when it was not seen since the last clear().
    bool isNew(const QString &text) {
        if (seen_.contains(text)) return false;
        seen_.insert(text);
        return true;
    }
    void clear() { seen_.clear(); }
    qsizetype size() const { return seen_.size(); }

private:
    QSet<QString> seen_;
};

} // namespace fire
