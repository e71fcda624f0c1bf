#pragma once
// The inspection form's values as the check and the write read them. The window takes them from
// its controls in one place, so the rules of both can be tested without the window.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace db {
class Recordset;
}

struct InspectionScreen {
    QString permit;     // Text1(0)
    QString permitCopy; // Text14: the permit of the row shown
    QString section, block, lot, sublot1, sublot2;
    QString owner;                  // Text2
    QString location;               // Text7
    QString icn;                    // Text8
    QString category, type, result; // the three code boxes, as shown
    QString initials;               // Text9
    QString comments;               // Text10
    QDate inspected;                // DTPicker2
    QDate next;                     // DTPicker3 (01/01/1910 = none, shown blank)
    QDate reported;                 // DTPicker1
    QString complainant, complainantPhone, complainantAddress, investigator; // Text3 to Text6
    QString propertyLocation;                                                // Text11
    QString possibleOwner;                                                   // Text12
    QString nature;                                                          // Text13
    QString ownerPhone;                                                      // Text15
    QString resolved; // Text16: the resolved date of a complaint
};

namespace inspections {

// The placeholders the display puts in the owner and location boxes of a row whose permit and
// parcel have no permit.
inline const QString kNoOwner = QStringLiteral("--");
inline const QString kPermitNotFound = QStringLiteral("** PERMIT NOT FOUND **");

// The required-field check: the lines of what is missing (each "--..."), and whether they
// refuse the row. A complainant's name or phone waives the inspection's findings; a complaint
// is checked for its own fields only.
struct Findings {
    QStringList lines;
    bool refused = false;
};
Findings missingFields(const InspectionScreen &screen);

// The date a resolved-date box holds; invalid when it holds none.
QDate resolvedDate(const QString &text);
// The nature text as stored: the box's text without a resolved marker it ends in, then, when
// the complaint is resolved, one marker "*** RESOLVED " date " **".
QString storedNature(const QString &nature, const QString &resolved);

// What the write leaves for the parcel upkeep.
struct WrittenInspection {
    QString permit; // the permit written ("" when none)
    QString owner;
    QString location;
    bool resolved = false; // the resolved marker was appended
};

// Fills the recordset's current or pending row from the screen: number, dates, permit and its
// split, codes (a box showing the placeholder leaves its column alone), owner and location
// (the complaint tab's when the inspection tab's are empty or placeholders), the split parcel,
// the complaint and the stamps. A column that refuses its value keeps what it held and the
// others are still written. The row is not stored.
WrittenInspection writeInspectionRow(db::Recordset &rs, const InspectionScreen &screen,
                                     const QString &user, const QDateTime &now);

// A next-inspection value as the picker shows it: 01/01/1910 for an empty value or one whose
// day number (days since 12/30/1899) is 31 or less.
QDate nextInspectionShown(const QVariant &stored);
// The date of a stored date column's value; invalid for Null or anything else.
QDate storedDate(const QVariant &value);
// The "no next inspection" date.
inline const QDate kNoNextInspection{1910, 1, 1};

} // namespace inspections
