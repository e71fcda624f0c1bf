#include "core/initsteps.h"

#include "core/apppath.h"

void initReadPreferences() {
    // The folder comes without a trailing separator, so a program at the root gets "/Kalvo.ini".
    QString iniPath = appPath() + QStringLiteral("/Kalvo.ini");
    (void)iniPath; // handed to ReadIniFile once the preferences reader is in
}

void initReadUsers() {}

void initDisplayMode() {}

void initValidateDatabaseFolder() {}
