#pragma once
// The surrounding-parcel window opened on the parcel of a record window's current row (Ctrl+S).
#include <QString>

namespace db {
class Recordset;
}

namespace records {

// With the extended repository (gSBLVersion 14 or more): gRS and parcelKey become the
// recordset and the key of its current row and, unless that is the all-zero key, the
// surrounding-parcel window is shown on it. False, touching nothing, with an older repository.
bool showSurroundingParcels(db::Recordset &rs, QString &parcelKey);

} // namespace records
