/*
 * Backs the reader and writer with byte decoding, picture storage and page settings. Everything it
 * remembers lives in the QTextDocument itself: pictures as resources under generated names, their
 * original files under a name derived from the picture's, and page settings as user properties of
 * the root frame. Decoding falls back to Windows-1252 when a code page has no decoder or a text
 * file is not valid UTF-8.
 */
#include "platform/rtf/textsupport.h"

#include <QImage>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QUrl>

namespace rtf {

namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
const char16_t k1252High[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD,
                                0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

// Grows the string once and fills it in place. Byte 0x80 becomes U+20AC from the table, while 0xE9
// stays U+00E9.
void append1252(QString &out, QByteArrayView bytes) {
    const qsizetype at = out.size();
    out.resize(at + bytes.size());
    QChar *to = out.data() + at;
    for (char c : bytes) {
        const uchar b = uchar(c);
        *to++ = b >= 0x80 && b < 0xA0 ? QChar(k1252High[b - 0x80]) : QChar(b);
    }
}

QString decode1252(QByteArrayView bytes) {
    QString out;
    append1252(out, bytes);
    return out;
}

// Page settings live in the root frame's format, which a copy of the document keeps.
enum PageProperty {
    // The ids run on from this one, so inserting an entry in the middle shifts those after it.
    PaperWidth = QTextFormat::UserProperty + 0x4B10,
    PaperHeight,
    MarginLeft,
    MarginRight,
    MarginTop,
    MarginBottom,
    Landscape,
};

// The key that ties a picture to its file: kalvo-image:3 gives kalvo-image:3#source.
QUrl sourceName(const QString &imageName) {
    return QUrl(imageName + QStringLiteral("#source"));
}

} // namespace

int encode1252(QChar ch) {
    const char16_t u = ch.unicode();
    // These ranges have equal byte and character values. Others are searched in the table: U+2026
    // sits at index 5 and gives 0x85. U+FFFD marks unassigned bytes there and must not match.
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (k1252High[i] == u && u != 0xFFFD) return 0x80 + i;
    return -1;
}

QString decodeCodePage(int codePage, const QByteArray &bytes) {
    QString out;
    appendCodePage(out, codePage, bytes);
    return out;
}

void appendCodePage(QString &out, int codePage, QByteArrayView bytes) {
    if (codePage == 1252 || codePage <= 0 || codePage == 437 || codePage == 850)
        return append1252(out, bytes);
    if (codePage == 65001) {
        out += QString::fromUtf8(bytes);
        return;
    }
    const QByteArray name = "windows-" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    // Qt may have no converter for this name; the bytes are then read as Windows-1252 rather than
    // lost.
    if (!decoder.isValid()) return append1252(out, bytes);
    out += decoder.decode(bytes);
}

QString decodeText(const QByteArray &data) {
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(data);
    // The decoder knows of errors only after decoding, so the test has to follow it.
    if (!utf8.hasError()) return text;
    return decode1252(data);
}

void insertImageAt(QTextCursor &cursor, const QImage &image, double widthPx, double heightPx,
                   QTextDocument *resources, const QByteArray &encoded) {
    QTextDocument *doc = resources ? resources : cursor.document();
    // A name unique within the document: the resources stay until the document is cleared.
    const int serial = doc->property("kalvoImageSerial").toInt() + 1;
    // The counter is stored in the document that owns the resources, so names stay distinct across
    // calls.
    doc->setProperty("kalvoImageSerial", serial);
    const QUrl name(QStringLiteral("kalvo-image:%1").arg(serial));
    doc->addResource(QTextDocument::ImageResource, name, image);
    if (imageEncoding(encoded) != ImageEncoding::Other)
        doc->addResource(QTextDocument::UserResource, sourceName(name.toString()), encoded);
    // One missing side replaces both. A picture 600 pixels wide at 300 dpi (11811 dots per metre)
    // is shown 600 * 3779.5275 / 11811 = 192 pixels wide.
    if (widthPx <= 0 || heightPx <= 0) {
        const double dpmX = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() : 3780;
        const double dpmY = image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() : 3780;
        widthPx = image.width() * 3779.5275 / dpmX;
        heightPx = image.height() * 3779.5275 / dpmY;
    }
    QTextImageFormat fmt;
    fmt.setName(name.toString());
    fmt.setWidth(widthPx);
    fmt.setHeight(heightPx);
    cursor.insertImage(fmt);
}

QByteArray imageSource(const QTextDocument *doc, const QString &imageName) {
    const QVariant v = doc->resource(QTextDocument::UserResource, sourceName(imageName));
    // A missing resource gives a variant of another type, hence the empty result.
    return v.userType() == QMetaType::QByteArray ? v.toByteArray() : QByteArray();
}

ImageEncoding imageEncoding(const QByteArray &file) {
    if (file.startsWith("\x89PNG\r\n\x1a\n")) return ImageEncoding::Png;
    if (file.startsWith("\xff\xd8\xff")) return ImageEncoding::Jpeg;
    return ImageEncoding::Other;
}

PageSetup pageSetup(const QTextDocument *doc) {
    const QTextFrameFormat f = doc->rootFrame()->frameFormat();
    PageSetup page;
    // The paper width stands for the whole set, since setPageSetup writes all seven properties or
    // none.
    if (!f.hasProperty(PaperWidth)) return page;
    page.paperWidth = f.intProperty(PaperWidth);
    page.paperHeight = f.intProperty(PaperHeight);
    page.marginLeft = f.intProperty(MarginLeft);
    page.marginRight = f.intProperty(MarginRight);
    page.marginTop = f.intProperty(MarginTop);
    page.marginBottom = f.intProperty(MarginBottom);
    page.landscape = f.boolProperty(Landscape);
    return page;
}

void setPageSetup(QTextDocument *doc, const PageSetup &page) {
    // Equal settings leave the document untouched.
    if (pageSetup(doc) == page) return;
    QTextFrameFormat f = doc->rootFrame()->frameFormat();
    const int ids[] = {PaperWidth, PaperHeight,  MarginLeft, MarginRight,
                       MarginTop,  MarginBottom, Landscape};
    // Cleared first, so that an unset page leaves nothing behind and pageSetup returns its
    // defaults again.
    for (int id : ids)
        f.clearProperty(id);
    if (page.isSet()) {
        f.setProperty(PaperWidth, page.paperWidth);
        f.setProperty(PaperHeight, page.paperHeight);
        f.setProperty(MarginLeft, page.marginLeft);
        f.setProperty(MarginRight, page.marginRight);
        f.setProperty(MarginTop, page.marginTop);
        f.setProperty(MarginBottom, page.marginBottom);
        f.setProperty(Landscape, page.landscape);
    }
    doc->rootFrame()->setFrameFormat(f);
}

} // namespace rtf
