#include "corewindows/initsteps.h"

#include "core/apppath.h"
#include "core/dbhooks.h"
#include "core/globals.h"
#include "core/preferences.h"
#include "core/syshelpers.h"
#include "core/userfile.h"
#include "corewindows/dbfolder.h"
#include "corewindows/displaymode.h"

#include <exception>

void initReadPreferences() {
    // One trailing separator goes, so a program at the root reads "/Kalvo.ini".
    QString folder = appPath();
    if (folder.endsWith('/')) folder.chop(1);
    QString iniPath = folder + QStringLiteral("/Kalvo.ini");
    InstallDatabaseHooks();
    ReadIniFile(iniPath);
}

void initReadUsers() {
    LoadUserFile();
}

void initDisplayMode() {
    GetDisplayMode();
    OfferScreenSize();
}

void initValidateDatabaseFolder() {
    ValidateDatabaseFolder();
}

namespace {

void trapped(void (*step)()) {
    try {
        step();
    } catch (const std::exception &e) {
        qWarning("start-up step failed: %s", e.what());
    }
}

} // namespace

void InitGlobals() {
    InitValueGlobals();
    // From here on a failing step is passed over, so the program still comes up.
    trapped(initReadPreferences);
    trapped(initReadUsers);
    trapped(GetSystemFolders);
    trapped(initDisplayMode);
    trapped(initValidateDatabaseFolder);
}
