#pragma once
// The wait window of a run over the tax roll stands in front of every window until the run
// ends: nothing else can be used meanwhile. Called before the wait window is shown.
#include "corewindows/taskfrm.h"
#include "platform/ui/forms.h"

inline void makeWaitWindowModal() {
    TaskFrm &wait = ui::Forms::get<TaskFrm>();
    if (!wait.isVisible()) wait.setWindowModality(Qt::ApplicationModal);
}
