#pragma once
// Page flow of a document onto a printer page: the format-range call behind
// RichTextBox::FormatRange. It lays a copy of the document out at the width of the target
// rectangle, on the painter's device, and keeps that layout while the text and the width stay
// the same, so a long document is laid out once for all its pages. The copy is measured as the
// word processors measure: indents at their size on any device, tab stops from the text's left
// edge, paragraph spacing added up, cell text at its padding, pictures in their own encoding and
// paragraphs marked keep-with-next on the page of the next one.
#include <QRect>
#include <map>
#include <memory>

class QPainter;
class QTextDocument;

namespace rtf {

class PageFlow {
public:
    explicit PageFlow(const QTextDocument *source);
    ~PageFlow();
    int formatRange(QPainter *painter, int first, const QRect &drawTwips, bool render);

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace rtf
