/*
 * Checks a typed record count and holds a global flag up for an object's lifetime.
 */
#include "records/testrecords.h"

#include "core/globals.h"

namespace records {

std::optional<int> testRecordCount(const QVariant &typed) {
    bool ok = false;
    // " 7 " gives 7; "2.5" leaves ok false.
    const int count = typed.toString().trimmed().toInt(&ok);
    if (!ok || count < 1 || count > kMostTestRecords) return std::nullopt;
    return count;
}

TestRun::TestRun() {
    gQCRunning = true;
}

TestRun::~TestRun() {
    gQCRunning = false;
}

} // namespace records
