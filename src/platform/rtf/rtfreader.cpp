#include "platform/rtf/rtfreader.h"

#include "platform/rtf/rtfkeywords.h"
#include "platform/rtf/textsupport.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextTable>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace rtf {

namespace {

// Shape: a drawing object's properties, whose only content kept is a picture in them.
enum class Dest { Normal, Skip, FontTable, ColorTable, Picture, Shape };

struct CharState {
    int font = -1;
    int fs = 24; // half points
    bool bold = false, italic = false, underline = false, strike = false, hidden = false;
    bool caps = false, smallCaps = false;
    int spacing = 0; // twips between characters (\expndtw; \expnd in quarter points)
    int vert = 0;    // 1 superscript, -1 subscript
    int color = 0;
    int highlight = 0;
    bool operator==(const CharState &) const = default;
};

struct ParaState {
    int align = 0; // 0 left, 1 right, 2 centre, 3 justify
    int li = 0, ri = 0, fi = 0, sb = 0, sa = 0, sl = 0;
    bool slmult = false;
    bool intbl = false;
    bool pagebb = false;
    bool keepn = false;
    int tabType = 0; // of the next \tx: 0 left, 1 right, 2 centre, 3 decimal
    QList<QTextOption::Tab> tabs;
    bool operator==(const ParaState &) const = default;
};

struct Group {
    CharState ch;
    ParaState para;
    int uc = 1;
    Dest dest = Dest::Normal;
};

struct Font {
    QString name;
    int codePage = 0; // 0: the document's
    QByteArray nameBytes;
};

// Padding of a cell side in twips; -1 where neither the cell nor the row gives one.
enum Side { Left, Top, Right, Bottom };
using Padding = std::array<int, 4>;
constexpr Padding kNoPadding{-1, -1, -1, -1};

struct CellDef {
    int right = 0;
    QColor background;
    bool border = false;
    bool doubleBorder = false;
    QColor borderColour; // invalid: the text colour
    Padding pad = kNoPadding;
};

struct Picture {
    enum Kind { None, Png, Jpeg, Dib, Ddb, Wmf, Emf } kind = None;
    int picw = 0, pich = 0, goalw = 0, goalh = 0, scalex = 100, scaley = 100;
    int wbmBits = 1, wbmWidthBytes = 0;
    QByteArray data;
    int nibble = -1;
};

// The widest page a word processor offers, 22 inches: a cell edge or gap beyond it is damage.
constexpr int kMaxTwips = 31680;
constexpr int kMaxPictureSide = 16384; // pixels

// A picture file decoded. One that says it is wider or taller than kMaxPictureSide is left out
// before it is decoded (it would be left out after), since decoding it fills all its pixels.
QImage decodePicture(const QByteArray &file, const char *format = nullptr) {
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.width() > kMaxPictureSide || size.height() > kMaxPictureSide) return {};
    QImage image;
    // Qt's BMP reader leaves the rows a bitmap does not hold, and the pixels a run-length bitmap
    // skips, as the memory was: it reads into a cleared image (of a size Qt would allocate), so
    // they are what zero bytes are.
    const QImage::Format pixels = reader.imageFormat();
    if (qstrcmp(format, "BMP") == 0 && !size.isEmpty() && pixels != QImage::Format_Invalid) {
        const qint64 bytes =
            (qint64(size.width()) * QImage::toPixelFormat(pixels).bitsPerPixel() + 31) / 32 * 4 *
            size.height();
        const qint64 limit = qint64(QImageReader::allocationLimit()) << 20;
        if (limit == 0 || bytes <= limit) {
            image = QImage(size, pixels);
            image.fill(pixels == QImage::Format_RGB32 ? qRgb(0, 0, 0) : 0u);
        }
    }
    if (!reader.read(&image)) return {};
    return image;
}

int charsetCodePage(int charset) {
    switch (charset) {
    case 0:
    case 1:
    case 2:
        return 1252; // ANSI, default, symbol
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 255:
        return 437;
    default:
        return 1252;
    }
}

