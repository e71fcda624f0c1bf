#pragma once
// The search by example of the inspections window over INSPDTL, from the filled boxes of both
// tabs in their fixed order (the bracketed form of the kit's search: "contains" with "%", the
// pieces joined by " AND" straight into the next "[", ordered by [PERMIT]).
#include <QString>

struct InspectionScreen;

namespace inspections {

struct InspectionSearch {
    QString sql;      // empty when no criterion was made
    int criteria = 0; // the dates not counted; a section with its sub-section once
};

// With the second permit box filled, that permit is the only criterion. The inspection and
// report dates count only when their pickers were changed; a box showing a placeholder adds
// nothing. Every value is quoted.
InspectionSearch inspectionSearchSQL(const InspectionScreen &screen, bool reportDateChanged,
                                     bool inspectionDateChanged);

// The record source after a permit that is not found: a query that yields no inspection.
inline const QString kNoInspections =
    QStringLiteral("Select * from INSPDTL where [RECNO] = -1 order by [PERMIT]");

// True when an ICN typed as a search criterion is a whole number above 0 (or blank).
bool searchableICN(const QString &text);

} // namespace inspections
