#pragma once
// The " Notepad" of the record windows: the parcel repository's note of a parcel in the note
// dialog, which stores a changed note itself. A parcel the repository does not hold gets the
// " SBL not found" message and no dialog.
#include <QString>

namespace records {

// False (gCancelled True, after the message) when the repository does not hold the key.
bool openParcelNote(const QString &key, const QString &owner);

// Before the repository's checks of a parcel (gCancelled false, gPassText empty): true when it
// holds the parcel (its row current in data2); else the " SBL not found" message (its answer in
// gAnswer), gCancelled True and false.
bool parcelKnown(QString &key);
// The note dialog on a parcel whose notes the repository's checks left in gPassText: they are
// shown, or a new note is begun when there are none (a read-only user is left reading).
void showParcelNote(const QString &key, const QString &owner);

// A parcel with violations shows their note (gPassText) before a record of it is added or
// saved; false when the clerk cancels it.
bool violationNoteRead(const QString &key, const QString &owner);

} // namespace records
