/*
 * Turns a QTextDocument into lines of text, so that two documents can be compared as strings and a
 * difference shows up in the line it belongs to. dumpDocument writes the page setup and the
 * default tab distance, then dumpFrame walks the root frame in document order, calling itself for
 * nested frames and writing tables cell by cell. Paragraphs, in cells or outside, go through
 * blockLine, which adds their runs and pictures. All lines are collected in one list that is
 * passed down by reference and joined at the end.
 */
#include "docdump.h"

#include "platform/rtf/textsupport.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

namespace kalvotest {

namespace {

// Qt's lengths are taken as pixels at 96 to the inch, so one is 1440 / 96 = 15 twips and 48 pixels
// read 720. Rounding keeps tiny floating-point differences out of the comparison.
QString tw(double px) {
    return QString::number(std::lround(px * 15));
}

QString blockLine(const QTextDocument *doc, const QTextBlock &b) {
    const QTextBlockFormat bf = b.blockFormat();
    QString line = QStringLiteral("P");
    const Qt::Alignment a = bf.alignment();
    // Whatever is not right, centred or justified reads as left, including an alignment with no
    // horizontal flag.
    line += (a & Qt::AlignRight)                           ? "r"
            : (a & Qt::AlignHCenter)                       ? "c"
            : ((a & Qt::AlignJustify) == Qt::AlignJustify) ? "j"
                                                           : "l";
    line += " li" + tw(bf.leftMargin()) + " ri" + tw(bf.rightMargin()) + " fi" +
            tw(bf.textIndent()) + " sb" + tw(bf.topMargin()) + " sa" + tw(bf.bottomMargin());
    // The meaning of the height depends on its type, a percentage or a length, so it is written
    // unconverted with the type beside it: 150 percent reads "lh150/1".
    if (bf.lineHeightType() != QTextBlockFormat::SingleHeight)
        line += QStringLiteral(" lh%1/%2").arg(bf.lineHeight()).arg(bf.lineHeightType());
    if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) line += " PAGE";
    if (bf.boolProperty(rtf::KeepWithNext)) line += " KEEPN";
    for (const auto &t : bf.tabPositions())
        line += " tab" + tw(t.position) + "/" + QString::number(int(t.type));
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat cf = f.charFormat();
        if (cf.isImageFormat()) {
            const QTextImageFormat img = cf.toImageFormat();
            // JPEG or without loss: how the picture goes into a PDF.
            const bool jpeg =
                rtf::imageEncoding(rtf::imageSource(doc, img.name())) == rtf::ImageEncoding::Jpeg;
            line += QStringLiteral(" [IMG %1x%2%3]")
                        .arg(std::lround(img.width()))
                        .arg(std::lround(img.height()))
                        .arg(jpeg ? " jpeg" : "");
            // Font, flags and colour say nothing about a picture, so the rest of the loop is
            // skipped.
            continue;
        }
        // Properties the run leaves open are filled from the document's default font, so a run
        // that names the default font and one that names none read the same.
        const QFont font = cf.font().resolve(doc->defaultFont());
        QString flags;
        if (font.weight() >= QFont::DemiBold) flags += 'B';
        if (font.italic()) flags += 'I';
        if (font.underline()) flags += 'U';
        if (font.strikeOut()) flags += 'S';
        if (font.capitalization() == QFont::AllUppercase) flags += 'C';
        if (font.capitalization() == QFont::SmallCaps) flags += 'K';
        if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) flags += '^';
        if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) flags += '_';
        // Only absolute spacing is a length that tw can convert; percentage spacing, which is also
        // what an unset format reports, is left out.
        if (cf.fontLetterSpacingType() == QFont::AbsoluteSpacing)
            flags += "~" + tw(cf.fontLetterSpacing());
        // Without a brush the colour stays empty, which keeps text in the default colour apart
        // from text set to black, "#000000".
        QString colour =
            cf.foreground().style() == Qt::NoBrush ? QString() : cf.foreground().color().name();
        if (cf.background().style() != Qt::NoBrush) colour += "/" + cf.background().color().name();
        QString text = f.text();
        // A line break inside a paragraph is made visible, and the paragraph stays on one line of
        // the dump.
        text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
        // The document's own text goes in with the last arg call, which fills its three places at
        // once, so a "%1" typed in the text is not taken for a placeholder.
        line += QStringLiteral(" [%1 %2 %3 %4|%5]")
                    .arg(font.family())
                    .arg(font.pointSizeF())
                    .arg(flags, colour, text);
    }
    return line;
}

void dumpFrame(const QTextDocument *doc, const QTextFrame *frame, QStringList &out) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        // For a paragraph currentFrame is null, and qobject_cast of null is null, so paragraphs
        // fall through to the last branch.
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame())) {
            QString head = QStringLiteral("TABLE %1x%2 left%3 cols")
                               .arg(t->rows())
                               .arg(t->columns())
                               .arg(tw(t->format().leftMargin()));
            for (const QTextLength &w : t->format().columnWidthConstraints())
                head += ' ' + tw(w.rawValue());
            out << head;
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    // For merged cells cellAt returns the same cell at every position it covers,
                    // so its content is repeated under each of them.
                    const QTextTableCell cell = t->cellAt(r, c);
                    QString head = QStringLiteral("CELL %1,%2").arg(r).arg(c);
                    const QTextTableCellFormat cf = cell.format().toTableCellFormat();
                    if (cf.background().style() != Qt::NoBrush)
                        head += " bg" + cf.background().color().name();
                    head += " pad " + tw(cf.leftPadding()) + ',' + tw(cf.topPadding()) + ',' +
                            tw(cf.rightPadding()) + ',' + tw(cf.bottomPadding());
                    out << head;
                    for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                        if (!ci.currentFrame()) out << "  " + blockLine(doc, ci.currentBlock());
                }
            // Marks the end, so that a paragraph after the table cannot be mistaken for part of
            // its last cell.
            out << QStringLiteral("END TABLE");
        } else if (it.currentFrame()) {
            // A frame that is no table gets no line of its own; its paragraphs appear as if they
            // stood in the surrounding frame.
            dumpFrame(doc, it.currentFrame(), out);
        } else {
            out << blockLine(doc, it.currentBlock());
        }
    }
}

} // namespace

QString dumpDocument(const QTextDocument *doc) {
    QStringList out;
    if (const rtf::PageSetup page = rtf::pageSetup(doc); page.isSet())
        out << QStringLiteral("PAPER %1x%2 margins %3 %4 %5 %6%7")
                   .arg(page.paperWidth)
                   .arg(page.paperHeight)
                   .arg(page.marginLeft)
                   .arg(page.marginRight)
                   .arg(page.marginTop)
                   .arg(page.marginBottom)
                   .arg(page.landscape ? " landscape" : "");
    // Written for every document, with or without a page setup; Qt's default of 80 pixels reads
    // "DEFTAB 1200".
    out << "DEFTAB " + tw(doc->defaultTextOption().tabStopDistance());
    dumpFrame(doc, doc->rootFrame(), out);
    return out.join('\n');
}

} // namespace kalvotest
