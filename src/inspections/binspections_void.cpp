// Voiding an inspection (and restoring it), and an administrator's deletion of one.
#include "inspections/binspections.h"

void BInspections::delr_Click() {
    if (voidOrRestore()) showStatus();
}

void BInspections::IDelete_Click() {
    if (deleteAndReload([this] { reloadData(); })) showStatus();
}
