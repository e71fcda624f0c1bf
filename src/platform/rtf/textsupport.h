#pragma once
// Small pieces the reader, the writer, the page flow and the box share: code pages, pictures,
// the page a document was designed on and the formatting kept beside Qt's own.
#include <QByteArray>
#include <QString>
#include <QTextFormat>

class QImage;
class QTextCursor;
class QTextDocument;

namespace rtf {

// Windows-1252 byte of a character, or -1 when the code page has none.
int encode1252(QChar ch);
// Text of bytes in a Windows code page (1252 when the code page is unknown here).
QString decodeCodePage(int codePage, const QByteArray &bytes);
// The same appended to `out`: a reader decodes many short pieces into one buffer.
void appendCodePage(QString &out, int codePage, QByteArrayView bytes);
// A text file's content: UTF-8 (with or without BOM), else Windows-1252.
QString decodeText(const QByteArray &data);

// Inserts a picture at the cursor, kept as a resource of `resources` (default: the cursor's
// document). widthPx/heightPx are the shown size in 96-dpi pixels (0: the picture's own size
// at its own resolution). `encoded` is the picture's own PNG or JPEG file, kept beside it so
// that printing and saving use that encoding instead of a new one.
void insertImageAt(QTextCursor &cursor, const QImage &image, double widthPx = 0,
                   double heightPx = 0, QTextDocument *resources = nullptr,
                   const QByteArray &encoded = {});
// Qt's distance between default tab stops, 96-dpi pixels (a document's own is 0 or less until
// set).
inline constexpr double kQtTabStops = 80;

// The PNG or JPEG file a picture was inserted from (empty when none was kept).
QByteArray imageSource(const QTextDocument *doc, const QString &imageName);
enum class ImageEncoding { Other, Png, Jpeg };
ImageEncoding imageEncoding(const QByteArray &file);

// Formatting RTF has and QTextFormat has not, kept as properties of Qt's formats.
enum FormatProperty {
    KeepWithNext = QTextFormat::UserProperty + 0x4B00, // block: \keepn
};

// The page a document was designed on (\paperw, \margl, ...), twips. Not set when the document
// does not say (plain text, RTF without page settings).
struct PageSetup {
    int paperWidth = 0, paperHeight = 0; // as the page is turned (\landscape: wider than high)
    int marginLeft = 1800, marginRight = 1800, marginTop = 1440, marginBottom = 1440;
    bool landscape = false;
    bool isSet() const { return paperWidth > 0 && paperHeight > 0; }
    bool operator==(const PageSetup &) const = default;
};
PageSetup pageSetup(const QTextDocument *doc);
void setPageSetup(QTextDocument *doc, const PageSetup &page);

} // namespace rtf
