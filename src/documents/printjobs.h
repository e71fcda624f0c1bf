#pragma once
// Letter and label jobs that belong to other windows. The preview and the print dialog hand a
// job to its owner by name; the owning module registers its routine when its forms register:
//   RegisterPrintJob("APermits.labexpexpired", [](int kind) { ... });
// Names used: "Surrounding.lablisting", "APermits.labexpexpired", "ZPermits.labexpexpired",
// "FInspections.fBulkPrinting", "BInspections.PrintInspRep", "BInspections.PrintComplaint",
// "BInspections.PrintInspDetail".
#include <QString>

#include <functional>

using PrintJob = std::function<void(int argument)>;

void RegisterPrintJob(const QString &name, PrintJob job);
// Runs the job registered under the name; false when none is.
bool RunPrintJob(const QString &name, int argument = 0);
