#pragma once
// Kalvo's share of the updater's work at start: a left-over runonce.sh is removed, the main
// program's folder and name (EP, AE) are stored for the updater when missing, as an
// installation would. The updater itself stays where it was installed.
#include <QString>

void PrepareUpdater(const QString &programFolder);
// The updater to start for the program folder: its own Updater.exe when an update delivered
// one newer than the installed updater (beside Kalvo, or in its libexec folder), else the
// installed one. The program folder's path when there is neither.
QString UpdaterProgram(const QString &programFolder);
// Starts the updater on the program folder (its working folder and $KALVO_HOME).
bool StartUpdater(const QString &programFolder);
