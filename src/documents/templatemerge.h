#pragma once
// Template merge. A template is a rich-text document loaded into a box; its codes ("##", or
// "%" and a name, optionally with a modifier "$" money, "@" long date, "&" day number, "^" time
// right after the "%") are found as plain text without regard to case and replaced by values,
// one code after another in the order the merge lists them. Each search resumes after the value
// it inserted, and text that a merge inserted is never searched again, so a value that holds a
// code is printed as it is and every code that stood in the template is replaced.
#include <QDate>
#include <QString>

namespace rtf {
class RichTextBox;
}

// Kinds of MergeCode and modes of ReplaceCodes.
enum MergeKind { mergeAsIs = 1, mergeAsLongDate = 2 };

// Replaces every occurrence of the code with the value (kind 1) or with the value formatted
// "mmmm dd, yyyy" (kind 2); another kind leaves the occurrences. A value that is RTF goes in
// with its own formatting; plain text takes the formatting of the code it replaces.
void MergeCode(const QString &code, const QString &value, int kind, rtf::RichTextBox &box);
// Like MergeCode, but first converts the value by the code's modifier (at the first match only;
// no match, no conversion). The caller's value holds the converted text afterwards. An empty
// or blank value stays empty for every modifier and for mode 2.
void ReplaceCodes(const QString &code, QString &value, int mode, rtf::RichTextBox &box);
void ReplaceCodes(const QString &code, QString &&value, int mode, rtf::RichTextBox &box);
// Like ReplaceCodes in mode 1 for a code without a modifier, but only where a paragraph ends
// right after the code; the paragraph end stays, and the code elsewhere in a line is left.
void ReplaceCodesAtLineEnd(const QString &code, const QString &value, rtf::RichTextBox &box);
// The four codes of a record field, "%", "%$", "%@" and "%&" before its name, in this order,
// each with its own copy of the field's text. A field that holds a date gives that date to all
// four, whatever text form the column keeps: "mm/dd/yyyy", and its day number to "%&". An empty
// text merges empty for all four.
void MergeFieldCodes(rtf::RichTextBox &box, const QString &name, const QString &text,
                     const QDate &date = {});
// Ends the merges of the box: the values inserted so far are no longer kept apart from later
// searches. For a box that takes much more text once its merge is done (a report under its
// merged header), whose every insertion would otherwise move the marks of those values.
void ForgetMergedValues(rtf::RichTextBox &box);
// The standard codes every print applies: page number, today's date and time, the report
// header, the name and address lines, the picture codes and the receipt lines.
void MergeCodes(rtf::RichTextBox &box);

// Parts of the standard merge that the record merges use too: the page number (gPageNo, raised
// to 1 when below) and today's date and time ("##", "%dl", "%ds", "%tm"); the name and address
// lines ("%nm", "%ad", "%al", "%zp").
void MergeDateCodes(rtf::RichTextBox &box);
void MergeAddressCodes(rtf::RichTextBox &box);
