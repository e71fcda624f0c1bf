#include "parcels/parcelsforms.h"

void registerParcelsForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
