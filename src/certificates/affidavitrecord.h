#pragma once
// An affidavit row of AFFIDAVI (db3.mdb) as the affidavits window shows and writes it: the
// applicant-type box's entries and the text it shows for a stored code, the number the
// duplicate check looks for, and the screen's values turned into column values.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class Recordset;
}

namespace certificates {

// The applicant-type box: "A - Licensed Architect", "E - Professional Engineer",
// "S - Superintendent", "O - Owner".
QStringList applicantTypeLines();
// The entry a stored code shows (the code taken in upper case); any other value as stored.
QString applicantTypeText(const QString &stored);

// The word the printed affidavit shows for a code, matched as stored: O "OWNER", E "ENGINEER",
// A "ARCHITECT", S "SUPERINTENDENT"; any other value (a small letter too) unchanged.
QString applicantTypeWord(const QString &stored);

// The number the duplicate check looks for: the year part ("00" when its value is 0), "-" and
// the text after the first "-" ("0-12" gives "00-12"; "5-7" stays "5-7").
QString normalisedAffidavitNumber(const QString &typed);

// The window's boxes as the write reads them.
struct AffidavitScreen {
    QString number;                                             // Text9
    QString permit;                                             // Text1(0)
    QString applicant;                                          // Text2
    QString type;                                               // Combo1 as shown
    QDate date;                                                 // DTPicker3
    QString location;                                           // Text7
    QString comments;                                           // Text3
    QString permitFee, estimatedCost, finalCost, additionalFee; // Text8, Text13, Text14, Text15
    QString section, block, lot, sublot1, sublot2;              // Text1(2) to Text1(6)
    QString unitType, unitNo;                                   // Text10, Text11
    QString permitDate;                                         // the hidden Text4 (VD3)
};

// Fills the recordset's current or pending row from the screen; the row is not stored. Text
// longer than its column is cut to it; a blank box bound for a number or date column stores
// Null, a blank money box 0. Throws db::Error when a column refuses its value (the caller drops
// the pending row, so nothing is stored half-written).
void writeAffidavitRow(db::Recordset &rs, const AffidavitScreen &screen, const QString &user,
                       const QDateTime &now);

} // namespace certificates
