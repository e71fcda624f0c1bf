#pragma once
// What the violations window writes into an incident row (VIOLDATA) and an action row
// (ORDINSP), and how it shows what it reads back. Every value is trimmed; a text longer than its
// column is cut to it; a value that a number or date column refuses (a lot "12A") throws, so the
// store fails as a whole instead of losing the column. Dates are stored whole; only the split
// month, day and year columns hold two digits.
#include <QDate>
#include <QString>

namespace db {
class Recordset;
}

namespace violations {

// The date the action pickers hold for "no date".
inline const QDate kNoDate{1899, 12, 31};
// A time box that shows no time.
inline const QString kNoTime = QStringLiteral("--:--");

// The incident's boxes as the window holds them.
struct IncidentScreen {
    QString number;                                      // Text1(0)
    QString section, block, lot, sublot1, sublot2;       // Text1(2) to Text1(6)
    QString parcelDisplay;                               // the display form of the parcel key
    QString location;                                    // Text7
    QString status;                                      // Combo2
    bool resolved = false;                               // Check1
    bool stopWork = false;                               // Check2
    QDate violationDate, resolveBy;                      // DTPicker3, DTPicker1 (invalid: none)
    QString timeObserved, timeHalf;                      // Text11, Combo1
    QString owner, ownerAddress, phone;                  // Text18, Text17, Text19
    QString offense, observed;                           // Text10, Text20
    QString localLaw, localSection, localSubdivision;    // Text12, Text13, Text14
    QString localTitle;                                  // Text15
    QString stateLaw, stateSection, stateSubdivision;    // Text8, Text4, Text3
    QString stateTitle;                                  // Text2
    QString inspector, inspectorTitle;                   // Text16, Text21
    QString courtDate;                                   // Text1(13)
    QString hearingTime, hearingHalf, judge, courtPlace; // Text9, Combo4, Text5, Text6
    QString ticket;                                      // Text26
    QDate dateResolved;                                  // DTPicker5 (kNoDate: none)
    QString corrective;                                  // Text27
    QString permit;                                      // the parcel's permits (gSBLPermit)
};

// The action's boxes.
struct ActionScreen {
    QString number;          // the incident number box
    QString seq;             // Text24
    QDate actionDate;        // DTPicker4 (kNoDate or invalid: none)
    QDate dateResolved;      // DTPicker5
    QString time, half;      // Text23, Combo3
    QString notes, initials; // Text22, Text25
    QString owner;           // Text18
};

// Writes the screen into the pending (new or edited) incident row; the row is not stored.
void writeIncidentRow(db::Recordset &rs, const IncidentScreen &s, const QDate &today);
// Writes the screen into the pending action row; the row is not stored.
void writeActionRow(db::Recordset &rs, const ActionScreen &s, const QDate &today);

// ---- Showing a row ------------------------------------------------------------------------
// The Section box: SEC, and "." SUD unless SUD is empty or "0".
QString sectionShown(const QString &sec, const QString &sud);
// An observed or action time: "--:--" when its leading number is 0 or missing.
QString timeShown(const QString &stored);
// The half of the day: "PM" for "PM", otherwise "AM".
QString halfShown(const QString &stored);
// A title with its page: "Zoning Code, 12", or the title alone.
QString titleShown(const QString &title, const QString &page);
// The status box's text for a status letter ("C" Closed, "O" Open, anything else Pending), and
// whether it ticks (1), clears (0) or leaves (-1) the Resolved box.
struct StatusShown {
    QString text;
    int resolved;
};
StatusShown statusShown(const QString &letter);
// The list's date of an incident from its split columns: m/d/yy normalised.
QString listDate(const QString &month, const QString &day, const QString &year);
// A court date as typed or shown ("3/5/2026", "03/05/26"); invalid when it is no date.
QDate courtDateOf(const QString &text);

} // namespace violations
