/*
 * Keeps one process-wide set of callbacks and forwards each call to the matching one if it is set.
 */
#include "core/dataaccesslink.h"

#include "core/globals.h"

namespace {
DataAccessLink &link() {
    static DataAccessLink l;
    return l;
}
} // namespace

void setDataAccessLink(DataAccessLink l) {
    link() = std::move(l);
}

void LoadDataAccess() {
    if (link().load) link().load();
}

db::DataControl *DataAccessControl(int module) {
    return link().control ? link().control(module) : nullptr;
}

void ConvertRepository() {
    // Set first, so that an unlinked converter counts as failed; a linked one has to clear it on
    // success.
    gCancelled = true;
    if (link().convertRepository) link().convertRepository();
}
