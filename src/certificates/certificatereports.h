#pragma once
// The monthly listings of the certificates window ("Certificates Issued", "C.O. Issued"): their
// statements, period words, the two-line entry of a certificate and the totals line by type.
// The window runs them on the report frame (ccertificates_reports.cpp); what is here needs no
// window.
#include <QDate>
#include <QString>

#include <array>

class ReportText;
namespace db {
class Recordset;
}

namespace certificates {

enum CertificateReportKind { CertificatesIssued = 1, OccupancyIssued = 2 };

// The statement of a kind for a month (1 to 12; 13 the whole year) of a year (four digits; its
// last two are stored in COYEAR).
QString reportSource(int kind, int month, int year);
// "MARCH 2024"; the whole year " 2024" (its month name is empty).
QString reportPeriod(int month, int year);

// What an entry reads of a certificate row ("" for Null).
struct CertificateEntry {
    QString number, owner, location;
    QDate issued; // invalid when the row holds no date
    QString type, permit;
    QString sec, sud, blk, lot, lod, sub;
};

// The columns an entry reads, found once per recordset.
class CertificateColumns {
public:
    explicit CertificateColumns(db::Recordset &rs);
    CertificateEntry read(db::Recordset &rs) const;

private:
    enum Column {
        CERTNO,
        NAME,
        PLOCN,
        DATECO,
        COMONTH,
        CODATE,
        COYEAR,
        TYPE,
        PERMIT,
        SEC,
        SUD,
        BLK,
        LOT,
        LOD,
        SUB,
        ColumnCount
    };
    std::array<int, ColumnCount> index_{};
};

// The counts of one listing.
class CertificateCounts {
public:
    // Counts a listed certificate under its type; the type's abbreviation ("CO", "CC", "CD",
    // "CA", "CF" for exactly O, C, D, A, F), empty for any other type.
    QString count(const QString &type);
    // "TOTAL = n (C.O. = n C.C. = n C.A. = n C.D. = n C.F. = n)".
    QString totals() const;

private:
    long listed_ = 0;
    std::array<long, 5> byType_{}; // O, C, D, A, F
};

// The two lines of an entry, each ended by CR LF: number 13, owner 28, location 30; issue date
// "mm/dd/yyyy" 13, type abbreviation 5, permit 23, then the parcel (ReportSBL).
void writeCertificateEntry(ReportText &out, const CertificateEntry &entry,
                           const QString &abbreviation);

} // namespace certificates
