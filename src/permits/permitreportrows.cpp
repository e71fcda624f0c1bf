#include "permits/permitreportrows.h"

namespace permitreports {

QString &expiryListingSource(int kind) {
    static QString sources[3];
    return sources[kind == 2 ? 2 : 1];
}

} // namespace permitreports
