#include "platform/rtf/richtextbox.h"

#include "platform/rtf/pageflow.h"
#include "platform/rtf/rtfreader.h"
#include "platform/rtf/rtfwriter.h"
#include "platform/rtf/textsupport.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTextList>
#include <QTextTable>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>
#include <private/qtextdocument_p.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <functional>
#include <vector>

namespace rtf {

struct RichTextBox::Private {
    QTextEdit *edit = nullptr;
    QString error;
    int lastAnchor = 0;
    int lastPosition = 0;
    std::unique_ptr<PageFlow> flow;
    // The plain text of the document's last revision: the merge searches a long report many
    // times between two changes.
    mutable QString text;
    mutable bool textValid = false;
    // The same text case-folded, for the searches that ignore case (a merge makes hundreds).
    mutable QString folded;
    mutable bool foldedValid = false;
    const QString &foldedText(const QString &all) const;
};

namespace {

// The text with each character case-folded as QString's comparisons that ignore case fold it,
// one code point for one, so that every position stays that of the text.
QString caseFolded(const QString &text) {
    QString out(text.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const char16_t *>(text.constData());
    auto *to = reinterpret_cast<char16_t *>(out.data());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (QChar::isHighSurrogate(in[i]) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            const char32_t c = QChar::toCaseFolded(QChar::surrogateToUcs4(in[i], in[i + 1]));
            to[i] = QChar::highSurrogate(c);
            to[++i] = QChar::lowSurrogate(c);
        } else {
            to[i] = char16_t(QChar::toCaseFolded(char32_t(in[i])));
        }
    }
    return out;
}

} // namespace

const QString &RichTextBox::Private::foldedText(const QString &all) const {
    if (!foldedValid) {
        folded = caseFolded(all);
        foldedValid = true;
    }
    return folded;
}

RichTextBox::RichTextBox(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>()) {
    d->edit = new QTextEdit(this);
    d->edit->setAcceptRichText(true);
    d->edit->setTabChangesFocus(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(d->edit);
    setFocusProxy(d->edit);
    connect(d->edit, &QTextEdit::textChanged, this, &RichTextBox::Change);
    connect(d->edit->document(), &QTextDocument::contentsChange, this,
            [this] { d->textValid = d->foldedValid = false; });
    auto selectionMoved = [this] {
        const QTextCursor c = d->edit->textCursor();
        if (c.anchor() == d->lastAnchor && c.position() == d->lastPosition) return;
        d->lastAnchor = c.anchor();
        d->lastPosition = c.position();
        emit SelChange();
    };
    connect(d->edit, &QTextEdit::cursorPositionChanged, this, selectionMoved);
    connect(d->edit, &QTextEdit::selectionChanged, this, selectionMoved);
}

RichTextBox::~RichTextBox() = default;

QTextEdit *RichTextBox::editor() const {
    return d->edit;
}
QTextDocument *RichTextBox::document() const {
    return d->edit->document();
}

RichTextBox *RichTextBox::owning(QWidget *w) {
    for (int up = 0; w && up < 3; ++up, w = w->parentWidget())
        if (auto *box = qobject_cast<RichTextBox *>(w)) return box;
    return nullptr;
}

namespace {

// From this length on, text appended to a shown box is laid out lazily instead of at once.
constexpr qsizetype kDeferredLayoutLength = 64 * 1024;

// Bytes of an RTF text held in a QString: RTF is 7-bit, but hand-made values may carry
// accented letters, which go as Windows-1252 bytes (what \ansi means) or as \uN.
QByteArray rtfBytes(const QString &rtf) {
    QByteArray out;
    out.reserve(rtf.size());
    for (QChar ch : rtf) {
        if (ch.unicode() < 0x80) {
            out.append(char(ch.unicode()));
            continue;
        }
        const int b = encode1252(ch);
        if (b >= 0)
            out.append(char(b));
        else
            out.append("\\u" + QByteArray::number(qint16(ch.unicode())) + '?');
    }
    return out;
}

// "\r\n" and a lone "\r" as "\n", in one pass over the text and in its own buffer (a text
// handed over whole is not copied).
QString normalizeBreaks(QString text) {
    const qsizetype firstCr = text.indexOf(u'\r');
    if (firstCr < 0) return text;
    QChar *const begin = text.data();
    QChar *to = begin + firstCr;
    const QChar *from = to, *const end = begin + text.size();
    for (; from < end; ++from) {
        if (*from != u'\r') {
            *to++ = *from;
            continue;
        }
        *to++ = u'\n';
        if (from + 1 < end && from[1] == u'\n') ++from;
    }
    text.truncate(to - begin);
    return text;
}

// Replaces the editor's selection with text, in the formatting of the selection's first
// character; the caret ends after it. The cursor takes "\r\n", a lone "\r" and "\n" each as one
// paragraph end, as normalizeBreaks reads them.
void replaceSelection(QTextEdit *edit, const QString &text) {
    QTextCursor c = edit->textCursor();
    QTextCharFormat fmt = c.charFormat();
    if (c.hasSelection()) {
        QTextCursor first(edit->document());
        first.setPosition(c.selectionStart() + 1);
        fmt = first.charFormat();
    }
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(text, fmt);
    c.endEditBlock();
    edit->setTextCursor(c);
}

// The characters of a selection whose formats decide a Sel* property: every text fragment
// overlapping [start, end); a collapsed selection reads the format the caret types with.
void forEachFormat(const QTextCursor &cursor,
                   const std::function<void(const QTextCharFormat &)> &fn) {
    if (!cursor.hasSelection()) {
        fn(cursor.charFormat());
        return;
    }
    const int start = cursor.selectionStart();
    const int end = cursor.selectionEnd();
    QTextDocument *doc = cursor.document();
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() + f.length() <= start || f.position() >= end) continue;
            fn(f.charFormat());
        }
    }
}

