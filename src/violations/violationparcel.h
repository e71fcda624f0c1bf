#pragma once
// Keeping the parcel repository's violation flag and notes in step with the incidents stored on
// the parcel. Runs once the incident row is stored, so a refused incident leaves the repository
// as it was.
#include <QString>

namespace db {
class Recordset;
}

namespace violations {

struct IncidentParcel {
    QString key;         // the incident's parcel key (SBLKey)
    QString number;      // the incident number as stored
    bool closed = false; // the incident is stored closed
    bool add = false;    // the repository does not hold the parcel: it gets a new row
    QString owner, location;
    QString notes; // the incident's offense and observation, on two lines
};

// The parcel's notes with the incident's text added once: kept notes stay, an incident text they
// already hold is not added again.
QString mergedNotes(const QString &kept, const QString &incident);

// The parcel's notes without the incident's text (and the line break that joined it).
QString notesWithout(const QString &kept, const QString &incident);

// True when VIOLDATA holds another incident of the parcel that is neither voided nor closed.
bool otherOpenIncident(const QString &key, const QString &number);

// A new parcel row (no permit of its own yet) flagged, or the listed parcel flagged with the
// notes merged, or its flag cleared when the incident closes and no other open one is left.
// A repository that refuses the write is told to the user; the incident stays stored.
void updateParcelForIncident(const IncidentParcel &parcel);

// The incident of the current VIOLDATA row as its parcel's notes and flag know it.
IncidentParcel incidentOfRow(db::Recordset &rs);
// An incident voided or deleted: its text leaves the parcel's notes, and the flag is cleared when
// no other open incident is left on the parcel. Told like updateParcelForIncident.
void releaseParcelOfIncident(const IncidentParcel &parcel);

} // namespace violations