// A BITMAPINFO + bits block (no file header) as an image: Qt's BMP reader takes it once the
// 14-byte file header is put in front.
QImage dibImage(const QByteArray &dib) {
    if (dib.size() < 40) return {};
    const auto *p = reinterpret_cast<const uchar *>(dib.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(p);
    const quint16 bitCount = qFromLittleEndian<quint16>(p + 14);
    const quint32 compression = headerSize >= 20 ? qFromLittleEndian<quint32>(p + 16) : 0;
    quint32 colours = headerSize >= 36 ? qFromLittleEndian<quint32>(p + 32) : 0;
    if (colours == 0 && bitCount <= 8) colours = 1u << bitCount;
    if (headerSize > quint32(dib.size()) || colours > 65536) return {};
    quint32 offset = 14 + headerSize + colours * 4;
    if (headerSize == 40 && (compression == 3 || compression == 6))
        offset += compression == 3 ? 12 : 16;
    QByteArray file("BM", 2);
    char le[4];
    qToLittleEndian<quint32>(quint32(14 + dib.size()), le);
    file.append(le, 4);
    file.append(4, '\0');
    qToLittleEndian<quint32>(offset, le);
    file.append(le, 4);
    file.append(dib);
    return decodePicture(file, "BMP");
}

// WordPad stores a pasted bitmap as a metafile holding one StretchDIBits record; take the DIB
// out of it. Other metafiles cannot be drawn here.
QImage metafileImage(const QByteArray &wmf) {
    const auto *p = reinterpret_cast<const uchar *>(wmf.constData());
    qsizetype at = 0;
    if (wmf.size() >= 22 && qFromLittleEndian<quint32>(p) == 0x9AC6CDD7u)
        at = 22; // placeable header
    at += 18;    // standard header
    while (at + 6 <= wmf.size()) {
        const quint32 words = qFromLittleEndian<quint32>(p + at);
        const quint16 fn = qFromLittleEndian<quint16>(p + at + 4);
        if (words < 3 || at + qsizetype(words) * 2 > wmf.size()) break;
        int paramsBefore = -1;
        if (fn == 0x0F43) // META_STRETCHDIB
            paramsBefore = 11;
        else if (fn == 0x0B41) // META_DIBSTRETCHBLT
            paramsBefore = 10;
        else if (fn == 0x0940) // META_DIBBITBLT
            paramsBefore = 8;
        if (paramsBefore >= 0) {
            const qsizetype dibAt = at + 6 + paramsBefore * 2;
            const qsizetype end = at + qsizetype(words) * 2;
            if (dibAt < end) return dibImage(wmf.mid(dibAt, end - dibAt));
        }
        if (fn == 0) break;
        at += qsizetype(words) * 2;
    }
    return {};
}

Side paddingSide(char last) {
    return last == 'l' ? Left : last == 't' ? Top : last == 'r' ? Right : Bottom;
}

// Word writes a cell's left padding as \clpadt and its top padding as \clpadl (their unit words
// alike), and the other word processors follow it; read them as Word means them.
Side cellPaddingSide(char last) {
    return last == 'l' ? Top : last == 't' ? Left : paddingSide(last);
}

class Reader {
public:
    Reader(QTextCursor &cursor, QTextDocument *resources) : cur(cursor), resources(resources) {}
    void read(const QByteArray &data);
    // The page the document was designed on, what it does not give from RTF's defaults; not
    // set when it gives no page settings at all.
    PageSetup pageSettings() const;
    // Distance of the default tab stops, twips (RTF's default: half an inch).
    int defaultTabs() const { return defTab; }

private:
    QTextCursor &cur;
    QTextDocument *resources;
    std::vector<Group> stack{Group{}};
    Group &g() { return stack.back(); }
    const Group &g() const { return stack.back(); }
    int defaultCodePage = 1252;
    int defaultFont = 0;
    QHash<int, Font> fonts;
    Font *fontEntry = nullptr; // the font table's entry being read
    QList<QColor> colours;
    int red = 0, green = 0, blue = 0;
    bool colourSet = false;
    Picture pict;
    size_t pictDepth = 0;
    bool pictInShape = false;
    bool shapePicture = false; // a shape's picture was taken; its fallback result is skipped

    // Text waiting to be inserted in one format.
    QString run;
    CharState runState;
    QByteArray bytes; // undecoded code-page bytes
    QString decoded;  // bytes decoded, kept for its capacity
    int skip = 0;     // fallback characters still to skip after \uN

    bool pendingPar = false;
    bool blockBreak = false;

    // The formats last built: a document switches between a few looks many times. Fonts and
    // colours give their part of a character format, so a change to them forgets those built.
    struct BuiltChar {
        CharState state;
        QTextCharFormat format;
    };
    std::array<BuiltChar, 8> builtChars;
    size_t builtCharCount = 0, nextBuiltChar = 0;
    ParaState builtParaState;
    bool builtParaBreak = false, builtParaValid = false;
    QTextBlockFormat builtPara;
    void fontsChanged() { builtCharCount = nextBuiltChar = 0; }

    // Tables.
    QTextTable *table = nullptr;
    bool inRow = false;
    bool cellDone = false;
    int row = -1;
    int cell = 0;
    std::vector<CellDef> rowDefs;
    CellDef pendingCell;
    int rowGap = 0;
    int rowLeft = 0;
    Padding rowPad = kNoPadding;

    // Page settings: the document's, then its first section's.
    PageSetup page;
    bool pageGiven = false;
    int defTab = 720;
    bool firstSection = true;
    void pageValue(int &field, int value);

    void controlWord(Keyword kw, QByteArrayView w, bool hasParam, int param);
    void controlSymbol(char c);
    void text(QStringView s);
    void text(QChar ch) { text(QStringView(&ch, 1)); }
    void textBytes(const char *from, const char *to);
    const char *plainBytes(const char *from, const char *end, bool &groupStart);
    void fontName(Font &f);
    void flushBytes();
    void flushRun();
    void beforeContent();
    void endParagraph();
    void startRow();
    void nextCell();
    void endCell();
    void closeTable();
    void pictureEnd();
    QTextCharFormat charFormat(const CharState &s);
    QTextCharFormat buildCharFormat(const CharState &s) const;
    QTextBlockFormat blockFormat(const ParaState &p);
    QTextBlockFormat buildBlockFormat(const ParaState &p) const;
    int codePage() const;
};

int Reader::codePage() const {
    auto it = fonts.find(g().ch.font >= 0 ? g().ch.font : defaultFont);
    if (it != fonts.end() && it->codePage > 0) return it->codePage;
    return defaultCodePage;
}

QTextCharFormat Reader::charFormat(const CharState &s) {
    for (size_t i = 0; i < builtCharCount; ++i)
        if (builtChars[i].state == s) return builtChars[i].format;
    BuiltChar &b = builtChars[nextBuiltChar];
    nextBuiltChar = (nextBuiltChar + 1) % builtChars.size();
    builtCharCount = qMin(builtCharCount + 1, builtChars.size());
    b.state = s;
    b.format = buildCharFormat(s);
    return b.format;
}

QTextCharFormat Reader::buildCharFormat(const CharState &s) const {
    QTextCharFormat f;
    auto it = fonts.find(s.font >= 0 ? s.font : defaultFont);
    if (it != fonts.end() && !it->name.isEmpty()) f.setFontFamilies({it->name});
    f.setFontPointSize(s.fs / 2.0);
    f.setFontWeight(s.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(s.italic);
    f.setFontUnderline(s.underline);
    f.setFontStrikeOut(s.strike);
    if (s.caps)
        f.setFontCapitalization(QFont::AllUppercase);
    else if (s.smallCaps)
        f.setFontCapitalization(QFont::SmallCaps);
    if (s.spacing != 0) {
        f.setFontLetterSpacingType(QFont::AbsoluteSpacing);
        f.setFontLetterSpacing(s.spacing / 15.0);
    }
    if (s.vert)
        f.setVerticalAlignment(s.vert > 0 ? QTextCharFormat::AlignSuperScript
                                          : QTextCharFormat::AlignSubScript);
    if (s.color > 0 && s.color < colours.size() && colours[s.color].isValid())
        f.setForeground(colours[s.color]);
    if (s.highlight > 0 && s.highlight < colours.size() && colours[s.highlight].isValid())
        f.setBackground(colours[s.highlight]);
    return f;
}

QTextBlockFormat Reader::blockFormat(const ParaState &p) {
    if (!builtParaValid || builtParaBreak != blockBreak || !(builtParaState == p)) {
        builtPara = buildBlockFormat(p);
        builtParaState = p;
        builtParaBreak = blockBreak;
        builtParaValid = true;
    }
    return builtPara;
}

QTextBlockFormat Reader::buildBlockFormat(const ParaState &p) const {
    QTextBlockFormat f;
    static const Qt::Alignment align[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter,
                                          Qt::AlignJustify};
    f.setAlignment(align[qBound(0, p.align, 3)]);
    f.setLeftMargin(p.li / 15.0);
    f.setRightMargin(p.ri / 15.0);
    f.setTextIndent(p.fi / 15.0);
    f.setTopMargin(p.sb / 15.0);
    f.setBottomMargin(p.sa / 15.0);
    if (p.sl < 0)
        f.setLineHeight(-p.sl / 15.0, QTextBlockFormat::FixedHeight);
    else if (p.sl > 0 && p.slmult)
        f.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (p.sl > 0)
        f.setLineHeight(p.sl / 15.0, QTextBlockFormat::MinimumHeight);
    if (!p.tabs.isEmpty()) f.setTabPositions(p.tabs);
    if (blockBreak || p.pagebb) f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    if (p.keepn) f.setProperty(KeepWithNext, true);
    return f;
}

void Reader::flushBytes() {
    if (bytes.isEmpty()) return;
    decoded.resize(0);
    appendCodePage(decoded, codePage(), bytes);
    bytes.resize(0);
    text(decoded);
}

void Reader::flushRun() {
    flushBytes();
    if (run.isEmpty()) return;
    cur.insertText(run, charFormat(runState));
    run.resize(0);
}

// Called before anything lands in the document: opens the paragraph that a \par left
// pending, and enters or leaves a table as the paragraph's \intbl says.
void Reader::beforeContent() {
    if (g().para.intbl) {
        if (!inRow)
            startRow();
        else if (cellDone)
            nextCell();
    } else if (table) {
        closeTable();
    }
    if (pendingPar) {
        cur.insertBlock();
        pendingPar = false;
        blockBreak = false;
    }
}

void Reader::text(QStringView s) {
    if (g().ch.hidden) return;
    // Control characters other than the tab (\u0, \'01, ...) are no text: word processors
    // drop them, and the writer cannot keep them.
    auto kept = [](QChar ch) { return ch.unicode() >= 0x20 || ch == u'\t'; };
    const QChar *c = s.begin(), *const end = s.end();
    while (c < end && !kept(*c))
        ++c;
    if (c == end) return;
    if (run.isEmpty() || !(runState == g().ch)) {
        if (!run.isEmpty()) {
            cur.insertText(run, charFormat(runState));
            run.resize(0);
        }
        beforeContent();
        runState = g().ch;
    }
    // Appended in pieces between the characters left out.
    while (c < end) {
        const QChar *from = c;
        while (c < end && kept(*c))
            ++c;
        run.append(from, c - from);
        while (c < end && !kept(*c))
            ++c;
    }
}

void Reader::textBytes(const char *from, const char *to) {
    const qsizetype skipped = qMin<qsizetype>(skip, to - from);
    skip -= int(skipped);
    bytes.append(from + skipped, to - from - skipped);
}

void Reader::endParagraph() {
    flushRun();
    beforeContent();
    cur.setBlockFormat(blockFormat(g().para));
    if (cur.block().length() == 1) cur.setBlockCharFormat(charFormat(g().ch));
    blockBreak = false;
    pendingPar = true;
}

void Reader::startRow() {
    flushBytes();
    const int columns = qMax<int>(1, int(rowDefs.size()));
    if (table) {
        table->appendRows(1);
        ++row;
        if (table->columns() < columns) table->appendColumns(columns - table->columns());
    } else {
        QTextTableFormat tf;
        QList<QTextLength> widths;
        int left = rowLeft;
        bool border = false, doubleBorder = false;
        QColor borderColour;
        for (const CellDef &c : rowDefs) {
            widths.append(QTextLength(QTextLength::FixedLength, qMax(1, c.right - left) / 15.0));
            left = c.right;
            border = border || c.border;
            doubleBorder = doubleBorder || c.doubleBorder;
            if (!borderColour.isValid()) borderColour = c.borderColour;
        }
        if (!widths.isEmpty()) tf.setColumnWidthConstraints(widths);
        tf.setCellSpacing(0);
        tf.setCellPadding(0); // each cell has its own
        tf.setLeftMargin(rowLeft / 15.0);
        tf.setBorder(border ? 1 : 0);
        tf.setBorderStyle(!border        ? QTextFrameFormat::BorderStyle_None
                          : doubleBorder ? QTextFrameFormat::BorderStyle_Double
                                         : QTextFrameFormat::BorderStyle_Solid);
        // Lines without a colour word are black (a table format's own default is grey).
        tf.setBorderBrush(borderColour.isValid() ? borderColour : QColor(Qt::black));
        // A double line takes the room of its two strokes and the gap between them.
        if (doubleBorder) tf.setBorder(3);
        tf.setBorderCollapse(true);
        // The table follows the paragraph that \par ended; no empty paragraph between.
        pendingPar = false;
        table = cur.insertTable(1, columns, tf);
        row = 0;
    }
    for (int c = 0; c < int(rowDefs.size()) && c < table->columns(); ++c) {
        const CellDef &def = rowDefs[size_t(c)];
        QTextTableCell tc = table->cellAt(row, c);
        QTextTableCellFormat cf = tc.format().toTableCellFormat();
        if (def.background.isValid()) cf.setBackground(def.background);
        // A side the cell does not give takes the row's; left and right fall back on the
        // half gap between cells.
        auto pad = [&](Side side) {
            const int own = def.pad[side] >= 0 ? def.pad[side] : rowPad[side];
            if (own >= 0) return own / 15.0;
            return side == Left || side == Right ? rowGap / 15.0 : 0.0;
        };
        cf.setLeftPadding(pad(Left));
        cf.setTopPadding(pad(Top));
        cf.setRightPadding(pad(Right));
        cf.setBottomPadding(pad(Bottom));
        tc.setFormat(cf);
    }
    cell = 0;
    cellDone = false;
    inRow = true;
    cur = table->cellAt(row, 0).firstCursorPosition();
}

void Reader::nextCell() {
    ++cell;
    if (cell >= table->columns()) table->appendColumns(1);
    cellDone = false;
    cur = table->cellAt(row, cell).firstCursorPosition();
}

void Reader::endCell() {
    flushRun();
    if (!inRow)
        startRow();
    else if (cellDone)
        nextCell();
    if (pendingPar) {
        cur.insertBlock();
        pendingPar = false;
    }
    cur.setBlockFormat(blockFormat(g().para));
    // An empty cell keeps its character format, as an empty paragraph does.
    if (cur.block().length() == 1) cur.setBlockCharFormat(charFormat(g().ch));
    blockBreak = false;
    cellDone = true;
}

void Reader::closeTable() {
    cur = table->lastCursorPosition();
    cur.movePosition(QTextCursor::NextBlock);
    table = nullptr;
    inRow = false;
    cellDone = false;
    pendingPar = false;
}

void Reader::pictureEnd() {
    QImage image;
    switch (pict.kind) {
    case Picture::Png:
    case Picture::Jpeg:
        image = decodePicture(pict.data);
        break;
    case Picture::Dib:
        image = dibImage(pict.data);
        break;
    case Picture::Wmf:
        image = metafileImage(pict.data);
        break;
    case Picture::Ddb:
        if (pict.picw > 0 && pict.pich > 0 && pict.picw <= kMaxPictureSide &&
            pict.pich <= kMaxPictureSide &&
            pict.wbmWidthBytes >= (qsizetype(pict.picw) * pict.wbmBits + 7) / 8 &&
            pict.data.size() >= qsizetype(pict.wbmWidthBytes) * pict.pich) {
            const QImage::Format fmt = pict.wbmBits == 1    ? QImage::Format_Mono
                                       : pict.wbmBits == 24 ? QImage::Format_BGR888
                                       : pict.wbmBits == 32 ? QImage::Format_RGB32
                                                            : QImage::Format_Invalid;
            if (fmt != QImage::Format_Invalid)
                image = QImage(reinterpret_cast<const uchar *>(pict.data.constData()), pict.picw,
                               pict.pich, pict.wbmWidthBytes, fmt)
                            .copy();
            // A monochrome device bitmap draws its 0 bits black and its 1 bits white.
            if (fmt == QImage::Format_Mono)
                image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        }
        break;
    default:
        break;
    }
    // A picture wider or taller than any page at 600 dots an inch is damage (and more than
    // the PNG the writer keeps it in can hold): it is left out.
    if (image.isNull() || image.width() > kMaxPictureSide || image.height() > kMaxPictureSide)
        return;
    double w = pict.goalw > 0 ? pict.goalw / 15.0 : 0;
    double h = pict.goalh > 0 ? pict.goalh / 15.0 : 0;
    if (w <= 0 || h <= 0) {
        w = image.width();
        h = image.height();
    }
    w = w * pict.scalex / 100.0;
    h = h * pict.scaley / 100.0;
    beforeContent();
    const bool ownFile = pict.kind == Picture::Png || pict.kind == Picture::Jpeg;
    insertImageAt(cur, image, w, h, resources, ownFile ? pict.data : QByteArray());
}

void Reader::controlSymbol(char c) {
    switch (c) {
    case '\\':
    case '{':
    case '}':
        if (skip > 0) {
            --skip;
            return;
        }
        flushBytes();
        text(QChar::fromLatin1(c));
        return;
    case '~':
        flushBytes();
        text(QChar::Nbsp);
        return;
    case '_':
        flushBytes();
        text(QChar(0x2011));
        return;
    case '\n':
    case '\r':
        endParagraph();
        return;
    case '*':
        return; // handled by the caller
    default:
        return; // \- optional hyphen, \| \: index marks
    }
}

void Reader::controlWord(Keyword kw, QByteArrayView w, bool hasParam, int n) {
    Group &s = g();
    CharState &ch = s.ch;
    ParaState &p = s.para;
    const bool on = !hasParam || n != 0;

    if (s.dest == Dest::FontTable) {
        if (kw == Keyword::Font) {
            Font &f = fonts[n] = Font{};
            fontEntry = n >= 0 ? &f : nullptr; // stays valid: the only insertion is here
            fontsChanged();
        } else if (kw == Keyword::FontCharset && fontEntry) {
            fontEntry->codePage = charsetCodePage(n);
        } else if (kw == Keyword::CodePage && fontEntry) {
            fontEntry->codePage = n;
        }
        return;
    }
    if (s.dest == Dest::ColorTable) {
        if (kw == Keyword::Red)
            red = n, colourSet = true;
        else if (kw == Keyword::Green)
            green = n, colourSet = true;
        else if (kw == Keyword::Blue)
            blue = n, colourSet = true;
        return;
    }
    if (s.dest == Dest::Picture) {
        switch (kw) {
        case Keyword::PngBlip:
            pict.kind = Picture::Png;
            break;
        case Keyword::JpegBlip:
            pict.kind = Picture::Jpeg;
            break;
        case Keyword::DiBitmap:
            pict.kind = Picture::Dib;
            break;
        case Keyword::WBitmap:
            pict.kind = Picture::Ddb;
            break;
        case Keyword::WMetafile:
            pict.kind = Picture::Wmf;
            break;
        case Keyword::EmfBlip:
            pict.kind = Picture::Emf;
            break;
        case Keyword::PicW:
            pict.picw = n;
            break;
        case Keyword::PicH:
            pict.pich = n;
            break;
        case Keyword::PicWGoal:
            pict.goalw = n;
            break;
        case Keyword::PicHGoal:
            pict.goalh = n;
            break;
        case Keyword::PicScaleX:
            pict.scalex = n > 0 ? n : 100;
            break;
        case Keyword::PicScaleY:
            pict.scaley = n > 0 ? n : 100;
            break;
        case Keyword::WbmBitsPixel:
            pict.wbmBits = n;
            break;
        case Keyword::WbmWidthBytes:
            pict.wbmWidthBytes = n;
            break;
        default:
            break;
        }
        return;
    }
    if (s.dest == Dest::Skip || s.dest == Dest::Shape) return;

    // \uN and the fallback characters after it.
    if (kw == Keyword::U) {
        flushBytes();
        text(QChar(char16_t(qint16(n))));
        skip = s.uc;
        return;
    }
    if (skip > 0) {
        --skip;
        return;
    }

    switch (kw) {
    case Keyword::Uc:
        s.uc = qMax(0, n);
        return;

    // Character formatting.
    case Keyword::Plain:
        flushRun();
        ch = CharState{};
        return;
    case Keyword::Bold:
        flushRun();
        ch.bold = on;
        return;
    case Keyword::Italic:
        flushRun();
        ch.italic = on;
        return;
    case Keyword::Underline:
        flushRun();
        ch.underline = on;
        return;
    case Keyword::UnderlineNone:
        flushRun();
        ch.underline = false;
        return;
    case Keyword::Strike:
        flushRun();
        ch.strike = on;
        return;
    case Keyword::Hidden:
        flushRun();
        ch.hidden = on;
        return;
    case Keyword::Caps:
        flushRun();
        ch.caps = on;
        return;
    case Keyword::SmallCaps:
        flushRun();
        ch.smallCaps = on;
        return;
    case Keyword::ExpandTwips:
        flushRun();
        ch.spacing = qBound(-kMaxTwips, n, kMaxTwips); // wider than a page is damage
        return;
    case Keyword::Expand:
        flushRun();
        ch.spacing = qBound(-kMaxTwips / 5, n, kMaxTwips / 5) * 5; // quarter points
        return;
    case Keyword::Super:
        flushRun();
        ch.vert = on ? 1 : 0;
        return;
    case Keyword::Sub:
        flushRun();
        ch.vert = on ? -1 : 0;
        return;
    case Keyword::NoSuperSub:
        flushRun();
        ch.vert = 0;
        return;
    case Keyword::FontSize:
        flushRun();
        ch.fs = n > 0 ? n : 24;
        return;
    case Keyword::Font:
        flushRun();
        ch.font = n;
        return;
    case Keyword::ColourFore:
        flushRun();
        ch.color = n;
        return;
    case Keyword::Highlight:
        flushRun();
        ch.highlight = n;
        return;

    // Paragraph formatting.
    case Keyword::Pard:
        flushBytes();
        p = ParaState{};
        return;
    case Keyword::AlignLeft:
        p.align = 0;
        return;
    case Keyword::AlignRight:
        p.align = 1;
        return;
    case Keyword::AlignCentre:
        p.align = 2;
        return;
    case Keyword::AlignJustify:
        p.align = 3;
        return;
    case Keyword::LeftIndent:
        p.li = n;
        return;
    case Keyword::RightIndent:
        p.ri = n;
        return;
    case Keyword::FirstIndent:
        p.fi = n;
        return;
    case Keyword::SpaceBefore:
        p.sb = n;
        return;
    case Keyword::SpaceAfter:
        p.sa = n;
        return;
    case Keyword::LineSpacing:
        // Within a page's length, as other distances: a huge one cannot be negated or written.
        p.sl = qBound(-kMaxTwips, n, kMaxTwips);
        return;
    case Keyword::LineMultiple:
        p.slmult = n == 1;
        return;
    case Keyword::InTable:
        p.intbl = true;
        return;
    case Keyword::PageBreakBefore:
        p.pagebb = on;
        return;
    case Keyword::KeepNext:
        p.keepn = on;
        return;
    case Keyword::TabRight:
        p.tabType = 1;
        return;
    case Keyword::TabCentre:
        p.tabType = 2;
        return;
    case Keyword::TabDecimal:
        p.tabType = 3;
        return;
    case Keyword::TabStop: {
        static const QTextOption::TabType types[] = {QTextOption::LeftTab, QTextOption::RightTab,
                                                     QTextOption::CenterTab,
                                                     QTextOption::DelimiterTab};
        QTextOption::Tab tab(n / 15.0, types[p.tabType], p.tabType == 3 ? QChar('.') : QChar());
        p.tabs.append(tab);
        p.tabType = 0;
        return;
    }

    // Breaks and special characters.
    case Keyword::Par:
        endParagraph();
        return;
    case Keyword::Sect:
        endParagraph();
        firstSection = false;
        return;
    case Keyword::Page:
        flushRun();
        // Right after a table's row the break belongs to the paragraph after the table: no
        // empty paragraph is made for it.
        if (table && !inRow) {
            blockBreak = true;
            return;
        }
        if (pendingPar || cur.block().length() > 1) {
            if (!pendingPar) endParagraph();
            beforeContent();
        }
        blockBreak = true;
        return;
    case Keyword::Line: // and \nestrow
        flushBytes();
        text(QChar::LineSeparator);
        return;
    case Keyword::Tab: // and \nestcell
        flushBytes();
        text(QLatin1Char('\t'));
        return;
    case Keyword::EmDash:
        flushBytes();
        text(QChar(0x2014));
        return;
    case Keyword::EnDash:
        flushBytes();
        text(QChar(0x2013));
        return;
    case Keyword::Bullet:
        flushBytes();
        text(QChar(0x2022));
        return;
    case Keyword::LQuote:
        flushBytes();
        text(QChar(0x2018));
        return;
    case Keyword::RQuote:
        flushBytes();
        text(QChar(0x2019));
        return;
    case Keyword::LDblQuote:
        flushBytes();
        text(QChar(0x201C));
        return;
    case Keyword::RDblQuote:
        flushBytes();
        text(QChar(0x201D));
        return;
    case Keyword::Space:
        flushBytes();
        text(QLatin1Char(' '));
        return;

    // Tables. (\brdrnone and \brdrnil, a side declared without a line, change nothing: only
    // the sides that draw count.)
    case Keyword::RowDefaults:
        if (!inRow) {
            rowDefs.clear();
            pendingCell = CellDef{};
            rowPad = kNoPadding;
            rowGap = 0;
            rowLeft = 0;
        }
        return;
    case Keyword::RowGap:
        if (!inRow) rowGap = qBound(0, n, kMaxTwips);
        return;
    case Keyword::RowLeft:
        if (!inRow) rowLeft = qBound(-kMaxTwips, n, kMaxTwips);
        return;
    case Keyword::RowPadding:
        if (!inRow) rowPad[paddingSide(w.back())] = qBound(0, n, kMaxTwips);
        return;
    case Keyword::RowPaddingUnit:
        // Unit 0 means "no value": the side goes back to the gap between cells.
        if (!inRow && n == 0) rowPad[paddingSide(w.back())] = -1;
        return;
    case Keyword::CellPadding:
        pendingCell.pad[cellPaddingSide(w.back())] = qBound(0, n, kMaxTwips);
        return;
    case Keyword::CellPaddingUnit:
        if (n == 0) pendingCell.pad[cellPaddingSide(w.back())] = -1;
        return;
    case Keyword::CellRight:
        if (!inRow) {
            pendingCell.right = qBound(0, n, kMaxTwips);
            rowDefs.push_back(pendingCell);
            pendingCell = CellDef{};
        }
        return;
    case Keyword::CellBackground:
        if (n > 0 && n < colours.size()) pendingCell.background = colours[n];
        return;
    case Keyword::CellBorder:
        pendingCell.border = true;
        return;
    // Only a cell's border lines are kept: the style and colour words follow its side word.
    case Keyword::BorderDouble:
        if (pendingCell.border) pendingCell.doubleBorder = true;
        return;
    case Keyword::BorderColour:
        if (pendingCell.border && n > 0 && n < colours.size())
            pendingCell.borderColour = colours[n];
        return;
    case Keyword::Cell:
        endCell();
        return;
    case Keyword::Row:
        flushRun();
        if (inRow) {
            inRow = false;
            cellDone = false;
        }
        pendingPar = false;
        // A paragraph after the row is in a table only when it says \intbl again.
        p.intbl = false;
        return;

    // Document settings.
    case Keyword::AnsiCodePage:
        defaultCodePage = n;
        return;
    case Keyword::Mac:
        defaultCodePage = 10000;
        return;
    case Keyword::Pc:
        defaultCodePage = 437;
        return;
    case Keyword::Pca:
        defaultCodePage = 850;
        return;
    case Keyword::DefaultFont:
        defaultFont = n;
        fontsChanged();
        return;
    case Keyword::DefaultTab:
        if (n > 0) defTab = n;
        return;
    // Page settings; a section's own win over the document's in the first section.
    case Keyword::PaperWidth:
        pageValue(page.paperWidth, n);
        return;
    case Keyword::PaperHeight:
        pageValue(page.paperHeight, n);
        return;
    case Keyword::MarginLeft:
        pageValue(page.marginLeft, n);
        return;
    case Keyword::MarginRight:
        pageValue(page.marginRight, n);
        return;
    case Keyword::MarginTop:
        pageValue(page.marginTop, n);
        return;
    case Keyword::MarginBottom:
        pageValue(page.marginBottom, n);
        return;
    case Keyword::Landscape:
        if (firstSection) {
            page.landscape = true;
            pageGiven = true;
        }
        return;
    default:
        return;
    }
}

void Reader::pageValue(int &field, int value) {
    if (!firstSection || value < 0 || value > 31680) return; // 22 inches: as far as RTF goes
    field = value;
    pageGiven = true;
}

PageSetup Reader::pageSettings() const {
    if (!pageGiven) return {};
    PageSetup p = page;
    if (p.paperWidth <= 0) p.paperWidth = 12240;
    if (p.paperHeight <= 0) p.paperHeight = 15840;
    return p;
}

void Reader::fontName(Font &f) {
    f.name = plainFontName(
        decodeCodePage(f.codePage ? f.codePage : defaultCodePage, f.nameBytes).trimmed());
    f.nameBytes.clear();
    fontsChanged();
}

constexpr int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// What a byte between control words is to the loops below, looked up rather than compared:
// they see every byte of the text and of the pictures. A hex digit's class is its value.
enum ByteClass : qint8 { Other = -1, LineEnd = -2, Break = -3 };
constexpr std::array<qint8, 256> kByteClass = [] {
    std::array<qint8, 256> b{};
    for (int c = 0; c < 256; ++c)
        b[size_t(c)] = qint8(c == '\r' || c == '\n'              ? LineEnd
                             : c == '\\' || c == '{' || c == '}' ? Break
                                                                 : hexValue(char(c)));
    return b;
}();
// Bytes that end a piece of plain text: controls, and what begins a control word or group.
constexpr std::array<bool, 256> kTextStop = [] {
    std::array<bool, 256> b{};
    for (int c = 0; c < 256; ++c)
        b[size_t(c)] = c < 0x20 || kByteClass[size_t(c)] == Break;
    return b;
}();

// Bytes between control words and braces, in the current destination, up to the next control
// word or brace (where it stops). Line ends in them are no content; anything else ends a
// group's start.
const char *Reader::plainBytes(const char *from, const char *end, bool &groupStart) {
    const char *q = from;
    switch (g().dest) {
    case Dest::Normal:
        while (q < end) {
            const char *piece = q;
            while (q < end && !kTextStop[uchar(*q)])
                ++q;
            if (q > piece) {
                groupStart = false;
                textBytes(piece, q);
            }
            if (q == end || kByteClass[uchar(*q)] == Break) break;
            const char c = *q++;
            if (c == '\r' || c == '\n') continue;
            groupStart = false;
            if (c == '\t') {
                flushBytes();
                text(QLatin1Char('\t'));
            }
        }
        return q;
    case Dest::Picture:
        for (; q < end; ++q) {
            const int v = kByteClass[uchar(*q)];
            if (v >= 0) {
                groupStart = false;
                if (pict.nibble < 0) {
                    pict.nibble = v;
                } else {
                    pict.data.append(char(pict.nibble << 4 | v));
                    pict.nibble = -1;
                }
            } else if (v == Break) {
                break;
            } else if (v == Other) {
                groupStart = false;
            }
        }
        return q;
    default:
        break;
    }
    const char *const to =
        std::find_if(q, end, [](char c) { return kByteClass[uchar(c)] == Break; });
    switch (g().dest) {
    case Dest::FontTable: {
        Font *f = fontEntry;
        for (; q < to; ++q) {
            if (*q == '\r' || *q == '\n') continue;
            groupStart = false;
            if (*q == ';') {
                if (f) fontName(*f);
            } else if (f) {
                f->nameBytes.append(*q);
            }
        }
        break;
    }
    case Dest::ColorTable:
        for (; q < to; ++q) {
            if (*q == '\r' || *q == '\n') continue;
            groupStart = false;
            if (*q == ';') {
                colours.append(colourSet ? QColor(red, green, blue) : QColor());
                red = green = blue = 0;
                colourSet = false;
                fontsChanged();
            }
        }
        break;
    default: // skipped
        for (; q < to && groupStart; ++q)
            if (*q != '\r' && *q != '\n') groupStart = false;
        break;
    }
    return to;
}

void Reader::read(const QByteArray &data) {
    const char *p = data.constData();
    const char *const end = p + data.size();
    while (p < end && *p != '{')
        ++p;
    // Groups nested deeper than any writer goes are read as part of the outer group, so a
    // hostile file cannot make the reader's stack grow without end.
    constexpr size_t kMaxDepth = 1000;
    int ignoredDepth = 0;
    bool starred = false;    // "\*" seen at the start of the current group
    bool groupStart = false; // the next control word is the first of its group
    static constexpr auto letters = [] {
        std::array<bool, 256> b{};
        for (int c = 0; c < 256; ++c)
            b[size_t(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return b;
    }();
    auto isLetter = [](char c) { return letters[uchar(c)]; };
    while (p < end) {
        const char c = *p;
        if (c == '{') {
            ++p;
            if (stack.size() >= kMaxDepth) {
                ++ignoredDepth;
                continue;
            }
            flushBytes();
            if (skip > 0) skip = 0;
            stack.push_back(stack.back());
            groupStart = true;
            starred = false;
            continue;
        }
        if (c == '}') {
            ++p;
            if (ignoredDepth > 0) {
                --ignoredDepth;
                continue;
            }
            flushRun();
            skip = 0;
            const Dest dest = g().dest;
            if (dest == Dest::FontTable && fontEntry && !fontEntry->nameBytes.isEmpty())
                fontName(*fontEntry);
            if (dest == Dest::Picture && stack.size() == pictDepth) {
                stack.pop_back();
                pictureEnd();
                pictDepth = 0;
                if (pictInShape) shapePicture = true;
            } else if (stack.size() > 2) {
                stack.pop_back();
            } else {
                break; // the document's own group: what follows it is not RTF
            }
            groupStart = false;
            starred = false;
            continue;
        }
        if (c == '\\') {
            ++p;
            if (p >= end) break;
            if (!isLetter(*p)) {
                const char sym = *p++;
                if (sym == '\'') {
                    if (end - p >= 2) {
                        const int high = hexValue(p[0]), low = hexValue(p[1]);
                        bool ok = high >= 0 && low >= 0;
                        // Anything but two hex digits as QByteArray::toInt takes it.
                        const int v = ok ? high << 4 | low : QByteArray(p, 2).toInt(&ok, 16);
                        p += 2;
                        if (!ok) continue;
                        if (g().dest == Dest::Normal) {
                            const char byte = char(v);
                            textBytes(&byte, &byte + 1);
                        } else if (g().dest == Dest::FontTable && fontEntry) {
                            fontEntry->nameBytes.append(char(v));
                        }
                    }
                    continue;
                }
                if (sym == '*') {
                    starred = true;
                    continue;
                }
                if (g().dest == Dest::Normal) controlSymbol(sym);
                groupStart = false;
                continue;
            }
            const char *ws = p;
            while (p < end && isLetter(*p))
                ++p;
            const QByteArrayView word(ws, p - ws);
            bool hasParam = false;
            int param = 0;
            if (p < end && (*p == '-' || (*p >= '0' && *p <= '9'))) {
                const bool neg = *p == '-';
                if (neg) ++p;
                long long v = 0;
                while (p < end && *p >= '0' && *p <= '9') {
                    v = qMin<long long>(v * 10 + (*p - '0'), 1LL << 31);
                    ++p;
                }
                hasParam = true;
                param = int(neg ? -v : qMin<long long>(v, 0x7fffffff));
            }
            if (p < end && *p == ' ') ++p;
            const Keyword kw = keyword(word);
            if (kw == Keyword::Bin) {
                const qsizetype n = qMin<qsizetype>(qMax(0, param), end - p);
                if (g().dest == Dest::Picture) pict.data.append(p, n);
                p += n;
                continue;
            }
            const bool first = groupStart;
            groupStart = false;
            if (g().dest == Dest::Skip) continue;
            if (first) {
                // Destinations open a group.
                if (kw == Keyword::FontTable) {
                    g().dest = Dest::FontTable;
                    continue;
                }
                if (kw == Keyword::ColorTable) {
                    g().dest = Dest::ColorTable;
                    colours.clear();
                    fontsChanged();
                    red = green = blue = 0;
                    colourSet = false;
                    continue;
                }
                if (kw == Keyword::Shape) {
                    shapePicture = false;
                    continue;
                }
                if (kw == Keyword::ShapeInstance && g().dest == Dest::Normal) {
                    g().dest = Dest::Shape;
                    starred = false;
                    continue;
                }
                if (kw == Keyword::ShapeResult && shapePicture) {
                    g().dest = Dest::Skip;
                    continue;
                }
                if (kw == Keyword::Picture &&
                    (g().dest == Dest::Normal || g().dest == Dest::Shape)) {
                    flushRun();
                    pictInShape = g().dest == Dest::Shape;
                    g().dest = Dest::Picture;
                    pict = Picture{};
                    pictDepth = stack.size();
                    continue;
                }
                if (kw == Keyword::ReadThrough) {
                    starred = false;
                    continue;
                }
                if (starred || kw == Keyword::SkippedDest) {
                    g().dest = Dest::Skip;
                    starred = false;
                    continue;
                }
            }
            starred = false;
            if (kw == Keyword::Rtf) continue;
            controlWord(kw, word, hasParam, param);
            continue;
        }
        p = plainBytes(p, end, groupStart);
    }
    flushRun();
    if (table)
        closeTable();
    else if (!pendingPar)
        cur.setBlockFormat(blockFormat(g().para));
}

} // namespace

QString plainFontName(QString name) {
    // Control characters (NULs of a damaged table) and bytes the code page does not define
    // are no part of a font's name.
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c == QChar::ReplacementCharacter; });
    name = name.trimmed();
    static const char *const suffixes[] = {" CE",     " Cyr",      " Greek",    " Tur",
                                           " Baltic", " (Hebrew)", " (Arabic)", " (Vietnamese)"};
    for (const char *sfx : suffixes)
        if (name.endsWith(QLatin1String(sfx))) return name.chopped(int(qstrlen(sfx))).trimmed();
    return name;
}

bool isRtf(const QByteArray &data) {
    qsizetype i = 0;
    while (i < data.size() &&
           (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.mid(i, 5) == "{\\rtf";
}

bool readRtf(const QByteArray &data, QTextDocument *doc) {
    if (!isRtf(data)) return false;
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false);
    doc->clear();
    {
        QTextCursor cursor(doc);
        cursor.beginEditBlock();
        Reader reader(cursor, doc);
        reader.read(data);
        cursor.endEditBlock();
        setPageSetup(doc, reader.pageSettings());
        QTextOption option = doc->defaultTextOption();
        option.setTabStopDistance(reader.defaultTabs() / 15.0);
        doc->setDefaultTextOption(option);
    }
    doc->setUndoRedoEnabled(undo);
    return true;
}

bool insertRtf(QTextCursor &cursor, const QByteArray &data) {
    if (!isRtf(data)) return false;
    // Read as readRtf reads: no undo steps and one edit, which only the copy below is made of.
    QTextDocument scratch;
    scratch.setUndoRedoEnabled(false);
    {
        QTextCursor c(&scratch);
        c.beginEditBlock();
        Reader reader(c, cursor.document());
        reader.read(data);
        c.endEditBlock();
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    cursor.insertFragment(QTextDocumentFragment(&scratch));
    cursor.endEditBlock();
    return true;
}

} // namespace rtf
