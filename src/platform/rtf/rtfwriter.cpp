/*
 * Turns a QTextDocument, or a range of its character positions, into RTF bytes. The body is
 * written first, by walking frames down to tables, paragraphs and text fragments; on the way,
 * fonts and colours get their numbers as they are first met. The header needs the finished font
 * and colour tables, so it is built last and put in front. Paragraph settings are reset and given
 * again for each paragraph, while character settings are written as differences from the last ones
 * written. Distances in pixels become twips.
 */
#include "platform/rtf/rtfwriter.h"

#include "platform/rtf/textsupport.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>
#include <array>
#include <charconv>
#include <cmath>

namespace rtf {

namespace {

// Text width the writer spreads table columns over when a table gives no fixed widths and the
// document no page: 6.5 inches, a letter page with one-inch margins.
constexpr int kTextWidthTwips = 9360;

// A pixel counts as 1/96 inch and an inch has 1440 twips, hence 15 twips to the pixel: 20 px give
// 300. Rounding is to the nearest, so 0.5 px (7.5 twips) gives 8.
int twips(double px) {
    return int(std::lround(px * 15.0));
}

// A cell's padding, left, top, right, bottom, in twips (the table's where the cell has none).
using Padding = std::array<int, 4>;
// Each side is decided on its own: a padding set on the cell wins, even when it is 0, and a side
// the cell does not mention takes the table's.
Padding cellPadding(const QTextTableCell &cell, const QTextTableFormat &tf) {
    const QTextTableCellFormat f = cell.format().toTableCellFormat();
    auto side = [&](int property, double own) {
        return twips(f.hasProperty(property) ? own : tf.cellPadding());
    };
    return {side(QTextFormat::TableCellLeftPadding, f.leftPadding()),
            side(QTextFormat::TableCellTopPadding, f.topPadding()),
            side(QTextFormat::TableCellRightPadding, f.rightPadding()),
            side(QTextFormat::TableCellBottomPadding, f.bottomPadding())};
}

// Character settings as RTF numbers: fs in half points, spacing in twips, color and highlight as
// colour table numbers with 0 for none. The flags are ints so that -1 can mean "not written yet",
// unlike both on and off. vert starts at -2 because -1 already stands for subscript.
struct CharProps {
    int font = -1, fs = -1, color = -1, highlight = -1, vert = -2, spacing = -1;
    int bold = -1, italic = -1, underline = -1, strike = -1, caps = -1, smallCaps = -1;
};

// A code-page byte as RTF writes it: \'hh.
void appendHexByte(QByteArray &out, int b) {
    // Byte 0xe9 becomes \'e9. The array has no terminating zero, so its length must be passed to
    // append.
    static const char digits[] = "0123456789abcdef";
    const char hex[] = {'\\', '\'', digits[(b >> 4) & 15], digits[b & 15]};
    out.append(hex, 4);
}

// Good for a single run(): the output, the tables and the written state grow during it and are not
// reset.
class Writer {
public:
    Writer(const QTextDocument *doc, int from, int to) : doc(doc), from(from), to(to) {}
    QByteArray run();

private:
    // Not owned; it must outlive the writer and stay unchanged during run(), since positions and
    // format indexes refer to it.
    const QTextDocument *doc;
    // Document positions; for text, from is included and to is not.
    int from, to;
    // A family's place here is its \f number. Entries may only be appended, as the body already
    // written refers to them.
    QStringList fonts;
    // The colour at place i has number i + 1 in the output.
    QList<QColor> colours;
    // The body alone, until run() joins it to the header.
    QByteArray out;
    // Bytes on the current output line. charProps() also compares it to learn whether it wrote
    // anything, so code that appends to out directly must advance it or end the line.
    int column = 0;
    // The settings in force at the end of the output. They carry over from one paragraph to the
    // next, because \pard resets paragraph settings and leaves character settings alone.
    CharProps written;
    // What each character format of the document is in RTF's terms, by the format's index.
    QHash<int, CharProps> propsOfFormat;

