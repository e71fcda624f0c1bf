#include "fire/fireforms.h"

void registerFireForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
