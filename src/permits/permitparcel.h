#pragma once
// Keeping the parcel repository in step with the permits stored on its parcels, and the key
// filter of the permit window's money boxes.
#include <QString>

// What a stored permit tells its parcel's repository row.
struct PermitParcel {
    QString key;                // the permit's parcel key (SBLKey)
    QString permit;             // the permit number, trimmed
    QString owner;              // trimmed; the row keeps its first 20 characters
    QString location;           // trimmed, whole
    QString use;                // the permit use as typed on screen, trimmed
    bool appendHistory = false; // an add (not a save) on a parcel that was already listed
};

// The all-zero key of a permit that names no parcel.
inline const QString kNoParcelKey = QStringLiteral("0-0-0-0-0-0-0-0");

// Brings the parcel's repository row in step with the permit, through the data-access form:
// a listed parcel gets the owner, the location, the permit in its history (appendHistory) and,
// for a dwelling, as its dwelling permit; an unlisted parcel gets a new row. The all-zero key
// gets one row, for a dwelling, when it has none. A row the repository refuses is reported and
// nothing is left pending; the permit itself is not held up.
void updateParcelFromPermit(const PermitParcel &parcel);

// The key filter of the money boxes: digits, ".", Backspace and Tab pass; any other key code
// becomes 0 (dropped).
void digitsOnly(int &KeyAscii);
