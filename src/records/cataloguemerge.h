#pragma once
// The record merge of the record windows' printouts: the current row of a table merged into a
// template over the shared field catalogue the caller loaded right before. For each catalogue
// column, in order, "%NAME", "%$NAME", "%@NAME" and "%&NAME" are replaced with the column's
// value (money, long date and day number by the code's modifier); a date column gives its
// stored full date as "mm/dd/yyyy". Null, a missing column or no current row merge empty. Only
// the columns whose names the box holds are read.
#include <QString>
#include <functional>

namespace db {
class DataControl;
class Recordset;
}
namespace rtf {
class RichTextBox;
}

namespace records {

// Turns a column's value into the words a template shows (a code into its text); returns the
// value unchanged for the columns it does not know.
using CatalogueWords = std::function<QString(const QString &column, const QString &value)>;

// Which codes a column gets: all four, or only "%NAME" and "%$NAME" (merges that know no long
// date or day number of their columns).
enum class CatalogueCodes { All, PlainAndMoney };

// A column of the current row as a merge shows it: "" for Null, no row or a missing column; a
// date column as "mm/dd/yyyy". A data error of the recordset passes to the caller.
QString mergedValue(db::Recordset *rs, const QString &name);

void MergeCatalogueRow(rtf::RichTextBox &box, db::Recordset *rs, const CatalogueWords &words = {},
                       CatalogueCodes codes = CatalogueCodes::All);

// The codes a record window's own merge applies before its row: the dates, the letterhead
// ("%mh"), the signature ("%sh") and the name and address lines.
void MergeRecordHeader(rtf::RichTextBox &box);
// The whole merge of a window's current row over the catalogue it loaded: the header codes, the
// row's parcel key into "%sbl" ("0-0-0-0-0-0-0-0" without a row) and the row's columns; gRS
// points at the row's recordset (null without one).
void MergeCurrentRecord(rtf::RichTextBox &box, db::DataControl &data);

// Loads a template of the forms folder into the box. A template that is missing or cannot be
// read is told by its name, and nothing is loaded (false).
bool LoadFormTemplate(rtf::RichTextBox &box, const QString &file);

} // namespace records
