#pragma once
// Keeping the parcel repository in step with the permits stored on its parcels, and the key
// filter of the permit window's money boxes.
#include <QString>

namespace db {
class Connection;
}

// What a stored permit tells its parcel's repository row.
struct PermitParcel {
    QString key;                // the permit's parcel key (SBLKey)
    QString permit;             // the permit number, trimmed
    QString owner;              // trimmed; the row keeps its first 20 characters
    QString location;           // trimmed, whole
    QString use;                // the permit use as typed on screen, trimmed
    bool appendHistory = false; // an add (not a save) on a parcel that was already listed
    int layout = 13;            // the repository's layout (13 or 18 columns), for a new row
    QString mailing;            // the owner's address, a new row's mailing in the 18 layout
};

// The all-zero key of a permit that names no parcel.
inline const QString kNoParcelKey = QStringLiteral("0-0-0-0-0-0-0-0");

// What the checks before a permit's add or save decided for its parcel's repository row; it is
// written with the permit, as one unit.
enum class ParcelStep {
    None,          // the repository is left alone
    InStep,        // the row brought in step with the permit (a row added when unlisted)
    Add,           // a new row in the repository's layout, holding the permit
    AddThenInStep, // a new row, then brought in step (a new parcel the user agreed to add)
};

// Writes the step into the repository table (its name on the connection: "sbl.SBL" in the
// permit's unit). In step, a listed parcel gets the owner, the location, the permit in its
// history (appendHistory) and, for a dwelling, as its dwelling permit; an unlisted parcel gets a
// new row; the all-zero key gets one row, for a dwelling, when it has none. Throws db::Error
// when the repository refuses a row, so that the unit stores neither the permit nor the row.
void writeParcelStep(db::Connection &connection, const QString &table, ParcelStep step,
                     const PermitParcel &parcel);

// The key filter of the money boxes: digits, ".", Backspace and Tab pass; any other key code
// becomes 0 (dropped).
void digitsOnly(int &KeyAscii);
