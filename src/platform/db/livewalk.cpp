#include "platform/db/livewalk.h"

#include "platform/db/recordset.h"
#include "platform/db/values.h"

#include <algorithm>
#include <cmath>

namespace db::detail {

LiveWalk::LiveWalk(Handle *handle, const QString &sql, const std::vector<int> &columns, int width)
    : statement_(handle, sql), slots_(size_t(std::max(0, width)), 0),
      changes_(sqlite3_total_changes64(handle->db())) {
    for (size_t k = 0; k < columns.size(); ++k)
        slots_[size_t(columns[k])] = int(k) + 1;
}

bool LiveWalk::step() {
    if (!statement_.step()) return false;
    ++position_;
    return true;
}

sqlite3_value *LiveWalk::valueAt(int column) const {
    // The column's value on the row, read once: its type and contents then come from it without a
    // call to the statement each (the connection is this thread's alone).
    return sqlite3_column_value(statement_.get(), slots_[size_t(column)]);
}

bool LiveWalk::numberTextAt(int column, int type, QString *text) const {
    sqlite3_value *value = valueAt(column);
    const int stored = sqlite3_value_type(value);
    if (stored != SQLITE_INTEGER && stored != SQLITE_FLOAT) return false;
    switch (type) {
    case adSmallInt:
    case adInteger:
    case adBigInt:
        // A whole number, a stored fraction rounded as fromStorage rounds it.
        *text = QString::number(stored == SQLITE_INTEGER
                                    ? qlonglong(sqlite3_value_int64(value))
                                    : qlonglong(std::nearbyint(sqlite3_value_double(value))));
        return true;
    case adSingle:
    case adDouble:
    case adCurrency:
        *text = numberText(sqlite3_value_double(value));
        return true;
    default:
        return false;
    }
}

bool LiveWalk::realAt(int column, double *value) const {
    sqlite3_value *stored = valueAt(column);
    const int type = sqlite3_value_type(stored);
    if (type != SQLITE_INTEGER && type != SQLITE_FLOAT) return false;
    *value = sqlite3_value_double(stored);
    return true;
}

QByteArrayView LiveWalk::storedText(int column) const {
    sqlite3_value *value = valueAt(column);
    if (sqlite3_value_type(value) != SQLITE_TEXT) return {};
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(value));
    // A stored empty text is still text: an empty view that is not null.
    return QByteArrayView(bytes ? bytes : "", sqlite3_value_bytes(value));
}

bool LiveWalk::dateAt(int column, QDate *date) const {
    const QByteArrayView bytes = storedText(column);
    if (bytes.isNull()) return false;
    *date = isoDate(bytes.data(), bytes.size());
    return true;
}

bool LiveWalk::textAt(int column, QString *text) const {
    const QByteArrayView bytes = storedText(column);
    if (bytes.isNull()) return false;
    *text = QString::fromUtf8(bytes);
    return true;
}

} // namespace db::detail
