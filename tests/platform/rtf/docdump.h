#pragma once
// A readable outline of a document's content and formatting, for comparing documents.
#include <QString>

class QTextDocument;

namespace kalvotest {

// The paper when the document has one ("PAPER"), then one line per paragraph ("P" +
// alignment, indents, spacing, line height, page break, keep with next, then its runs as
// [family size flags colour|text]), per table ("TABLE rows x cols", its left edge and column
// widths), per picture ("IMG w x h", "jpeg" when it is one); cells are introduced by "CELL r,c"
// with their background and padding. Lengths in twips.
QString dumpDocument(const QTextDocument *doc);

} // namespace kalvotest
