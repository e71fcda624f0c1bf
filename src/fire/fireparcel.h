#pragma once
// The rules of a fire parcel (a row of FPARCEL in fdb.mdb) that the fire window applies to its
// screen: the letter that keeps its two check boxes, the two parts of FEXTRA, the Section box,
// the required fields, the search by example, the code texts, the repository banner and the
// parcel's row in the repository. No window is involved, so each rule is tested on its own.
#include <QColor>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>

namespace db {
class Connection;
}

namespace fire {

// ---- FNEW: "New Construction" and "Limit Inspections by Unit ID" ----------------------------
struct NewFlags {
    bool newConstruction = false;
    bool limitByUnit = false;
};
// "Y" both, "Z" new construction only, "N" neither, "O" limit by unit only.
QString newLetter(NewFlags flags);
// The boxes a stored letter ticks; any other value (lower case, Null) ticks neither.
NewFlags newFlags(const QVariant &letter);

// ---- FEXTRA: certificate number "," file number --------------------------------------------
struct Extra {
    QString certNo, fileNo;
};
// Null gives two empty parts; a missing part is empty.
Extra splitExtra(const QVariant &extra);
// Both parts trimmed, joined by ",".
QString joinExtra(const QString &certNo, const QString &fileNo);

// ---- The Section box: SEC, and SUD after a "." ---------------------------------------------
struct Section {
    QString sec;
    QString sud;
    bool hasSud = false; // the box held a "."
};
Section splitSection(const QString &box);
// What the Section box shows for a stored row: SEC "." SUD, or SEC alone when SUD is empty or
// "0".
QString sectionShown(const QString &sec, const QString &sud);
// The SUD a save stores: the part after the "."; a box without one stores "0", since the
// stored key takes "0" for an empty part and the row must agree with its key.
QString storedSud(const Section &section);

// ---- The visit's balance -------------------------------------------------------------------
// " Balance Due" from " Total Fee " and " Fee Paid " as typed (each read by its leading
// number, text that is no number counting 0), exactly, in the picture "#####0.#0".
QString balanceDue(const QString &totalFee, const QString &feePaid);

// ---- The code texts of the visit lists -----------------------------------------------------
QString BCode2Combo(const QString &code);
QString ICode2Combo(const QString &code);
QString RCode2Combo(const QString &code);

// ---- The repository banner -----------------------------------------------------------------
// A colour as the old platform stores it (red in the lowest byte) as RGB.
QColor vbColour(long value);
struct RepositoryMarks {
    bool hasNotes = false, failed = false, complaint = false, violation = false;
};
struct Banner {
    QColor colour; // invalid: the system's button-face colour
    QString text;
};
// The banner of a parcel the repository holds.
Banner repositoryBanner(const RepositoryMarks &marks);

// ---- The screen of a parcel ----------------------------------------------------------------
inline constexpr int kParcelBoxes = 45;
inline constexpr const char *kNoStructure = "<select>";

struct ParcelScreen {
    std::array<QString, kParcelBoxes> text1;               // Text1(0) to (44)
    QString certNo, fileNo;                                // Text6, Text7
    QString unit;                                          // Text8 (FMAPNO)
    QString structure = QString::fromLatin1(kNoStructure); // Combo6
    bool fileDateChanged = false; // the file date picker was changed since Locate began
    QDate fileDate;               // DTPicker3
};

// The items the required-field check finds missing ("--Location", "--Applicant",
// "--Structure type", "--S-B-L").
QStringList missingItems(const ParcelScreen &screen);
// The text of the " Missing Information" box for those items.
QString missingMessage(const QStringList &items);

// The Locate query over FPARCEL from the filled criteria, each value a quoted literal; empty
// when nothing was typed or picked.
QString buildLocateSQL(const ParcelScreen &screen);

// ---- The parcel's row in the repository ----------------------------------------------------
struct RepositoryParcel {
    QString key;      // SBLKey
    QString owner;    // trimmed
    QString location; // trimmed
    QString mailing;  // the owner's address as typed (18-column layout only)
    int layout = 13;  // gSBLVersion: 13 the short layout, any other the long one
};
// Adds the parcel to the repository table (its name on the connection, "sbl.SBL" in the
// parcel's unit) when the table does not hold the key: no permit, no notes, no marks; a key
// already there adds nothing. Throws db::Error when the row is refused.
void addToRepository(db::Connection &connection, const QString &table,
                     const RepositoryParcel &parcel);

} // namespace fire
