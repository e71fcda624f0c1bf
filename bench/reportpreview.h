#pragma once
// What the report benchmarks share about the report preview.
#include "benchutil.h"
#include "documents/editor.h"
#include "platform/rtf/richtextbox.h"
#include "platform/ui/forms.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextEdit>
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

// The preview as its window first shows it: its pending events run and its first page laid out
// and painted. The memory that adds is the window's own pixels, as many for any report: a
// report's memory is read before it, so that its figure against the text is the text's own.
struct ShownPreview {
    double ms = 0;
    long addedKb = 0;
};

inline ShownPreview showPreview() {
    const long beforeKb = statusKb("VmHWM");
    QWidget *viewport = ui::Forms::get<Editor>().RichTextBox1->editor()->viewport();
    const double ms = timeMs([&] {
        QCoreApplication::processEvents();
        viewport->repaint();
    });
    return {ms, std::max(0L, statusKb("VmHWM") - beforeKb)};
}

inline void reportShownPreview(const char *what, const ShownPreview &shown) {
    report(what, shown.ms, -1);
    std::printf("  the shown preview's window adds %ld kB to the peak\n", shown.addedKb);
}

} // namespace bench
