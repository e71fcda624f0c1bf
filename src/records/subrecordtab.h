#pragma once
// What the sub-record tabs of the record windows (the permit's insurance in INSBASE and contacts
// in CONBASE, a zoning permit's contacts, an incident's actions) do alike on their data controls:
// the rows of one record, their list, a row picked from the list by its SEQ, the required-field
// message and storing a row.
#include <QString>
#include <QStringList>
#include <functional>

class QTreeWidget;
namespace db {
class DataControl;
class Recordset;
} // namespace db

namespace subrecords {

// The statement selecting the table's rows whose key column holds the record's key (quoted),
// ordered by that column, or by orderColumn when one is given.
QString rowsOf(const char *table, const char *keyColumn, const QString &key,
               const char *orderColumn = nullptr);
// The column of the current row as text ("" for Null); "*" when it cannot be read.
QString columnText(db::DataControl &control, const QString &column);
// Rebuilds the list from the rows: the sequence column (SEQ in most tables) as the item's text,
// then the sub-columns; dates show "N/A" for the no-date, else "mm/dd/yyyy". Ends on the first
// row. The number of rows, -1 when the control holds none (or its table is not open).
double fillList(QTreeWidget *list, db::DataControl &control, const QStringList &subColumns,
                const char *seqColumn = "SEQ");
// Moves to the row whose sequence column equals the text (gCriteria holds the criterion); false
// when there is none.
bool findRow(db::DataControl &control, const QString &seq, const char *seqColumn = "SEQ");
// The " Missing Information" box for the items (none: nothing shown); false, with gCancelled
// set, when items are missing.
bool requireFields(const QStringList &missing);
// Appends a row, lets fill write it and stores it; or fills the current row and stores it.
// A failure (no table, no current row, a refused store) cancels the pending change, is shown
// after failureText with the reason, and leaves gCancelled set; true when stored.
bool appendRow(db::DataControl &control, const std::function<void()> &fill,
               const QString &failureText);
bool updateRow(db::DataControl &control, const std::function<void()> &fill,
               const QString &failureText);

} // namespace subrecords
