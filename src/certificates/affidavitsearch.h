#pragma once
// The affidavit query of Locate: the filled boxes of the affidavits window as criteria on
// AFFIDAVI, each value quoted. A typed permit number is the only criterion.
#include <QDate>
#include <QString>

namespace certificates {

// The boxes the search reads, as typed (the search trims them).
struct AffidavitCriteria {
    QString permit;                                  // Text1(0)
    QString applicant;                               // Text2
    QString location;                                // Text7
    QString comments;                                // Text3
    QString number;                                  // Text9
    QString permitFee, additionalFee, estimatedCost; // Text8, Text15, Text13
    QString type;                                    // Combo1 as shown
    QString section, block, lot, sublot1, sublot2;
    QDate date; // DTPicker3
    bool dateChanged = false;
};

struct AffidavitQuery {
    QString sql;      // empty when no criterion was built
    int criteria = 0; // every criterion counted, the date too
};

AffidavitQuery affidavitLocateSQL(const AffidavitCriteria &criteria);

} // namespace certificates
