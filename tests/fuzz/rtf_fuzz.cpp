// The RTF reader on any bytes: it never crashes, hangs or corrupts memory, and a document it
// reads comes back the same through the writer: reading what the writer wrote gives the same
// paragraphs, with the same text in the same look (font, size, weight, slant, lines, colours,
// raise) and the same alignment and indents.
#include "fuzzsupport.h"

#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// The writer keeps font names in Windows-1252 and without RTF's own marks: other characters
// of a name are not compared.
QString inCodePage(const QString &name) {
    static const QString upper = QString::fromUtf8("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    QString kept;
    for (const QChar c : name)
        if ((c.unicode() < 0x80 || (c.unicode() >= 0xa0 && c.unicode() <= 0xff) ||
             upper.contains(c)) &&
            !QStringLiteral(";{}\\").contains(c))
            kept += c;
    return kept.trimmed();
}

// What a run of text looks like; a font left unset is the document's default.
QString lookOf(const QTextDocument &doc, const QTextCharFormat &f) {
    QString family = doc.defaultFont().family();
    for (const QString &name : f.fontFamilies().toStringList())
        if (!name.isEmpty()) {
            // A name with nothing the writer keeps goes out empty and reads back as none; what
            // it keeps of one can end as a code-page variant's does, and reads back as the face.
            if (const QString kept = rtf::plainFontName(inCodePage(name)); !kept.isEmpty())
                family = kept;
            break;
        }
    const double size = f.hasProperty(QTextFormat::FontPointSize) ? f.fontPointSize()
                                                                  : doc.defaultFont().pointSizeF();
    const QString colour = f.foreground().style() == Qt::NoBrush
                               ? QString()
                               : f.foreground().color().name(QColor::HexArgb);
    const QString highlight = f.background().style() == Qt::NoBrush
                                  ? QString()
                                  : f.background().color().name(QColor::HexArgb);
    return QStringLiteral("%1/%2/%3%4%5%6/%7/%8/%9")
        .arg(family)
        .arg(size)
        .arg(f.fontWeight() >= QFont::DemiBold ? 'b' : '-')
        .arg(f.fontItalic() ? 'i' : '-')
        .arg(f.fontUnderline() ? 'u' : '-')
        .arg(f.fontStrikeOut() ? 's' : '-')
        .arg(colour, highlight)
        .arg(int(f.verticalAlignment()));
}

// A paragraph's alignment and indents.
QString paragraphLook(const QTextBlockFormat &bf) {
    return QStringLiteral("[%1 %2 %3 %4]")
        .arg(int(bf.alignment() & Qt::AlignHorizontal_Mask))
        .arg(bf.leftMargin())
        .arg(bf.rightMargin())
        .arg(bf.textIndent());
}

// Each paragraph: alignment and indents (of one with text), then its text in runs of one look.
QStringList describe(const QTextDocument &doc) {
    QStringList out;
    // Looks by the format's index (one format, one look), worked out once.
    QHash<int, QString> looks, paragraphLooks;
    auto lookAt = [&](const QTextFragment &fragment) {
        auto it = looks.constFind(fragment.charFormatIndex());
        if (it == looks.constEnd())
            it = looks.insert(fragment.charFormatIndex(), lookOf(doc, fragment.charFormat()));
        return *it;
    };
    // An empty paragraph shows no alignment or indent.
    const QString emptyParagraph = paragraphLook(QTextBlockFormat());
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line = emptyParagraph;
        if (b.length() > 1) {
            auto it = paragraphLooks.constFind(b.blockFormatIndex());
            if (it == paragraphLooks.constEnd())
                it = paragraphLooks.insert(b.blockFormatIndex(), paragraphLook(b.blockFormat()));
            line = *it;
        }
        QString lastLook;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString look = lookAt(fragment);
            if (look != lastLook) line += QStringLiteral(" {") + look + QStringLiteral("} ");
            line += fragment.text();
            lastLook = look;
        }
        out << line;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    fuzz::start();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    QTextDocument first;
    if (!rtf::readRtf(input, &first)) return 0;
    const QByteArray written = rtf::writeRtf(&first);
    QTextDocument second;
    fuzz::check(rtf::readRtf(written, &second), "the writer's RTF is not read back",
                QString::fromLatin1(written));
    const QStringList before = describe(first), after = describe(second);
    if (before != after) {
        qsizetype i = 0;
        while (i < before.size() && i < after.size() && before[i] == after[i])
            ++i;
        fuzz::fail("the document changes on a round trip",
                   QStringLiteral("paragraph %1:\n%2\n---\n%3\n---\n%4")
                       .arg(i)
                       .arg(before.value(i), after.value(i), QString::fromLatin1(written)));
    }

    // The same data inserted into a template at a selection, as a merge code is replaced.
    QTextDocument merged;
    merged.setPlainText(QStringLiteral("Dear %mh,\nyours"));
    QTextCursor cursor(&merged);
    cursor.setPosition(5);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    fuzz::check(rtf::insertRtf(cursor, input), "readRtf took data that insertRtf refuses");
    rtf::writeRtf(&merged, 0, merged.characterCount() - 1);
    fuzz::endInput();
    return 0;
}
