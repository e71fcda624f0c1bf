#include "certificates/certificatesforms.h"

void registerCertificatesForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
