#include "fees/feesforms.h"

void registerFeesForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
