#pragma once
// The map picture of the record windows: the Tag and Map dialog on the current row's stored
// coordinates ("latitude,longitude" in the module's link column). Its map command opens the map
// page of the coordinates; its tag command stores the coordinates picked in the column (cut to
// the column's length) and logs the record under the key given. Nothing is tagged without a
// current row or by a read-only user.
#include <QString>

class RecordWindow;

namespace records {

// A stored "latitude,longitude": the parts before and after the first comma (a value without
// one is the latitude alone).
struct Coordinates {
    QString latitude, longitude;
};
Coordinates splitTag(const QString &stored);
// The stored text of the coordinates, cut to length. With decimals of 0 or more, a part that
// reads as a number is first rounded to at most that many places (trailing zeros dropped), so
// that a column of a known length always holds both parts whole.
QString tagText(const QString &latitude, const QString &longitude, int length, int decimals = -1);

void mapAndTag(RecordWindow &window, const QString &column, int length, const QString &logKey,
               int decimals = -1);

} // namespace records
