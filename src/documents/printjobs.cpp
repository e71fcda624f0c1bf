/*
 * Keeps callables in one table for the whole process, keyed by exact name; registering a name
 * again replaces the earlier callable.
 */
#include "documents/printjobs.h"

#include <QHash>

namespace {
QHash<QString, PrintJob> &jobs() {
    static QHash<QString, PrintJob> all;
    return all;
}
} // namespace

void RegisterPrintJob(const QString &name, PrintJob job) {
    jobs().insert(name, std::move(job));
}

bool RunPrintJob(const QString &name, int argument) {
    const auto it = jobs().constFind(name);
    // An empty function counts as unregistered, since calling one would throw.
    if (it == jobs().constEnd() || !*it) return false;
    const PrintJob job = *it; // the job may register others while it runs
    job(argument);
    return true;
}