// A property that all selected characters share, or nullopt.
template <typename T>
std::optional<T> common(const QTextCursor &cursor,
                        const std::function<T(const QTextCharFormat &)> &get) {
    std::optional<T> value;
    bool mixed = false;
    forEachFormat(cursor, [&](const QTextCharFormat &fmt) {
        if (mixed) return;
        T v = get(fmt);
        if (!value)
            value = v;
        else if (!(*value == v))
            mixed = true;
    });
    if (mixed) return std::nullopt;
    if (!value) // a selection of paragraph ends only: the caret's format
        return get(cursor.charFormat());
    return value;
}

int alignmentCode(Qt::Alignment a) {
    if (a & Qt::AlignRight) return rtfRight;
    if (a & Qt::AlignHCenter) return rtfCenter;
    return rtfLeft;
}

} // namespace

QString RichTextBox::TextRTF() const {
    return QString::fromLatin1(writeRtf(document()));
}

void RichTextBox::setTextRTF(const QString &rtf) {
    const QByteArray bytes = rtfBytes(rtf);
    if (isRtf(bytes)) {
        readRtf(bytes, document());
        d->edit->moveCursor(QTextCursor::Start);
    } else {
        setText(rtf);
    }
}

QString RichTextBox::Text() const {
    if (!d->textValid) {
        d->text = document()->toPlainText();
        d->textValid = true;
    }
    return d->text;
}

void RichTextBox::setText(const QString &text) {
    QTextCursor c(document());
    c.beginEditBlock();
    c.select(QTextCursor::Document);
    c.removeSelectedText();
    c.setBlockFormat(QTextBlockFormat());
    c.setBlockCharFormat(QTextCharFormat());
    // Plain text has no page of its own and Qt's default tab stops, as before any RTF.
    setPageSetup(document(), PageSetup{});
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(kQtTabStops);
    document()->setDefaultTextOption(option);
    c.insertText(normalizeBreaks(text), QTextCharFormat());
    c.endEditBlock();
    c.movePosition(QTextCursor::Start);
    d->edit->setTextCursor(c);
}

int RichTextBox::SelStart() const {
    return d->edit->textCursor().selectionStart();
}

void RichTextBox::setSelStart(int start) {
    QTextCursor c = d->edit->textCursor();
    const int to = qBound(0, start, document()->characterCount() - 1);
    // Going back to the top from far down a shown box would lay out everything up to where
    // the caret was (to repaint it there); the lazy layout from the top is started instead.
    QTextDocument *doc = document();
    const QSizeF page = doc->pageSize();
    const bool deferLayout = to == 0 && !page.isNull() && c.position() >= kDeferredLayoutLength;
    if (deferLayout) doc->setPageSize(QSizeF(0, 0));
    c.setPosition(to);
    d->edit->setTextCursor(c);
    if (deferLayout) doc->setPageSize(page);
}

