#pragma once
// The certificate query of Locate: the filled boxes of the certificates window as criteria on
// CERTOCCU, each value quoted. A typed permit number is the only criterion.
#include <QDate>
#include <QString>

namespace certificates {

// The boxes the search reads, as typed (the search trims them).
struct CertificateCriteria {
    QString permit;   // Text1(0)
    QString owner;    // Text2
    QString location; // Text7
    QString notes;    // Text3
    QString number;   // Text8
    QString section, block, lot, sublot1, sublot2;
    QString type; // Combo1 as shown
    QString fee;  // Text14
    QDate date;   // DTPicker3
    bool dateChanged = false;
};

struct CertificateQuery {
    QString sql;      // empty when no criterion was built
    int criteria = 0; // every criterion counted, the date too
};

CertificateQuery certificateLocateSQL(const CertificateCriteria &criteria);

} // namespace certificates
