#pragma once
// RTF writer: writes a QTextDocument as RTF that WordPad, Word and LibreOffice open with the
// same look and that rtfreader.h reads back to the same document. Text outside 7-bit ASCII is
// written as \uN with a Windows-1252 (or "?") fallback, so older readers keep it too.
#include <QByteArray>

class QTextDocument;

namespace rtf {

// The whole document.
QByteArray writeRtf(const QTextDocument *doc);

// The characters from..to (document positions, to exclusive) as a complete RTF document, as
// the rich-text box's SelRTF gives them.
QByteArray writeRtf(const QTextDocument *doc, int from, int to);

} // namespace rtf