    void put(QByteArrayView s) {
        out.append(s);
        column += int(s.size());
    }
    void put(char c) {
        out.append(c);
        ++column;
    }
    // A control word and its number, "\\fs24".
    void put(QByteArrayView word, qlonglong n) {
        // The longest 64-bit number takes 20 characters with its sign, so 24 are enough. to_chars
        // adds no terminating zero, hence the explicit length in the view.
        char digits[24];
        const auto end = std::to_chars(digits, std::end(digits), n).ptr;
        put(word);
        put(QByteArrayView(digits, end - digits));
    }
    // Readers do not take a raw line break as text, but it does end a control word, so it can
    // stand where a space would otherwise be needed.
    void newline() {
        out.append("\r\n");
        column = 0;
    }
    int fontIndex(const QString &family);
    int colourIndex(const QColor &c);
    void frame(const QTextFrame *frame, bool flat);
    void table(const QTextTable *table);
    void block(const QTextBlock &b, bool inTable, const char *end);
    void paragraphProps(const QTextBlockFormat &f, bool inTable);
    CharProps propsOf(const QTextCharFormat &f);
    void charProps(const QTextCharFormat &f, int formatIndex);
    void text(QStringView s);
    void image(const QTextImageFormat &f);
    void picture(const char *blip, const QByteArray &file, QSize pixels, double w, double h);
    bool inRange(const QTextBlock &b) const;
};

int Writer::fontIndex(const QString &family) {
    int i = int(fonts.indexOf(family));
    if (i < 0) {
        fonts.append(family);
        i = int(fonts.size()) - 1;
    }
    return i;
}

int Writer::colourIndex(const QColor &c) {
    // Drops the opacity and brings the colour to plain RGB, so colours that look the same to RTF
    // compare equal and share one entry.
    const QColor rgb = QColor(c.rgb());
    int i = int(colours.indexOf(rgb));
    if (i < 0) {
        colours.append(rgb);
        i = int(colours.size()) - 1;
    }
    return i + 1; // 0 is "auto"
}

// Settles every setting for one format, taking what the format leaves open from the document's
// default font. It also adds the family and colours to the tables, so the order of calls decides
// their numbers.
CharProps Writer::propsOf(const QTextCharFormat &f) {
    const QFont font = f.font().resolve(doc->defaultFont());
    CharProps now;
    now.font = fontIndex(font.family());
    // A font sized in pixels has no point size (-1); the default font's size stands in, and 12 pt
    // if that has none either. Half points keep sizes such as 11.5 pt, written as 23.
    const double pt = font.pointSizeF() > 0 ? font.pointSizeF() : doc->defaultFont().pointSizeF();
    now.fs = int(std::lround((pt > 0 ? pt : 12) * 2));
    // RTF has only bold on or off, so DemiBold and heavier count as on.
    now.bold = font.weight() >= QFont::DemiBold;
    now.italic = font.italic();
    // An underline can be set on the font or as a style on the format; either one gives the same
    // plain underline.
    now.underline = font.underline() || f.underlineStyle() != QTextCharFormat::NoUnderline;
    now.strike = font.strikeOut();
    now.caps = font.capitalization() == QFont::AllUppercase;
    now.smallCaps = font.capitalization() == QFont::SmallCaps;
    // Spacing given as a percentage has no fixed length and is written as 0; an absolute 1 px
    // becomes 15.
    now.spacing =
        f.fontLetterSpacingType() == QFont::AbsoluteSpacing ? twips(f.fontLetterSpacing()) : 0;
    now.vert = f.verticalAlignment() == QTextCharFormat::AlignSuperScript ? 1
               : f.verticalAlignment() == QTextCharFormat::AlignSubScript ? -1
                                                                          : 0;
    now.color = f.foreground().style() == Qt::NoBrush ? 0 : colourIndex(f.foreground().color());
    now.highlight = f.background().style() == Qt::NoBrush ? 0 : colourIndex(f.background().color());
    return now;
}

// The words that change what was written to `f`. A document has few formats and many runs in
// them, so each format is worked out once (its fonts and colours taken into the tables then).
void Writer::charProps(const QTextCharFormat &f, int formatIndex) {
    // formatIndex must be the document's own index for f, since the cached result is found by that
    // number alone.
    auto it = propsOfFormat.constFind(formatIndex);
    if (it == propsOfFormat.constEnd()) it = propsOfFormat.insert(formatIndex, propsOf(f));
    const CharProps now = *it;
    const int before = column;
    auto flag = [&](int was, int is, const char *on, const char *off) {
        if (was != is) put(is ? on : off);
    };
    if (written.font != now.font) put("\\f", now.font);
    if (written.fs != now.fs) put("\\fs", now.fs);
    flag(written.bold, now.bold, "\\b", "\\b0");
    flag(written.italic, now.italic, "\\i", "\\i0");
    flag(written.underline, now.underline, "\\ul", "\\ulnone");
    flag(written.strike, now.strike, "\\strike", "\\strike0");
    flag(written.caps, now.caps, "\\caps", "\\caps0");
    flag(written.smallCaps, now.smallCaps, "\\scaps", "\\scaps0");
    // \expnd counts quarter points, which are 5 twips: a spacing of 15 gives \expnd3 and
    // \expndtw15. The exact value comes second, so a reader that knows both ends up with it.
    if (written.spacing != now.spacing) { // \expnd for the readers that know only quarter points
        put("\\expnd", now.spacing / 5);
        put("\\expndtw", now.spacing);
    }
    if (written.vert != now.vert)
        put(now.vert > 0 ? "\\super" : now.vert < 0 ? "\\sub" : "\\nosupersub");
    if (written.color != now.color) put("\\cf", now.color);
    if (written.highlight != now.highlight) put("\\highlight", now.highlight);
    written = now;
    // The space ends the last control word and is swallowed by the reader. Without it the text "5"
    // after \fs24 would read as \fs245; when no word was written it must stay out, or it would
    // show up as text.
    if (column != before) put(' ');
}

void Writer::text(QStringView s) {
    for (QChar ch : s) {
        const char16_t u = ch.unicode();
        // These three characters are RTF syntax and need a backslash to count as text.
        if (u == '\\' || u == '{' || u == '}') {
            put('\\');
            put(char(u));
        } else if (u == '\t') {
            put("\\tab ");
        } else if (u == QChar::LineSeparator || u == '\n') {
            put("\\line ");
        } else if (u == QChar::Nbsp) {
            put("\\~");
        } else if (u == 0x2011) {
            put("\\_");
        } else if (u >= 0x20 && u < 0x80) {
            put(char(u));
        } else if (u < 0x20) {
            // The remaining control characters have no place in RTF text and are dropped.
            continue;
        } else {
            const int b = encode1252(ch);
            if (b >= 0 && b != 0xFFFD) {
                appendHexByte(out, b);
                // appendHexByte() writes to out behind put()'s back, so its four bytes are counted
                // here.
                column += 4;
            } else {
                put("\\u", qint16(u));
                put('?');
            }
        }
        // Breaking only after a space keeps the break out of words and escapes; the space itself
        // is already written and stays. Text without spaces may therefore run well past 200.
        if (column > 200 && u == ' ') newline();
    }
}

void Writer::image(const QTextImageFormat &f) {
    const double w = f.width(), h = f.height();
    // A picture read from a PNG or JPEG file goes out as that file.
    const QByteArray own = imageSource(doc, f.name());
    const ImageEncoding encoding = imageEncoding(own);
    if (encoding != ImageEncoding::Other) {
        // Decoded merely to learn the pixel size; the bytes go out unchanged, so a JPEG is not
        // compressed a second time.
        const QImage img = QImage::fromData(own);
        picture(encoding == ImageEncoding::Jpeg ? "\\jpegblip" : "\\pngblip", own, img.size(),
                w > 0 ? w : img.width(), h > 0 ? h : img.height());
        return;
    }
    const QVariant res = doc->resource(QTextDocument::ImageResource, QUrl(f.name()));
    QImage img;
    if (res.userType() == QMetaType::QImage)
        img = res.value<QImage>();
    else if (res.userType() == QMetaType::QPixmap)
        img = res.value<QPixmap>().toImage();
    else if (res.userType() == QMetaType::QByteArray)
        img.loadFromData(res.toByteArray());
    // The last resort is a local file named by a file URL. If that gives no image either, the
    // picture is left out and the text goes on.
    if (img.isNull()) img.load(QUrl(f.name()).toLocalFile());
    if (img.isNull()) return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    // Pixels a PNG cannot hold as they are (an indexed image without colours) go out in full
    // colour rather than not at all.
    if (!img.save(&buffer, "PNG")) {
        // The failed attempt may have left bytes behind, so both the position and the data go back
        // to empty before the second one.
        buffer.seek(0);
        png.clear();
        if (!img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG")) return;
    }
    // Width and height fall back to the pixel size separately, when the format gives none.
    picture("\\pngblip", png, img.size(), w > 0 ? w : img.width(), h > 0 ? h : img.height());
}

// \picw and \pich hold the size in pixels, the "goal" words the size to show: 96 px give
// \picwgoal1440, one inch.
void Writer::picture(const char *blip, const QByteArray &file, QSize pixels, double w, double h) {
    put("{\\pict");
    put(blip);
    put("\\picw", pixels.width());
    put("\\pich", pixels.height());
    put("\\picwgoal", twips(w));
    put("\\pichgoal", twips(h));
    // This break also ends the number of \pichgoal, which would otherwise run into the hex digits.
    newline();
    const QByteArray hex = file.toHex();
    // 128 hex digits are 64 bytes of the picture per line.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out.append(hex.mid(i, 128));
        newline();
    }
    put("}");
}

// \pard puts the paragraph back to defaults, so only what differs from them has to follow. It also
// clears \intbl, which is why each paragraph in a cell says it again.
void Writer::paragraphProps(const QTextBlockFormat &f, bool inTable) {
    put("\\pard");
    if (inTable) put("\\intbl");
    const Qt::Alignment a = f.alignment();
    if (a & Qt::AlignRight)
        put("\\qr");
    else if (a & Qt::AlignHCenter)
        put("\\qc");
    else if ((a & Qt::AlignJustify) == Qt::AlignJustify)
        put("\\qj");
    // Zero is already the value after \pard and is left out. Negative values are kept: a hanging
    // indent of -24 px becomes \fi-360.
    auto num = [&](const char *word, double px) {
        const int t = twips(px);
        if (t != 0) put(word, t);
    };
    num("\\li", f.leftMargin());
    num("\\ri", f.rightMargin());
    num("\\fi", f.textIndent());
    num("\\sb", f.topMargin());
    num("\\sa", f.bottomMargin());
    if (f.boolProperty(KeepWithNext)) put("\\keepn");
    switch (f.lineHeightType()) {
    case QTextBlockFormat::FixedHeight:
        // The minus sign makes the height exact: 24 px become \sl-360. The same number without it,
        // as in the next case, is a least height that taller content may exceed.
        put("\\sl-", twips(f.lineHeight()));
        put("\\slmult0");
        break;
    case QTextBlockFormat::MinimumHeight:
        put("\\sl", twips(f.lineHeight()));
        put("\\slmult0");
        break;
    case QTextBlockFormat::ProportionalHeight:
        if (std::lround(f.lineHeight()) != 100) {
            // With \slmult1 the number is in 240ths of single spacing, so 150 percent becomes 360.
            put("\\sl", std::lround(f.lineHeight() * 240 / 100));
            put("\\slmult1");
        }
        break;
    default:
        break;
    }
    if (f.hasProperty(QTextFormat::TabPositions))
        for (const QTextOption::Tab &tab : f.tabPositions()) {
            // The word for the kind of tab must come before its \tx; a left tab needs none.
            if (tab.type == QTextOption::RightTab)
                put("\\tqr");
            else if (tab.type == QTextOption::CenterTab)
                put("\\tqc");
            else if (tab.type == QTextOption::DelimiterTab)
                put("\\tqdec");
            put("\\tx", twips(tab.position));
        }
    // Ends the last control word, so that it cannot run into what follows.
    put(' ');
}

// A block at position 10 with length 5 covers 10 to 14, the last being its paragraph end. Touching
// the range is enough: with from 5 and to 10 the block is taken without any of its text, which
// keeps the paragraph break before it. An empty range right at a block's start does not take that
// block.
bool Writer::inRange(const QTextBlock &b) const {
    const int start = b.position();
    const int last = start + b.length() - 1; // its paragraph end
    if (start > to || last < from) return false;
    return !(start == to && from == to);
}

void Writer::block(const QTextBlock &b, bool inTable, const char *end) {
    const QTextBlockFormat format = b.blockFormat();
    // The break belongs to the start of the paragraph, so a range that begins further inside it
    // does not bring the break along.
    if (!inTable && format.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore &&
        b.position() >= from)
        put("\\page ");
    paragraphProps(format, inTable);
    bool any = false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        const int fs = frag.position();
        const int fe = fs + frag.length();
        // Cuts the fragment to the range. A fragment from 20 to 30 with a range of 25 to 28 gives
        // mid(5, 3).
        const int s = qMax(fs, from);
        const int e = qMin(fe, to);
        if (s >= e) continue;
        const QString fragmentText = frag.text();
        const QStringView piece = QStringView(fragmentText).mid(s - fs, e - s);
        const QTextCharFormat cf = frag.charFormat();
        charProps(cf, frag.charFormatIndex());
        any = true;
        if (cf.isImageFormat()) {
            // Neighbouring images with the same format share one fragment, with one replacement
            // character for each picture.
            for (QChar ch : piece)
                if (ch == QChar::ObjectReplacementCharacter) image(cf.toImageFormat());
        } else {
            text(piece);
        }
    }
    // An empty paragraph still has a font size, which sets its height; without this it would take
    // the settings of the text before it.
    if (!any) charProps(b.charFormat(), b.charFormatIndex());
    put(end);
    newline();
}

// Writes each row as RTF wants it: first the definition with the right edge of each cell, then the
// contents of the cells, then \row. It does not look at the range itself; frame() calls it only
// for a table that lies wholly inside.
void Writer::table(const QTextTable *t) {
    const QTextTableFormat tf = t->format();
    const int cols = t->columns();
    const QList<QTextLength> widths = tf.columnWidthConstraints();
    const PageSetup page = pageSetup(doc);
    const int textWidth = page.isSet()
                              ? qMax(1440, page.paperWidth - page.marginLeft - page.marginRight)
                              : kTextWidthTwips;
    std::vector<int> w(size_t(cols), 0);
    int fixed = 0, open = 0;
    // Fixed widths are converted and percentages taken from the text width: 25 percent of 9360 is
    // 2340. Other columns stay at 0 and count as open.
    for (int c = 0; c < cols; ++c) {
        if (c < widths.size() && widths[c].type() == QTextLength::FixedLength)
            w[size_t(c)] = twips(widths[c].rawValue());
        else if (c < widths.size() && widths[c].type() == QTextLength::PercentageLength)
            w[size_t(c)] = int(textWidth * widths[c].rawValue() / 100);
        if (w[size_t(c)] > 0)
            fixed += w[size_t(c)];
        else
            ++open;
    }
    // Open columns share what is left. With a text width of 9360 and one column of 2340, two open
    // ones get 3510 each. The minimum of 360 keeps them usable when the others already fill the
    // page.
    for (int c = 0; c < cols; ++c)
        if (w[size_t(c)] <= 0) w[size_t(c)] = qMax(360, (textWidth - fixed) / qMax(1, open));
    const bool border = tf.border() > 0 && tf.borderStyle() != QTextFrameFormat::BorderStyle_None;
    // Each side: its line (single or double) and, when it is not the text's black, its colour.
    QByteArray line =
        tf.borderStyle() == QTextFrameFormat::BorderStyle_Double ? "\\brdrdb" : "\\brdrs";
    // One line width, 10 twips, whatever the table's own border width, which only decides whether
    // there are lines at all.
    line += "\\brdrw10";
    const QColor lineColour =
        tf.borderBrush().style() == Qt::NoBrush ? QColor(Qt::black) : tf.borderBrush().color();
    // The colour gets its number only when lines are drawn, so an unseen border colour does not
    // enter the table.
    if (border && QColor(lineColour.rgb()) != QColor(Qt::black))
        line += "\\brdrcf" + QByteArray::number(colourIndex(lineColour));
    const int left = twips(tf.leftMargin());
    for (int r = 0; r < t->rows(); ++r) {
        // The row's padding is its first cell's; cells that differ say so. A table moved off
        // the margin also gives \trgaph (its left side) with \trleft, as Word writes them; at
        // the margin both stay out, since LibreOffice would move the cell text by the gap.
        const Padding rowPad = cellPadding(t->cellAt(r, 0), tf);
        put("\\trowd");
        if (left != 0) {
            put("\\trgaph", rowPad[0]);
            put("\\trleft", left);
        }
        static const char *const rowWords[] = {"\\trpaddl", "\\trpaddt", "\\trpaddr", "\\trpaddb"};
        // The 3 says that the padding is given in twips.
        static const char *const rowUnits[] = {"\\trpaddfl3", "\\trpaddft3", "\\trpaddfr3",
                                               "\\trpaddfb3"};
        for (int side = 0; side < 4; ++side) {
            put(rowWords[side], rowPad[size_t(side)]);
            put(rowUnits[side]);
        }
        // \cellx wants the right edge of the cell, not its width, so widths are added up. With
        // left at 150 and columns of 2340 and 3510 the edges are 2490 and 6000.
        int right = left;
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            const Padding pad = cellPadding(cell, tf);
            // Word's own naming: \clpadt is the left side, \clpadl the top (rtfreader.cpp).
            static const char *const cellWords[] = {"\\clpadt", "\\clpadl", "\\clpadr", "\\clpadb"};
            static const char *const cellUnits[] = {"\\clpadft3", "\\clpadfl3", "\\clpadfr3",
                                                    "\\clpadfb3"};
            for (int side = 0; side < 4; ++side)
                if (pad[size_t(side)] != rowPad[size_t(side)]) {
                    put(cellWords[side], pad[size_t(side)]);
                    put(cellUnits[side]);
                }
            if (border)
                for (const char *side : {"\\clbrdrt", "\\clbrdrl", "\\clbrdrb", "\\clbrdrr"})
                    put(QByteArray(side) + line);
            const QBrush bg = cell.format().background();
            if (bg.style() != Qt::NoBrush) put("\\clcbpat", colourIndex(bg.color()));
            right += w[size_t(c)];
            // Closes the definition of this cell, so its padding, borders and shading must all be
            // written before it.
            put("\\cellx", right);
        }
        newline();
        for (int c = 0; c < cols; ++c) {
            const QTextTableCell cell = t->cellAt(r, c);
            // For a place covered by a merged cell, cellAt() returns that cell, whose own row and
            // column differ. An empty cell goes out there, since a row must hold as many \cell as
            // \cellx.
            if (cell.row() != r || cell.column() != c) {
                put("\\pard\\intbl\\cell");
                newline();
                continue;
            }
            std::vector<QTextBlock> blocks;
            for (auto it = cell.begin(); !it.atEnd(); ++it) {
                if (it.currentFrame()) {
                    // A table inside a cell goes out as its paragraphs.
                    QTextCursor c0 = it.currentFrame()->firstCursorPosition();
                    for (QTextBlock b = c0.block();
                         b.isValid() && b.position() <= it.currentFrame()->lastPosition();
                         b = b.next())
                        blocks.push_back(b);
                } else {
                    blocks.push_back(it.currentBlock());
                }
            }
            // Only the last paragraph ends with \cell; an earlier one would close the cell too
            // soon and push the rest into the next column.
            for (size_t i = 0; i < blocks.size(); ++i)
                block(blocks[i], true, i + 1 == blocks.size() ? "\\cell" : "\\par");
        }
        put("\\row");
        newline();
    }
}

