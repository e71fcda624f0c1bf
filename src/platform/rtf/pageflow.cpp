#include "platform/rtf/pageflow.h"

#include "platform/rtf/textsupport.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <vector>

namespace rtf {

namespace {

// One unit that a page takes whole or not at all: a line of a paragraph, or a table row.
struct Item {
    qreal top = 0;
    qreal bottom = 0;
    int pos = 0; // its first character
    bool breakBefore = false;
    bool keepWithNext = false; // a line of a paragraph that stays on the page of the next one
    std::vector<std::pair<qreal, int>> lines; // a row's lines (top, first character)
    qreal carried = 0; // the space after the paragraph above, in this one's space before
};

// Qt scales paragraph spacing, tab stops, tables and pictures from 96-dpi pixels to the device
// it lays out on, but not the left, right and first-line indents. The copy laid out on the
// printer gets them in device pixels. Tab stops count from the text's left edge, as in the word
// processors, where Qt counts them from the start of the line: they move by the first line's
// indent, the default stops after the paragraph's own ones with them, and a hanging indent
// gets the stop at the paragraph's left indent that those programs give it.
void indentsToDevice(QTextDocument *doc, qreal scale) {
    const qreal own = doc->defaultTextOption().tabStopDistance();
    const qreal defaultStops = own > 0 ? own : kQtTabStops;
    constexpr qreal kWidest = 22 * 96; // 22 inches: the widest page RTF knows
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        QTextBlockFormat f = b.blockFormat();
        const qreal lead = f.leftMargin() + f.textIndent();
        if (f.leftMargin() == 0 && f.rightMargin() == 0 && f.textIndent() == 0) continue;
        QList<QTextOption::Tab> tabs;
        if (f.textIndent() < 0)
            tabs.append(QTextOption::Tab(-f.textIndent(), QTextOption::LeftTab));
        qreal last = 0; // the paragraph's last stop, from the text's left edge
        for (QTextOption::Tab tab : f.tabPositions()) {
            last = qMax(last, tab.position);
            tab.position -= lead;
            if (tab.position <= 0) continue;
            if (!tabs.isEmpty() && f.textIndent() < 0 && tab.position < tabs.first().position)
                tabs.removeFirst(); // a stop of its own before the indent wins
            tabs.append(tab);
        }
        if (lead != 0 && b.text().contains(QLatin1Char('\t')))
            for (qreal at = (std::floor(qMax(last, lead) / defaultStops) + 1) * defaultStops;
                 at < kWidest; at += defaultStops)
                if (tabs.isEmpty() || at - lead > tabs.last().position)
                    tabs.append(QTextOption::Tab(at - lead, QTextOption::LeftTab));
        f.setTabPositions(tabs);
        f.setLeftMargin(f.leftMargin() * scale);
        f.setRightMargin(f.rightMargin() * scale);
        f.setTextIndent(f.textIndent() * scale);
        QTextCursor(b).setBlockFormat(f);
    }
}

// The frame a block is in and, in a table, its cell.
std::pair<QTextFrame *, int> container(const QTextBlock &b) {
    QTextFrame *frame = QTextCursor(b).currentFrame();
    int cell = -1;
    if (auto *table = qobject_cast<QTextTable *>(frame)) {
        const QTextTableCell c = table->cellAt(b.position());
        cell = c.row() * table->columns() + c.column();
    }
    return {frame, cell};
}

// The space after the paragraph above that spacingAddsUp put into a block's space before.
constexpr int kCarriedSpace = QTextFormat::UserProperty + 0x4B01;

// Space after a paragraph and space before the next add up in the word processors, where Qt
// keeps the larger of the two: the next one's space before takes the other in.
void spacingAddsUp(QTextDocument *doc) {
    QTextBlock previous;
    for (QTextBlock b = doc->begin(); b.isValid(); previous = b, b = b.next()) {
        if (!previous.isValid()) continue;
        const qreal after = previous.blockFormat().bottomMargin();
        QTextBlockFormat f = b.blockFormat();
        if (after <= 0 || f.topMargin() <= 0 || container(previous) != container(b)) continue;
        f.setTopMargin(f.topMargin() + after);
        f.setProperty(kCarriedSpace, after);
        QTextCursor(b).setBlockFormat(f);
    }
}

// Qt puts a bordered cell's text a little further in than its padding says (by the borders'
// widths, as it shares them between neighbours); the word processors draw the borders on the
// cell's edges and keep the text at the padding. Each cell's left padding takes in what Qt
// added. True when a padding changed, so the layout has to be done again.
bool cellTextAtItsPadding(QTextDocument *doc, qreal scale) {
    QAbstractTextDocumentLayout *lay = doc->documentLayout();
    bool changed = false;
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table) continue;
        const QTextTableFormat tf = table->format();
        if (tf.border() <= 0 || tf.borderStyle() == QTextFrameFormat::BorderStyle_None) continue;
        const QList<QTextLength> widths = tf.columnWidthConstraints();
        qreal left = tf.leftMargin();
        for (int c = 0; c < table->columns() && c < widths.size(); ++c) {
            if (widths[c].type() != QTextLength::FixedLength) break;
            for (int r = 0; r < table->rows(); ++r) {
                QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) continue;
                QTextTableCellFormat cf = cell.format().toTableCellFormat();
                const QRectF text = lay->blockBoundingRect(doc->findBlock(cell.firstPosition()));
                const qreal extra = text.left() / scale - (left + cf.leftPadding());
                if (extra <= 0.01) continue;
                cf.setLeftPadding(qMax<qreal>(0, cf.leftPadding() - extra));
                cell.setFormat(cf);
                changed = true;
            }
            left += widths[c].rawValue();
        }
    }
    return changed;
}

