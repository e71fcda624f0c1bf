#include "records/waitwindow.h"

#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QLabel>

namespace records {

namespace {
const QString kName = QStringLiteral("TaskFrm");

QLabel *part(const char *name) {
    QWidget *w = ui::Forms::find(kName);
    return w ? w->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
}
} // namespace

WaitWindow::WaitWindow(Ownership ownership) : ownership_(ownership) {
    if (ownership_ == Shows) {
        QWidget &w = ui::Forms::byName(kName);
        ui::Forms::show(w);
        w.repaint();
    }
}

WaitWindow::~WaitWindow() {
    if (ownership_ == Shows) ui::Forms::unload(kName);
}

void WaitWindow::setMessage(const QString &text) {
    if (QLabel *l = part("Label1")) l->setText(text);
    ui::DoEvents();
}

void WaitWindow::setProgress(double width) {
    if (QLabel *bar = part("Label2")) {
        bar->setVisible(true);
        bar->resize(twips(int(width)), bar->height());
    }
}

} // namespace records
