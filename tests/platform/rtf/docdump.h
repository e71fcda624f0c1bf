#pragma once
// A readable outline of a document's content and formatting, for comparing documents.
#include <QString>

class QTextDocument;

namespace kalvotest {

// One line per paragraph ("P" + alignment, indents, page break, then its runs as
// [family size flags colour|text]), per table ("TABLE rows x cols"), per picture
// ("IMG w x h"); cells are introduced by "CELL r,c".
QString dumpDocument(const QTextDocument *doc);

} // namespace kalvotest
