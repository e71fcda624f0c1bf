#pragma once
// The rows of an inspection report, stepped straight from SQLite in the statement's order with
// only the columns the report prints, one row at a time: a report walks its rows once from the
// first to the last, so no row is kept past its turn. A keyset recordset would look every row
// up again by its id, and the sort would carry every column of the table.
#include "platform/db/connection.h"

#include <QDate>
#include <QString>

#include <array>
#include <memory>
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

    // Prepares the Jet statement on the connection for the columns asked for; a column that the
    // statement does not have reads as empty. Throws db::Error when the statement cannot be run.
    ReportRows(const QString &connection, const QString &jetSql,
               const std::vector<Column> &columns);
    ~ReportRows();
    ReportRows(const ReportRows &) = delete;
    ReportRows &operator=(const ReportRows &) = delete;

    // How many rows the statement gives, counted by a statement of its own that leaves out a
    // closing sort (the order does not change the count). Throws db::Error when it cannot run.
    long count() const;
    // Steps to the next row: false after the last. Throws db::Error when a row cannot be read.
    bool next();
    // The column of the current row as its field's text ("" for Null). The text is lent: it
    // stays valid until the next step and is not copied.
    QString text(Column column) const;
    // A date column's day (invalid for Null or what is no date).
    QDate date(Column column) const;

private:
    db::Connection conn_;
    QString countSql_; // the statement that counts the rows
    std::unique_ptr<db::detail::Statement> st_;
    std::vector<Column> read_;              // the statement's columns, in its order
    std::vector<int> types_;                // and their declared types
    std::array<bool, ColumnCount> present_; // a column the statement reads
    // The current row: its text cells one after another in chars_, each from its start to its
    // end; its date columns' days.
    QString chars_;
    std::array<qsizetype, ColumnCount> start_{}, end_{};
    std::array<QDate, ColumnCount> dates_;
};

} // namespace inspections
