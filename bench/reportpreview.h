#pragma once
// What the report benchmarks share about the report preview.
#include "benchutil.h"
#include "documents/editor.h"
#include "platform/ui/forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <functional>
#include <malloc.h>

namespace bench {

// The preview of the report before closed as the clerk closes it (which unloads the canvas) and
// the windows at rest, so that a run starts as the clerk's next command does: neither the last
// report's canvas nor its layout in the background is the next one's work.
inline void closeReportPreview() {
    ui::Forms::unload<Editor>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// A report's figure beside the shell's warm one: the mean of its runs one after another, each
// starting with the preview of the run before closed.
inline double warmReportMs(const std::function<void()> &report) {
    return warmMeanMs(closeReportPreview, report);
}

// The start a report's memory counts from (VmRSS, the peak reset there): after the report has
// been made once and its preview closed. The code, fonts and caches a process's first report
// loads stay for every later one; they are not what this report's text costs.
inline long memoryStartAfter(const std::function<void()> &firstRun) {
    firstRun();
    closeReportPreview();
    malloc_trim(0);
    resetPeakMemory();
    return statusKb("VmRSS");
}

} // namespace bench
