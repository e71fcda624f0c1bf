#pragma once
// The links of a record window to the permit and fee windows: the hop to the record's building
// permit, and the fee ledger opened on the record's case.
#include <QString>

class QWidget;

namespace records {

// The permit window on the one permit (gLookupKey, module 1's record source on it, quoted); the
// calling window then closes. A blank permit does nothing (false).
bool hopToPermit(QWidget *window, const QString &permit);

// The fee ledger (not modal) with its hand-over boxes: vPass1 the category letter and the case
// number, vPass2 the name, vPass3 the location, vPass4 the parcel key.
void openFeeLedger(const QString &categoryAndCase, const QString &name, const QString &location,
                   const QString &parcelKey);

} // namespace records
