/*
 * Works on the single TaskFrm kept by ui::Forms: a Shows instance loads and unloads it, and the
 * setters reach whichever form is loaded, doing nothing when there is none.
 */
#include "records/waitwindow.h"

#include "corewindows/taskfrm.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"

#include <QLabel>

namespace records {

WaitWindow::WaitWindow(Ownership ownership) : ownership_(ownership) {
    if (ownership_ == Shows) {
        TaskFrm &w = ui::Forms::get<TaskFrm>();
        ui::Forms::show(w);
        w.repaint();
    }
}

WaitWindow::~WaitWindow() {
    if (ownership_ == Shows) ui::Forms::unload<TaskFrm>();
}

void WaitWindow::setMessage(const QString &text) {
    if (TaskFrm *w = ui::Forms::loaded<TaskFrm>()) w->Label1->setText(text);
    // Lets the new text appear while the caller's step keeps running.
    ui::DoEvents();
}

void WaitWindow::setProgress(double width) {
    if (TaskFrm *w = ui::Forms::loaded<TaskFrm>()) {
        w->Label2->setVisible(true);
        w->setProgressWidth(width);
    }
}

} // namespace records