// Pictures go into a PDF in their own encoding: JPEG as JPEG, every other picture without loss
// (Qt would make a JPEG of it). Sizes and the drawing itself are Qt's.
class PictureEncoding : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    PictureEncoding(QTextObjectInterface *qtHandler, QObject *parent)
        : QObject(parent), qt(qtHandler) {}
    QSizeF intrinsicSize(QTextDocument *doc, int pos, const QTextFormat &format) override {
        return qt->intrinsicSize(doc, pos, format);
    }
    void drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int pos,
                    const QTextFormat &format) override {
        const QByteArray own = imageSource(doc, format.toImageFormat().name());
        painter->save();
        painter->setRenderHint(QPainter::LosslessImageRendering,
                               imageEncoding(own) != ImageEncoding::Jpeg);
        qt->drawObject(painter, rect, doc, pos, format);
        painter->restore();
    }

private:
    QTextObjectInterface *qt;
};

} // namespace

struct PageFlow::Private {
    const QTextDocument *source = nullptr;
    std::unique_ptr<QTextDocument> doc; // the copy laid out on the printer
    QPaintDevice *device = nullptr;
    bool stale = true; // the source changed since the layout
    QMetaObject::Connection watch;
    qreal width = -1;
    std::vector<Item> items;
    std::map<int, qreal> resume; // where a page that ended inside an item goes on
    qreal leadSpace = 0;         // the first paragraph's space before, which Qt leaves out

    void layout(QPaintDevice *dev, qreal widthDev);
    void addBlockLines(const QTextBlock &b, bool breakBefore);
    void addTable(QTextTable *table);
};

void PageFlow::Private::addBlockLines(const QTextBlock &b, bool breakBefore) {
    QAbstractTextDocumentLayout *lay = doc->documentLayout();
    const QRectF br = lay->blockBoundingRect(b);
    const QTextLayout *tl = b.layout();
    const bool keep = b.blockFormat().boolProperty(KeepWithNext);
    if (!tl || tl->lineCount() == 0) {
        items.push_back(Item{br.top(), br.bottom(), b.position(), breakBefore, keep, {}});
        return;
    }
    for (int i = 0; i < tl->lineCount(); ++i) {
        const QTextLine line = tl->lineAt(i);
        Item it;
        it.top = br.top() + line.y();
        it.bottom = br.top() + line.y() + line.height();
        if (i + 1 == tl->lineCount()) it.bottom = qMax(it.bottom, br.bottom());
        it.pos = b.position() + line.textStart();
        it.breakBefore = i == 0 && breakBefore;
        it.keepWithNext = keep;
        if (i == 0)
            it.carried = b.blockFormat().doubleProperty(kCarriedSpace) * device->logicalDpiY() / 96.0;
        items.push_back(std::move(it));
    }
}

