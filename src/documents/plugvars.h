#pragma once
// The building-permit merge: the standard codes, the hand-over text "%sh", the parcel's display
// key "%sbl" and, for every column of the permit field catalogue, the codes "%NAME", "%$NAME",
// "%@NAME" and "%&NAME" with the column's value in the permit row on which the data-access
// form's permit control stands (callers position it first, as a rule with ValidatePermit).
namespace db {
class Field;
}
namespace rtf {
class RichTextBox;
}

void PlugVars(rtf::RichTextBox &box);
// The four codes of one field of the current row (MergeFieldCodes): Null merges empty; a date
// column, or a field the caller knows to hold a date, merges its date. Throws db::Error when the
// field cannot be read.
void MergeColumnCodes(rtf::RichTextBox &box, const db::Field &field, bool isDate = false);
