#pragma once
// The updater's start procedure: intro, location of the main program, the chosen update, a
// delivered runonce.sh, the change notes and the restart of Kalvo.
#include <QString>

namespace updater {

// A value under HKEY_LOCAL_MACHINE "SOFTWARE\vede\ZAZO2006\Settings"; an empty or missing one
// is stored as the default and returned. The key and section arguments do not change the key.
QString ReadRegistrySetting(const QString &appKey, const QString &section, const QString &name,
                            const QString &defaultValue);

// The main program in folder ep named ae: "ae.exe" there, or "ae" itself when no such file is.
QString mainProgramPath(const QString &ep, const QString &ae);

// Runs the whole updater once.
void RunUpdater();

} // namespace updater
