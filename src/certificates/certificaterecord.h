#pragma once
// A certificate row of CERTOCCU (db4.mdb) as the certificates window shows and writes it: the
// type box's entries and the text it shows for a stored code, the certificate date, the section
// box, and the screen's values turned into column values.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {
class Recordset;
}

namespace certificates {

// The text of the type box holding no type.
inline const QString kSelect = QStringLiteral("<select>");

// The type box without a list file: "O - Occupancy", "C - Compliance", "D - Disapproval",
// "A - Arch./Engnr", "F - Fire Code".
QStringList builtinTypes();
// The type box's entries: the lines of clist.txt read at start-up, else the built-in five.
QStringList typeLines();
// The entry a stored code shows: the last line whose first character is the code upper-cased
// (a line beginning with a small letter never matches); "<select>" when none does.
QString typeBoxText(const QString &stored, const QStringList &lines);

// The certificate date shown: DATECO when it holds a date, else the date of its month, day and
// two-digit year parts; invalid when neither gives one.
QDate shownDate(const QVariant &dateco, const QVariant &month, const QVariant &day,
                const QVariant &year);
// The section box: SEC, then "." and SUD when SUD is neither empty nor "0".
QString sectionText(const QString &sec, const QString &sud);
// The section box stored: SEC, and SUD after a dot.
void putSection(db::Recordset &rs, const QString &box);

// The window's boxes as the write reads them.
struct CertificateScreen {
    QString permit;  // as typed
    QString number;  // the number box
    QDate date;      // the date picker
    QString expires; // "Exp. Date (if any):"
    QString type;    // the type box's text
    QString section, block, lot, sublot1, sublot2;
    QString location;   // PLOCN
    QString permitDate; // the hidden box Text4 (VD3)
    QString owner;      // NAME
    QString fee;        // "Fee Paid:"
    QString unitType, unitNo;
    QString notes;
};

// Fills the recordset's current or pending row from the screen; the row is not stored. Text
// longer than its column is cut to it. Throws db::Error when a column refuses its value (the
// caller drops the pending row, so nothing is stored half-written).
void writeCertificateRow(db::Recordset &rs, const CertificateScreen &screen, const QString &user,
                         const QDateTime &now);

} // namespace certificates
