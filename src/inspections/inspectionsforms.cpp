#include "inspections/inspectionsforms.h"

void registerInspectionsForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
