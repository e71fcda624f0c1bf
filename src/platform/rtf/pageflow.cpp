#include "platform/rtf/pageflow.h"

#include <QPainter>
#include <QTextDocument>

namespace rtf {

struct PageFlow::Private {
    const QTextDocument *source = nullptr;
};

PageFlow::PageFlow(const QTextDocument *source) : d(std::make_unique<Private>()) {
    d->source = source;
}
PageFlow::~PageFlow() = default;

int PageFlow::formatRange(QPainter *, int, const QRect &, bool) {
    return d->source->characterCount() - 1;
}

} // namespace rtf
