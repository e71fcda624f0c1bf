#pragma once
// The listing reports of the inspections window: the statements, subtitles and fixed-column
// lines of the detailed inspection listings (by month, by type, by next inspection, by parcel),
// the summary by type slot and the complaint listing. The window runs them on the report frame
// (binspections_reports.cpp); what is here needs no window.
#include <QDate>
#include <QHash>
#include <QString>

#include <array>
#include <vector>

namespace db::detail {
class Statement;
}
class ReportText;
struct SBLBoxes;

namespace inspections {

class ReportRows;

enum ReportKind {
    DetailedReport = 1,
    SummaryReport = 2,
    TypeReport = 3,
    ComplaintReport = 4,
    NextInspectionReport = 5,
    ParcelReport = 6,
};

// The counted slot of a type code (an empty code counts as "*"): the first character of the
// code's leading number when that is not 0, else of the code itself; "1" to "9" are slots 1 to
// 9, "A" to "P" slots 10 to 25. Any other code gives -1 (not counted).
int typeSlot(const QString &code);

// The words and slot of each type code a report meets, worked out once per code.
class TypeCodes {
public:
    struct Code {
        QString text; // the type's words (an empty code counts as "*")
        int slot;     // typeSlot
    };
    const Code &operator[](const QString &code);

private:
    QHash<QString, Code> codes_;
};

// The counters of one inspection report, slots 1 to 25.
struct TypeCounts {
    std::array<long, 26> slot{};
    void count(int typeSlot);
    long total() const;    // slots 1 to 25
    long building() const; // slots 1 to 9
    long other() const;    // slots 10 to 25
};

// What a report covers.
struct ReportPeriod {
    int month = 0; // 1 to 12, 13 the whole year
    int year = 0;  // four digits
};

// The period words: "MARCH 2005", "2005" for the whole year; kind 3 starts with the type words,
// kind 5 with "NEXT INSPECTION DATE REPORT" (and has no month).
QString periodWords(int kind, const ReportPeriod &period, const QString &typeWords = {});
// The parcel words of the by-address reports: the parcel, " (", the location and ")".
QString parcelWords(const QString &parcel, const QString &location);
// The words of "Report by Inspection..": the type's text upper-cased, else the category's.
QString typeWords(const QString &typeText, const QString &category);
// "COMPLAINTS FOR MARCH 2005 ", then "(" investigator ") " when one was given.
QString complaintTitle(const ReportPeriod &period, const QString &investigator);

// The statements, each starting "Select * from INSPDTL where ".
// Kinds 1, 2 and 3 of a period; kind 3 of a type code, else of a category.
QString periodSource(int kind, const ReportPeriod &period, const QString &typeCode = {},
                     const QString &category = {});
// The next inspections strictly between the two days.
QString nextInspectionSource(const QDate &after, const QDate &before);
// The inspections (kind 6) or complaints (kind 4) of the parcel the boxes hold.
QString parcelSource(int kind, const SBLBoxes &boxes);
// The complaints with a nature reported in the period, of one investigator when given.
QString complaintSource(const ReportPeriod &period, const QString &investigator);

// A permit's owner and location as the permit lookup answers them.
struct PermitOwner {
    QString owner;
    QString location;
};
// The permits of a record source, read once: each number (any case) answers its first row.
// A report looks a permit up for every entry, so the numbers, owners and locations are kept
// side by side in one piece of text that a lookup reads in one place.
class PermitDirectory {
public:
    PermitDirectory() = default;
    // Reads the PERMIT, OWNNAME1 and LOCN1 of every row; a source that cannot be opened
    // answers every permit as not found.
    void read(const QString &connection, const QString &source);
    // The permit's owner and location (lent by the directory: valid while it lives and is
    // not read again), or false when it is not there.
    bool find(const QString &permit, PermitOwner *owner) const;
    // Starts reading where find will look for the permit, so that a caller with other work to
    // do before its find does not wait for the directory's memory then.
    void expect(const QString &permit) const;

private:
    // An entry: three lengths, each in two characters, then the number, owner and location.
    static constexpr qsizetype kLengths = 6;
    qsizetype next(qsizetype at) const; // the entry after the one at
    QStringView keyAt(qsizetype at) const;
    qsizetype length(qsizetype at, int part) const;
    QString text(const db::detail::Statement &st, int column) const;
    static quint32 hashOf(QStringView key);
    QString chars_;
    struct Slot {
        static constexpr quint32 kEmpty = 0xffffffff;
        quint32 hash = 0;
        quint32 at = kEmpty; // the entry's start in chars_
    };
    std::vector<Slot> slots_;    // open addressing over the numbers' hashes
    std::array<int, 3> types_{}; // the declared types of PERMIT, OWNNAME1 and LOCN1
};

// Writes the three lines of the inspection entry of the current row; the date is the next
// inspection's for kind 5.
void writeInspectionEntry(ReportText &out, const ReportRows &rows, int kind,
                          const TypeCodes::Code &type, const PermitDirectory &permits);
// Writes the three lines of the complaint entry of the current row; verbose prints the whole
// nature.
void writeComplaintEntry(ReportText &out, const ReportRows &rows, bool verbose);
// The parcel of a complaint row as printed ("12.1-3-45", trailing "-0" groups dropped).
QString complaintParcel(const QString &sec, const QString &sud, const QString &blk,
                        const QString &lot, const QString &lod, const QString &sub);
// One line per slot counted, then "----" and the totals.
QString summaryLines(const TypeCounts &counts);

} // namespace inspections
