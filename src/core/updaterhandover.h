#pragma once
// Kalvo's share of the updater's work at start: a left-over runonce.sh is removed, the main
// program's folder and name (EP, AE) are stored for the updater when missing, as an
// installation would, and a program folder without Updater.exe gets the one beside Kalvo.
#include <QString>

void PrepareUpdater(const QString &programFolder);
