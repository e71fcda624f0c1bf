#pragma once
// The data-access form mdb belongs to the data library, which is built on the core; the core's
// windows (main menu, launchers) reach it through these calls. The data library installs them
// when its forms are registered; without it they do nothing.
#include <functional>

namespace db {
class DataControl;
}

struct DataAccessLink {
    std::function<void()> load;                           // loads the form (once)
    std::function<db::DataControl *(int module)> control; // its control of module 2 or 3
    std::function<void()> convertRepository; // builds sbl18.mdb; gCancelled True when it failed
};
void setDataAccessLink(DataAccessLink link);

// Loads the data-access form (its load step opens its data controls).
void LoadDataAccess();
// The data-access form's control of the module (2 inspections, 3 affidavits), or null.
db::DataControl *DataAccessControl(int module);
// Builds the program folder's sbl18.mdb from the 13-field repository, with its wait window;
// gCancelled True when it failed (or when no data-access form is linked).
void ConvertRepository();