int RichTextBox::SelLength() const {
    const QTextCursor c = d->edit->textCursor();
    return c.selectionEnd() - c.selectionStart();
}

void RichTextBox::setSelLength(int length) {
    QTextCursor c = d->edit->textCursor();
    const int start = c.selectionStart();
    c.setPosition(start);
    c.setPosition(qBound(0, start + qMax(0, length), document()->characterCount() - 1),
                  QTextCursor::KeepAnchor);
    d->edit->setTextCursor(c);
}

QString RichTextBox::SelText() const {
    QString s = d->edit->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return s;
}

void RichTextBox::setSelText(const QString &text) {
    replaceSelection(d->edit, normalizeBreaks(text));
}

void RichTextBox::appendText(QString text) {
    appendAtEnd(text.size(), [&] {
        // The cursor splits the paragraphs itself: a long report is not copied or scanned once
        // more to turn its CR LF into LF first.
        replaceSelection(d->edit, text);
    });
}

void RichTextBox::appendAtEnd(qsizetype length, const std::function<void()> &insert) {
    // A document with a page size (a box that has been shown) lays appended text out at once;
    // with an empty one it lays nothing out, and getting the page size back starts the lazy
    // layout that a box filled before it is shown gets.
    QTextDocument *doc = document();
    const QSizeF page = doc->pageSize();
    const bool deferLayout = !page.isNull() && length >= kDeferredLayoutLength;
    if (deferLayout) doc->setPageSize(QSizeF(0, 0));
    setSelStart(doc->characterCount() - 1);
    insert();
    if (deferLayout) doc->setPageSize(page);
}

namespace {

// True when the paragraph at the cursor lays out and pages each of its lines as it would a
// paragraph of one line in its format, so that lines appended there may share a paragraph.
bool linesStandAlone(const QTextCursor &at) {
    const QTextBlockFormat f = at.blockFormat();
    return qFuzzyIsNull(f.topMargin()) && qFuzzyIsNull(f.bottomMargin()) &&
           qFuzzyIsNull(f.textIndent()) && !f.nonBreakableLines() &&
           f.pageBreakPolicy() == QTextFormat::PageBreak_Auto && !f.hasProperty(KeepWithNext) &&
           f.marker() == QTextBlockFormat::MarkerType::NoMarker &&
           !f.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth) && !at.currentList() &&
           !at.currentTable();
}

// The text's line ends as paragraph ends every linesPerParagraph lines and at the last one, line
// breaks between; "\r\n" and a lone "\r" taken as one line end, as normalizeBreaks takes them.
// One pass in the text's own buffer: a long report is neither copied nor scanned again for it.
// onlyNewlines tells whether the result ends its paragraphs with "\n" alone: no paragraph
// separator, and no frame mark (U+FDD0, U+FDD1), which a text cursor would also take as one.
// newlines gets where each "\n" of the result is, in order.
QString gatherLines(QString text, int linesPerParagraph, bool *onlyNewlines,
                    std::vector<qsizetype> *newlines) {
    *onlyNewlines = true;
    newlines->clear();
    if (text.isEmpty()) return text;
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *to = begin, *lastEnd = nullptr;
    const char16_t *from = begin, *const end = begin + text.size();
    int lines = 0;
    const auto endsLine = [](char16_t c) {
        return c > u'\r' ? c == QChar::ParagraphSeparator : c == u'\r' || c == u'\n';
    };
    const auto frameMark = [](char16_t c) { return (c & 0xfffe) == 0xfdd0; };
    // Whole blocks of characters none of which can end a line go over at once. The text only
    // shrinks (a CR LF becomes one character), so a block is written no further on than it was
    // read from, over characters already read.
    constexpr int kBlock = 8;
#if defined(__SSE2__)
    const auto copyPlainBlock = [](const char16_t *from, char16_t *to) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        // A character at or below CR, the paragraph separator or a frame mark.
        const __m128i low =
            _mm_cmpeq_epi16(_mm_subs_epu16(v, _mm_set1_epi16(u'\r')), _mm_setzero_si128());
        const __m128i para = _mm_cmpeq_epi16(v, _mm_set1_epi16(short(0x2029)));
        const __m128i frame = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(short(0xfffe))),
                                              _mm_set1_epi16(short(0xfdd0)));
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(low, para), frame)) != 0) return false;
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), v);
        return true;
    };
