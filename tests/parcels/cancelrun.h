#pragma once
// A clerk pressing Cancel on the wait window of a tax-roll run: at the run's first yield at
// which `ready` holds (the run's progress as the windows show it), a click at the button's place.
// What the click met is noted: whether the wait window stood in front of every window.
#include "controls/ruvoxpbutton.h"
#include "corewindows/taskfrm.h"
#include "platform/ui/forms.h"
#include "platform/ui/testhooks.h"
#include "support/reach.h"

#include <QApplication>
#include <QLabel>
#include <functional>

namespace parceltest {

struct CancelClick {
    bool clicked = false;
    bool inFront = false; // the wait window modal, every other window blocked
    QString message;      // the wait window's message at the click
    QStringList faults;   // what a clerk with a mouse would meet on the wait window
};

// The wait window's bar has moved on from its start with this message: the run has done some
// of its rows.
inline bool barMoved(const QString &message) {
    const TaskFrm *wait = ui::Forms::loaded<TaskFrm>();
    return wait && wait->Label1->text() == message && wait->Label2->isVisibleTo(wait) &&
           wait->Label2->width() > 1;
}

// With byClosing, the clerk closes the wait window instead (its title bar's close button).
inline void cancelWhen(std::function<bool()> ready, CancelClick &seen, bool byClosing = false,
                       int yields = 10000) {
    if (yields <= 0) return;
    ui::TestHooks::duringNextYield([ready, &seen, byClosing, yields] {
        TaskFrm *wait = ui::Forms::loaded<TaskFrm>();
        if (!wait || !wait->isVisible() || !ready()) {
            cancelWhen(ready, seen, byClosing, yields - 1);
            return;
        }
        seen.inFront = QApplication::activeModalWidget() == wait &&
                       wait->windowModality() == Qt::ApplicationModal;
        seen.message = wait->Label1->text();
        seen.faults = kalvotest::reachFaultsOnEveryPage(*wait, {}, QStringLiteral("run wait"));
        if (byClosing) {
            wait->close();
            seen.clicked = wait->isVisible(); // it stays until the run has undone its work
        } else {
            seen.clicked = kalvotest::clickAt(wait->findChild<RuvoXPButton *>());
        }
    });
}

} // namespace parceltest
