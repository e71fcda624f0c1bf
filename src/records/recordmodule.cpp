/*
 * Tells voided rows from valid ones by their status text.
 */
#include "records/recordmodule.h"

namespace records {

bool VoidTest::voidedStatus(const QString &status) const {
    // Compared untrimmed, unlike passedOver(): "V " does not count here.
    return status == QLatin1String(voided);
}

bool VoidTest::passedOver(const QString &status) const {
    if (*valid == '\0') return !status.trimmed().isEmpty();
    return status.trimmed() == QLatin1String(voided);
}

} // namespace records