void PageFlow::Private::addTable(QTextTable *table) {
    QAbstractTextDocumentLayout *lay = doc->documentLayout();
    const QRectF tableRect = lay->frameBoundingRect(table);
    const size_t firstRow = items.size();
    for (int r = 0; r < table->rows(); ++r) {
        Item row;
        row.pos = table->cellAt(r, 0).firstPosition();
        row.top = 1e300;
        row.bottom = -1e300;
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r) continue; // spanned from an earlier row
            for (QTextBlock b = doc->findBlock(cell.firstPosition());
                 b.isValid() && b.position() <= cell.lastPosition(); b = b.next()) {
                const QRectF br = lay->blockBoundingRect(b);
                row.top = qMin(row.top, br.top());
                row.bottom = qMax(row.bottom, br.bottom());
                if (const QTextLayout *tl = b.layout())
                    for (int i = 0; i < tl->lineCount(); ++i)
                        row.lines.emplace_back(br.top() + tl->lineAt(i).y(),
                                               b.position() + tl->lineAt(i).textStart());
            }
        }
        if (row.top > row.bottom) continue;
        std::sort(row.lines.begin(), row.lines.end());
        items.push_back(std::move(row));
    }
    // Row bounds: a row begins at its top border and ends below its bottom padding, so the
    // line between two rows is drawn at the foot of one page and the head of the next. Each
    // row's items so far hold its text's top and bottom.
    const QTextTableFormat tf = table->format();
    const qreal scale = device->logicalDpiY() / 96.0;
    const qreal pad = tf.cellPadding() * scale;
    const qreal border =
        tf.borderStyle() == QTextFrameFormat::BorderStyle_None ? 0 : tf.border() * scale;
    std::vector<qreal> textTop, textBottom;
    for (size_t i = firstRow; i < items.size(); ++i) {
        textTop.push_back(items[i].top);
        textBottom.push_back(items[i].bottom);
    }
    for (size_t k = 0; k < textTop.size(); ++k) {
        Item &row = items[firstRow + k];
        row.top = k == 0 ? tableRect.top() : qMax(textBottom[k - 1], textTop[k] - pad - border);
        row.bottom = k + 1 == textTop.size() ? tableRect.bottom()
                                             : qMax(textBottom[k], textTop[k + 1] - pad);
    }
}

void PageFlow::Private::layout(QPaintDevice *dev, qreal widthDev) {
    doc.reset(source->clone());
    doc->setUndoRedoEnabled(false);
    indentsToDevice(doc.get(), dev->logicalDpiX() / 96.0);
    QAbstractTextDocumentLayout *lay = doc->documentLayout();
    if (QTextObjectInterface *qtPictures = lay->handlerForObject(QTextFormat::ImageObject))
        lay->registerHandler(QTextFormat::ImageObject, new PictureEncoding(qtPictures, doc.get()));
    doc->documentLayout()->setPaintDevice(dev);
    doc->setDocumentMargin(0);
    doc->setTextWidth(widthDev);
    spacingAddsUp(doc.get());
    doc->documentLayout()->documentSize(); // lays the whole document out now
    if (cellTextAtItsPadding(doc.get(), dev->logicalDpiX() / 96.0))
        doc->documentLayout()->documentSize();
    device = dev;
    width = widthDev;
    stale = false;
    items.clear();
    resume.clear();
    bool breakNext = false;
    const auto first = doc->rootFrame()->begin();
    leadSpace = !first.atEnd() && !first.currentFrame()
                    ? first.currentBlock().blockFormat().topMargin() * dev->logicalDpiY() / 96.0
                    : 0;
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        if (auto *table = qobject_cast<QTextTable *>(it.currentFrame())) {
            addTable(table);
        } else if (QTextFrame *frame = it.currentFrame()) {
            const QRectF r = doc->documentLayout()->frameBoundingRect(frame);
            items.push_back(Item{r.top(), r.bottom(), frame->firstPosition(), false, false, {}});
        } else {
            const QTextBlock b = it.currentBlock();
            const auto policy = b.blockFormat().pageBreakPolicy();
            addBlockLines(b, breakNext || (policy & QTextFormat::PageBreak_AlwaysBefore));
            breakNext = policy & QTextFormat::PageBreak_AlwaysAfter;
        }
    }
    // The space between two units (paragraph spacing) goes with the one below it, so pages
    // meet without a gap or an overlap.
    for (size_t i = 1; i < items.size(); ++i)
        if (items[i].top > items[i - 1].bottom) items[i].top = items[i - 1].bottom;
}

PageFlow::PageFlow(const QTextDocument *source) : d(std::make_unique<Private>()) {
    d->source = source;
    d->watch = QObject::connect(source, &QTextDocument::contentsChange,
                                [p = d.get()] { p->stale = true; });
}

PageFlow::~PageFlow() {
    QObject::disconnect(d->watch);
}

