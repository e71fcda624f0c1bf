#pragma once
// The " Notepad" of the record windows: the parcel repository's note of a parcel in the note
// dialog, which stores a changed note itself. A parcel the repository does not hold gets the
// " SBL not found" message and no dialog.
#include <QString>

namespace records {

// False (gCancelled True, after the message) when the repository does not hold the key.
bool openParcelNote(const QString &key, const QString &owner);

} // namespace records
