#include "parcels/runwait.h"

#include "controls/ruvoxpbutton.h"
#include "corewindows/taskfrm.h"
#include "platform/ui/events.h"
#include "platform/ui/forms.h"
#include "platform/ui/twips.h"

#include <QCloseEvent>
#include <QLabel>

TaskFrm &RunWait::prepare() {
    TaskFrm &frame = ui::Forms::get<TaskFrm>();
    // Modality takes effect at the next show: a wait window already up is shown again.
    const bool shown = frame.isVisible();
    if (shown) frame.hide();
    frame.setWindowModality(Qt::ApplicationModal);
    // Room under the bar's box for the button.
    frame.setFixedSize(twips(4305), twips(1575));
    return frame;
}

RunWait::RunWait(const QString &message) : frame_(&prepare()) {
    cancel_ = new RuvoXPButton(tr("Cancel"), frame_);
    cancel_->setGeometry(twips(1425, 975, 1455, 420));
    cancel_->show();
    connect(cancel_, &RuvoXPButton::Click, this, [this] { cancelled_ = true; });
    frame_->installEventFilter(this);
    wait_.setMessage(message);
    wait_.setProgress(0);
    clock_.start();
    ui::DoEvents();
}

RunWait::~RunWait() {
    // The wait window goes when wait_ does; until then no more clicks reach this run.
    if (frame_) frame_->removeEventFilter(this);
    delete cancel_;
}

void RunWait::yield() {
    wait_.setProgress(width_);
    ui::DoEvents();
    yieldedAt_ = rows_;
    clock_.restart();
    if (cancelled_) throw RunCancelled{};
}

bool RunWait::eventFilter(QObject *watched, QEvent *event) {
    if (watched == frame_ && event->type() == QEvent::Close) {
        // The window stays in front until the run has stopped and undone its work.
        event->ignore();
        cancelled_ = true;
        return true;
    }
    return QObject::eventFilter(watched, event);
}