int PageFlow::formatRange(QPainter *painter, int first, const QRect &drawTwips, bool render) {
    const int textLength = d->source->characterCount() - 1;
    if (!painter || !painter->device() || first >= textLength) return textLength;
    first = qMax(0, first);
    QPaintDevice *dev = painter->device();
    const qreal sx = dev->logicalDpiX() / 1440.0;
    const qreal sy = dev->logicalDpiY() / 1440.0;
    const qreal widthDev = qMax(1.0, drawTwips.width() * sx);
    const qreal heightDev = qMax(1.0, drawTwips.height() * sy);
    if (!d->doc || d->stale || d->device != dev || !qFuzzyCompare(d->width, widthDev))
        d->layout(dev, widthDev);
    const std::vector<Item> &items = d->items;
    if (items.empty()) return textLength;

    // The item holding the first character.
    auto at = std::upper_bound(items.begin(), items.end(), first,
                               [](int pos, const Item &it) { return pos < it.pos; });
    size_t i0 = at == items.begin() ? 0 : size_t(at - items.begin()) - 1;
    const auto resumed = d->resume.find(first);
    // A page that starts at a paragraph starts with its own space before, not with the space
    // after the last paragraph of the page before (the word processors leave that behind).
    const qreal y0 = resumed != d->resume.end() ? resumed->second
                     : i0 == 0                  ? items[0].top - d->leadSpace
                                                : items[i0].top + items[i0].carried;
    const qreal limit = y0 + heightDev;

    qreal yEnd = limit;
    int next = textLength;
    for (size_t i = i0; i < items.size(); ++i) {
        const Item &it = items[i];
        const bool firstOnPage = i == i0;
        if (!firstOnPage && it.breakBefore) {
            next = it.pos; // the page ends below the last unit that fit
            break;
        }
        if (it.bottom <= limit + 0.5) {
            yEnd = it.bottom;
            continue;
        }
        if (!firstOnPage) {
            // The page ends below the last unit that fit; paragraphs kept with this one go
            // along with it, unless that leaves the page empty.
            size_t end = i;
            while (end > i0 + 1 && items[end - 1].keepWithNext)
                --end;
            if (end > i0 && items[end - 1].keepWithNext) end = i; // all of the page is kept
            next = items[end].pos;
            if (end < i) yEnd = items[end - 1].bottom;
            break;
        }
        // Taller than the page: what fits goes here, the rest on the next page.
        yEnd = limit;
        next = i + 1 < items.size() ? items[i + 1].pos : textLength;
        for (const auto &[top, pos] : it.lines) {
            if (top >= limit - 0.5 && pos > first) {
                yEnd = top;
                next = pos;
                break;
            }
        }
        if (next < textLength && (i + 1 >= items.size() || next != items[i + 1].pos))
            d->resume[next] = yEnd;
        break;
    }

    if (render) {
        painter->save();
        painter->resetTransform();
        painter->translate(drawTwips.left() * sx, drawTwips.top() * sy - y0);
        // Lines that only touch the band belong to the neighbouring pages: the layout draws
        // every line that meets its clip, and a PDF keeps clipped text. Across, the band is the
        // printable width: a table may start left of the text (\trleft).
        const QRectF clip(-drawTwips.left() * sx, y0 + 0.5, qMax<qreal>(widthDev, dev->width()),
                          qMax<qreal>(0, yEnd - y0 - 1));
        painter->setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = clip;
        ctx.palette.setColor(QPalette::Text, Qt::black);
        // Qt draws a paragraph's last line above the clip as well (the clip hides it on paper,
        // but a PDF or a print file keeps its text): a page that begins inside a paragraph draws
        // that paragraph's lines itself, and the layout draws from the paragraph below it.
        const QTextBlock top = d->doc->findBlock(items[i0].pos);
        if (top.isValid() && items[i0].pos > top.position() && items[i0].lines.empty() &&
            top.layout() && QTextCursor(top).currentFrame() == d->doc->rootFrame()) {
            const QTextLayout *tl = top.layout();
            const qreal blockTop = d->doc->documentLayout()->blockBoundingRect(top).top();
            painter->setPen(Qt::black);
            for (int l = 0; l < tl->lineCount(); ++l) {
                const QTextLine line = tl->lineAt(l);
                const qreal lineTop = blockTop + line.y();
                if (lineTop >= y0 - 0.5 && lineTop < yEnd - 0.5)
                    line.draw(painter, tl->position());
            }
            const qreal below = d->doc->documentLayout()->blockBoundingRect(top).bottom() + 0.5;
            ctx.clip.setTop(qMax(ctx.clip.top(), below));
        }
        if (ctx.clip.height() > 0) d->doc->documentLayout()->draw(painter, ctx);
        painter->restore();
    }
    return next;
}

} // namespace rtf

#include "pageflow.moc"
