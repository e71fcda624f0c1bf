#include "admin/adminforms.h"

void registerAdminForms() {
    // Nothing is built in this module yet: its names keep their stand-ins.
}