// Walks a frame's children in document order. Once flat is true it stays true further down, so
// tables inside other frames, or inside a table that is only partly in range, come out as plain
// paragraphs.
void Writer::frame(const QTextFrame *f, bool flat) {
    for (auto it = f->begin(); !it.atEnd(); ++it) {
        if (QTextFrame *child = it.currentFrame()) {
            auto *t = qobject_cast<QTextTable *>(child);
            // firstPosition() - 1 is the character that opens the table and lastPosition() the one
            // that closes it; both must be in the range.
            if (t && !flat && from <= t->firstPosition() - 1 && t->lastPosition() < to)
                table(t);
            else
                frame(child, true);
        } else if (inRange(it.currentBlock())) {
            block(it.currentBlock(), false, "\\par");
        }
    }
}

QByteArray Writer::run() {
    // Taken first so that the default font gets number 0, which \deff0 in the header refers to.
    fontIndex(doc->defaultFont().family());
    frame(doc->rootFrame(), false);
    QByteArray head = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033\r\n{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i) {
        const QString &name = fonts[i];
        // A hint about the kind of face, judged by the start of the name, for readers that lack
        // the font.
        const char *family =
            name.startsWith(QLatin1String("Courier"), Qt::CaseInsensitive) ? "\\fmodern"
            : name.startsWith(QLatin1String("Times"), Qt::CaseInsensitive) ? "\\froman"
            : (name.startsWith(QLatin1String("Arial"), Qt::CaseInsensitive) ||
               name.startsWith(QLatin1String("Helvetica"), Qt::CaseInsensitive))
                ? "\\fswiss"
                : "\\fnil";
        QByteArray n;
        for (QChar ch : name) {
            const int b = encode1252(ch);
            // A semicolon ends the name in the font table, and braces and backslashes would be
            // read as syntax.
            if (ch == QLatin1Char(';') || ch == QLatin1Char('{') || ch == QLatin1Char('}') ||
                ch == QLatin1Char('\\'))
                continue;
            if (b >= 0x20 && b < 0x80)
                n += char(b);
            else if (b >= 0x80)
                appendHexByte(n, b);
        }
        head += "{\\f" + QByteArray::number(i) + family + "\\fcharset0 " + n + ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, and makes the first listed colour
    // number 1, as colourIndex() counts.
    head += "}\r\n{\\colortbl ;";
    for (const QColor &c : colours)
        head += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) +
                "\\blue" + QByteArray::number(c.blue()) + ';';
    const qreal tabs = doc->defaultTextOption().tabStopDistance();
    head += "}\r\n{\\*\\generator Kalvo;}\\deftab" +
            QByteArray::number(twips(tabs > 0 ? tabs : kQtTabStops));
    const PageSetup page = pageSetup(doc);
    // A document without a page setup says nothing about paper, which leaves the choice to the
    // reader.
    if (page.isSet()) {
        head +=
            "\\paperw" + QByteArray::number(page.paperWidth) + "\\paperh" +
            QByteArray::number(page.paperHeight) + "\\margl" + QByteArray::number(page.marginLeft) +
            "\\margr" + QByteArray::number(page.marginRight) + "\\margt" +
            QByteArray::number(page.marginTop) + "\\margb" + QByteArray::number(page.marginBottom);
        if (page.landscape) head += "\\landscape";
    }
    head += "\\viewkind4\\uc1\r\n";
    // The 3 is for the closing brace and line break below.
    head.reserve(head.size() + out.size() + 3);
    head += out;
    head += "}\r\n";
    return head;
}

} // namespace

QByteArray writeRtf(const QTextDocument *doc) {
    // characterCount() includes the final paragraph end, so the last position a cursor can have is
    // one less.
    return writeRtf(doc, 0, doc->characterCount() - 1);
}

QByteArray writeRtf(const QTextDocument *doc, int from, int to) {
    const int last = doc->characterCount() - 1;
    // from is clamped first because it is the lower limit for to. A reversed range becomes an
    // empty one: from 8 and to 3 give 8 and 8, if the document is that long.
    from = qBound(0, from, last);
    to = qBound(from, to, last);
    return Writer(doc, from, to).run();
}

} // namespace rtf
