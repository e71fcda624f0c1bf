#pragma once
// The map picture of the record windows: the Tag and Map dialog on the current row's stored
// coordinates ("latitude,longitude" in the module's link column). Its map command opens the map
// page of the coordinates; its tag command stores the coordinates picked in the column (cut to
// the column's length) and logs the record under the key given. Nothing is tagged without a
// current row or by a read-only user.
#include <QString>

class RecordWindow;

namespace records {

void mapAndTag(RecordWindow &window, const QString &column, int length, const QString &logKey);

} // namespace records