#else
    const auto copyPlainBlock = [](const char16_t *from, char16_t *to) {
        for (int k = 0; k < kBlock; ++k)
            if (from[k] <= u'\r' || from[k] == QChar::ParagraphSeparator ||
                (from[k] & 0xfffe) == 0xfdd0)
                return false;
        for (int k = 0; k < kBlock; ++k)
            to[k] = from[k];
        return true;
    };
#endif
    while (from < end) {
        if (end - from >= kBlock && copyPlainBlock(from, to)) {
            from += kBlock;
            to += kBlock;
            continue;
        }
        // A character at a time, up to the block's line end.
        const char16_t *const stop = std::min(end, from + kBlock);
        for (; from < stop && !endsLine(*from); ++from) {
            if (frameMark(*from)) *onlyNewlines = false;
            *to++ = *from;
        }
        if (from == stop) continue;
        lastEnd = to;
        if (*from == QChar::ParagraphSeparator) {
            *onlyNewlines = false;
            lines = 0;
            *to++ = *from++;
            continue;
        }
        if (*from == u'\r' && from + 1 < end && from[1] == u'\n') ++from;
        ++from;
        if (++lines == linesPerParagraph) {
            lines = 0;
            newlines->push_back(to - begin);
            *to++ = u'\n';
        } else {
            *to++ = QChar::LineSeparator;
        }
    }
    if (lastEnd && *lastEnd == QChar::LineSeparator) {
        *lastEnd = u'\n';
        newlines->push_back(lastEnd - begin);
    }
    text.truncate(to - begin);
    return text;
}

// Inserts paragraphs of one format at the caret, as QTextCursor::insertText does with the
// caret's formats, each "\n" a paragraph end, in one edit step. The cursor looks at every
// character for the five it takes as the end of a paragraph; here the text has only "\n" for
// it, which is searched for many characters at a time, so putting a long report in costs its
// copy into the document and a step per paragraph. The paragraph ends (at newlines, as
// gatherLines tells them) are taken out first, so that the rest goes into the document's buffer
// in one piece (grown once, as the cursor grows it, not once for each doubling), and then put
// back from the first on.
void insertParagraphs(QTextEdit *edit, QString &text, std::vector<qsizetype> &ends) {
    {
        QChar *const begin = text.data();
        qsizetype to = 0, from = 0;
        // Each end becomes where it is in the text without them.
        for (qsizetype &end : ends) {
            std::memmove(begin + to, begin + from, size_t(end - from) * sizeof(QChar));
            to += end - from;
            from = end + 1;
            end = to;
        }
        std::memmove(begin + to, begin + from, size_t(text.size() - from) * sizeof(QChar));
        text.truncate(to + (text.size() - from));
    }
    QTextCursor c = edit->textCursor();
    QTextCharFormat format = c.charFormat();
    format.clearProperty(QTextFormat::ObjectIndex);
    QTextDocumentPrivate *doc = QTextDocumentPrivate::get(edit->document());
    QTextFormatCollection *formats = doc->formatCollection();
    const int charIndex = formats->indexForFormat(format);
    const int blockIndex = formats->indexForFormat(c.blockFormat());
    c.beginEditBlock();
    const int start = c.position();
    if (!text.isEmpty()) doc->insert(start, text, charIndex);
    int before = 0; // paragraph ends put back so far
    for (const qsizetype end : ends)
        doc->insertBlock(start + int(end) + before++, blockIndex, charIndex);
    c.endEditBlock();
    c.setPosition(start + int(text.size()) + before);
    edit->setTextCursor(c);
}

} // namespace

void RichTextBox::appendLines(QString text) {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    if (!linesStandAlone(end)) {
        appendText(std::move(text));
        return;
    }
    bool onlyNewlines = false;
    std::vector<qsizetype> newlines;
    text = gatherLines(std::move(text), kLinesPerParagraph, &onlyNewlines, &newlines);
    if (!onlyNewlines) {
        appendText(std::move(text));
        return;
    }
    appendAtEnd(text.size(), [&] { insertParagraphs(d->edit, text, newlines); });
}

QString RichTextBox::SelRTF() const {
    const QTextCursor c = d->edit->textCursor();
    return QString::fromLatin1(writeRtf(document(), c.selectionStart(), c.selectionEnd()));
}

void RichTextBox::setSelRTF(const QString &rtf) {
    const QByteArray bytes = rtfBytes(rtf);
    if (!isRtf(bytes)) {
        setSelText(rtf);
        return;
    }
    QTextCursor c = d->edit->textCursor();
    insertRtf(c, bytes);
    d->edit->setTextCursor(c);
}

