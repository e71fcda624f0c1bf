#pragma once
// Small pieces the reader, the writer and the box share: code pages and pictures.
#include <QByteArray>
#include <QString>

class QImage;
class QTextCursor;
class QTextDocument;

namespace rtf {

// Windows-1252 byte of a character, or -1 when the code page has none.
int encode1252(QChar ch);
// Text of bytes in a Windows code page (1252 when the code page is unknown here).
QString decodeCodePage(int codePage, const QByteArray &bytes);
// A text file's content: UTF-8 (with or without BOM), else Windows-1252.
QString decodeText(const QByteArray &data);

// Inserts a picture at the cursor, kept as a resource of `resources` (default: the cursor's
// document). widthPx/heightPx are the shown size in 96-dpi pixels (0: the picture's own size
// at its own resolution).
void insertImageAt(QTextCursor &cursor, const QImage &image, double widthPx = 0,
                   double heightPx = 0, QTextDocument *resources = nullptr);

} // namespace rtf
