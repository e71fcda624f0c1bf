#pragma once
// What the report benchmarks share about the report preview.
#include "documents/editor.h"
#include "platform/ui/forms.h"

#include <QCoreApplication>
#include <QEvent>

namespace bench {

// The preview of the report before closed as the clerk closes it (which unloads the canvas) and
// the windows at rest, so that a run starts as the clerk's next command does: neither the last
// report's canvas nor its layout in the background is the next one's work.
inline void closeReportPreview() {
    ui::Forms::unload<Editor>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace bench
