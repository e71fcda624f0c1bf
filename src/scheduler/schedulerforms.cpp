/*
 * Ties the form name "scheduler" to its window class in ui::Forms.
 */
#include "scheduler/schedulerforms.h"

#include "platform/ui/forms.h"
#include "scheduler/scheduler.h"

void registerSchedulerForms() {
    ui::Forms::registerForm<scheduler>(QStringLiteral("scheduler"));
}
