#include "zoning/zoningforms.h"

void registerZoningForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
