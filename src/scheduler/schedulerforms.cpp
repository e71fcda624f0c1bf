#include "scheduler/schedulerforms.h"

void registerSchedulerForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