int RichTextBox::Find(const QString &text, int start, int end, int options) {
    const QString all = Text();
    if (text.isEmpty() || start < 0 || start > all.size()) return -1;
    const int limit = (end < 0 || end > all.size()) ? all.size() : end;
    const Qt::CaseSensitivity cs =
        (options & rtfMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    auto isWordChar = [](QChar ch) { return ch.isLetterOrNumber() || ch == QLatin1Char('_'); };
    // Ignoring case is matching the folded texts exactly, which is much faster; the first
    // character is looked for alone, quicker still where it is rare (the "%" of a code).
    const QString &haystack = cs == Qt::CaseSensitive ? all : d->foldedText(all);
    const QString needle = cs == Qt::CaseSensitive ? text : caseFolded(text);
    const auto next = [&](qsizetype from) -> int {
        for (qsizetype at = haystack.indexOf(needle.front(), from); at >= 0;
             at = haystack.indexOf(needle.front(), at + 1))
            if (QStringView(haystack).sliced(at).startsWith(needle)) return int(at);
        return -1;
    };
    for (int at = next(start); at >= 0 && at + text.size() <= limit; at = next(at + 1)) {
        if (options & rtfWholeWord) {
            const bool before = at > 0 && isWordChar(all.at(at - 1));
            const int after = at + text.size();
            if (before || (after < all.size() && isWordChar(all.at(after)))) continue;
        }
        if (!(options & rtfNoHighlight)) {
            QTextCursor c(document());
            c.setPosition(at);
            c.setPosition(at + text.size(), QTextCursor::KeepAnchor);
            d->edit->setTextCursor(c);
        }
        return at;
    }
    return -1;
}

namespace {

QFont resolvedFont(const QTextDocument *doc, const QTextCharFormat &fmt) {
    return fmt.font().resolve(doc->defaultFont());
}

bool applyFormat(QTextEdit *edit, const QTextCharFormat &fmt) {
    edit->mergeCurrentCharFormat(fmt);
    return true;
}

} // namespace

#define KALVO_TRISTATE(Name, getter, setter)                                                       \
    std::optional<bool> RichTextBox::Sel##Name() const {                                           \
        const QTextDocument *doc = document();                                                     \
        return common<bool>(d->edit->textCursor(), [doc](const QTextCharFormat &f) {               \
            return resolvedFont(doc, f).getter();                                                  \
        });                                                                                        \
    }                                                                                              \
    bool RichTextBox::setSel##Name(std::optional<bool> on) {                                       \
        if (!on) return false;                                                                     \
        QTextCharFormat fmt;                                                                       \
        fmt.setter(*on);                                                                           \
        return applyFormat(d->edit, fmt);                                                          \
    }

KALVO_TRISTATE(Italic, italic, setFontItalic)
KALVO_TRISTATE(Underline, underline, setFontUnderline)
KALVO_TRISTATE(Strikethru, strikeOut, setFontStrikeOut)
#undef KALVO_TRISTATE

std::optional<bool> RichTextBox::SelBold() const {
    const QTextDocument *doc = document();
    return common<bool>(d->edit->textCursor(), [doc](const QTextCharFormat &f) {
        return resolvedFont(doc, f).weight() >= QFont::DemiBold;
    });
}

bool RichTextBox::setSelBold(std::optional<bool> on) {
    if (!on) return false;
    QTextCharFormat fmt;
    fmt.setFontWeight(*on ? QFont::Bold : QFont::Normal);
    return applyFormat(d->edit, fmt);
}

std::optional<QColor> RichTextBox::SelColor() const {
    const auto rgb = common<QRgb>(d->edit->textCursor(), [](const QTextCharFormat &f) {
        return f.foreground().style() == Qt::NoBrush ? QColor(Qt::black).rgb()
                                                     : f.foreground().color().rgb();
    });
    return rgb ? std::optional<QColor>(QColor(*rgb)) : std::nullopt;
}

bool RichTextBox::setSelColor(std::optional<QColor> color) {
    if (!color || !color->isValid()) return false;
    QTextCharFormat fmt;
    fmt.setForeground(*color);
    return applyFormat(d->edit, fmt);
}

std::optional<QString> RichTextBox::SelFontName() const {
    const QTextDocument *doc = document();
    return common<QString>(d->edit->textCursor(), [doc](const QTextCharFormat &f) {
        return resolvedFont(doc, f).family();
    });
}

