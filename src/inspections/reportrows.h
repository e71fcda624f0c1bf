#pragma once
// The rows of an inspection report, read straight from SQLite once, in the statement's order,
// with only the columns the report prints. A report walks its rows once from the first to the
// last: a keyset recordset would look every row up again by its id, and the sort would carry
// every column of the table.
#include <QDate>
#include <QString>

#include <array>
#include <vector>

namespace db::detail {
class Statement;
}

namespace inspections {

// Appends a column of the statement's current row as a field of the column's type (a
// db::DataType) reads as text: stored text as it is, Null as nothing, anything else as the
// layer shows it.
void appendFieldText(QString &out, const db::detail::Statement &st, int column, int type);

class ReportRows {
public:
    // The columns a report line reads.
    enum Column {
        PERMIT,
        INSPTYPE,
        DATEINSP,
        INSPDATE,
        INSPRESULT,
        INSPINIT,
        INSPCOMM1,
        NRECNO,
        SEC,
        SUD,
        BLK,
        LOT,
        LOD,
        SUB,
        OWNNAME1,
        COMNAME1,
        INSVEST,
        NATURE,
        STATUS,
        ColumnCount
    };

    // Runs the Jet statement on the connection and reads the columns of every row; a column
    // that the statement does not have reads as empty. Throws db::Error when the statement
    // cannot be run.
    ReportRows(const QString &connection, const QString &jetSql,
               const std::vector<Column> &columns);

    long count() const { return rows_; }
    // The column of a row as its field's text ("" for Null). The text stays valid while the
    // rows live; it is not copied.
    QString text(long row, Column column) const;
    // A date column's day (invalid for Null or what is no date).
    QDate date(long row, Column column) const;

private:
    std::array<int, ColumnCount> cell_;   // the column's cell in a row, -1 when not read
    std::array<int, ColumnCount> dateAt_; // a date column's place in dates_, -1 otherwise
    int cells_ = 0, dateColumns_ = 0;
    long rows_ = 0;
    QString chars_;               // the text of every cell, one after another
    std::vector<qsizetype> ends_; // where each cell's text ends in chars_
    std::vector<QDate> dates_;    // the date columns of every row
};

} // namespace inspections
