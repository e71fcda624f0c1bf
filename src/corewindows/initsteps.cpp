#include "corewindows/initsteps.h"

#include "core/apppath.h"
#include "core/dbhooks.h"
#include "core/preferences.h"
#include "core/userfile.h"
#include "corewindows/dbfolder.h"
#include "corewindows/displaymode.h"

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
