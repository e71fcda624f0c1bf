#pragma once
// RTF reader: turns what WordPad, Word and LibreOffice write into a QTextDocument. It keeps
// fonts, sizes, colours, bold/italic/underline/strikeout, capitals and small capitals, super-
// and subscript, character spacing, highlight, alignment, indents, spacing, line heights, tab
// stops, keep with next, line and page breaks, tables with their cell padding, pictures (PNG and
// JPEG with their own file, DIB/BMP) at their shown size, and the page the document was designed
// on (paper and margins, textsupport.h); it leaves hidden text out and skips "\*" destinations,
// headers, footers and whatever it does not know, without failing.
#include <QByteArray>
#include <QString>

class QTextDocument;
class QTextCursor;

namespace rtf {

// True when the data begins (after blanks) with "{\rtf".
bool isRtf(const QByteArray &data);

// Replaces the document's content with the RTF data. False (document untouched) when the data
// is not RTF at all; damaged RTF is read as far as it goes.
bool readRtf(const QByteArray &data, QTextDocument *doc);

// Inserts the RTF data at the cursor, replacing its selection, with its own formatting (the
// document's default font stays). A single paragraph goes in without a paragraph break of its
// own, so "%mh" replaced by a one-line header stays on its line. False when the data is not RTF.
bool insertRtf(QTextCursor &cursor, const QByteArray &data);

// The face a font-table name stands for: without control characters and bytes its code page
// does not define, and without the suffix Word gives a font's code-page variant ("Times New
// Roman CE" is Times New Roman), so it is a name the installed fonts know.
QString plainFontName(QString name);

} // namespace rtf
