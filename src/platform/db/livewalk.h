#pragma once
// One pass forward over a query's rows, each value read straight from the statement's current
// row: nothing is copied or kept, so a report that reads each row once, in the query's order,
// costs the query once and its values once. Internal to the layer (the recordset's walks).
#include "platform/db/sqlite.h"

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

namespace db::detail {

class LiveWalk {
public:
    // The statement gives the row id first, then the recordset's columns `columns` (its column
    // 1 + k is the recordset's column columns[k]) of rows `width` columns wide.
    LiveWalk(Handle *handle, const QString &sql, const std::vector<int> &columns, int width);

    // The next row; false after the last. Throws as Statement::step.
    bool step();
    // The position of the current row (-1 before the first step) and its row id.
    long position() const { return position_; }
    qint64 rowId() const { return statement_.columnInt(0); }
    // The file's count of changes through this handle when the walk began.
    sqlite3_int64 changes() const { return changes_; }

    bool has(int column) const {
        return column >= 0 && size_t(column) < slots_.size() && slots_[size_t(column)] > 0;
    }
    // As StoredRow gives them, for a column the walk has.
    QVariant value(int column) const { return statement_.column(slots_[size_t(column)]); }
    bool textAt(int column, QString *text) const;
    // The UTF-8 bytes of a value stored as text, valid until the next step; a null view for any
    // other value.
    QByteArrayView storedText(int column) const;
    // The day of a date stored as ISO text (isoDate), read from the statement's bytes; false
    // for a value stored otherwise (the date is then invalid).
    bool dateAt(int column, QDate *date) const;
    // A number stored as a number in a number column of the type (DataType): its text as
    // displayText shows the value the column reads; false for any other value or type.
    bool numberTextAt(int column, int type, QString *text) const;
    // A value stored as a number, as a floating-point number; false for any other value.
    bool realAt(int column, double *value) const;

private:
    sqlite3_value *valueAt(int column) const;
    Statement statement_;
    std::vector<int> slots_; // the statement's column of each recordset column, or 0
    long position_ = -1;
    sqlite3_int64 changes_ = 0;
};

} // namespace db::detail