bool RichTextBox::setSelFontName(std::optional<QString> family) {
    if (!family || family->trimmed().isEmpty()) return false;
    QTextCharFormat fmt;
    fmt.setFontFamilies({family->trimmed()});
    return applyFormat(d->edit, fmt);
}

std::optional<double> RichTextBox::SelFontSize() const {
    const QTextDocument *doc = document();
    return common<double>(d->edit->textCursor(), [doc](const QTextCharFormat &f) {
        return resolvedFont(doc, f).pointSizeF();
    });
}

bool RichTextBox::setSelFontSize(std::optional<double> points) {
    if (!points || *points <= 0) return false;
    QTextCharFormat fmt;
    fmt.setFontPointSize(*points);
    return applyFormat(d->edit, fmt);
}

std::optional<int> RichTextBox::SelAlignment() const {
    const QTextCursor c = d->edit->textCursor();
    const int start = c.selectionStart();
    int end = c.selectionEnd();
    QTextDocument *doc = document();
    // A selection that ends at the start of a paragraph does not take that paragraph in.
    if (end > start && doc->findBlock(end).position() == end) --end;
    std::optional<int> value;
    for (QTextBlock b = doc->findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
        const int a = alignmentCode(b.blockFormat().alignment());
        if (value && *value != a) return std::nullopt;
        value = a;
    }
    return value.value_or(rtfLeft);
}

bool RichTextBox::setSelAlignment(std::optional<int> alignment) {
    if (!alignment || *alignment < rtfLeft || *alignment > rtfCenter) return false;
    static const Qt::Alignment qt[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    d->edit->setAlignment(qt[*alignment]);
    return true;
}

bool RichTextBox::LoadFile(const QString &path, int fileType) {
    d->error.clear();
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        d->error = f.errorString();
        return false;
    }
    const QByteArray data = f.readAll();
    if (fileType == rtfRTF && isRtf(data)) {
        if (!readRtf(data, document())) {
            d->error = QString::fromLatin1(kUnrecognizableFormat);
            return false;
        }
        d->edit->moveCursor(QTextCursor::Start);
        return true;
    }
    if (data.contains('\0')) {
        d->error = QString::fromLatin1(kUnrecognizableFormat);
        return false;
    }
    setText(decodeText(data));
    return true;
}

bool RichTextBox::SaveFile(const QString &path, int fileType) {
    d->error.clear();
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        d->error = f.errorString();
        return false;
    }
    if (fileType == rtfText)
        f.write(Text().replace(QLatin1Char('\n'), QLatin1String("\r\n")).toUtf8());
    else
        f.write(writeRtf(document()));
    if (!f.commit()) {
        d->error = f.errorString();
        return false;
    }
    return true;
}

QString RichTextBox::lastError() const {
    return d->error;
}

bool RichTextBox::InsertPicture(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        d->error = file.errorString();
        return false;
    }
    const QByteArray data = file.readAll();
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        d->error = reader.errorString();
        return false;
    }
    // A PNG or JPEG file is kept, so it is printed and saved in its own encoding.
    QTextCursor c = d->edit->textCursor();
    insertImageAt(c, image, 0, 0, nullptr, data);
    d->edit->setTextCursor(c);
    return true;
}

void RichTextBox::InsertImage(const QImage &image) {
    QTextCursor c = d->edit->textCursor();
    insertImageAt(c, image);
    d->edit->setTextCursor(c);
}

bool RichTextBox::CanUndo() const {
    return document()->isUndoAvailable();
}
void RichTextBox::Undo() {
    d->edit->undo();
}
void RichTextBox::Cut() {
    d->edit->cut();
}
void RichTextBox::Copy() {
    d->edit->copy();
}
void RichTextBox::Paste() {
    d->edit->paste();
}
bool RichTextBox::Locked() const {
    return d->edit->isReadOnly();
}
void RichTextBox::setLocked(bool locked) {
    d->edit->setReadOnly(locked);
}

int RichTextBox::FormatRange(QPainter *painter, int first, const QRect &drawTwips, bool render) {
    if (!d->flow) d->flow = std::make_unique<PageFlow>(document());
    return d->flow->formatRange(painter, first, drawTwips, render);
}

void RichTextBox::FormatRangeDone() {
    d->flow.reset();
}

} // namespace rtf
