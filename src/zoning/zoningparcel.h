#pragma once
// Keeping the parcel repository row of a zoning permit's parcel in step with the permit: the
// owner and the site location written on the permit, and an added permit in its history.
#include <QString>

namespace db {
class Connection;
}

namespace zoning {

// The all-zero key of a permit that names no real parcel.
inline const QString kNoParcelKey = QStringLiteral("0-0-0-0-0-0-0-0");

struct ZoningParcel {
    QString key;            // the permit's parcel key (SBLKey)
    QString permit;         // the permit number, trimmed
    QString owner;          // the owner's name, trimmed
    QString location;       // the site location, trimmed
    bool adding = false;    // an add (the history gets the permit); a save leaves it alone
    bool newParcel = false; // the user agreed to add the unlisted parcel first
    int layout = 13;        // the repository's layout (13 or 18 columns)
    // A new parcel as the repository adds it: its owner (and contact) and mailing address.
    QString contact, mailing;
};

// The widest location a repository row of the layout takes.
int locationWidth(int layout);

// Writes the permit's parcel into the repository table (its name on the connection: "sbl.SBL"
// in the permit's unit). A new parcel the user agreed to is added first, as the repository's own
// add does, holding "Z" and the number as its permit and in its history; a refused addition
// throws db::Error, so that the unit stores neither the permit nor the row. Then the parcel's
// first row is brought in step (owner cut to 20, location cut to the layout's width, the history
// "*Z" and the number on an add unless the row was just added with it); an unlisted parcel gets
// a row of its own with the flags cleared; the all-zero key gets its placeholder row ("?") when
// it has none. Failures of these steps leave their columns as they were, silently.
void updateParcelRow(db::Connection &connection, const QString &table, const ZoningParcel &p);

} // namespace zoning
