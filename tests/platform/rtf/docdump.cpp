#include "docdump.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <cmath>

namespace kalvotest {

namespace {

QString blockLine(const QTextDocument *doc, const QTextBlock &b) {
    const QTextBlockFormat bf = b.blockFormat();
    QString line = QStringLiteral("P");
    const Qt::Alignment a = bf.alignment();
    line += (a & Qt::AlignRight)                           ? "r"
            : (a & Qt::AlignHCenter)                       ? "c"
            : ((a & Qt::AlignJustify) == Qt::AlignJustify) ? "j"
                                                           : "l";
    auto tw = [](double px) { return QString::number(std::lround(px * 15)); };
    line += " li" + tw(bf.leftMargin()) + " fi" + tw(bf.textIndent()) + " sb" + tw(bf.topMargin()) +
            " sa" + tw(bf.bottomMargin());
    if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) line += " PAGE";
    for (const auto &t : bf.tabPositions())
        line += " tab" + tw(t.position) + "/" + QString::number(int(t.type));
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        const QTextCharFormat cf = f.charFormat();
        if (cf.isImageFormat()) {
            const QTextImageFormat img = cf.toImageFormat();
            line += QStringLiteral(" [IMG %1x%2]")
                        .arg(std::lround(img.width()))
                        .arg(std::lround(img.height()));
            continue;
        }
        const QFont font = cf.font().resolve(doc->defaultFont());
        QString flags;
        if (font.weight() >= QFont::DemiBold) flags += 'B';
        if (font.italic()) flags += 'I';
        if (font.underline()) flags += 'U';
        if (font.strikeOut()) flags += 'S';
        QString colour =
            cf.foreground().style() == Qt::NoBrush ? QString() : cf.foreground().color().name();
        if (cf.background().style() != Qt::NoBrush) colour += "/" + cf.background().color().name();
        QString text = f.text();
        text.replace(QChar::LineSeparator, QStringLiteral("<br>"));
        line += QStringLiteral(" [%1 %2 %3 %4|%5]")
                    .arg(font.family())
                    .arg(font.pointSizeF())
                    .arg(flags, colour, text);
    }
    return line;
}

void dumpFrame(const QTextDocument *doc, const QTextFrame *frame, QStringList &out) {
    for (auto it = frame->begin(); !it.atEnd(); ++it) {
        if (auto *t = qobject_cast<QTextTable *>(it.currentFrame())) {
            out << QStringLiteral("TABLE %1x%2").arg(t->rows()).arg(t->columns());
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell cell = t->cellAt(r, c);
                    QString head = QStringLiteral("CELL %1,%2").arg(r).arg(c);
                    if (cell.format().background().style() != Qt::NoBrush)
                        head += " bg" + cell.format().background().color().name();
                    out << head;
                    for (auto ci = cell.begin(); !ci.atEnd(); ++ci)
                        if (!ci.currentFrame()) out << "  " + blockLine(doc, ci.currentBlock());
                }
            out << QStringLiteral("END TABLE");
        } else if (it.currentFrame()) {
            dumpFrame(doc, it.currentFrame(), out);
        } else {
            out << blockLine(doc, it.currentBlock());
        }
    }
}

} // namespace

QString dumpDocument(const QTextDocument *doc) {
    QStringList out;
    dumpFrame(doc, doc->rootFrame(), out);
    return out.join('\n');
}

} // namespace kalvotest
