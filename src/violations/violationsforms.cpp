#include "violations/violationsforms.h"

void registerViolationsForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
