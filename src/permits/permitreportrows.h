#pragma once
// Column readers the permit reports share (the kit's, records/reportcolumns.h), and the
// statement of the last expiry listing.
#include "records/reportcolumns.h"

#include <QString>

namespace permitreports {

using records::dateField;
using records::field;
using records::filingDate;
using records::orDashes;
using records::printKey;
using records::ReportColumns;
using records::shortDate;

// The statement of the last expired (1) or expiring (2) listing; its letters and labels go to
// the permits it showed.
QString &expiryListingSource(int kind);

} // namespace permitreports
